// The clock face and the visual aids, painted on a picture of their own.
#include "render/aids.h"
#include "render/face.h"
#include "render/painting.h"

#include <QGuiApplication>

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace tikotak;

namespace {

// No sampled face or panel colour may equal this grey: tests read a pixel of this colour as one
// that nothing has painted.
const QColor windowColour(0xef, 0xef, 0xef);

// The point on the dial's outline `clockwiseDeg` degrees clockwise from 12.
QPoint onRim(double clockwiseDeg)
{
    // Zero degrees is at the top and the image's y grows downwards, so sine drives x and the
    // cosine is subtracted from y: 90 gives (520, 320), 180 gives (280, 560).
    const double a = clockwiseDeg * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(280 + 240 * std::sin(a))),
            static_cast<int>(std::lround(320 - 240 * std::cos(a)))};
}

// The window's layout in the window colour, at a resolution.
struct Picture {
    QImage image;
    // Takes layout coordinates whatever the image's resolution. The half aims at the middle of a
    // layout pixel: x = 398 reads column 398 at ratio 1 and column 797 (398.5 * 2) at ratio 2.
    QColor pixel(int x, int y) const
    {
        const qreal dpr = image.devicePixelRatio();
        return image.pixelColor(int((x + 0.5) * dpr), int((y + 0.5) * dpr));
    }
    // The painter lives for this one call, so the image can be read or painted again as soon as it
    // returns. The font is set before the callback runs, which leaves the callback free to replace
    // it.
    template <typename Paint> void paint(Paint paint)
    {
        QPainter p(&image);
        p.setFont(QGuiApplication::font());
        paint(p);
    }
};

// The size is in layout pixels, so ratio 2 makes an image of 1700 x 1380. Setting the ratio on the
// image makes QPainter scale by it, and the same layout coordinates then serve at both
// resolutions.
Picture freshCanvas(qreal devicePixelRatio = 1.0)
{
    Picture c{QImage((QSizeF(850, 690) * devicePixelRatio).toSize(), QImage::Format_RGB32)};
    c.image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds uninitialised memory, so the fill has to come before painting and before
    // comparisons with the window colour.
    c.image.fill(windowColour);
    return c;
}

// Paints over whatever the picture already holds, without clearing it;
// secondDrawLeavesNoTraceOfFirstHands depends on that.
void drawFace(Picture& c, int hour, int minute, bool rim)
{
    FaceParts parts = FacePart::Dial | FacePart::Numbers | FacePart::Hands;
    if (rim)
        parts |= FacePart::RimColours;
    c.paint([&](QPainter& p) { paintFace(p, {hour, minute}, parts); });
}

}  // namespace

// QTest runs the private slots in the order they are declared, and calls a slot's _data partner
// first to fill its table. The class has no fields: each test that needs a picture makes its own,
// so no test relies on an earlier one.
class TestRender : public QObject {
    Q_OBJECT

private slots:
    void teachingHandsLeaveTheDayRing_data();
    void teachingHandsLeaveTheDayRing();
    void romanNumerals();
    void handEnds_data();
    void handEnds();
    void handTipsArePainted_data();
    void handTipsArePainted();
    void secondDrawLeavesNoTraceOfFirstHands();

    void arcSweep_data();
    void arcSweep();

    void rimEndForEveryMinute();
    void rimEndCases_data();
    void rimEndCases();
    void rimColours_data();
    void rimColours();

    void hintText_data();
    void hintText();
    void sumTexts_data();
    void sumTexts();
    void sumPanelColours();
    void aidsStayInsideTheirPlaces_data();
    void aidsStayInsideTheirPlaces();

    void paintFaceOnAnyPainter_data();
    void paintFaceOnAnyPainter();
    void paintFaceOnAPdfPage();
    void aidsOnAnyPainter();
};

// QTest keeps column values by metatype, which paintFaceOnAnyPainter_data needs for its "parts"
// column. The macro has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(tikotak::FaceParts)

void TestRender::handEnds_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QPoint>("hourEnd");
    QTest::addColumn<QPoint>("minuteEnd");

    // Zero-width rows check one hand only; -1 marks the hand not checked.
    QTest::newRow("3:00") << 3 << 0 << QPoint(405, 315) << QPoint(-1, -1);
    // The minute ends fit a hand reaching 175 px sideways and 160 px up or down from the pivot
    // (275, 315), with the result truncated. At 30.05 minutes the angle is 180.3 degrees: x = 275
    // - 0.9 gives 274 and y = 315 + 159.998 gives 474.
    QTest::newRow("4:30 uses 30.05") << 4 << 30 << QPoint(366, 410) << QPoint(274, 474);
    // The hour hand moves on with the minutes: 7:50 is 235 degrees. With a reach of 130 sideways
    // and 135 up or down that is x = 275 - 106.5 and y = 315 + 77.4, truncated to (168, 392).
    QTest::newRow("7:50 uses 50.7") << 7 << 50 << QPoint(168, 392) << QPoint(130, 225);
    QTest::newRow("10:10 uses 9.5") << 10 << 10 << QPoint(168, 237) << QPoint(421, 227);
    QTest::newRow("8:20 uses 20.3") << 8 << 20 << QPoint(152, 361) << QPoint(423, 399);
    // Minute 15 is used as it is: the hand is level and ends at 275 + 175 = 450.
    QTest::newRow("9:15") << 9 << 15 << QPoint(146, 297) << QPoint(450, 315);
}

void TestRender::handEnds()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QPoint, hourEnd);
    QFETCH(QPoint, minuteEnd);
    // The hour end is compared in every row. The -1 marker can only switch off the minute end,
    // which is safe to test by sign because real ends have a positive x.
    QCOMPARE(hourHandEnd(hour, minute), hourEnd);
    if (minuteEnd.x() >= 0)
        QCOMPARE(minuteHandEnd(minute), minuteEnd);
}

void TestRender::handTipsArePainted_data()
{
    QTest::addColumn<qreal>("devicePixelRatio");
    QTest::newRow("ordinary screen") << qreal(1.0);
    QTest::newRow("high-density screen keeps the layout's coordinates") << qreal(2.0);
}

void TestRender::handTipsArePainted()
{
    QFETCH(qreal, devicePixelRatio);
    // Straight up at minute 0 ends at y = 155, straight left at 45 at x = 100;
    // exact whole numbers may come out one pixel short.
    QVERIFY(std::abs(minuteHandEnd(0).y() - 155) <= 1);
    // The pixel of slack is for the direction the hand points in; across it the coordinate must be
    // the pivot's own, exactly.
    QCOMPARE(minuteHandEnd(0).x(), 275);
    QVERIFY(std::abs(minuteHandEnd(45).x() - 100) <= 1);
    QCOMPARE(minuteHandEnd(45).y(), 315);

    Picture c = freshCanvas(devicePixelRatio);
    // Shows that the second row really paints on 1700 device pixels. The samples below are then
    // the same for both rows, because pixel() converts them.
    QCOMPARE(c.image.width(), qRound(850 * devicePixelRatio));
    drawFace(c, 3, 0, false);
    // The hand ends at x = 405, so this sample is 7 px inside the tip. The minute hand's sample at
    // y = 162 is likewise 7 px inside its end at 155.
    QCOMPARE(c.pixel(398, 315), colours::maroon);  // hour hand towards 3
    QCOMPARE(c.pixel(275, 162), colours::green);  // minute hand towards 12
    QCOMPARE(c.pixel(275, 315), colours::black);  // pivot disc
    QCOMPARE(c.pixel(275, 148), colours::cream);  // just past the minute hand's tip
    QCOMPARE(c.pixel(420, 315), colours::cream);  // just past the hour hand's tip
}

void TestRender::secondDrawLeavesNoTraceOfFirstHands()
{
    // Both times go on one picture with no refill between them, so the second dial has to cover
    // the first pair of hands.
    Picture c = freshCanvas();
    drawFace(c, 3, 0, true);
    drawFace(c, 9, 30, true);
    // These two points lay on the hands of 3:00. At 9:30 the hands point left and down, so neither
    // point is covered again and the bare dial must show.
    QCOMPARE(c.pixel(398, 315), colours::cream);
    QCOMPARE(c.pixel(275, 162), colours::cream);
    // At 9:30 the hour hand stands at 285 degrees and ends near (149, 280); this point is about
    // three fifths of the way there from the pivot.
    QCOMPARE(c.pixel(199, 294), colours::maroon);  // the new hour hand, half past 9
}

void TestRender::arcSweep_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    QTest::addColumn<double>("startDeg");
    QTest::addColumn<double>("spanDeg");

    // The dial's box; angles counter-clockwise from 3 o'clock.
    QTest::newRow("12 to 9 runs a quarter") << QPoint(280, 80) << QPoint(40, 320) << 90.0 << 90.0;
    // The arc runs counter-clockwise from start to end. The end ray is at 0 degrees, and 0 - 90 =
    // -90 is brought up by a full turn to 270.
    QTest::newRow("12 to 3 runs three quarters") << QPoint(280, 80) << QPoint(520, 320) << 90.0 << 270.0;
    // Both points lie straight above the centre (280, 320), at different distances. A difference
    // of zero between the rays counts as a whole turn, not as an empty arc.
    QTest::newRow("coinciding rays close the ellipse") << QPoint(280, 80) << QPoint(280, 220) << 90.0 << 360.0;
    QTest::newRow("far points only give directions") << QPoint(280, -5000) << QPoint(-100000, 320) << 90.0 << 90.0;
    // Straight down is 270 degrees counter-clockwise from 3 o'clock, and 270 - 90 leaves half a
    // turn.
    QTest::newRow("end far below") << QPoint(280, 80) << QPoint(280, 100000) << 90.0 << 180.0;
}

void TestRender::arcSweep()
{
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(double, startDeg);
    QFETCH(double, spanDeg);
    // The rays start at the box's true middle, (280, 320). QRect::center() would give (279, 319)
    // for this box, which turns a ray to the outline by about 0.24 degrees, far more than the 0.01
    // allowed below.
    const ArcSweep s = tikotak::arcSweep(QRect(40, 80, 480, 480), start, end);
    QVERIFY2(std::abs(s.startDeg - startDeg) < 0.01, qPrintable(QString::number(s.startDeg)));
    QVERIFY2(std::abs(s.spanDeg - spanDeg) < 0.01, qPrintable(QString::number(s.spanDeg)));
}

void TestRender::rimEndForEveryMinute()
{
    // The end points for minutes 0, 5, 10 and so on are fixed and compared exactly, because some
    // lie off the true ray: minute 10 has (680, 75), which is 58.5 degrees instead of 60 and would
    // fail the half-degree check used for the other minutes.
    const QPoint marks[12] = {{280, 220}, {680, -372},  {680, 75},   {380, 320}, {680, 550}, {680, 1012},
                              {277, 420}, {-170, 1012}, {-120, 517}, {180, 317}, {-120, 50}, {-120, -372}};
    for (int m = 0; m < 60; ++m) {
        const QPoint end = rimArcEnd(m);
        if (m % 5 == 0) {
            QCOMPARE(end, marks[m / 5]);
            continue;
        }
        // Off the marks the end lies 200 px to the side, on the minute's ray to
        // within the pixel that truncation costs.
        QCOMPARE(std::abs(end.x() - 280), 200);
        // Swapping the usual arguments of atan2 measures clockwise from 12, from -180 to 180, so
        // the expected angle past the half hour loses 360. Minute 38 ends at (80, 500), which
        // gives about -132, and 228 - 360 is -132. Minute 30, where the sign flips, is a mark and
        // never gets here.
        const double clockwise = std::atan2(end.x() - 280.0, 320.0 - end.y()) * 180.0 / std::numbers::pi;
        const double expected = m * 6.0 > 180 ? m * 6.0 - 360 : m * 6.0;
        // The end is at least 200 px from the centre, so one lost pixel turns the ray by less than
        // 0.3 degrees and half a degree is enough.
        QVERIFY2(std::abs(clockwise - expected) < 0.5,
                 qPrintable(QStringLiteral("minute %1: %2").arg(m).arg(clockwise)));
    }
}

void TestRender::rimEndCases_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<QPoint>("end");
    // The offset from the centre is truncated before it is applied: at 42 degrees 200 / tan(42) is
    // 222.1, cut to 222, and 320 - 222 = 98. Truncating the final coordinate, 97.9, would give 97.
    QTest::newRow("7") << 7 << QPoint(480, 98);
    QTest::newRow("22") << 22 << QPoint(480, 500);
    QTest::newRow("38") << 38 << QPoint(80, 500);
    QTest::newRow("53") << 53 << QPoint(80, 98);
    // Six degrees from vertical, a point 200 px to the side has to lie 200 / tan(6) = 1902 px up,
    // far outside the picture.
    QTest::newRow("1 far above") << 1 << QPoint(480, -1582);
    QTest::newRow("59 far above") << 59 << QPoint(80, -1582);
}

void TestRender::rimEndCases()
{
    QFETCH(int, minute);
    QFETCH(QPoint, end);
    QCOMPARE(rimArcEnd(minute), end);
}

void TestRender::rimColours_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<QList<double>>("greenAt");  // degrees clockwise from 12
    QTest::addColumn<QList<double>>("redAt");

    QTest::newRow("0: all green") << 0 << QList<double>{5, 90, 180, 270, 355} << QList<double>{};
    // Green ends at about 30 degrees here. The samples in these rows keep a few degrees away from
    // the change, so that rounding to a pixel cannot put them on the wrong side of it.
    QTest::newRow("5: green 12 to 1 only") << 5 << QList<double>{10, 25} << QList<double>{40, 180, 350};
    QTest::newRow("22") << 22 << QList<double>{30, 120} << QList<double>{145, 300};
    QTest::newRow("30") << 30 << QList<double>{90, 170} << QList<double>{195, 270};
    // The fixed end point for minute 50, (-120, 50), puts the change near 304 degrees, not at 300;
    // 290 and 315 lie clear of both.
    QTest::newRow("50") << 50 << QList<double>{180, 290} << QList<double>{315, 355};
    // The change is at 59 * 6 = 354 degrees, so 350 is still green and 357 already red.
    QTest::newRow("59: red only the last sixtieth") << 59 << QList<double>{10, 300, 350} << QList<double>{357};
}

void TestRender::rimColours()
{
    QFETCH(int, minute);
    QFETCH(QList<double>, greenAt);
    QFETCH(QList<double>, redAt);
    Picture c = freshCanvas();
    // The hour makes no difference to the samples: the hands end well short of the outline, 240 px
    // from the centre.
    drawFace(c, 7, minute, true);
    for (double deg : greenAt)
        QVERIFY2(c.pixel(onRim(deg).x(), onRim(deg).y()) == colours::green, qPrintable(QString::number(deg)));
    for (double deg : redAt)
        QVERIFY2(c.pixel(onRim(deg).x(), onRim(deg).y()) == colours::rimRed, qPrintable(QString::number(deg)));
}

void TestRender::hintText_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("text");
    // The hour is padded with a space and the minute with a zero, so the text is seven characters
    // long for one-digit and two-digit hours alike.
    QTest::newRow("7:05 pads both") << 7 << 5 << QStringLiteral(" 7 : 05");
    QTest::newRow("7:00") << 7 << 0 << QStringLiteral(" 7 : 00");
    QTest::newRow("7:09") << 7 << 9 << QStringLiteral(" 7 : 09");
    QTest::newRow("10:10") << 10 << 10 << QStringLiteral("10 : 10");
    QTest::newRow("10:30") << 10 << 30 << QStringLiteral("10 : 30");
    QTest::newRow("12:00") << 12 << 0 << QStringLiteral("12 : 00");
    QTest::newRow("12:59") << 12 << 59 << QStringLiteral("12 : 59");
}

void TestRender::hintText()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, text);
    QCOMPARE(digitalHintText(hour, minute), text);
}

void TestRender::sumTexts_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("remainder");
    QTest::addColumn<QString>("minutes");
    // The full hour counts as sixty minutes gone and none to go, the reverse of what 60 - minute
    // would give.
    QTest::newRow("0") << 0 << QStringLiteral("   0 ") << QStringLiteral(" 60 ");
    // A one-digit number has three spaces before it where a two-digit one has one: two spaces
    // stand in for the missing digit.
    QTest::newRow("5") << 5 << QStringLiteral(" 55 ") << QStringLiteral("   5 ");
    QTest::newRow("9") << 9 << QStringLiteral(" 51 ") << QStringLiteral("   9 ");
    QTest::newRow("10") << 10 << QStringLiteral(" 50 ") << QStringLiteral(" 10 ");
    QTest::newRow("50") << 50 << QStringLiteral(" 10 ") << QStringLiteral(" 50 ");
    QTest::newRow("51") << 51 << QStringLiteral("   9 ") << QStringLiteral(" 51 ");
    QTest::newRow("59") << 59 << QStringLiteral("   1 ") << QStringLiteral(" 59 ");
}

void TestRender::sumTexts()
{
    QFETCH(int, minute);
    QFETCH(QString, remainder);
    QFETCH(QString, minutes);
    QCOMPARE(sumRemainderText(minute), remainder);
    QCOMPARE(sumMinutesText(minute), minutes);
}

void TestRender::sumPanelColours()
{
    Picture c = freshCanvas();
    // At minute 20 both parts of the sum have two digits, 40 to go in the red box on the left and
    // 20 gone in the green one.
    c.paint([](QPainter& p) { paintSumTo60(p, 20, windowColour); });
    // The first cell of each box is a blank, so its colour shows plainly.
    QCOMPARE(c.pixel(207, 14), colours::red);
    QCOMPARE(c.pixel(307, 14), colours::green);
    // Between the boxes the background handed to paintSumTo60 must show.
    QCOMPARE(c.pixel(290, 14), windowColour);
}

void TestRender::aidsStayInsideTheirPlaces_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("dayClock");
    QTest::newRow("12:55, the widest twelve-hour hint") << 12 << 55 << false;
    QTest::newRow("10:51") << 10 << 51 << false;
    QTest::newRow("20:08 of the day") << 20 << 8 << true;
    // Hour 0 exists on the day clock alone; the twelve-hour rows write midnight's hour as 12.
    QTest::newRow("00:00 of the day") << 0 << 0 << true;
}

void TestRender::aidsStayInsideTheirPlaces()
{
    // The window repaints only the places of the aids when the time moves:
    // every pixel the hint and the sum panel paint lies inside them, so no
    // part of an old hint stays behind.
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, dayClock);
    QFont font = QGuiApplication::font();
    // The family is set to the hint's own face before painting, so that the widths measured here
    // belong to that face.
    font.setFamily(QString::fromLatin1(aids::hintFace));
    Picture c = freshCanvas();
    c.paint([&](QPainter& p) {
        p.setFont(font);
        paintDigitalHint(p, {hour, minute}, dayClock, windowColour);
        paintSumTo60(p, minute, windowColour);
    });
    // The sum panel's extent depends on the font, so it must be asked for with the same font the
    // painter was given above.
    const QRegion places = QRegion(digitalHintExtent()) | QRegion(sumPanelExtent(font));
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 850; ++x)
            if (c.pixel(x, y) != windowColour && !places.contains(QPoint(x, y)))
                QFAIL(qPrintable(QStringLiteral("painted outside its place at %1,%2").arg(x).arg(y)));
}

void TestRender::paintFaceOnAnyPainter_data()
{
    QTest::addColumn<FaceParts>("parts");
    QTest::addColumn<qreal>("scale");

    const FaceParts all = FacePart::Dial | FacePart::Numbers | FacePart::Hands | FacePart::RimColours;
    // A single FacePart is not yet a FaceParts, and QTest accepts a value only if its type is
    // exactly the column's, hence the explicit conversion.
    QTest::newRow("dial only") << FaceParts(FacePart::Dial) << qreal(1.0);
    QTest::newRow("dial and numbers, as on a sheet without hands")
        << (FacePart::Dial | FacePart::Numbers) << qreal(1.0);
    QTest::newRow("hands only") << FaceParts(FacePart::Hands) << qreal(1.0);
    QTest::newRow("whole face at half size") << all << qreal(0.5);
    QTest::newRow("whole face at three times the size") << all << qreal(3.0);
}

// The face as a worksheet or a zoomed view paints it: on a painter of its
// own, scaled by the painter's transform, whose state it leaves alone.
void TestRender::paintFaceOnAnyPainter()
{
    QFETCH(FaceParts, parts);
    QFETCH(qreal, scale);
    const QColor paper(Qt::white);
    QImage image(QSize(560, 600) * scale, QImage::Format_RGB32);
    image.fill(paper);

    QPainter p(&image);
    p.scale(scale, scale);
    // The pen, brush and font differ from a new painter's defaults, so a paintFace that reset them
    // to the defaults instead of restoring them would be caught.
    const QPen pen(Qt::blue, 3);
    const QBrush brush(Qt::yellow);
    QFont font(QStringLiteral("Serif"));
    font.setPixelSize(11);
    font.setItalic(true);
    p.setPen(pen);
    p.setBrush(brush);
    p.setFont(font);
    const QTransform transform = p.transform();
    const QPainter::RenderHints hints = p.renderHints();

    paintFace(p, {3, 0}, parts);

    QCOMPARE(p.pen(), pen);
    QCOMPARE(p.brush(), brush);
    // QPainter adapts a font to its device when it is set, so the expected value is the same font
    // adapted to the same device.
    QCOMPARE(p.font(), QFont(font, p.device()));
    QCOMPARE(p.transform(), transform);
    QCOMPARE(p.renderHints(), hints);
    p.end();

    // Sampled at the middle of a layout pixel, wherever the scale puts it.
    auto at = [&](int x, int y) { return image.pixelColor(QPointF((x + 0.5) * scale, (y + 0.5) * scale).toPoint()); };
    const bool dial = parts.testFlag(FacePart::Dial);
    const bool hands = parts.testFlag(FacePart::Hands);
    // What an unpainted spot inside the dial shows: cream if the dial was asked for, otherwise the
    // bare paper.
    const QColor face = dial ? colours::cream : paper;
    QCOMPARE(at(40, 320), dial ? colours::green : paper);  // the outline at 9
    QCOMPARE(at(200, 400), face);  // open dial
    QCOMPARE(at(340, 315), hands ? colours::maroon : face);  // hour hand towards 3
    QCOMPARE(at(275, 235), hands ? colours::green : face);  // minute hand towards 12
    QCOMPARE(at(275, 315), hands ? colours::black : face);  // pivot

    // The "12" is written in dark pixels on its cream cell.
    int dark = 0;
    // The box stops at y = 138, above the minute hand's tip at 155, so the row with hands only
    // counts no dark pixels here. The comparison below works both ways: no figures may appear when
    // they were not asked for.
    for (int y = 99; y < 139; ++y)
        for (int x = 254; x < 300; ++x)
            dark += at(x, y).lightness() < 100;
    QCOMPARE(dark > 0, parts.testFlag(FacePart::Numbers));
}

void TestRender::paintFaceOnAPdfPage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("face.pdf"));
    {
        // The braces matter: the painter is destroyed first and then the writer, which completes
        // the file before it is read below.
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        QPainter p(&pdf);
        // A painter does not become active if the writer cannot open its file.
        QVERIFY(p.isActive());
        // The dial's 480 layout pixels across at 8 cm.
        const qreal scale = 8.0 / 2.54 * pdf.resolution() / 480.0;
        // 8 cm at 300 dots per inch is about 945 dots, so a layout pixel becomes about 1.97 dots.
        p.scale(scale, scale);
        paintFace(p, {10, 10}, FacePart::Dial | FacePart::Numbers | FacePart::Hands);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    QVERIFY2(pdf.size() > 2000, qPrintable(QString::number(pdf.size())));
}

// The hint and the sum panel on a painter of their own, at double size.
void TestRender::aidsOnAnyPainter()
{
    const QColor paper(Qt::white);
    QImage image(QSize(850, 200) * 2, QImage::Format_RGB32);
    image.fill(paper);
    QPainter p(&image);
    p.scale(2, 2);
    const QPen pen(Qt::blue, 3);
    p.setPen(pen);
    const QFont font = p.font();
    const QTransform transform = p.transform();

    // The two aids get different minutes, 5 and 20, as neither call depends on the other.
    paintDigitalHint(p, {7, 5}, false, paper);
    paintSumTo60(p, 20, paper);

    QCOMPARE(p.pen(), pen);
    QCOMPARE(p.font(), font);
    QCOMPARE(p.transform(), transform);
    p.end();

    // Maps a layout pixel to the lower right of the four device pixels it covers: layout (2, 2)
    // reads device (5, 5).
    auto at = [&](QPoint layout) { return image.pixelColor(layout * 2 + QPoint(1, 1)); };
    QCOMPARE(at(aids::panelPlace + QPoint(2, 2)), colours::red);  // minutes still to go
    QCOMPARE(at(aids::minutesPlace + QPoint(2, 2)), colours::green);  // minutes gone
    QCOMPARE(at(aids::plusPlace + QPoint(2, 2)), paper);
    int dark = 0;
    // The count is in layout pixels, one sample for each four device pixels, so the limit of 200
    // is out of 80 * 250 = 20000 samples.
    for (int y = aids::hintPlace.y(); y < aids::hintPlace.y() + 80; ++y)
        for (int x = aids::hintPlace.x(); x < aids::hintPlace.x() + 250; ++x)
            dark += at({x, y}).lightness() < 100;
    QVERIFY2(dark > 200, qPrintable(QString::number(dark)));
}

void TestRender::teachingHandsLeaveTheDayRing_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    // The window's hour hand covers "20" at 19:50 and "24" at 0:05.
    QTest::newRow("19:50") << 7 << 50;
    // Row names give the time of day, the values the hour on a twelve-hour dial: 0:05 is passed as
    // 12 and 5.
    QTest::newRow("0:05") << 12 << 5;
    // At the full hours the hour hand points straight at each figure of the ring in turn, where it
    // would cover the most.
    for (int h = 1; h <= 12; ++h)
        QTest::addRow("%d:00", h) << h << 0;
}

// The teaching hands: every figure of the 13–24 ring keeps all its blue
// pixels under them, and the hour hand ends short of 60 % of the minute hand.
void TestRender::teachingHandsLeaveTheDayRing()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    // One style serves both handTips and paintFace, so the tips used in the checks belong to the
    // hands that are painted.
    const FaceStyle style{.teachingHands = true};
    const HandTips tips = handTips({hour, minute}, style);
    auto picture = [&](bool hands) {
        Picture c = freshCanvas();
        FaceParts parts = FacePart::Dial | FacePart::Numbers | FacePart::DayHours;
        if (hands)
            parts |= FacePart::Hands;
        c.paint([&](QPainter& p) { paintFace(p, {hour, minute}, parts, style); });
        return c;
    };
    const Picture bare = picture(false);
    const Picture handed = picture(true);
    // Counts clearly blue pixels in a square around a figure's centre, reaching dayHourPixels to
    // each side.
    auto blue = [](const Picture& c, QPointF centre) {
        int count = 0;
        for (int y = int(centre.y()) - face::dayHourPixels; y <= int(centre.y()) + face::dayHourPixels; ++y)
            for (int x = int(centre.x()) - face::dayHourPixels; x <= int(centre.x()) + face::dayHourPixels; ++x) {
                const QColor px = c.pixel(x, y);
                count += px.blue() > 120 && px.red() < 80 && px.green() < 120;
            }
        return count;
    };
    for (int h = 1; h <= 12; ++h) {
        // Hour 12 has to become minute 0: 12 * 5 % 60. The figure printed there is h + 12, so 24.
        const QPointF centre = minutePoint(h * 5 % 60, face::dayHourReach);
        // The long, thin minute hand crosses the ring where it points.
        const QPointF a(face::pivot);
        const QPointF ab = tips.minute - a;
        // Projects the figure's centre onto the minute hand, held between the pivot (0) and the
        // tip (1). With the hand straight up, the figure at the bottom gets t = 0 and is measured
        // from the pivot, so it is not excused as lying on the hand's line.
        const double t = std::clamp(QPointF::dotProduct(centre - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
        const QPointF d = centre - (a + ab * t);
        // Only closeness to the minute hand excuses a figure; one under the hour hand is still
        // compared.
        if (std::hypot(d.x(), d.y()) < face::dayHourPixels + face::minuteHandWidth)
            continue;
        // Without this check a ring that was never painted would pass, with zero blue pixels in
        // both pictures.
        QVERIFY(blue(bare, centre) > 20);
        QVERIFY2(blue(handed, centre) == blue(bare, centre), qPrintable(QString::number(h + 12)));
    }

    const QPointF pivot(face::pivot);
    auto length = [&](QPointF tip) { return std::hypot(tip.x() - pivot.x(), tip.y() - pivot.y()); };
    // Half the hour hand's width is added to its tip, so that its thickness counts towards the
    // limit too.
    QVERIFY(length(tips.hour) + face::teachingHourHandWidth / 2.0 <= 0.6 * length(tips.minute));
    // The minute hand's end lies among the minute marks.
    const double reach = std::hypot(tips.minute.x() - face::dialCentre.x(), tips.minute.y() - face::dialCentre.y());
    QVERIFY(reach >= face::markOuter - face::fiveMarkLength && reach <= face::markOuter);
}

// XII, I .. XI with IV, never IIII.
void TestRender::romanNumerals()
{
    QStringList all;
    for (int h = 1; h <= 12; ++h)
        all << romanNumeral(h);
    QCOMPARE(all.join(u' '), QStringLiteral("I II III IV V VI VII VIII IX X XI XII"));
    // Painted in place of the numbers, each inside the minute marks.
    Picture arabic = freshCanvas();
    // Both pictures are of the dial without hands, so the time passed does not show and only the
    // numerals can differ.
    Picture roman = freshCanvas();
    arabic.paint([](QPainter& p) { paintFace(p, {4, 0}, FacePart::Dial | FacePart::Numbers); });
    roman.paint([](QPainter& p) {
        paintFace(p, {4, 0}, FacePart::Dial | FacePart::Numbers | FacePart::RomanNumerals);
    });
    // Guards the scan below, which would also pass if the RomanNumerals flag had no effect.
    QVERIFY(arabic.image != roman.image);
    for (int y = 0; y < 690; ++y)
        for (int x = 0; x < 850; ++x) {
            const double r = std::hypot(x - 280.0, y - 320.0);
            // The ring runs from the inner ends of the five-minute marks to just short of the
            // outline at 240. The marks lie in it as well, so the limit of 100 works only while
            // they are painted lighter than that.
            if (r > face::markOuter - face::fiveMarkLength && r < 232 && qGray(roman.pixel(x, y).rgb()) < 100)
                QFAIL(qPrintable(QStringLiteral("a numeral reaches the marks at %1, %2").arg(x).arg(y)));
        }
}

// The fonts and text painting used here need a GUI application object, which this macro creates
// before the tests run.
QTEST_MAIN(TestRender)
#include "tst_render.moc"
