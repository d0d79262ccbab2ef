// The worksheet's rules: the command line's options and the sheet's times.
#include "exercise/levels.h"
#include "support.h"
#include "worksheet/options.h"
#include "worksheet/safe_write.h"
#include "worksheet/sheet.h"

#include <QTest>

#include <algorithm>
#include <map>

using namespace tikotak;
using namespace tikotak::worksheet;

// Checks the worksheet's option parser, its seeded choice of times, the wording of times, the page
// geometry and a check for reserved file names, with Qt Test. Most checks are tables: a slot
// ending in _data fills the rows, and the slot of the same name then runs once per row and reads
// the columns back with QFETCH. Columns travel as QVariant, which is why the two types below are
// declared as metatypes. No state is shared between the slots; each builds its own Options, so
// they can run alone or in another order. The random choices hang on fixed seeds, so a failing run
// can be repeated.
Q_DECLARE_METATYPE(tikotak::worksheet::Request::Kind)
Q_DECLARE_METATYPE(tikotak::worksheet::Options)

class TestWorksheet : public QObject {
    Q_OBJECT

private slots:
    void parseArguments_data();
    void parseArguments();
    void badArguments_data();
    void badArguments();

    void sheetTimes_data();
    void sheetTimes();
    // This slot and the next have no _data partner, so they run once and loop over pages
    // themselves.
    void sameNumberSameSheet();
    void mixedLevels();

    void writtenTimes_data();
    void writtenTimes();

    void layoutKeepsFacesApart_data();
    void layoutKeepsFacesApart();

    void reservedDeviceNames_data();
    void reservedDeviceNames();
};

// Command lines that must be accepted. In the Window and Help rows the file, options and seedGiven
// columns only fill the row, because parseArguments() returns before it compares them; that is why
// the help row can hold the default options beside "--level 9".
void TestWorksheet::parseArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Request::Kind>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<Options>("options");
    QTest::addColumn<bool>("seedGiven");

    // The expected values start from a default-built Options, so a row spells out only the fields
    // its arguments change. If a default changes, the expectation moves with it.
    const Options defaults;
    using K = Request::Kind;
    QTest::newRow("no arguments") << QStringList{} << K::Window << QString() << defaults << false;
    QTest::newRow("Qt's own options open the window")
        << QStringList{"-platform", "xcb", "-style", "fusion"} << K::Window << QString() << defaults << false;
    QTest::newRow("help") << QStringList{"--help"} << K::Help << QString() << defaults << false;
    QTest::newRow("short help") << QStringList{"-h"} << K::Help << QString() << defaults << false;
    QTest::newRow("help wins over a sheet") << QStringList{"--worksheet", "a.pdf", "--level", "9", "--help"} << K::Help
                                            << QString("a.pdf") << defaults << false;
    QTest::newRow("file only: defaults") << QStringList{"--worksheet", "karta.pdf"} << K::Worksheet
                                         << QString("karta.pdf") << defaults << false;

    // Upper ends of the ranges: one step more is refused in badArguments_data(), with level 6, 21
    // pages and seed 1000000000. The two rows that use this object must give the same options from
    // "--level 5" and "--level=5".
    Options all;
    all.task = Task::Draw;
    all.level = 5;
    all.form = Form::Colloquial;
    all.perPage = 12;
    all.pages = 20;
    all.answers = true;
    all.seed = 999'999'999;
    QTest::newRow("every option") << QStringList{"--worksheet", "/tmp/x y.pdf", "--task",     "draw",       "--level",
                                                 "5",           "--form",       "colloquial", "--per-page", "12",
                                                 "--pages",     "20",           "--answers",  "--seed",     "999999999"}
                                  << K::Worksheet << QString("/tmp/x y.pdf") << all << true;
    QTest::newRow("option=value spelling")
        << QStringList{"--worksheet=k.pdf", "--task=draw", "--level=5", "--form=colloquial",
                       "--per-page=12",     "--pages=20",  "--answers", "--seed=999999999"}
        << K::Worksheet << QString("k.pdf") << all << true;

    // Pages and task are given on the command line but not set here, so this row also holds the
    // defaults to one page and the reading task. Seed 0 counts as a given seed, which the last
    // column checks.
    Options small;
    small.level = 1;
    small.form = Form::Digital;
    small.perPage = 4;
    small.seed = 0;
    QTest::newRow("lowest values, options before the file")
        << QStringList{"--per-page", "4",       "--form", "digital", "--seed", "0",           "--level",
                       "1",          "--pages", "1",      "--task",  "read",   "--worksheet", "k.pdf"}
        << K::Worksheet << QString("k.pdf") << small << true;
    Options mono = defaults;
    mono.mono = true;
    mono.level = 4;
    QTest::newRow("black and white") << QStringList{"--mono", "--worksheet", "k.pdf", "--level", "4"} << K::Worksheet
                                     << QString("k.pdf") << mono << false;
    // A range puts its lower end in level and its upper end in levelTo: "2-4" gives 2 and 4.
    Options mixed = defaults;
    mixed.level = 2;
    mixed.levelTo = 4;
    QTest::newRow("a range of levels") << QStringList{"--worksheet", "k.pdf", "--level", "2-4"} << K::Worksheet
                                       << QString("k.pdf") << mixed << false;
    Options all5 = defaults;
    all5.level = 1;
    all5.levelTo = 5;
    QTest::newRow("every level") << QStringList{"--worksheet=k.pdf", "--level=1-5"} << K::Worksheet << QString("k.pdf")
                                 << all5 << false;
    // Expected for "3-3" further down: levelTo keeps its default instead of becoming 3, so a range
    // of one level compares equal to a plain "--level 3".
    Options one = defaults;
    one.level = 3;
    Options roman = defaults;
    roman.roman = true;
    QTest::newRow("Roman numerals on a sheet") << QStringList{"--worksheet", "k.pdf", "--numerals", "roman"}
                                               << K::Worksheet << QString("k.pdf") << roman << false;
    QTest::newRow("Arabic numerals on a sheet") << QStringList{"--numerals=arabic", "--worksheet", "k.pdf"}
                                                << K::Worksheet << QString("k.pdf") << defaults << false;
    // Without a sheet the numerals are the window's.
    QTest::newRow("Roman numerals in the window")
        << QStringList{"--numerals", "roman"} << K::Window << QString() << defaults << false;
    QTest::newRow("a range of one level is that level")
        << QStringList{"--worksheet", "k.pdf", "--level", "3-3"} << K::Worksheet << QString("k.pdf") << one << false;
}

void TestWorksheet::parseArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(Request::Kind, kind);
    QFETCH(QString, file);
    QFETCH(Options, options);
    QFETCH(bool, seedGiven);

    // The namespace is needed: inside the class the plain name finds this slot, which hides the
    // free function.
    const Request r = worksheet::parseArguments(arguments);
    QCOMPARE(r.kind, kind);
    QVERIFY2(r.error.isEmpty(), qPrintable(r.error));
    // The expectation is worked out from the arguments, so no row needs a column for it. Joining
    // them catches both "--numerals roman" and "--numerals=arabic", but a row whose file name held
    // the word "numerals" would upset it.
    QCOMPARE(r.numeralsGiven, arguments.join(u' ').contains(QStringLiteral("numerals")));
    // Checked before the early return, since the window row with Roman numerals never reaches the
    // comparison of options. The list search matches whole arguments, so only the spelling with a
    // separate value triggers it.
    if (arguments.contains(QStringLiteral("roman")))
        QVERIFY(r.options.roman);
    // Past this point the expected columns count only for a sheet. The Roman window row, for one,
    // carries the default options although the parsed ones have roman set.
    if (kind != Request::Kind::Worksheet)
        return;
    QCOMPARE(r.file, file);
    QVERIFY(r.options == options);
    QCOMPARE(r.seedGiven, seedGiven);
}

// Command lines that must be refused. Each row lists the pieces of text the message has to
// contain, usually the option and the value that was wrong, so that the user can find the mistake.
void TestWorksheet::badArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("named");  // what the message must name

    const QString f = QStringLiteral("--worksheet");
    QTest::newRow("unknown option") << QStringList{f, "a.pdf", "--colour", "red"} << QStringList{"--colour"};
    QTest::newRow("Qt option beside a sheet")
        << QStringList{f, "a.pdf", "-platform", "xcb"} << QStringList{"-platform"};
    QTest::newRow("unknown task") << QStringList{f, "a.pdf", "--task", "paint"} << QStringList{"--task", "paint"};
    QTest::newRow("level 0") << QStringList{f, "a.pdf", "--level", "0"} << QStringList{"--level", "0"};
    QTest::newRow("level 6") << QStringList{f, "a.pdf", "--level", "6"} << QStringList{"--level", "6"};
    // Both parts must be named, so "-1" has to be reported as the value of --level; a message
    // about an unknown option "-1" alone would fail.
    QTest::newRow("level negative") << QStringList{f, "a.pdf", "--level", "-1"} << QStringList{"--level", "-1"};
    // The whole value has to be a number: reading the leading 3 and dropping the x is not enough.
    QTest::newRow("level not a number") << QStringList{f, "a.pdf", "--level", "3x"} << QStringList{"--level", "3x"};
    // QString::toInt() accepts a leading plus, so a bare conversion would let this through as 3.
    QTest::newRow("level with a sign") << QStringList{f, "a.pdf", "--level", "+3"} << QStringList{"--level", "+3"};
    QTest::newRow("numerals unknown") << QStringList{f, "a.pdf", "--numerals", "greek"}
                                      << QStringList{"--numerals", "greek"};
    // The value is checked without a sheet too, although the numerals then belong to the window.
    QTest::newRow("numerals unknown in the window")
        << QStringList{"--numerals", "IIII"} << QStringList{"--numerals", "IIII"};
    QTest::newRow("range downwards") << QStringList{f, "a.pdf", "--level", "4-2"} << QStringList{"--level", "4-2"};
    QTest::newRow("range past the last level")
        << QStringList{f, "a.pdf", "--level", "2-6"} << QStringList{"--level", "2-6"};
    QTest::newRow("range without its end") << QStringList{f, "a.pdf", "--level", "2-"} << QStringList{"--level", "2-"};
    QTest::newRow("range of three") << QStringList{f, "a.pdf", "--level", "1-2-3"} << QStringList{"--level", "1-2-3"};
    QTest::newRow("unknown form") << QStringList{f, "a.pdf", "--form", "words"} << QStringList{"--form", "words"};
    QTest::newRow("per-page 5") << QStringList{f, "a.pdf", "--per-page", "5"} << QStringList{"--per-page", "5"};
    QTest::newRow("per-page 16") << QStringList{f, "a.pdf", "--per-page", "16"} << QStringList{"--per-page", "16"};
    QTest::newRow("pages 0") << QStringList{f, "a.pdf", "--pages", "0"} << QStringList{"--pages", "0"};
    QTest::newRow("pages 21") << QStringList{f, "a.pdf", "--pages", "21"} << QStringList{"--pages", "21"};
    // One above the highest seed. It still fits a 32-bit int, so only an explicit limit refuses
    // it; the value in the next row overflows even 64 bits and tests the failed conversion.
    QTest::newRow("seed too big") << QStringList{f, "a.pdf", "--seed", "1000000000"} << QStringList{"--seed"};
    QTest::newRow("seed far too big") << QStringList{f, "a.pdf", "--seed", "99999999999999999999"}
                                      << QStringList{"--seed"};
    QTest::newRow("value missing at the end") << QStringList{f, "a.pdf", "--level"} << QStringList{"--level"};
    // An option standing where a value belongs is not taken as the value: the complaint is about
    // --level, as in the row before. The same holds for a file name further down.
    QTest::newRow("value is the next option")
        << QStringList{f, "a.pdf", "--level", "--answers"} << QStringList{"--level"};
    QTest::newRow("empty value") << QStringList{f, "a.pdf", "--pages="} << QStringList{"--pages"};
    QTest::newRow("answers with a value") << QStringList{f, "a.pdf", "--answers=yes"} << QStringList{"--answers"};
    QTest::newRow("mono with a value") << QStringList{f, "a.pdf", "--mono=no"} << QStringList{"--mono"};
    QTest::newRow("mono without a file") << QStringList{"--mono"} << QStringList{"--worksheet"};
    QTest::newRow("file missing") << QStringList{"--level", "2", "--answers"} << QStringList{"--worksheet"};
    QTest::newRow("file name missing") << QStringList{"--level", "2", f} << QStringList{"--worksheet"};
    QTest::newRow("file name is an option") << QStringList{f, "--level", "2"} << QStringList{"--worksheet"};
    QTest::newRow("empty file name") << QStringList{"--worksheet="} << QStringList{"--worksheet"};

    // The last of two values does not silently win.
    QTest::newRow("level twice") << QStringList{f, "a.pdf", "--level", "2", "--level", "3"} << QStringList{"--level"};
    // The two spellings count as the same option, so mixing them does not hide the repetition.
    QTest::newRow("two worksheets") << QStringList{f, "a.pdf", "--worksheet=b.pdf"} << QStringList{"--worksheet"};
    QTest::newRow("answers twice") << QStringList{f, "a.pdf", "--answers", "--answers"} << QStringList{"--answers"};

    // Control characters are shown, not acted on: the error stays one line
    // and cannot recolour or clear the terminal.
    QTest::newRow("newline in a value") << QStringList{f, "a.pdf", "--level", "1\n2"}
                                        << QStringList{"--level", "1\\n2"};
    QTest::newRow("escape in an unknown option") << QStringList{f, "a.pdf", "--x\x1b[2J"} << QStringList{"--x\\x1b[2J"};
}

void TestWorksheet::badArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, named);

    const Request r = worksheet::parseArguments(arguments);
    QCOMPARE(r.kind, Request::Kind::Error);
    QVERIFY(!r.error.isEmpty());
    // Covers 0x00 to 0x1F, which includes the newline (0x0A) and the escape character (0x1B) of
    // the last two rows. Their expected texts hold the written-out forms, such as a backslash
    // followed by n.
    QVERIFY2(!std::any_of(r.error.begin(), r.error.end(), [](QChar c) { return c.unicode() < 0x20; }),
             qPrintable(r.error));
    for (const QString& n : named)
        QVERIFY2(r.error.contains(n), qPrintable(r.error + " does not name " + n));
}

// Sizes chosen around the length of a round, that is, all the times of a level once. Level 1 has
// 12 times: 12 a page ends a round with each page, while 9 a page ends the first one after the
// third face of page two.
void TestWorksheet::sheetTimes_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("pages");

    QTest::newRow("full hours, 12 a page: every page all hours") << 1 << 12 << 3;
    QTest::newRow("full hours, 9 a page: rounds end mid-page") << 1 << 9 << 5;
    QTest::newRow("half hours, 9 a page: rounds end mid-page") << 2 << 9 << 4;
    QTest::newRow("quarters, 4 a page") << 3 << 4 << 1;
    QTest::newRow("five minutes, 6 a page, 20 pages") << 4 << 6 << 20;
    QTest::newRow("every minute, 12 a page, 20 pages") << 5 << 12 << 20;
}

// Checks each page by itself first, then the whole sheet in order, which is why the pages are also
// joined into one list.
void TestWorksheet::sheetTimes()
{
    QFETCH(int, level);
    QFETCH(int, perPage);
    QFETCH(int, pages);

    Options o;
    o.level = level;
    o.perPage = perPage;
    o.pages = pages;
    o.seed = 2024;
    const std::vector<Page> sheet = worksheet::sheetTimes(o);
    QCOMPARE(int(sheet.size()), pages);

    std::vector<DialTime> all;
    for (const Page& page : sheet) {
        QCOMPARE(int(page.size()), perPage);
        for (DialTime t : page) {
            QVERIFY2(exercise::inLevel(level, t), tikotak::test::shown(t).constData());
            // The hard case is a round ending mid-page. At level 1 with 9 a page, page two takes
            // the 3 hours left over and 6 from the next round, and those 6 must avoid the 3
            // already there.
            QCOMPARE(std::count(page.begin(), page.end(), t), 1);
        }
        all.insert(all.end(), page.begin(), page.end());
    }
    // No repeat until the level has given every time once; after that the
    // rounds keep the times evenly spread.
    const std::size_t round = exercise::levelTimes(level).size();
    // Keyed by hour and minute as a pair, which has the ordering std::map needs.
    std::map<std::pair<int, int>, int> count;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const int n = ++count[{all[i].hour, all[i].minute}];
        // A sheet shorter than a round must therefore have no repeats at all.
        if (i < round)
            QVERIFY2(n == 1, tikotak::test::shown(all[i]).constData());
        // The division rounds down. Five pages of 9 at level 1 make 45 faces: 45 / 12 = 3, so a
        // time may come up to 5 times, one more than the 4 that a perfectly even spread needs.
        QVERIFY(n <= int(all.size() / round) + 2);
    }
}

// A sheet of mixed levels: the faces take the levels in turn, each face of
// its own level (a quarter, not a full hour, for "Kwadranse"), no time twice
// on a page; a range of one level is the sheet of that level.
void TestWorksheet::mixedLevels()
{
    Options o;
    o.level = 2;
    o.levelTo = 4;
    o.perPage = 12;
    o.pages = 6;
    o.seed = 31;
    for (const Page& page : worksheet::sheetTimes(o)) {
        QCOMPARE(int(page.size()), 12);
        for (std::size_t i = 0; i < page.size(); ++i) {
            // Faces 0, 1 and 2 get levels 2, 3 and 4, and face 3 starts again at 2. Since 12 is a
            // multiple of 3, it makes no difference here whether the turn restarts on each page or
            // runs on.
            const int level = 2 + int(i % 3);
            const DialTime t = page[i];
            QVERIFY2(exercise::inLevel(level, t), tikotak::test::shown(t).constData());
            // A level also contains the easier times below it, so being in the level is not
            // enough. The lowest level of the range is exempt: its faces may show any of its
            // times.
            if (level > 2)
                QVERIFY2(!exercise::inLevel(level - 1, t), tikotak::test::shown(t).constData());
            QCOMPARE(std::count(page.begin(), page.end(), t), 1);
        }
    }
    // The same seed with levelTo 0, meaning no range, and with 3 to 3 must give identical pages,
    // not merely times of the same level.
    Options single = o;
    single.level = 3;
    single.levelTo = 0;
    Options sameRange = single;
    sameRange.levelTo = 3;
    QVERIFY(worksheet::sheetTimes(single) == worksheet::sheetTimes(sameRange));

    // The elapsed-time task has its own generator, which must hand out the levels in the same
    // turn. With 3 a page, each page has one calculation of each level.
    Options elapsed = o;
    elapsed.task = worksheet::Task::Elapsed;
    elapsed.perPage = 3;
    for (const CalculationPage& page : worksheet::sheetCalculations(elapsed))
        for (std::size_t i = 0; i < page.size(); ++i)
            QVERIFY(exercise::fitsLevel(2 + int(i % 3), page[i].startOfDay, page[i].minutes));
}

void TestWorksheet::sameNumberSameSheet()
{
    Options o;
    o.level = 5;
    o.perPage = 12;
    o.pages = 3;
    o.seed = 7;
    const auto first = worksheet::sheetTimes(o);
    QVERIFY(worksheet::sheetTimes(o) == first);
    // The first page of a numbered sheet stays the same whatever follows it.
    o.pages = 1;
    // Holds only while later pages have no influence on the draws for earlier ones. Making the
    // page count part of the random sequence would break it.
    QVERIFY(worksheet::sheetTimes(o).front() == first.front());
    // Back to three pages before the seed changes; with one page the sheets would differ by their
    // length alone and the next check would prove nothing.
    o.pages = 3;
    o.seed = 8;
    QVERIFY(worksheet::sheetTimes(o) != first);
    // The sequence is fixed by the number alone, not by this run: a sheet
    // printed today can be printed again after an update.
    o.seed = 42;
    o.level = 1;
    o.perPage = 12;
    // One full round of level 1, each hour once, in the order seed 42 must give. Any change to the
    // random generator, the shuffle or the number of draws shows up here, and would make sheets
    // already printed impossible to repeat from their number.
    const Page expected{{7, 0}, {8, 0}, {12, 0}, {5, 0},  {3, 0}, {4, 0},
                        {9, 0}, {6, 0}, {11, 0}, {10, 0}, {1, 0}, {2, 0}};
    QCOMPARE(worksheet::sheetTimes(o).front(), expected);
}

void TestWorksheet::writtenTimes_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    // The form travels as an int because it is not declared as a metatype; writtenTimes() casts it
    // back.
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits") << 7 << 50 << int(Form::Digits) << QStringLiteral("7:50");
    QTest::newRow("digits, full hour") << 12 << 0 << int(Form::Digits) << QStringLiteral("12:00");
    QTest::newRow("digital") << 7 << 50 << int(Form::Digital) << QStringLiteral("siódma pięćdziesiąt");
    // After :35 the colloquial form counts down to the next hour: 60 - 50 = 10 minutes to eight,
    // so the hour named is 8, not 7. The half hour names the next hour too.
    QTest::newRow("colloquial") << 7 << 50 << int(Form::Colloquial) << QStringLiteral("za dziesięć ósma");
    QTest::newRow("colloquial half") << 7 << 30 << int(Form::Colloquial) << QStringLiteral("wpół do ósmej");
    // Nobody says "za dwadzieścia dziewięć": :31 to :34 as the electronic clock reads them.
    QTest::newRow("colloquial :31") << 12 << 31 << int(Form::Colloquial)
                                    << QStringLiteral("dwunasta trzydzieści jeden");
    QTest::newRow("colloquial :34") << 1 << 34 << int(Form::Colloquial)
                                    << QStringLiteral("pierwsza trzydzieści cztery");
    // First minute that counts down again: 60 - 35 = 25 minutes to two.
    QTest::newRow("colloquial :35") << 1 << 35 << int(Form::Colloquial) << QStringLiteral("za dwadzieścia pięć druga");
    QTest::newRow("digits :32") << 1 << 32 << int(Form::Digits) << QStringLiteral("1:32");
}

void TestWorksheet::writtenTimes()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(int, form);
    QFETCH(QString, text);
    QCOMPARE(lang::exerciseWrittenTime(hour, minute, Form(form)), text);
}

void TestWorksheet::layoutKeepsFacesApart_data()
{
    QTest::addColumn<int>("perPage");
    // Rows come from the list of allowed counts itself, so a newly allowed count is tested without
    // touching this table.
    for (int n : allowedPerPage)
        QTest::addRow("%d a page", n) << n;
}

void TestWorksheet::layoutKeepsFacesApart()
{
    QFETCH(int, perPage);
    const Layout l = pageLayout(perPage);
    // The grid has to be filled exactly, with no cell left over.
    QCOMPARE(l.columns * l.rows, perPage);
    // Lengths are in millimetres, as the 40 for 4 cm below shows.
    const QRectF paper(QPointF(0, 0), a4);
    for (int i = 0; i < perPage; ++i) {
        QVERIFY(paper.contains(l.cell(i)));
        QVERIFY(l.cell(i).contains(l.dial(i)));
        QVERIFY(l.cell(i).contains(l.answer(i)));
        // QRectF::intersects() is false for rectangles that merely share an edge, so touching is
        // allowed here and between cells.
        QVERIFY(!l.dial(i).intersects(l.answer(i)));
        QCOMPARE(l.dial(i).width(), l.dial(i).height());
        // Big enough to draw the hands in: at least 4 cm across.
        QVERIFY2(l.dial(i).width() >= 40, qPrintable(QString::number(l.dial(i).width())));
        // Compares each pair of cells once. As dial and answer lie inside their own cell, this
        // also keeps them clear of the neighbours' dials and answers.
        for (int j = 0; j < i; ++j)
            QVERIFY(!l.cell(i).intersects(l.cell(j)));
    }
}

// The device names are refused; names that only start like one are ordinary
// files a teacher may well choose.
void TestWorksheet::reservedDeviceNames_data()
{
    // The rows fix the rule: what counts is the part before the first dot, without regard to case
    // or to spaces before that dot. COM and LPT need exactly one digit after them, and a
    // superscript digit counts, so COM10 and COMA pass. A device name as the extension is
    // harmless, and an empty name is not reserved.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reserved");

    QTest::newRow("NUL") << "NUL" << true;
    QTest::newRow("lower case, extension") << "nul.pdf" << true;
    QTest::newRow("two extensions") << "Con.karta.pdf" << true;
    QTest::newRow("spaces before the dot") << "aux  .pdf" << true;
    QTest::newRow("console input") << "CONIN$" << true;
    QTest::newRow("COM0") << "com0.pdf" << true;
    QTest::newRow("LPT9") << "LPT9" << true;
    QTest::newRow("superscript port") << QString::fromUtf8("COM\u00b9.pdf") << true;
    QTest::newRow("COM10") << "COM10.pdf" << false;
    QTest::newRow("longer word") << "console.pdf" << false;
    QTest::newRow("prefix and name") << "karta-nul.pdf" << false;
    QTest::newRow("name after a dot") << "karta.con" << false;
    QTest::newRow("COM without a digit") << "COMA.pdf" << false;
    QTest::newRow("empty") << "" << false;
}

// The rows carry no platform condition, so the answer must be the same on every system the tests
// run on.
void TestWorksheet::reservedDeviceNames()
{
    QFETCH(QString, name);
    QFETCH(bool, reserved);
    QCOMPARE(tikotak::isReservedDeviceName(name), reserved);
}

// Runs with a QCoreApplication, so these tests need no display. The .moc include has to follow the
// class, because its Q_OBJECT is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestWorksheet)
#include "tst_worksheet.moc"
