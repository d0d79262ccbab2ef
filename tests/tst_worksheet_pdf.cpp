// The worksheet as a user gets it from the command line: the program run on
// its own, without a display, and its PDF read back with poppler's tools.
#include "exercise/levels.h"
#include "lang/durations.h"
#include "render/face.h"
#include "support.h"
#include "worksheet/options.h"
#include "worksheet/sheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "program_run.h"

#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

using namespace tikotak;
using namespace tikotak::worksheet;
using tikotak::test::Run;
using tikotak::test::runProgram;
using tikotak::test::tool;

namespace {

// Every written form of every dial time: what may count as a time on a page.
QSet<QString> allWrittenTimes()
{
    // A set, because different times or forms may share a spelling and only membership matters to
    // timesOn.
    QSet<QString> all;
    for (DialTime t : exercise::levelTimes(5))
        for (Form f : {Form::Digits, Form::Digital, Form::Colloquial})
            all.insert(writtenTime(t.hour, t.minute, f));
    return all;
}

// The times written on a page, as pdftotext lays out its grid, sorted.
QStringList timesOn(const QString& pageText)
{
    // Built on the first call and kept, since going through all the dial times in three forms for
    // each page would be wasted work.
    static const QSet<QString> all = allWrittenTimes();
    QStringList found;
    // The layout mode of pdftotext keeps columns apart by runs of spaces, so a line is cut at two
    // or more of them. "7:05    12:30" gives two cells, while a time inside a sentence stays part
    // of a longer cell and is not counted.
    for (const QString& line : pageText.split(QLatin1Char('\n')))
        for (const QString& cellText : line.split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts))
            if (all.contains(cellText.trimmed()))
                found << cellText.trimmed();
    // Sorted because the order on the page depends on the grid. Duplicates stay in the list, so a
    // time printed twice does not pass for one printed once.
    found.sort();
    return found;
}

// The expected counterpart of timesOn: one entry for each time of the page, sorted the same way so
// that the two lists can be compared directly.
QStringList written(const Page& page, Form form)
{
    QStringList out;
    for (DialTime t : page)
        out << lang::exerciseWrittenTime(t.hour, t.minute, form);
    out.sort();
    return out;
}

// The colours a sampled pixel can be told apart by. Other takes what fits none of them, such as
// the blended pixels along an antialiased edge.
enum class Ink { Cream, Green, Maroon, Other };

// The bounds are loose because rendering shifts the colours a little. The ranges do not overlap,
// so the order of the tests does not matter. Plain white (255, 255, 255) also counts as Cream.
Ink ink(QColor c)
{
    if (c.red() > 235 && c.green() > 230 && c.blue() > 215)
        return Ink::Cream;
    if (c.green() > 90 && c.red() < 70 && c.blue() < 70)
        return Ink::Green;
    if (c.red() > 90 && c.green() < 60 && c.blue() < 60)
        return Ink::Maroon;
    return Ink::Other;
}

const char* inkName(Ink i)
{
    switch (i) {
    case Ink::Cream:
        return "cream";
    case Ink::Green:
        return "green";
    case Ink::Maroon:
        return "maroon";
    case Ink::Other:
        return "other";
    }
    return "";
}

// A point of the window's face, found on the rendered page of `dpi`.
QPoint onPage(const QRectF& dialMm, QPointF windowPoint, int dpi)
{
    // Millimetres for one window unit. The dial's rectangle encloses the outer edge of the
    // outline, which is drawn centred on a radius of 240, so half its width is added before
    // doubling to a diameter.
    const double s = dialMm.width() / (2 * (240 + face::outlineWidth / 2.0));
    // The window's dial is centred on (280, 320), and that point lands on the centre of the
    // printed dial. Other points keep their scaled offset from it.
    const QPointF mm = dialMm.center() + (windowPoint - QPointF(280, 320)) * s;
    // 25.4 mm make an inch: at 100 dpi a point 50.8 mm from the left edge is in pixel column 200.
    return {int(std::lround(mm.x() * dpi / 25.4)), int(std::lround(mm.y() * dpi / 25.4))};
}

// A share of 0 gives `from` and 1 gives `to`. The checks use shares below 1 to sample a hand
// inside its length instead of at its very tip.
QPointF along(QPointF from, QPointF to, double share)
{
    return from + (to - from) * share;
}

// Projects p on the line through a and b and clamps the foot to the segment. For a = (0, 0) and b
// = (10, 0), the point (3, 4) has t = 0.3 and distance 4, while (-3, 4) has t clamped to 0 and
// distance 5. The ends must differ, or the division is by zero.
double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / QPointF::dotProduct(ab, ab), 0.0, 1.0);
    const QPointF d = p - (a + ab * t);
    return std::hypot(d.x(), d.y());
}

}  // namespace

// Lets Options be a column type in the data table of sheetReadsBack. The macro has to stand at
// global scope, outside the namespaces.
Q_DECLARE_METATYPE(tikotak::worksheet::Options)

class TestWorksheetPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void helpListsTheWorksheet();
    void refusals_data();
    void refusals();
    void helpThatCannotBeWrittenFails();
    void existingFileIsReplaced();
    void sheetReadsBack_data();
    void sheetReadsBack();
    void sameNumberSameSheet();
    void blackAndWhiteHasNoColour();
    void calculationsReadBack();
    void drawingDialsAtLeastFiveCm_data();
    void drawingDialsAtLeastFiveCm();

private:
    // The faces of one rendered page, each checked for its dial and hands.
    void checkFaces(const QString& pdf, int pageNo, const Options& o, const Page& times, bool hands);
    // Shared by the test functions and removed with the object. Each PDF needs its own name here,
    // while the page image of checkFaces is overwritten by each call.
    QTemporaryDir m_dir;
};

void TestWorksheetPdf::initTestCase()
{
    // Checked up front because a failure in initTestCase stops the run before the other tests,
    // with one message naming the tool to install.
    for (const char* t : {"pdfinfo", "pdffonts", "pdftotext", "pdftoppm"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(t)).isEmpty(),
                 qPrintable(QStringLiteral("%1 missing: install poppler-utils (tools/deps.sh)").arg(t)));
    QVERIFY(m_dir.isValid());
}

void TestWorksheetPdf::helpListsTheWorksheet()
{
    const Run r = runProgram({QStringLiteral("--help")});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
    for (const char* option :
         {"--worksheet", "--task", "--level", "--form", "--per-page", "--pages", "--answers", "--seed", "--mono"})
        QVERIFY2(r.out.contains(QLatin1String(option)), option);
}

void TestWorksheetPdf::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");  // FOLDER stands for a fresh folder
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("why");  // the reason in the message, in Polish
    QTest::addColumn<bool>("readOnlyFolder");

    const QString notAFile = QStringLiteral("to nie jest zwykły plik");
    QTest::newRow("bad value") << QStringList{"--worksheet", "FOLDER/k.pdf", "--per-page", "7"} << "--per-page"
                               << "niedozwolona wartość" << false;
    QTest::newRow("unknown option") << QStringList{"--worksheet", "FOLDER/k.pdf", "--colour"} << "--colour"
                                    << "nieznana opcja" << false;
    QTest::newRow("file name missing") << QStringList{"--pages", "2", "--worksheet"} << "--worksheet"
                                       << "wymaga wartości" << false;
    QTest::newRow("level twice") << QStringList{"--worksheet", "FOLDER/k.pdf", "--level", "2", "--level", "3"}
                                 << "--level"
                                 << "więcej niż raz" << false;
    QTest::newRow("newline in the file name")
        << QStringList{"--worksheet", "FOLDER/nie-ma/k\n.pdf"} << "FOLDER/nie-ma/k\\n.pdf"
        << "brak takiego katalogu" << false;
    QTest::newRow("folder missing") << QStringList{"--worksheet", "FOLDER/nie-ma/k.pdf"} << "FOLDER/nie-ma/k.pdf"
                                    << "brak takiego katalogu" << false;
    QTest::newRow("folder is a file") << QStringList{"--worksheet", "FOLDER/plik/k.pdf"} << "FOLDER/plik/k.pdf"
                                      << "w ścieżce jest plik zamiast katalogu" << false;
    QTest::newRow("target is a folder") << QStringList{"--worksheet", "FOLDER/katalog"} << "FOLDER/katalog"
                                        << "to jest katalog" << false;
    // Renaming the sheet over these would replace a pipe a reader waits on
    // or, for the superuser, a device node.
    QTest::newRow("target is a FIFO") << QStringList{"--worksheet", "FOLDER/fifo"} << "FOLDER/fifo" << notAFile
                                      << false;
    QTest::newRow("target is a device node")
        << QStringList{"--worksheet", "FOLDER/null"} << "FOLDER/null" << notAFile << false;
    QTest::newRow("link to a FIFO") << QStringList{"--worksheet", "FOLDER/do-fifo.pdf"} << "FOLDER/do-fifo.pdf"
                                    << notAFile << false;
    // Names Windows gives to devices in every folder: writing to "con.pdf"
    // there prints to the console, so they are refused everywhere.
    const QString reserved = QStringLiteral("ta nazwa jest zastrzeżona dla urządzenia");
    QTest::newRow("reserved name NUL") << QStringList{"--worksheet", "FOLDER/NUL"} << "FOLDER/NUL" << reserved << false;
    QTest::newRow("reserved name with an extension")
        << QStringList{"--worksheet", "FOLDER/con.pdf"} << "FOLDER/con.pdf" << reserved << false;
    QTest::newRow("reserved name, space before the dot")
        << QStringList{"--worksheet", "FOLDER/Prn .pdf"} << "FOLDER/Prn .pdf" << reserved << false;
    QTest::newRow("reserved name AUX") << QStringList{"--worksheet", "FOLDER/aux.karta.pdf"} << "FOLDER/aux.karta.pdf"
                                       << reserved << false;
    QTest::newRow("reserved serial port")
        << QStringList{"--worksheet", "FOLDER/COM1.pdf"} << "FOLDER/COM1.pdf" << reserved << false;
    QTest::newRow("reserved printer port")
        << QStringList{"--worksheet", "FOLDER/lpt9.pdf"} << "FOLDER/lpt9.pdf" << reserved << false;
    QTest::newRow("read-only folder") << QStringList{"--worksheet", "FOLDER/k.pdf", "--pages", "20"} << "FOLDER/k.pdf"
                                      << "brak uprawnień" << true;
}

void TestWorksheetPdf::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    QFETCH(QString, why);
    QFETCH(bool, readOnlyFolder);
    if (readOnlyFolder && geteuid() == 0)
        QSKIP("Folder permissions do not bind the superuser");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("plik")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("katalog")));
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("fifo")));
    QVERIFY(::mkfifo(fifo.constData(), 0600) == 0);
    QVERIFY(QFile::link(folder.filePath(QStringLiteral("fifo")), folder.filePath(QStringLiteral("do-fifo.pdf"))));
    const QByteArray node = QFile::encodeName(folder.filePath(QStringLiteral("null")));
    if (QByteArray(QTest::currentDataTag()) == "target is a device node") {
        if (geteuid() != 0)
            QSKIP("Only the superuser makes device nodes");
        QVERIFY(::mknod(node.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0);
    }
    arguments.replaceInStrings(QStringLiteral("FOLDER"), folder.path());
    named.replace(QStringLiteral("FOLDER"), folder.path());
    const QStringList before =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden);
    if (readOnlyFolder)
        QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    const Run r = runProgram(arguments);
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(r.status, 2);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err.count(QLatin1Char('\n')), 1);
    QVERIFY2(r.err.contains(named), qPrintable(r.err));
    QVERIFY2(r.err.contains(why), qPrintable(r.err));
    // Nothing written, not even a temporary file, and nothing replaced.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
             before);
    struct stat st { };
    QVERIFY(::lstat(fifo.constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    if (::lstat(node.constData(), &st) == 0)
        QVERIFY(S_ISCHR(st.st_mode) && st.st_rdev == makedev(1, 3));
}

// A help that did not reach its reader is not a success.
void TestWorksheetPdf::helpThatCannotBeWrittenFails()
{
    // On Linux, writing to this device fails as if the disk were full, which makes the failure
    // repeatable without filling a disk.
    if (!QFileInfo(QStringLiteral("/dev/full")).exists())
        QSKIP("No /dev/full here");
    QProcess p;
    p.setStandardOutputFile(QStringLiteral("/dev/full"));
    p.start(QStringLiteral(TIKOTAK_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(60000));
    // A crash also ends the process, so a normal exit is checked before the exit code is given a
    // meaning.
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 2);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(err, QStringLiteral("tikotak: nie można wypisać pomocy: brak miejsca na dysku\n"));
}

// A regular file under the name, or a link to one, takes the new sheet.
void TestWorksheetPdf::existingFileIsReplaced()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString old = folder.filePath(QStringLiteral("k.pdf"));
    QFile file(old);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("stara karta") > 0);
    file.close();
    QVERIFY(QFile::link(old, folder.filePath(QStringLiteral("link.pdf"))));
    // The first round writes over the old text directly, the second goes through the link.
    for (const QString& name : {QStringLiteral("k.pdf"), QStringLiteral("link.pdf")}) {
        const Run r = runProgram({QStringLiteral("--worksheet"), folder.filePath(name)});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.err, QString());
        QVERIFY(QFile(old).open(QIODevice::ReadOnly));
        QFile f(folder.filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A PDF file starts with these five bytes, so the old text cannot pass for a sheet.
        QVERIFY(f.read(5) == "%PDF-");
    }
}

void TestWorksheetPdf::blackAndWhiteHasNoColour()
{
    // Every page as printed, the answer key included: only greys.
    const QString pdf = m_dir.filePath(QStringLiteral("mono.pdf"));
    const Run r = runProgram({"--worksheet", pdf, "--task", "read", "--level", "5", "--form", "digital", "--per-page",
                              "12", "--answers", "--mono", "--seed", "3"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    for (int pageNo : {1, 2}) {
        const QString prefix = m_dir.filePath(QStringLiteral("mono-%1").arg(pageNo));
        tool(QStringLiteral("pdftoppm"),
             {"-png", "-r", "100", "-f", QString::number(pageNo), "-l", QString::number(pageNo), "-singlefile", pdf,
              prefix});
        const QImage image(prefix + QStringLiteral(".png"));
        QVERIFY(!image.isNull());
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                QVERIFY2(c.hsvSaturation() == 0,
                         qPrintable(QStringLiteral("page %1: %2 at %3, %4").arg(pageNo).arg(c.name()).arg(x).arg(y)));
                inked += c.lightness() < 100;
            }
        QVERIFY(inked > 10000);  // the faces are there
    }
}

void TestWorksheetPdf::sheetReadsBack_data()
{
    QTest::addColumn<Options>("options");
    auto options = [](Task task, int level, Form form, int perPage, int pages, bool answers, std::uint32_t seed) {
        Options o;
        o.task = task;
        o.level = level;
        o.form = form;
        o.perPage = perPage;
        o.pages = pages;
        o.answers = answers;
        o.seed = seed;
        return o;
    };
    QTest::newRow("read, digits, 12 a page, answers") << options(Task::Read, 4, Form::Digits, 12, 2, true, 42);
    QTest::newRow("draw, colloquial, 6 a page, answers") << options(Task::Draw, 3, Form::Colloquial, 6, 1, true, 7);
    QTest::newRow("draw, digital, 4 a page, every minute")
        << options(Task::Draw, 5, Form::Digital, 4, 2, false, 123456);
    QTest::newRow("read, colloquial, 9 a page, half hours, answers")
        << options(Task::Read, 2, Form::Colloquial, 9, 1, true, 999999999);
    // Its pages hold times from :31 to :34, written as the electronic clock reads them.
    // Asked for 12 a page, it gets 9: the faces to draw in stay 5 cm wide.
    QTest::newRow("draw, colloquial, every minute, 12 a page")
        << options(Task::Draw, 5, Form::Colloquial, 12, 3, false, 5);
    Options mixed = options(Task::Read, 2, Form::Colloquial, 12, 2, true, 77);
    mixed.levelTo = 4;
    QTest::newRow("read, colloquial, levels 2 to 4, 12 a page, answers") << mixed;
}

void TestWorksheetPdf::sheetReadsBack()
{
    QFETCH(Options, options);
    const QString pdf = m_dir.filePath(QStringLiteral("%1.pdf").arg(QTest::currentDataTag()));
    QStringList args{"--worksheet", pdf,
                     "--task",      taskArgument(options.task),
                     "--level",     levelArgument(options),
                     "--form",      formArgument(options.form),
                     "--per-page",  QString::number(options.perPage),
                     "--pages",     QString::number(options.pages),
                     "--seed",      QString::number(options.seed)};
    if (options.answers)
        args << QStringLiteral("--answers");
    const Run r = runProgram(args);
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);

    const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pageCount(options)))),
             qPrintable(info));
    QVERIFY2(info.contains(
                 QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
             qPrintable(info));

    // Every font embedded.
    const QStringList fonts = tool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY2(fonts.size() > 2, qPrintable(fonts.join('\n')));
    for (const QString& line : fonts.mid(2))
        QVERIFY2(line.contains(QRegularExpression(QStringLiteral("\\s+yes\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"))),
                 qPrintable(line));

    const QStringList pages = tool(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"})
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), pageCount(options));
    const std::vector<Page> times = sheetTimes(options);
    if (options.level == 5 && options.form == Form::Colloquial)
        QVERIFY(std::any_of(times.begin(), times.end(), [](const Page& p) {
            return std::any_of(p.begin(), p.end(), [](DialTime t) { return t.minute >= 31 && t.minute <= 34; });
        }));
    const QString title = taskTitle(options.task);
    for (int i = 0; i < pageCount(options); ++i) {
        const bool key = i >= options.pages;
        const Page& page = times[std::size_t(i % options.pages)];
        const QString& text = pages[i];
        QVERIFY2(text.contains(key ? QStringLiteral("Odpowiedzi – ") + title : title), qPrintable(text));
        // Every page a child writes on has the line for the name and the
        // date at its top; the key has none.
        static const QRegularExpression nameLine(QStringLiteral("^\\s*\\S.*Imię: _{6,}\\s+Data: _{6,}\\s*$"),
                                                 QRegularExpression::MultilineOption);
        const QString top = text.section(QLatin1Char('\n'), 0, 2);
        QVERIFY2(top.contains(nameLine) == !key, qPrintable(top));
        QCOMPARE(text.contains(QStringLiteral("Data: ___")), !key);
        const QString levels = options.levelTo > options.level
            ? QStringLiteral("poziomy %1–%2").arg(options.level).arg(options.levelTo)
            : QStringLiteral("poziom %1: %2").arg(options.level).arg(exercise::levelName(options.level));
        QVERIFY2(text.contains(QStringLiteral("karta nr %1 · %2").arg(options.seed).arg(levels)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("strona %1 z %2").arg(i + 1).arg(pageCount(options))), qPrintable(text));
        const bool timesWritten = key || options.task == Task::Draw;
        QCOMPARE(timesOn(text), timesWritten ? written(page, options.form) : QStringList());
    }

    // The faces as printed: with hands where the task or the key wants them.
    checkFaces(pdf, 1, options, times.front(), options.task == Task::Read);
    if (options.answers)
        checkFaces(pdf, options.pages + 1, options, times.front(), true);
}

void TestWorksheetPdf::calculationsReadBack()
{
    // Two pages of clock calculations and their key, as --task elapsed writes them.
    Options o;
    o.task = Task::Elapsed;
    o.level = 4;
    o.perPage = 6;
    o.pages = 2;
    o.answers = true;
    o.seed = 11;
    const QString pdf = m_dir.filePath(QStringLiteral("elapsed.pdf"));
    const Run r = runProgram({"--worksheet", pdf, "--task", "elapsed", "--level", "4", "--per-page", "6", "--pages",
                              "2", "--answers", "--seed", "11"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);

    const QStringList pages = tool(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"})
                                  .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 4);
    const std::vector<CalculationPage> tasks = sheetCalculations(o);
    for (int i = 0; i < 4; ++i) {
        const bool key = i >= o.pages;
        const QString& text = pages[i];
        const CalculationPage& page = tasks[std::size_t(i % o.pages)];
        QVERIFY2(
            text.contains(key ? QStringLiteral("Odpowiedzi – Ile czasu minęło?") : QStringLiteral("Ile czasu minęło?")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("obliczenia zegarowe, poziom 4: co 5 minut przez pełną godzinę")),
                 qPrintable(text));
        // Asked for 6 a page, it gets 3: the end faces to draw on stay 5 cm wide.
        QCOMPARE(int(text.count(QStringLiteral("Początek"))), 3);
        QCOMPARE(int(text.count(QStringLiteral("Koniec"))), 3);
        QCOMPARE(int(page.size()), 3);
        for (const exercise::CalculationTask& t : page) {
            QVERIFY2(exercise::fitsLevel(o.level, t.startOfDay, t.minutes), qPrintable(QString::number(t.minutes)));
            // The key answers every task in digits and words; the child's page
            // gives the duration only where the end is to be drawn.
            const QString answer =
                lang::durationDigits(t.minutes) + QStringLiteral(" – ") + lang::durationWords(t.minutes);
            QVERIFY2(text.contains(answer) == key, qPrintable(answer + QStringLiteral("\n") + text));
            if (!key && t.asked == exercise::Asked::End)
                QVERIFY2(text.contains(lang::durationWords(t.minutes, lang::DurationCase::Accusative)),
                         qPrintable(text));
        }
        QCOMPARE(int(text.count(QStringLiteral("trwa"))),
                 int(std::count_if(page.begin(), page.end(), [](const exercise::CalculationTask& t) {
                     return t.asked == exercise::Asked::End;
                 })));
    }
}

void TestWorksheetPdf::drawingDialsAtLeastFiveCm_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<int>("asked");  // faces a page asked for
    QTest::addColumn<int>("faces");  // faces a page gets
    QTest::newRow("draw, 12 asked") << "draw" << 12 << 9;
    QTest::newRow("draw, 9") << "draw" << 9 << 9;
    QTest::newRow("match, 12 asked") << "match" << 12 << 6;
    QTest::newRow("match, 6") << "match" << 6 << 6;
    QTest::newRow("elapsed, 4 asked") << "elapsed" << 4 << 3;
    QTest::newRow("read, 12: nothing drawn") << "read" << 12 << 12;
}

// The faces a child draws hands on, measured on the printed page: at least
// 5 cm across, the page holding fewer of them where needed.
void TestWorksheetPdf::drawingDialsAtLeastFiveCm()
{
    QFETCH(QString, task);
    QFETCH(int, asked);
    QFETCH(int, faces);
    const QString pdf = m_dir.filePath(QStringLiteral("dial-%1-%2.pdf").arg(task).arg(asked));
    const Run r = runProgram({"--worksheet", pdf, "--task", task, "--per-page", QString::number(asked), "--seed", "3"});
    QCOMPARE(r.err, QString());
    QCOMPARE(r.status, 0);
    Options o;
    o.task = task == QLatin1String("draw") ? Task::Draw
        : task == QLatin1String("match")   ? Task::Match
        : task == QLatin1String("elapsed") ? Task::Elapsed
                                           : Task::Read;
    o.perPage = asked;
    QCOMPARE(facesPerPage(o), faces);

    constexpr int dpi = 150;
    const QString prefix = m_dir.filePath(QStringLiteral("dial"));
    tool(QStringLiteral("pdftoppm"),
         {"-png", "-r", QString::number(dpi), "-f", "1", "-l", "1", "-singlefile", pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    const Layout layout = pageLayout(o);
    // The last face of the page; on a match sheet the second, which is drawn
    // on, and on a calculations sheet the end of the second task.
    const int last = faces - 1;
    const QRectF dial = o.task == Task::Match ? layout.matchDial(1)
        : o.task == Task::Elapsed             ? layout.endDial(1)
                                              : layout.dial(last);
    // The green outline's outer edges on the row through the dial's centre.
    const int y = int(std::lround(dial.center().y() * dpi / 25.4));
    const int cx = int(std::lround(dial.center().x() * dpi / 25.4));
    const int reach = int(0.6 * dial.width() * dpi / 25.4);  // short of the next face
    int left = cx;
    int right = cx;
    for (int x = cx - reach; x <= cx + reach; ++x)
        if (x >= 0 && x < image.width() && ink(image.pixelColor(x, y)) == Ink::Green) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
    const double widthMm = (right - left + 1) * 25.4 / dpi;
    if (drawsHands(o.task))
        QVERIFY2(widthMm >= minDrawingDialMm - 0.3, qPrintable(QString::number(widthMm)));
    QVERIFY2(std::abs(widthMm - dial.width()) < 0.5, qPrintable(QString::number(widthMm)));
}

void TestWorksheetPdf::checkFaces(const QString& pdf, int pageNo, const Options& o, const Page& times, bool hands)
{
    constexpr int dpi = 100;
    const QString prefix = m_dir.filePath(QStringLiteral("page"));
    tool(QStringLiteral("pdftoppm"),
         {"-png", "-r", QString::number(dpi), "-f", QString::number(pageNo), "-l", QString::number(pageNo),
          "-singlefile", pdf, prefix});
    const QImage image(prefix + QStringLiteral(".png"));
    QVERIFY(!image.isNull());
    // A4 at 100 dpi, give or take the rounding of the last row.
    QCOMPARE(image.width(), 827);
    QVERIFY(std::abs(image.height() - 1169) <= 1);

    const Layout layout = pageLayout(o);
    const QPointF pivot = face::pivot;
    for (int i = 0; i < int(times.size()); ++i) {
        const DialTime t = times[std::size_t(i)];
        const QRectF dial = layout.dial(i);
        auto at = [&](QPointF windowPoint) { return ink(image.pixelColor(onPage(dial, windowPoint, dpi))); };
        const QByteArray where = QByteArray("face ") + QByteArray::number(i + 1) + " (" + tikotak::test::shown(t) + ")";

        // The outline at 12 o'clock, the cream dial between the 12 and the 1.
        QCOMPARE(at(QPointF(280, 80)), Ink::Green);
        QVERIFY2(at(QPointF(280 + 215 * std::sin(0.26), 320 - 215 * std::cos(0.26))) == Ink::Cream, where);

        const HandTips tips = handTips(t, sheetFaceStyle(o.mono));
        const QPointF minuteTip = tips.minute;
        const QPointF hourPoint = along(pivot, tips.hour, 0.6);
        const Ink minuteInk = at(along(pivot, minuteTip, 0.9));
        const Ink hourInk = at(hourPoint);
        if (!hands) {
            QVERIFY2(minuteInk == Ink::Cream, where + " minute hand drawn: " + inkName(minuteInk));
            QVERIFY2(hourInk == Ink::Cream, where + " hour hand drawn: " + inkName(hourInk));
            continue;
        }
        QVERIFY2(minuteInk == Ink::Green, where + " minute hand: " + inkName(minuteInk));
        // The minute hand reaches into the minute marks; the hour hand is at
        // most 60 % of its length.
        const Ink minuteEnd = at(along(pivot, minuteTip, 0.97));
        QVERIFY2(minuteEnd == Ink::Green, where + " minute hand's end: " + inkName(minuteEnd));
        const double minuteLength = std::hypot((minuteTip - pivot).x(), (minuteTip - pivot).y());
        const double hourLength = std::hypot((tips.hour - pivot).x(), (tips.hour - pivot).y());
        const QPointF pastHour = along(pivot, tips.hour, 0.62 * minuteLength / hourLength);
        // The minute hand lies over the hour hand where they cross.
        if (distanceToSegment(hourPoint, pivot, minuteTip) <= 30)
            continue;
        QVERIFY2(hourInk == Ink::Maroon, where + " hour hand: " + inkName(hourInk));
        if (distanceToSegment(pastHour, pivot, minuteTip) > 30)
            QVERIFY2(at(pastHour) != Ink::Maroon, where + " hour hand longer than 60 % of the minute hand");

        // On a greyscale copy both hands stay dark on the light dial, and the
        // hour hand is told from the minute hand by its width.
        auto darkAcross = [&](QPointF from, QPointF to, double share) {
            const QPointF at = along(from, to, share);
            const QPointF d = (to - from) / std::hypot((to - from).x(), (to - from).y());
            const QPointF across(-d.y(), d.x());
            int dark = 0;
            for (int k = -30; k <= 30; ++k)
                dark += qGray(image.pixel(onPage(dial, at + across * k, dpi))) < 160;
            return dark;
        };
        // Half way along the minute hand, clear of the numbers; not where
        // the hour hand crosses the line measured on.
        if (distanceToSegment(along(pivot, minuteTip, 0.5), pivot, tips.hour) <= 45)
            continue;
        const int hourWidth = darkAcross(pivot, tips.hour, 0.6);
        const int minuteWidth = darkAcross(pivot, minuteTip, 0.5);
        QVERIFY2(minuteWidth > 0 && hourWidth >= 2 * minuteWidth,
                 where + " hand widths in grey: hour " + QByteArray::number(hourWidth) + ", minute " +
                     QByteArray::number(minuteWidth));
    }
}

void TestWorksheetPdf::sameNumberSameSheet()
{
    // Makes a sheet that differs from the others only in file name and seed. An empty string
    // reports a failed run, and is checked once for all three.
    auto make = [this](const QString& name, const QString& seed) {
        const QString pdf = m_dir.filePath(name);
        const Run r = runProgram({"--worksheet", pdf, "--level", "5", "--per-page", "9", "--pages", "3", "--answers",
                                  "--task", "draw", "--seed", seed});
        return r.status == 0 ? pdf : QString();
    };
    const QString a = make(QStringLiteral("a.pdf"), QStringLiteral("5"));
    const QString b = make(QStringLiteral("b.pdf"), QStringLiteral("5"));
    const QString c = make(QStringLiteral("c.pdf"), QStringLiteral("6"));
    QVERIFY(!a.isEmpty() && !b.isEmpty() && !c.isEmpty());
    auto text = [](const QString& pdf) { return tool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}); };
    QCOMPARE(text(a), text(b));
    QVERIFY(text(a) != text(c));

    // The same drawing too: the files differ at most in their creation date.
    auto withoutDate = [](const QString& pdf) {
        QFile f(pdf);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        QByteArray bytes = f.readAll();
        const qsizetype at = bytes.indexOf("/CreationDate (");
        // Cuts from the key up to and including the closing bracket of its value. The rest of the
        // bytes are compared as they are.
        if (at >= 0)
            bytes.remove(at, bytes.indexOf(')', at) - at + 1);
        return bytes;
    };
    // An unreadable file gives an empty array, and two of those would compare equal.
    QVERIFY(!withoutDate(a).isEmpty());
    QVERIFY(withoutDate(a) == withoutDate(b));
}

// Runs the tests with a QCoreApplication, so the test program needs no display either. Reading
// pixels from a QImage works without a GUI application.
QTEST_GUILESS_MAIN(TestWorksheetPdf)
#include "tst_worksheet_pdf.moc"
