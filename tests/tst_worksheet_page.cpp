// A worksheet's page as it is painted: its colours, its ruled answer lines,
// its captions and its faces' hands where they overlap.
#include "exercise/levels.h"
#include "render/face.h"
#include "support.h"
#include "worksheet/sheet.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace tikotak;
using namespace tikotak::worksheet;

Q_DECLARE_METATYPE(tikotak::worksheet::Options)

namespace {

constexpr int dpi = 300;

double px(double mm)
{
    return mm * dpi / 25.4;
}

QImage renderedPage(const Options& o, int pageNo, int atDpi = dpi)
{
    const QSize size(qRound(a4.width() * atDpi / 25.4), qRound(a4.height() * atDpi / 25.4));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintWorksheetPage(p, size, o, pageNo);
    return image;
}

Options sheet(Task task, Form form, int perPage, bool mono = false, bool answers = false)
{
    Options o;
    o.task = task;
    o.level = 5;
    o.form = form;
    o.perPage = perPage;
    o.mono = mono;
    o.answers = answers;
    o.seed = 31;
    return o;
}

// The most saturated pixel of the image.
int maxSaturation(const QImage& image)
{
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) != qGreen(line[x]) || qGreen(line[x]) != qBlue(line[x]))
                most = std::max(most, QColor(line[x]).hsvSaturation());
    }
    return most;
}

// The ruled lines drawn across the answer box: rows in which ink covers more
// than half of the box's width (a dashed line two thirds of it, a row of
// letters far less), counted once per run of such rows.
int ruledLines(const QImage& image, const QRectF& answerMm)
{
    const int left = qRound(px(answerMm.left()));
    const int right = qRound(px(answerMm.right()));
    int lines = 0;
    bool inLine = false;
    for (int y = qRound(px(answerMm.top())) - 2; y <= qRound(px(answerMm.bottom())) + 2; ++y) {
        int ink = 0;
        for (int x = left; x < right; ++x)
            if (qGray(image.pixel(x, y)) < 215)
                ++ink;
        const bool line = ink * 2 > right - left;
        if (line && !inLine)
            ++lines;
        inLine = line;
    }
    return lines;
}

// What lies at a point of a painted face.
enum class Ink { Hour, Minute, Black, White, Other };
Ink inkOf(QColor c, bool mono)
{
    if (c.lightness() > 235)
        return Ink::White;
    if (mono)
        return c.lightness() < 60 ? Ink::Black : Ink::Other;
    if (c.red() > 90 && c.green() < 50 && c.blue() < 50)
        return Ink::Hour;
    if (c.green() > 90 && c.red() < 50 && c.blue() < 50)
        return Ink::Minute;
    return Ink::Other;
}

}  // namespace

class TestWorksheetPage : public QObject {
    Q_OBJECT

private slots:
    void blackAndWhiteHasNoColour_data();
    void blackAndWhiteHasNoColour();
    void answerLinesAreRuled_data();
    void answerLinesAreRuled();
    void captionsKeepTheirSize_data();
    void captionsKeepTheirSize();
    void narrowCaptionWraps();
    void overlappingHandsStayVisible_data();
    void overlappingHandsStayVisible();
    void romanNumeralsPage();
};

void TestWorksheetPage::blackAndWhiteHasNoColour_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<int>("pageNo");
    QTest::newRow("read, the child's page") << sheet(Task::Read, Form::Digital, 12, true, true) << 1;
    QTest::newRow("read, the answer key") << sheet(Task::Read, Form::Digital, 12, true, true) << 2;
    QTest::newRow("draw, 4 a page") << sheet(Task::Draw, Form::Colloquial, 4, true) << 1;
}

void TestWorksheetPage::blackAndWhiteHasNoColour()
{
    QFETCH(Options, options);
    QFETCH(int, pageNo);
    QCOMPARE(maxSaturation(renderedPage(options, pageNo, 100)), 0);
    // The same page in colour has its green and maroon: the check can see colour.
    options.mono = false;
    QVERIFY(maxSaturation(renderedPage(options, pageNo, 100)) > 200);
}

void TestWorksheetPage::answerLinesAreRuled_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<int>("pageNo");
    QTest::addColumn<int>("lines");
    // A ruling is three lines: top, the dashed middle, the base.
    QTest::newRow("digits: one ruling") << sheet(Task::Read, Form::Digits, 6) << 1 << 3;
    QTest::newRow("digits, 12 a page") << sheet(Task::Read, Form::Digits, 12) << 1 << 3;
    QTest::newRow("digital words: two rulings") << sheet(Task::Read, Form::Digital, 9) << 1 << 6;
    QTest::newRow("colloquial words, 12 a page") << sheet(Task::Read, Form::Colloquial, 12, true) << 1 << 6;
    QTest::newRow("draw: written, not ruled") << sheet(Task::Draw, Form::Digits, 6) << 1 << 0;
}

void TestWorksheetPage::answerLinesAreRuled()
{
    QFETCH(Options, options);
    QFETCH(int, pageNo);
    QFETCH(int, lines);
    const QImage image = renderedPage(options, pageNo);
    const Layout layout = pageLayout(options.perPage);
    for (int i = 0; i < options.perPage; ++i)
        QVERIFY2(ruledLines(image, layout.answer(i)) == lines,
                 qPrintable(QStringLiteral("face %1: %2 lines").arg(i + 1).arg(ruledLines(image, layout.answer(i)))));
}

void TestWorksheetPage::captionsKeepTheirSize_data()
{
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("form");
    for (int n : allowedPerPage)
        for (Form f : lang::allForms)
            QTest::addRow("%d a page, %s", n, qPrintable(formArgument(f))) << n << int(f);
}

void TestWorksheetPage::captionsKeepTheirSize()
{
    QFETCH(int, perPage);
    QFETCH(int, form);
    // Every time of every level, written as the sheet writes it.
    const QRectF box = pageLayout(perPage).answer(0);
    const int smallest = static_cast<int>(std::ceil(minCaptionPoints * 25.4 / 72 * 10));
    for (DialTime t : exercise::levelTimes(5)) {
        const QString text = lang::exerciseWrittenTime(t.hour, t.minute, Form(form));
        const CaptionLayout c = captionLayout(text, box);
        const QString what =
            QStringLiteral("%1 at %2 px in %3 line(s)").arg(text).arg(c.font.pixelSize()).arg(c.lines.size());
        QVERIFY2(c.font.pixelSize() >= smallest, qPrintable(what));
        QVERIFY2(c.lines.size() == 1 || c.lines.size() == 2, qPrintable(what));
        QCOMPARE(c.lines.join(QLatin1Char(' ')), text);
        const QFontMetricsF fm(c.font);
        for (const QString& line : c.lines)
            QVERIFY2(fm.horizontalAdvance(line) <= box.width() * 10, qPrintable(what));
        QVERIFY2(fm.height() * c.lines.size() <= box.height() * 10, qPrintable(what));
    }
}

void TestWorksheetPage::narrowCaptionWraps()
{
    // Too long for one line at 9 pt: two lines, not a smaller font.
    const QString text = QStringLiteral("za dwadzieścia pięć dwunasta");
    const CaptionLayout c = captionLayout(text, QRectF(0, 0, 32, 12));
    QCOMPARE(c.lines.size(), qsizetype(2));
    QCOMPARE(c.lines.join(QLatin1Char(' ')), text);
    QVERIFY(c.font.pixelSize() >= 32);
    // A short one stays on one line, as large as the box allows.
    const CaptionLayout one = captionLayout(QStringLiteral("7:50"), QRectF(0, 0, 32, 12));
    QCOMPARE(one.lines, QStringList{QStringLiteral("7:50")});
    QCOMPARE(one.font.pixelSize(), 65);
}

void TestWorksheetPage::overlappingHandsStayVisible_data()
{
    QTest::addColumn<DialTime>("time");
    QTest::addColumn<bool>("mono");
    QTest::addColumn<double>("reach");  // along the minute hand, in layout pixels
    QTest::newRow("12:00") << DialTime{12, 0} << false << 80.0;
    QTest::newRow("12:00 black and white") << DialTime{12, 0} << true << 80.0;
    QTest::newRow("3:16") << DialTime{3, 16} << false << 60.0;
    QTest::newRow("3:16 black and white") << DialTime{3, 16} << true << 60.0;
}

void TestWorksheetPage::overlappingHandsStayVisible()
{
    QFETCH(DialTime, time);
    QFETCH(bool, mono);
    QFETCH(double, reach);
    // A face as large as on a sheet of four at 300 dpi.
    const QRectF box(10, 10, 800, 800);
    QImage image(820, 820, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    paintSheetFace(p, box, time, true, mono);
    p.end();
    const double s = box.width() / (2 * (240 + face::outlineWidth / 2.0));
    auto at = [&](QPointF layout) {
        return image.pixelColor((box.center() + (layout - QPointF(face::dialCentre)) * s).toPoint());
    };

    // Across the minute hand, from one side of the hour hand to the other.
    const QPointF pivot(face::pivot);
    const QPointF tip(minuteHandEnd(time.minute));
    const QPointF along = (tip - pivot) / std::hypot(tip.x() - pivot.x(), tip.y() - pivot.y());
    const QPointF across(-along.y(), along.x());
    QList<Ink> seen;
    for (double d = -18; d <= 18; d += 0.25) {
        const Ink i = inkOf(at(pivot + along * reach + across * d), mono);
        if (i != Ink::Other && (seen.isEmpty() || seen.back() != i))
            seen << i;
    }
    while (!seen.isEmpty() && seen.front() == Ink::White)
        seen.removeFirst();
    while (!seen.isEmpty() && seen.back() == Ink::White)
        seen.removeLast();

    // The minute hand, a white edge, and the hour hand on at least one side.
    const Ink hour = mono ? Ink::Black : Ink::Hour;
    const Ink minute = mono ? Ink::Black : Ink::Minute;
    const QList<Ink> oneSide{minute, Ink::White, hour};
    const QList<Ink> otherSide{hour, Ink::White, minute};
    bool found = false;
    for (qsizetype i = 0; i + 3 <= seen.size(); ++i)
        found = found || seen.mid(i, 3) == oneSide || seen.mid(i, 3) == otherSide;
    QString order;
    for (Ink i : seen)
        order += QStringLiteral("HMBW?")[int(i)];
    QVERIFY2(found, qPrintable(order));
    if (time.minute == 0)  // the hour hand wider on both sides
        QVERIFY2(seen == (QList<Ink>{hour, Ink::White, minute, Ink::White, hour}), qPrintable(order));
}

// A sheet with Roman numerals against its picture under tests/look/: XII,
// I .. XI with IV on every face, the times and the hands as on the Arabic
// sheet. TIKOTAK_RECORD_LOOK=1 writes the picture anew.
void TestWorksheetPage::romanNumeralsPage()
{
    Options o = sheet(Task::Read, Form::Digits, 6);
    o.level = 3;
    o.roman = true;
    const QImage actual = renderedPage(o, 1, 100);
    const QString reference = QStringLiteral(TIKOTAK_SOURCE_DIR "/tests/look/worksheet-roman.png");
    if (qEnvironmentVariableIsSet("TIKOTAK_RECORD_LOOK")) {
        QVERIFY(actual.save(reference));
        return;
    }
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!expected.isNull(), qPrintable(reference));
    if (actual != expected) {
        const QString saved = QStringLiteral(TIKOTAK_BINARY_DIR "/worksheet-roman-actual.png");
        actual.save(saved);
        QFAIL(qPrintable(QStringLiteral("the page differs from %1; see %2").arg(reference, saved)));
    }
    // Only the numbers differ from the Arabic sheet: the same faces' times.
    Options arabic = o;
    arabic.roman = false;
    QVERIFY(sheetTimes(o) == sheetTimes(arabic));
    QVERIFY(renderedPage(arabic, 1, 100) != actual);
}

QTEST_MAIN(TestWorksheetPage)
#include "tst_worksheet_page.moc"
