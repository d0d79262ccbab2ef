// Worksheets of the 24-hour clock: --clock 24 writes the whole day's times in
// 24-hour form, --task match puts an electronic clock beside each face, and a
// --clock other than 12 or 24 is refused before any file is made.
#include "exercise/day.h"
#include "worksheet/options.h"
#include "worksheet/sheet.h"
#include "support.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "program_run.h"

#include <QTest>

using namespace tikotak;
using namespace tikotak::worksheet;
using tikotak::test::Run;
using tikotak::test::runProgram;

namespace {

QString pdfText(const QString& pdf)
{
    return test::tool(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"});
}

// Every "HH:MM" on a page, in the order pdftotext lays them out, sorted.
QStringList electronicTimesOn(const QString& pageText)
{
    static const QRegularExpression hhmm(QStringLiteral("\\b\\d\\d:\\d\\d\\b"));
    QStringList found;
    for (auto it = hhmm.globalMatch(pageText); it.hasNext();)
        found << it.next().captured();
    found.sort();
    return found;
}

}  // namespace

class TestWorksheetDay : public QObject {
    Q_OBJECT
private slots:
    void clockOption_data();
    void clockOption();
    void badClockWritesNothing();
    void matchSheetReadsBack();
    void drawSheetWrites24HourTimes();
};

void TestWorksheetDay::clockOption_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("clock24");
    QTest::newRow("default 12") << QStringList{"--worksheet", "k.pdf"} << true << false;
    QTest::newRow("12") << QStringList{"--worksheet", "k.pdf", "--clock", "12"} << true << false;
    QTest::newRow("24") << QStringList{"--worksheet", "k.pdf", "--clock", "24"} << true << true;
    QTest::newRow("24 with =") << QStringList{"--worksheet", "k.pdf", "--clock=24"} << true << true;
    QTest::newRow("13") << QStringList{"--worksheet", "k.pdf", "--clock", "13"} << false << false;
    QTest::newRow("0") << QStringList{"--worksheet", "k.pdf", "--clock", "0"} << false << false;
    QTest::newRow("024") << QStringList{"--worksheet", "k.pdf", "--clock", "024"} << false << false;
    QTest::newRow("empty") << QStringList{"--worksheet", "k.pdf", "--clock="} << false << false;
    QTest::newRow("twice") << QStringList{"--worksheet", "k.pdf", "--clock", "24", "--clock", "12"} << false << true;
    QTest::newRow("match task") << QStringList{"--worksheet", "k.pdf", "--task", "match"} << true << false;
    // The calculations' faces show only the dial: a 24-hour sheet of them is refused, not quietly the same.
    QTest::newRow("24 with the calculations")
        << QStringList{"--worksheet", "k.pdf", "--task", "elapsed", "--clock", "24"} << false << true;
    QTest::newRow("12 with the calculations")
        << QStringList{"--worksheet", "k.pdf", "--clock", "12", "--task", "elapsed"} << true << false;
}

void TestWorksheetDay::clockOption()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, valid);
    QFETCH(bool, clock24);
    const Request r = parseArguments(arguments);
    QCOMPARE(r.kind, valid ? Request::Kind::Worksheet : Request::Kind::Error);
    if (valid)
        QCOMPARE(r.options.clock24, clock24);
    else
        QVERIFY2(r.error.contains(QStringLiteral("--clock")), qPrintable(r.error));
}

// The program itself: exit 2, one line naming the option, and no file.
void TestWorksheetDay::badClockWritesNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Run r = runProgram({"--worksheet", folder.filePath(QStringLiteral("k.pdf")), "--clock", "13"});
    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.contains(QStringLiteral("--clock")) && r.err.contains(QStringLiteral("„13”")), qPrintable(r.err));
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A "Zegar elektroniczny" sheet of the 24-hour clock: the child's page shows
// the electronic time of every other face (those drawn), the key all of them,
// each as the 24-hour clock writes it.
void TestWorksheetDay::matchSheetReadsBack()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("match.pdf"));
    const Run r = runProgram({"--worksheet", pdf, "--clock", "24", "--task", "match", "--level", "4", "--per-page", "6",
                              "--seed", "2424", "--answers"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);

    Options o;
    o.task = Task::Match;
    o.clock24 = true;
    o.level = 4;
    o.perPage = 6;
    o.seed = 2424;
    o.answers = true;
    const DayPage page = sheetTimesOfDay(o).front();
    QCOMPARE(int(page.size()), 6);
    // A sheet of six faces from the whole day holds both halves (a fixed seed).
    QVERIFY(std::any_of(page.begin(), page.end(), [](TimeOfDay t) { return t.hour >= 12; }));
    QVERIFY(std::any_of(page.begin(), page.end(), [](TimeOfDay t) { return t.hour < 12; }));
    QStringList drawn;
    QStringList all;
    for (int i = 0; i < 6; ++i) {
        const QString text = exercise::electronicText(page[std::size_t(i)]);
        all << text;
        if (i % 2 == 1)
            drawn << text;
    }
    drawn.sort();
    all.sort();

    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages[0].contains(QStringLiteral("Zegar elektroniczny")), qPrintable(pages[0]));
    QVERIFY2(pages[0].contains(QStringLiteral("24 godziny")), qPrintable(pages[0]));
    QCOMPARE(electronicTimesOn(pages[0]), drawn);
    QVERIFY2(pages[1].contains(QStringLiteral("Odpowiedzi – Zegar elektroniczny")), qPrintable(pages[1]));
    QCOMPARE(electronicTimesOn(pages[1]), all);
}

// "Narysuj wskazówki" with --clock 24: the times under the faces in 24-hour
// words, the time of day included.
void TestWorksheetDay::drawSheetWrites24HourTimes()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("draw.pdf"));
    const Run r = runProgram({"--worksheet", pdf, "--clock", "24", "--task", "draw", "--level", "2", "--form",
                              "digital", "--per-page", "4", "--seed", "19"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    Options o;
    o.task = Task::Draw;
    o.clock24 = true;
    o.level = 2;
    o.form = Form::Digital;
    o.perPage = 4;
    o.seed = 19;
    // Captions may be set on two lines: compare with the spaces squeezed.
    QString text = pdfText(pdf);
    text.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
    const DayPage page = sheetTimesOfDay(o).front();
    for (TimeOfDay t : page) {
        const QString words = sheetWrittenTime(t, o);
        QCOMPARE(words, lang::digitalReading({t.hour, t.minute}, true));
        const QStringList parts = words.split(QLatin1Char(' '));
        QVERIFY2(text.contains(parts.first()), qPrintable(words + QStringLiteral(" in ") + text));
    }
}

QTEST_MAIN(TestWorksheetDay)
#include "tst_worksheet_day.moc"
