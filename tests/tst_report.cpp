// The progress report as the teacher gets it: from the command line without a
// display (its PDF read back with pdftotext, its CSV as written) and the
// command line's bad inputs, each ending with exit 2 and no file.
#include "progress/answer.h"
#include "progress/store.h"
#include "report/report.h"
#include "report/report_cli.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "program_run.h"
#include "damaged_file.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <sys/stat.h>

#include <QTest>

using namespace tikotak;
using namespace tikotak::progress;
using tikotak::test::Run;
using tikotak::test::tool;

namespace {

// The mistake key alone decides the outcome: an empty key makes a right answer, with answered
// equal to asked (470, from 7 * 60 + 50). Another key makes a wrong one, always with 635 (10 * 60
// + 35). The wrong time is the same for every key, so tests may rely on the key but not on the
// time matching it.
Answer answer(ChildId child, const char* exercise, int level, const char* mistake, int attempt, const QDateTime& at)
{
    Answer a;
    a.child = child;
    a.exercise = QString::fromLatin1(exercise);
    a.level = level;
    a.form = QStringLiteral("cyframi");
    a.asked = 7 * 60 + 50;
    a.answered = QByteArray(mistake).isEmpty() ? a.asked : 10 * 60 + 35;
    a.attempt = attempt;
    a.mistake = QString::fromLatin1(mistake);
    a.millis = 4200;
    a.at = at;
    return a;
}

}  // namespace

// Qt Test calls initTestCase first and then the other slots in the order they are declared. The
// database in m_home is filled once there and then shared by the class report, the single child,
// the bad inputs and the painting test. Tests that need other data make their own temporary
// folder, because one more child or answer in m_home would change the page and row counts expected
// here.
class TestReport : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;  // XDG_DATA_HOME of the program run
    // Ids given by the store in initTestCase. 0 stands for a failed addChild, which the check
    // there turns into a failure.
    ChildId m_ola = 0, m_kuba = 0;

    // The program as a shell starts it on a machine without a display, over
    // the fixture's data folder.
    test::Run runProgram(const QStringList& arguments, const QString& dataHome = {}) const
    {
        // An empty dataHome means the shared fixture; a test with its own folder passes that
        // folder's path.
        QProcessEnvironment env;
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome.isEmpty() ? m_home.path() : dataHome);
        return test::runProgram(arguments, {}, env);
    }

private slots:
    // Two children: Ola swaps the hands at level 3, Kuba confuses minutes to
    // go with minutes gone; an answer of each a week ago too.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The path below m_home has to be the one the program derives from XDG_DATA_HOME, or the
        // runs would find no progress. No mkpath comes before it, unlike in progressFile, so
        // reaching Ready also needs the Store to make the Tikotak folder.
        Store store(Store::Options{QDir(m_home.path()).filePath(QStringLiteral("Tikotak/postepy.sqlite"))});
        QCOMPARE(store.state(), Store::State::Ready);
        m_ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value_or(0);
        m_kuba = store.addChild(QStringLiteral("Kuba"), QStringLiteral("pies")).value_or(0);
        QVERIFY(m_ola && m_kuba);
        const QDateTime now = QDateTime::currentDateTime();
        std::vector<Answer> answers;
        // Ola's odd turns (1, 3, 5) are wrong, which gives 3 right of 6, the 50 % looked for on
        // her page. For Kuba the test is the other way round: turns 0 and 3, where i % 3 is 0,
        // carry the mistake and the other four are right.
        for (int i = 0; i < 6; ++i) {
            answers.push_back(
                answer(m_ola, "ktora_godzina", 3, i % 2 ? "zamienione_wskazowki" : "", 1, now.addSecs(-i)));
            answers.push_back(answer(m_kuba, "ustaw_zegar", 2, i % 3 ? "" : "za_zamiast_po", 1, now.addSecs(-i)));
        }
        // This is a second try, so Ola has seven answers but only six first tries. Kuba's old
        // answer below is a first try and brings him to seven. The overview test expects exactly
        // these 6 and 7, while the CSV test expects all seven of Ola's rows.
        answers.push_back(answer(m_ola, "ktora_godzina", 3, "", 2, now.addDays(-7)));
        answers.push_back(answer(m_kuba, "ustaw_zegar", 2, "", 1, now.addDays(-7)));
        QVERIFY(store.addAnswers(answers));
        QVERIFY(store.recordStars(m_ola, QStringLiteral("ktora_godzina"), 3, 2));
    }

    // The whole class: the overview first, then a page each, every child's
    // own mistakes with their explanation and the suggestion.
    void classReportReadBack()
    {
        const QString pdf = QDir(m_home.path()).filePath(QStringLiteral("klasa.pdf"));
        const Run run = runProgram({QStringLiteral("--report"), pdf});
        // Compared before the status because a failed check ends the test: the failure then shows
        // the program's own message and not just a number.
        QCOMPARE(run.err, QString());
        QCOMPARE(run.status, 0);
        // One overview page and one page for each of the two children.
        QVERIFY(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
        // A4 is about 595.28 x 841.89 points, so the height may be printed as 841 or 842, with or
        // without decimals.
        QVERIFY(tool(QStringLiteral("pdfinfo"), {pdf})
                    .contains(QRegularExpression(
                        QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))));
        // The overview names each child's weakest kind.
        const QString overview = tool(QStringLiteral("pdftotext"),
                                      {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                       QStringLiteral("1"), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY2(overview.contains(QStringLiteral("Postępy klasy")), qPrintable(overview));
        // The dot does not match a line break here, so name, count and mistake must stand in one
        // row. That works because pdftotext is run with -layout, which keeps a table row on one
        // line.
        QVERIFY(overview.contains(QRegularExpression(QStringLiteral("Kuba\\s+7\\s+.*Przed i po pomylone"))));
        QVERIFY(overview.contains(QRegularExpression(QStringLiteral("Ola\\s+6\\s+.*Zamienione wskazówki"))));

        // Pages in the children's Polish order: Kuba, then Ola.
        auto page = [&](int n) {
            // The same number as first and last page limits the text to that page, and the final
            // "-" sends it to standard output.
            return tool(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
                         QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        };
        // Ola was added to the store first, so finding Kuba on page 2 shows that the pages follow
        // the names and not the ids.
        const QString kuba = page(2), ola = page(3);
        QVERIFY2(kuba.contains(QStringLiteral("Postępy: Kuba")), qPrintable(kuba));
        QVERIFY(kuba.contains(QStringLiteral("Przed i po pomylone: Minuty do pełnej godziny")));
        // Checked on the single page, since the overview rightly holds the mistakes of both
        // children.
        QVERIFY(!kuba.contains(QStringLiteral("Zamienione wskazówki")));
        QVERIFY2(ola.contains(QStringLiteral("Postępy: Ola")), qPrintable(ola));
        // Six first tries at level 3, three right: 50 %, two stars kept.
        QVERIFY2(ola.contains(QRegularExpression(QStringLiteral("Która godzina\\?\\s+3\\s+6\\s+50 %\\s+2"))),
                 qPrintable(ola));
        QVERIFY(ola.contains(QStringLiteral("Zamienione wskazówki: Krótka wskazówka wzięta za długą")));
        QVERIFY(ola.contains(QStringLiteral("Co ćwiczyć dalej: „Która godzina?”, poziom 3")));
        QVERIFY(!ola.contains(QStringLiteral("Przed i po")));
    }

    // A child who has practised much (16 levels, 10 mistake kinds): the page
    // goes on to a second sheet, nothing cut, "Co ćwiczyć dalej" at its end.
    void longPageGoesOn()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        {
            // The enclosing block closes this Store before the program opens the same file.
            Store store(Store::Options{QDir(home.path()).filePath(QStringLiteral("Tikotak/postepy.sqlite"))});
            const ChildId zuzia = store.addChild(QStringLiteral("Zuzia"), QStringLiteral("sowa")).value_or(0);
            QVERIFY(zuzia);
            const QDateTime now = QDateTime::currentDateTime();
            // mid() gives a shorter list when there are fewer keys, so the size is checked before
            // the loop below indexes up to 9.
            const QStringList kinds = mistakeKeys().mid(0, 10);
            QCOMPARE(kinds.size(), 10);
            std::vector<Answer> answers;
            int n = 0;
            // Three exercises with five levels and one with a single level make 16 levels, and
            // four answers each make 64. As n runs on across the levels, n / 4 is the number of
            // the level, 0 to 15, and % 10 turns it into a kind: levels 0 to 9 use each kind once,
            // levels 10 to 15 repeat the first six. Only the first answer of a level is wrong.
            for (const char* exercise : {"ktora_godzina", "ustaw_zegar", "posluchaj_i_ustaw", "zegar_elektroniczny"})
                for (int level = 1; level <= (QByteArray(exercise) == "zegar_elektroniczny" ? 1 : 5); ++level)
                    for (int i = 0; i < 4; ++i, ++n)
                        answers.push_back(answer(zuzia, exercise, level, i == 0 ? qPrintable(kinds[n / 4 % 10]) : "", 1,
                                                 now.addSecs(-n)));
            QVERIFY(store.addAnswers(answers));
        }
        const QString pdf = QDir(home.path()).filePath(QStringLiteral("zuzia.pdf"));
        const Run run = runProgram({QStringLiteral("--report"), pdf}, home.path());
        QCOMPARE(run.status, 0);
        // Zuzia is the only child in this store, and both sheets are hers: without --child a class
        // of one gets no overview page in front.
        QVERIFY(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
        const QString first = tool(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                    QStringLiteral("1"), pdf, QStringLiteral("-")});
        const QString second = tool(QStringLiteral("pdftotext"),
                                    {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                                     QStringLiteral("2"), pdf, QStringLiteral("-")});
        QVERIFY2(first.contains(QStringLiteral("Postępy: Zuzia")), qPrintable(first));
        QVERIFY2(second.contains(QStringLiteral("Postępy: Zuzia (ciąg dalszy)")), qPrintable(second));
        QVERIFY2(second.contains(QStringLiteral("Co ćwiczyć dalej")), qPrintable(second));
        // 0x2026 is the ellipsis character, which would show up in the text if a line had been
        // shortened to fit.
        QVERIFY(!(first + second).contains(QChar(0x2026)));
    }

    // One child: one page, no overview, nobody else's answers; the name in
    // any letter case. The CSV holds that child's rows only.
    void oneChild()
    {
        const QString pdf = QDir(m_home.path()).filePath(QStringLiteral("ola.pdf"));
        QCOMPARE(runProgram({QStringLiteral("--report"), pdf, QStringLiteral("--child"), QStringLiteral("OLA")}).status,
                 0);
        QVERIFY(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        // Without a page range the text of the whole file is read, so Kuba's absence is checked
        // everywhere.
        const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Postępy: Ola")));
        QVERIFY(!text.contains(QStringLiteral("Kuba")));

        // This run also covers the other way of writing options, with the value joined by an
        // equals sign.
        const QString csv = QDir(m_home.path()).filePath(QStringLiteral("ola.csv"));
        QCOMPARE(runProgram({QStringLiteral("--report=") + csv, QStringLiteral("--child=Ola")}).status, 0);
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Splitting leaves an empty piece after the last line end, and SkipEmptyParts drops it so
        // that it is not counted as a row.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One heading line and seven answers: the six of today and the second try a week ago,
        // which the CSV lists too.
        QCOMPARE(lines.size(), 1 + 7);
        for (const QString& line : lines.mid(1))
            QVERIFY2(line.startsWith(QStringLiteral("\"Ola\";")), qPrintable(line));
    }

    void badInput_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Left empty in rows that name no file, and in the row whose target is a folder that has
        // to survive.
        QTest::addColumn<QString>("target");  // must not exist afterwards
        QTest::addColumn<bool>("emptyHome");
        QTest::addColumn<QString>("message");
        const QString dir = m_home.path();
        QTest::newRow("bad extension") << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/r.txt")}
                                       << dir + QStringLiteral("/r.txt") << false << QStringLiteral(".pdf albo .csv");
        QTest::newRow("no extension") << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/raport")}
                                      << dir + QStringLiteral("/raport") << false << QStringLiteral(".pdf albo .csv");
        QTest::newRow("unknown child") << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/x.pdf"),
                                                      QStringLiteral("--child"), QStringLiteral("Zosia")}
                                       << dir + QStringLiteral("/x.pdf") << false << QStringLiteral("„Zosia”");
        // The quotes have to be taken as part of the name, so that it matches no child and ends
        // with the same kind of message as an unknown one.
        QTest::newRow("SQL in the name") << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/q.csv"),
                                                        QStringLiteral("--child"), QStringLiteral("x' OR '1'='1")}
                                         << dir + QStringLiteral("/q.csv") << false << QStringLiteral("nie ma dziecka");
        // Folders cannot be created under /proc, not even by root, so this row fails in the same
        // way whoever runs the tests.
        QTest::newRow("unwritable folder")
            << QStringList{QStringLiteral("--report"), QStringLiteral("/proc/tikotak/raport.pdf")}
            << QStringLiteral("/proc/tikotak/raport.pdf") << false << QStringLiteral("nie można zapisać pliku");
        // badInput makes d.pdf as a folder before the run. The extension is a good one, so the
        // refusal has to come from the writing.
        QTest::newRow("a folder as target") << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/d.pdf")}
                                            << QString() << false << QStringLiteral("nie można zapisać pliku");
        QTest::newRow("no file name") << QStringList{QStringLiteral("--report")} << QString() << false
                                      << QStringLiteral("wymaga wartości");
        QTest::newRow("child without report") << QStringList{QStringLiteral("--child"), QStringLiteral("Ola")}
                                              << QString() << false << QStringLiteral("tylko z --report");
        // An option the program knows but does not take together with --report. The next row has a
        // misspelt one, which needs a different message.
        QTest::newRow("worksheet option")
            << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/u.pdf"), QStringLiteral("--level"),
                           QStringLiteral("2")}
            << dir + QStringLiteral("/u.pdf") << false << QStringLiteral("opcja --level nie działa z --report");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/u.pdf"),
                                                       QStringLiteral("--levle"), QStringLiteral("2")}
                                        << dir + QStringLiteral("/u.pdf") << false << QStringLiteral("nieznana opcja");
        // The only row with emptyHome set: the program is pointed at a new empty folder, where
        // there is no progress file to read.
        QTest::newRow("nothing kept yet") << QStringList{QStringLiteral("--report"), dir + QStringLiteral("/n.pdf")}
                                          << dir + QStringLiteral("/n.pdf") << true << QStringLiteral("postępów");
    }
    void badInput()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, target);
        QFETCH(bool, emptyHome);
        QFETCH(QString, message);
        // Repeated for each row, which does no harm: mkpath succeeds when the folder is already
        // there.
        QDir(m_home.path()).mkpath(QStringLiteral("d.pdf"));
        QTemporaryDir empty;
        // The empty string makes runProgram fall back to the shared fixture.
        const Run run = runProgram(arguments, emptyHome ? empty.path() : QString());
        QCOMPARE(run.status, 2);
        // Exactly one line break together with the prefix means a single message, with no usage
        // text or library warning around it.
        QVERIFY2(run.err.startsWith(QStringLiteral("tikotak: ")) && run.err.count(QLatin1Char('\n')) == 1,
                 qPrintable(run.err));
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        if (!target.isEmpty())
            QVERIFY(!QFileInfo::exists(target));
        // Asking made no database either.
        if (emptyHome)
            QVERIFY(QDir(empty.path()).isEmpty());
        // The folder must still be a folder, neither removed nor replaced by a report.
        QVERIFY(QFileInfo(QDir(m_home.path()).filePath(QStringLiteral("d.pdf"))).isDir());
    }

    void progressFile_data()
    {
        // Chooses how progressFile prepares the file; the names are matched there as plain
        // strings.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");  // in the one line on stderr; empty: none
        QTest::newRow("a damaged page") << QStringLiteral("damaged") << 2 << QStringLiteral("jest uszkodzony");
        QTest::newRow("a FIFO") << QStringLiteral("fifo") << 2 << QStringLiteral("nie jest zwykłym plikiem");
        QTest::newRow("a version-1 file") << QStringLiteral("version1") << 0 << QString();
    }
    // The progress file as the report finds it: a damaged one is refused
    // with exit 2 and no report (not 212 of 500 answers), a FIFO does not
    // hang it, an old one is read as it is and left byte for byte unchanged,
    // with nothing beside it.
    void progressFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, status);
        QFETCH(QString, message);
        QTemporaryDir home;
        const QString path = QDir(home.path()).filePath(QStringLiteral("Tikotak/postepy.sqlite"));
        // Neither mkfifo nor SQLite creates missing parent folders.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (kind == QLatin1String("fifo")) {
            // Opening a FIFO for reading waits until someone opens it for writing, and nobody does
            // here. The program therefore has to look at the kind of file before it opens it.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else {
            {
                // The connection and its query live in a block of their own, because
                // removeDatabase below must not be called while either still exists. For the
                // damaged kind no statement is run here; the Store fills the file afterwards.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
                db.setDatabaseName(path);
                QVERIFY(db.open());
                QSqlQuery q(db);
                if (kind == QLatin1String("version1")) {
                    // One statement per entry, as the SQLite driver runs a single statement per
                    // exec; neighbouring string pieces join into one. This older layout keeps
                    // times as text such as '07:30' and has no columns for the attempt or the
                    // mistake. The version number goes into the file header through user_version.
                    for (const char* sql :
                         {"CREATE TABLE children(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
                          "CREATE TABLE answers(id INTEGER PRIMARY KEY, child INTEGER NOT NULL, exercise TEXT NOT NULL,"
                          " level INTEGER NOT NULL, asked TEXT NOT NULL, answered TEXT NOT NULL, right INTEGER NOT "
                          "NULL,"
                          " at TEXT NOT NULL)",
                          "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                          "INSERT INTO children VALUES(1, 'Ola')",
                          "INSERT INTO answers(child, exercise, level, asked, answered, right, at)"
                          " VALUES(1, 'ktora_godzina', 2, '07:30', '07:30', 1, '2026-11-30T08:15:00')",
                          "PRAGMA user_version = 1"})
                        QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
                }
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
            if (kind == QLatin1String("damaged")) {
                Store store(Store::Options{path});
                const ChildId ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
                // Many equal rows, so that one damaged page can leave others readable. A report
                // made from just those would look complete, which is why the run has to be
                // refused.
                QVERIFY(store.addAnswers(
                    std::vector<Answer>(500, answer(ola, "ktora_godzina", 1, "", 1, QDateTime::currentDateTime()))));
            }
            // A second test of the same kind is needed: the Store above is closed at the end of
            // its block, and only then may the file be changed beneath it.
            if (kind == QLatin1String("damaged"))
                QVERIFY(test::damageAnswersPage(path));
        }
        QFile file(path);
        // The FIFO is not opened here either, as that would hang the test itself. The "?" marks a
        // file that could not be opened, so that it does not pass for an empty one.
        const QByteArray before = kind == QLatin1String("fifo") ? QByteArray()
            : file.open(QIODevice::ReadOnly)                    ? file.readAll()
                                                                : QByteArray("?");
        // Closed so that the same QFile can be opened again after the runs; opening one that is
        // still open fails.
        file.close();
        // QDir::System is needed for the FIFO, which AllEntries leaves out. The list is compared
        // again after the runs and would show a journal or other file left next to the database.
        const QStringList beside = QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::System);
        // The reports go into the home folder itself, one level above the progress file, so they
        // do not appear in the list of its neighbours.
        for (const QString& out : {QStringLiteral("r.csv"), QStringLiteral("r.pdf")}) {
            const QString target = QDir(home.path()).filePath(out);
            const Run run = runProgram({QStringLiteral("--report"), target}, home.path());
            QCOMPARE(run.status, status);
            // An empty message stands for the row that succeeds, where stderr must stay silent.
            if (message.isEmpty()) {
                QCOMPARE(run.err, QString());
            } else {
                QVERIFY2(run.err.contains(message) && run.err.count(QLatin1Char('\n')) == 1, qPrintable(run.err));
                QVERIFY(!QFileInfo::exists(target));
            }
        }
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::System), beside);
        if (kind != QLatin1String("fifo")) {
            // Read again only after both runs, so a change made by either the CSV or the PDF
            // report is noticed.
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before);
        }
    }

    // The page from the database's counts says what the rules say over every
    // answer: tries, days (one outside the four weeks), mistakes, stars, and
    // a level with more than the 20 latest first tries that decide mastery.
    void countsAgreeWithTheRules()
    {
        QTemporaryDir dir;
        Store store(Store::Options{dir.filePath(QStringLiteral("counts.sqlite"))});
        const ChildId id = store.addChild(QStringLiteral("Zuzia"), QStringLiteral("sowa")).value();
        const QDateTime now = QDateTime::currentDateTime();
        std::vector<Answer> answers;
        // Level 1: 30 first tries, the oldest ten wrong: mastered only by the last 20.
        for (int i = 0; i < 30; ++i)
            answers.push_back(answer(id, "ktora_godzina", 1, i < 10 ? "inny" : "", 1, now.addSecs(-3600 * (30 - i))));
        // Four first tries on four different days. The one 40 days back lies outside the four
        // weeks (28 days), and only yesterday's is wrong.
        for (int d : {0, 1, 3, 40})
            answers.push_back(answer(id, "ustaw_zegar", 2, d == 1 ? "za_zamiast_po" : "", 1, now.addDays(-d)));
        // A wrong second try on the same day as the wrong first one, so the two ways of counting
        // must also agree on what a later attempt adds to.
        answers.push_back(answer(id, "ustaw_zegar", 2, "prawie", 2, now.addDays(-1)));
        QVERIFY(store.addAnswers(answers));
        // Stars for an exercise without a single answer, so a level known only from its stars has
        // to get its row as well.
        QVERIFY(store.recordStars(id, QStringLiteral("posluchaj_i_ustaw"), 4, 1));
        const Child child = *store.child(id);
        const QDate today = QDate::currentDate();
        // The two overloads of childPage are set against each other: this one gets every answer,
        // the one below asks the store. Both are given the same today, as otherwise their spans of
        // days could differ.
        const report::ChildPage expected = report::childPage(child, store.answers({id}), store.stars(id), today);
        const report::ChildPage counted = report::childPage(store, child, today);
        // Level 1 of ktora_godzina, level 2 of ustaw_zegar, and level 4 of posluchaj_i_ustaw,
        // which has stars only.
        QCOMPARE(counted.levels.size(), std::size_t(3));
        QVERIFY(counted.levels == expected.levels);
        QVERIFY(counted.days == expected.days);
        QVERIFY(counted.mistakes == expected.mistakes);
        QVERIFY(counted.next == expected.next);
        // Two missing suggestions would also compare equal, so one has to be there before it is
        // read below.
        QVERIFY(counted.next);
        QCOMPARE(counted.next->exercise, QStringLiteral("ustaw_zegar"));
    }

    // The page fits its area at any scale: nothing is painted outside it
    // (checked on a small image framed by a margin that must stay white).
    void pagePaintsInsideItsArea()
    {
        // Opens the shared database again by its path, so this test depends on initTestCase for
        // both the data and m_ola.
        Store store(Store::Options{QDir(m_home.path()).filePath(QStringLiteral("Tikotak/postepy.sqlite"))});
        const auto child = store.child(m_ola);
        QVERIFY(child);
        const report::ChildPage page =
            report::childPage(*child, store.answers({m_ola}), store.stars(m_ola), QDate::currentDate());
        // 594 / 420 is about 1.414, the proportions of an A4 sheet, with 20 pixels added on each
        // side for the margin.
        QImage image(420 + 40, 594 + 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            // A colour set beforehand, so that a pen changed and left behind by paintChildPage
            // shows in the comparison after it.
            p.setPen(Qt::red);
            report::paintChildPage(p, QRectF(20, 20, 420, 594), page, QDate::currentDate());
            QCOMPARE(p.pen().color(), QColor(Qt::red));  // state restored
        }
        int inside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // The area covers x from 20 to 439 and y from 20 to 613, so 440 (20 + 420) and 614
                // (20 + 594) are the first positions outside.
                const bool margin = x < 20 || y < 20 || x >= 440 || y >= 614;
                const bool white = image.pixel(x, y) == qRgb(255, 255, 255);
                if (margin)
                    QVERIFY2(white, qPrintable(QStringLiteral("painted at %1,%2").arg(x).arg(y)));
                else
                    inside += white ? 0 : 1;
            }
        // A blank page would pass the margin check as well, so some ink is required: over 1000 of
        // the 249480 pixels in the area.
        QVERIFY(inside > 1000);
    }
};

// QTEST_MAIN sets up an application object with GUI support, which drawing text into the image
// needs. The moc output is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
