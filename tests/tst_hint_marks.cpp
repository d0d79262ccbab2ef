// What a hint shows on the face, painted on offscreen images and looked at
// pixel by pixel.
#include "render/face.h"
#include "render/hint_marks.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace tikotak;

namespace {

QImage blank()
{
    QImage image(600, 640, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// A face drawn on the blank sheet. Passing only FacePart::Dial leaves out the hands, so a test can
// compare shading on the bare dial.
QImage painted(DialTime time, FaceParts parts, const FaceStyle& style)
{
    QImage image = blank();
    QPainter p(&image);
    paintFace(p, time, parts, style);
    return image;
}

// The channels are compared one by one and all three must be close: red 200 against 240 still
// matches, 241 does not. This lets slightly blended shades count as the colour; alpha is ignored.
bool near(QColor a, QColor b, int tolerance = 40)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
        std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels of `colour` in the area.
int count(const QImage& image, QRect area, QColor colour)
{
    int n = 0;
    // Clipping keeps pixelColor inside the image. An area wholly outside becomes empty, the loops
    // do not run and the count is 0.
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += near(image.pixelColor(x, y), colour) ? 1 : 0;
    return n;
}

}  // namespace

// Each test paints a hint with one of the hint_marks functions and then reads pixels at places
// worked out from the face's geometry. Nothing is compared with stored pictures, so a change of
// drawing matters only where it alters these counts or shades.
class TestHintMarks : public QObject {
    Q_OBJECT

private slots:
    void wrongHandOutlined_data();
    void wrongHandOutlined();
    void fivesCountedToTheMinuteHand_data();
    void fivesCountedToTheMinuteHand();
    void halfHourBeforeTheNamedHour_data();
    void halfHourBeforeTheNamedHour();
};

void TestHintMarks::wrongHandOutlined_data()
{
    QTest::addColumn<bool>("practice");
    QTest::addColumn<bool>("hour");
    QTest::newRow("hour hand, teaching hands") << true << true;
    QTest::newRow("minute hand, teaching hands") << true << false;
    QTest::newRow("hour hand, main face") << false << true;
    QTest::newRow("minute hand, main face") << false << false;
}

// The outline runs along the hand asked for and not along the other.
void TestHintMarks::wrongHandOutlined()
{
    QFETCH(bool, practice);
    QFETCH(bool, hour);
    FaceStyle style;
    style.teachingHands = practice;
    const DialTime time{3, 40};  // the hands far apart
    // At 3:40 the hour hand stands at 110 degrees and the minute hand at 240, so the squares
    // looked at round the two tips stay apart.
    QImage image = painted(time, FacePart::Dial | FacePart::Hands, style);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&image);
        hint_marks::paintHandOutline(p, time, hour ? hint_marks::Hand::Hour : hint_marks::Hand::Minute, style);
    }
    const QPointF hourTip = handTips(time, style).hour;
    const QPointF minuteTip = handTips(time, style).minute;
    // A 50 px square with the tip in its middle.
    const auto around = [](QPointF tip) { return QRect(tip.toPoint() - QPoint(25, 25), QSize(50, 50)); };
    const int atHour = count(image, around(hourTip), hint_marks::outlineColour);
    const int atMinute = count(image, around(minuteTip), hint_marks::outlineColour);
    // Both halves must hold: more than 20 outline pixels at the hand asked for, and no more than
    // 20 at the other. The margin lets a few similar pixels of the face itself pass.
    QVERIFY2((atHour > 20) == hour && (atMinute > 20) == !hour,
             qPrintable(QStringLiteral("%1 at the hour tip, %2 at the minute tip").arg(atHour).arg(atMinute)));
}

void TestHintMarks::fivesCountedToTheMinuteHand_data()
{
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("length");
    // Only whole fives count: 4 gives 0, 27 gives 5 and 59 gives 11.
    QTest::newRow("0:04, nothing to count") << 4 << 0;
    QTest::newRow(":25") << 25 << 5;
    QTest::newRow(":27, the fives passed") << 27 << 5;
    QTest::newRow(":59") << 59 << 11;
}

// The count shows 5, 10 … up to the minute hand and nothing beyond it.
void TestHintMarks::fivesCountedToTheMinuteHand()
{
    QFETCH(int, minute);
    QFETCH(int, length);
    QCOMPARE(hint_marks::fiveCountLength(minute), length);
    QImage image = blank();
    {
        QPainter p(&image);
        // Painted on the blank sheet without a face, so the pixels found belong to the count
        // alone.
        hint_marks::paintFiveCount(p, length);
    }
    for (int k = 1; k <= 11; ++k) {
        const QPointF c = hint_marks::fiveCountPlace(5 * k);
        const bool shown =
            count(image, QRect(c.toPoint() - QPoint(12, 12), QSize(24, 24)), hint_marks::outlineColour) > 40;
        // The places from 5 to 55 are looked at whatever the length, so a number missing and a
        // number too many both fail. With length 0 all eleven must be empty.
        QVERIFY2(shown == (k <= length), qPrintable(QString::number(5 * k)));
    }
}

void TestHintMarks::halfHourBeforeTheNamedHour_data()
{
    QTest::addColumn<int>("named");
    QTest::newRow("wpół do trzeciej") << 3;
    QTest::newRow("wpół do pierwszej") << 1;
    QTest::newRow("wpół do dwunastej") << 12;
}

// The left half of the dial (the minutes 30 .. 60) is shaded, the right not;
// the hour hand's way, from halfway before the named hour to it, most.
void TestHintMarks::halfHourBeforeTheNamedHour()
{
    QFETCH(int, named);
    QImage image = painted({12, 0}, FacePart::Dial, {});
    // This copy shares its pixels with `image` until the painter below writes to that one, which
    // then gets its own. `dial` so keeps the unshaded face to compare with.
    const QImage dial = image;
    {
        QPainter p(&image);
        hint_marks::paintHalfHourBefore(p, named);
    }
    // How much the shading took off the cream's red, minutes round the dial.
    const auto shade = [&](double minutes, double reach) {
        // Minute 0 is straight up and 15 gives a = pi/2, to the right; the minus on the cosine is
        // there because y grows downwards.
        const double a = minutes * M_PI / 30;
        const QPoint pt(qRound(face::dialCentre.x() + reach * std::sin(a)),
                        qRound(face::dialCentre.y() - reach * std::cos(a)));
        return dial.pixelColor(pt).red() - image.pixelColor(pt).red();
    };
    const auto wrapped = [](double minutes) { return minutes < 0 ? minutes + 60 : minutes; };
    QVERIFY(shade(45, 150) > 20);
    QCOMPARE(shade(20, 150), 0);
    // The hour hand's way covers the last 2.5 minute marks before the named hour. For 3, at mark
    // 15, it starts at 12.5, so 13.8 lies on it and 11.2 before it. For 12 the marks come out as
    // -1.2 and -3.8, which wrap to 58.8 and 56.2.
    const double hourWay = wrapped(5.0 * (named % 12) - 1.2);
    const double beforeIt = wrapped(5.0 * (named % 12) - 3.8);
    // A difference is asked for, not a fixed shade: for 12 both points lie in the left half, which
    // is shaded anyway, while for 1 and 3 both lie in the right.
    QVERIFY2(shade(hourWay, 100) > shade(beforeIt, 100) + 20, qPrintable(QString::number(named)));
}

// Unlike the geometry, painting needs a GUI application object, for fonts among other things, and
// this main creates one.
QTEST_MAIN(TestHintMarks)
#include "tst_hint_marks.moc"
