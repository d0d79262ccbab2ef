// The progress store: its file and schema, profiles, answers and stars, the
// migration from the first schema, and every way the file can fail.
#include "progress/store.h"

#include "damaged_file.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace tikotak::progress;

Q_DECLARE_METATYPE(Store::NameCheck)
Q_DECLARE_METATYPE(Store::State)

namespace {

// A connection of the test's own to a file, as another program would have.
class Raw {
public:
    // Qt keeps connections by name, and a second one under the same name would replace the first,
    // so each object takes a new number. A connection belongs to the thread that made it; a test
    // with a second thread must create its Raw there.
    explicit Raw(const QString& path) : m_name(QStringLiteral("raw-%1").arg(serial++))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
    }
    ~Raw()
    {
        {
            // The handle has to be gone before removeDatabase, which otherwise warns that the
            // connection is still in use. Closing the last connection to a WAL file also makes
            // SQLite fold the log into the file and delete it.
            QSqlDatabase::database(m_name).close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // A failure is a warning and false, not a failed test; the caller has to check the result.
    bool exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }
    // The first column of the first row. A failed query and an empty result both give an invalid
    // QVariant, which reads as 0 or as an empty text.
    QVariant value(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        return q.exec(sql) && q.next() ? q.value(0) : QVariant();
    }

private:
    // Atomic because lockReleasedWithinTimeout creates a connection in a second thread.
    static inline std::atomic<int> serial{0};
    QString m_name;
};

// A file that is missing or cannot be read gives the same empty bytes as an empty one. Comparing
// contents alone therefore does not show that a missing file stayed missing.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A wrong second try: 07:45 asked, 08:15 answered. Being a second try it adds to the tallies but
// not to the recent first tries, which migrationFromVersion1 relies on.
Answer sampleAnswer(ChildId child)
{
    Answer a;
    a.child = child;
    a.exercise = QStringLiteral("ustaw_zegar");
    a.level = 3;
    a.form = QStringLiteral("potocznie");
    a.options = QStringLiteral("24h");
    a.asked = 7 * 60 + 45;
    a.answered = 8 * 60 + 15;
    a.attempt = 2;
    a.mistake = QStringLiteral("za_zamiast_po");
    a.millis = 4200;
    a.at = QDateTime(QDate(2026, 12, 1), QTime(9, 30, 15));
    return a;
}

// The start shared by the problem lines of a store that cannot write; the reason follows it.
const QString prefix = QStringLiteral("Nie można zapisać postępów: ");

// Ends the whole program. A QVERIFY in a helper would only return from the helper, and the test
// would go on with a half-made file.
void check(bool ok)
{
    if (!ok)
        qFatal("fixture could not be made");
}

// A file of the first schema, as the first version wrote it: Ola and Kuba,
// one answer each, Kuba current.
void makeVersion1(const QString& path)
{
    {
        // The inner block closes the connection before a Store opens the file.
        Raw raw(path);
        check(raw.exec(QStringLiteral("CREATE TABLE children(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)")));
        // Times are texts here and right is a flag; there are no columns for attempt or mistake. A
        // migration has to turn 07:30 into 450 minutes and make up the rest.
        check(raw.exec(QStringLiteral(
            "CREATE TABLE answers(id INTEGER PRIMARY KEY, child INTEGER NOT NULL REFERENCES children(id),"
            " exercise TEXT NOT NULL, level INTEGER NOT NULL, asked TEXT NOT NULL, answered TEXT NOT NULL,"
            " right INTEGER NOT NULL, at TEXT NOT NULL)")));
        check(raw.exec(QStringLiteral("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)")));
        check(raw.exec(QStringLiteral("INSERT INTO children(id, name) VALUES(1, 'Ola'), (2, 'Kuba')")));
        check(raw.exec(QStringLiteral("INSERT INTO answers(child, exercise, level, asked, answered, right, at) VALUES"
                                      " (1, 'ktora_godzina', 2, '07:30', '07:30', 1, '2026-11-30T08:15:00'),"
                                      " (2, 'ustaw_zegar', 4, '11:50', '10:10', 0, '2026-12-01T12:00:05')")));
        // The id of the current child is kept as text in the settings; a migrated store must still
        // start with Kuba.
        check(raw.exec(QStringLiteral("INSERT INTO settings VALUES('current_child', '2')")));
        // SQLite leaves this number at 0 unless it is set, and the store tells the schema of a
        // file by it.
        check(raw.exec(QStringLiteral("PRAGMA user_version = 1")));
    }
}

}  // namespace

class TestProgressStore : public QObject {
    Q_OBJECT
private slots:
    void newFileInNewFolder();
    void defaultPathFollowsXdg();
    void answerRoundTrip();
    void profiles();
    void names_data();
    void names();
    void starsImportedOnce();
    void migrationFromVersion1();
    void olderFileOpenedReadOnlyIsCountedAlike();
    void faults_data();
    void faults();
    void lockHeldTooLong();
    void lockReleasedWithinTimeout();
    void answersWaitForTheFile();
    void journalTakenOverOnce();
    void notRegularFiles_data();
    void notRegularFiles();
    void damagedPage_data();
    void damagedPage();
    void readOnlyOpens_data();
    void readOnlyOpens();

private:
    // Each call names a new folder, p0, p1 and so on, but does not create it. A Store makes the
    // folder itself; a test that puts the file there by other means has to call mkpath first.
    QString freshPath() { return m_dir.filePath(QStringLiteral("p%1/postepy.sqlite").arg(m_files++)); }
    QTemporaryDir m_dir;
    int m_files = 0;
};

void TestProgressStore::newFileInNewFolder()
{
    const QString path = freshPath();
    {
        Store store({path});
        QCOMPARE(store.state(), Store::State::Ready);
        QCOMPARE(store.problem(), QString());
        // A new file already holds a child without a name. It has an id, is the current and the
        // first child, and can own answers, but children() does not list it.
        QVERIFY(store.unnamedChild() != 0);
        QCOMPARE(store.currentChild(), store.unnamedChild());
        QCOMPARE(store.firstChild(), store.unnamedChild());
        QVERIFY(store.children().empty());
        QCOMPARE(store.answerCount(), 0);
    }
    // Looked at after the store is closed, through a connection that knows nothing of it, so what
    // is seen is what the file itself holds.
    Raw raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), Store::schemaVersion);
    // WAL mode is recorded in the file, so another connection sees it too.
    QCOMPARE(raw.value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // Opening again makes no second unnamed child.
    Store again({path});
    QCOMPARE(raw.value(QStringLiteral("SELECT count(*) FROM children")).toInt(), 1);
}

void TestProgressStore::defaultPathFollowsXdg()
{
    // qgetenv gives a null array for a variable that is not set, which isNull() below tells from
    // one set to nothing, so an unset variable stays unset.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", "/srv/dane");
    QCOMPARE(Store::defaultPath(), QStringLiteral("/srv/dane/Tikotak/postepy.sqlite"));
    // Without the variable the path falls back to .local/share under the home folder, as the XDG
    // rules have it.
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(Store::defaultPath(), QDir::homePath() + QStringLiteral("/.local/share/Tikotak/postepy.sqlite"));
    if (!saved.isNull())
        qputenv("XDG_DATA_HOME", saved);
}

void TestProgressStore::answerRoundTrip()
{
    const QString path = freshPath();
    // The child's id is not known before the file exists, so it is filled in below. kept lives
    // outside the block to be compared with what a second store reads.
    Answer kept = sampleAnswer(0);
    {
        Store store({path});
        const auto ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot"));
        QVERIFY(ola);
        kept.child = *ola;
        QVERIFY(store.addAnswer(kept));
        // A right answer with no options: its empty texts are kept as empty.
        Answer plain;
        plain.child = *ola;
        plain.exercise = QStringLiteral("ktora_godzina");
        plain.level = 1;
        // Five seconds after the first answer, so that it is also the later of the two by time.
        plain.at = kept.at.addSecs(5);
        QVERIFY(store.addAnswer(plain));
        Answer now = sampleAnswer(store.unnamedChild());
        now.at = {};  // stamped when written
        // The bounds are whole seconds. A stamp stored without its milliseconds would otherwise
        // seem to be earlier than the moment before the call.
        const qint64 before = QDateTime::currentSecsSinceEpoch();
        QVERIFY(store.addAnswer(now));
        const auto unnamed = store.answers({store.unnamedChild()});
        QCOMPARE(unnamed.size(), 1u);
        QVERIFY(unnamed[0].at.toSecsSinceEpoch() >= before);
        QVERIFY(unnamed[0].at.toSecsSinceEpoch() <= QDateTime::currentSecsSinceEpoch());
    }
    // A new store on the same file: the answers compared now come from the disk.
    Store store({path});
    const auto answers = store.answers({kept.child});
    QCOMPARE(answers.size(), 2u);
    QCOMPARE(answers[0], kept);
    QVERIFY(answers[1].right());
    QCOMPARE(answers[1].options, QString());
    // Without ids the answers of all children are returned: Ola's two and the one of the unnamed
    // child.
    QCOMPARE(store.answers().size(), 3u);
    QCOMPARE(store.answerCount(), 3);
}

void TestProgressStore::profiles()
{
    const QString path = freshPath();
    // 0 is not the id of any child, so value_or(0) lets the one QVERIFY below catch a refused
    // profile.
    ChildId lena = 0, lucja = 0, marek = 0;
    {
        Store store({path});
        marek = store.addChild(QStringLiteral("Marek"), QStringLiteral("lis")).value_or(0);
        lucja = store.addChild(QStringLiteral("Łucja"), QStringLiteral("sowa")).value_or(0);
        lena = store.addChild(QStringLiteral("Lena"), QStringLiteral("jez")).value_or(0);
        QVERIFY(marek && lucja && lena);
        // The first child is the one added first, not the first by name, and once there is a named
        // child it is no longer the unnamed one.
        QCOMPARE(store.firstChild(), marek);
        QVERIFY(!store.addChild(QStringLiteral("Kuba"), QStringLiteral("smok")));  // not one of the pictures
        // Polish order: Ł comes between L and M.
        QStringList names;
        for (const Child& c : store.children())
            names << c.name;
        QCOMPARE(names, (QStringList{QStringLiteral("Lena"), QStringLiteral("Łucja"), QStringLiteral("Marek")}));

        QVERIFY(store.renameChild(lena, QStringLiteral("Helena")));
        QVERIFY(!store.renameChild(lena, QStringLiteral("marek")));  // taken
        // The check for a taken name ignores case, so it must leave out the child being renamed;
        // otherwise Helena could not become HELENA.
        QVERIFY(store.renameChild(lena, QStringLiteral("HELENA")));  // its own name, other letters
        // The unnamed child stays unnamed: it can be neither renamed here nor removed below.
        QVERIFY(!store.renameChild(store.unnamedChild(), QStringLiteral("Ktoś")));
        QVERIFY(store.setAnimal(lucja, QStringLiteral("zaba")));
        QCOMPARE(store.child(lucja)->animal, QStringLiteral("zaba"));
        // "Czytaj mi": off until set, for that child alone, none for a child not there.
        QVERIFY(!store.readAloud(marek));
        QVERIFY(store.setReadAloud(marek, true));
        QVERIFY(store.setReadAloud(lucja, true));
        QVERIFY(store.setReadAloud(lucja, false));
        // An id that is not in the file makes the write fail, while reading the setting simply
        // gives false.
        QVERIFY(!store.setReadAloud(9999, true));
        QVERIFY(!store.readAloud(9999));

        QVERIFY(store.addAnswer(sampleAnswer(marek)));
        QVERIFY(store.addAnswer(sampleAnswer(lucja)));
        QVERIFY(store.recordStars(marek, QStringLiteral("ustaw_zegar"), 3, 2));
        QVERIFY(store.setCurrentChild(marek));
        QVERIFY(!store.setCurrentChild(9999));
    }
    {
        Store store({path});
        QCOMPARE(store.currentChild(), marek);  // remembered in the file
        QCOMPARE(store.child(lena)->name, QStringLiteral("HELENA"));
        QVERIFY(store.readAloud(marek));  // remembered too
        QVERIFY(!store.readAloud(lucja));
        QVERIFY(!store.readAloud(lena));
        // Marek is the current child and has an answer, stars and a setting, so his removal
        // touches all that hangs on a profile. Removing him a second time is refused.
        QVERIFY(store.removeChild(marek));
        QVERIFY(!store.readAloud(marek));  // went with the child
        QVERIFY(!store.removeChild(marek));
        QVERIFY(!store.removeChild(store.unnamedChild()));
        // The current child was removed, so the store falls back to the unnamed one.
        QCOMPARE(store.currentChild(), store.unnamedChild());
        QVERIFY(store.answers({marek}).empty());  // the answers went with the child
        QVERIFY(store.tallies(marek).empty());  // and their counts
        QVERIFY(store.stars(marek).empty());
        // The other child's answers and counts are untouched.
        QCOMPARE(store.tallies(lucja).size(), 1u);
        QCOMPARE(store.answers({lucja}).size(), 1u);
        QCOMPARE(store.children().size(), 2u);
        // Łucja was added before Lena, so she is first now although Lena's new name sorts before
        // hers.
        QCOMPARE(store.firstChild(), lucja);
    }
}

void TestProgressStore::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Store::NameCheck>("check");
    QTest::addColumn<QString>("kept");
    using C = Store::NameCheck;
    // One emoji, but two UTF-16 units in a QString. Forty of them have a size() of 80 and are
    // still accepted, so the limit of 40 is not one on size().
    const QString fox = QStringLiteral("🦊");
    QTest::newRow("plain") << QStringLiteral("Zuzia") << C::Ok << QStringLiteral("Zuzia");
    QTest::newRow("trimmed") << QStringLiteral("  Ola \t") << C::Ok << QStringLiteral("Ola");
    // A run of white space inside the name, line breaks included, becomes one space.
    QTest::newRow("inner spaces and a new line") << QStringLiteral("Ala \n  Ma") << C::Ok << QStringLiteral("Ala Ma");
    QTest::newRow("Polish letters and an emoji")
        << QStringLiteral("Zażółć Gęślą 🦊") << C::Ok << QStringLiteral("Zażółć Gęślą 🦊");
    QTest::newRow("quotes") << QStringLiteral("O'Hara \"Mała\"") << C::Ok << QStringLiteral("O'Hara \"Mała\"");
    QTest::newRow("SQL fragment") << QStringLiteral("Robert'); DROP TABLE children;--") << C::Ok
                                  << QStringLiteral("Robert'); DROP TABLE children;--");
    QTest::newRow("40 emoji") << fox.repeated(40) << C::Ok << fox.repeated(40);
    // One more than the limit. A name that is too long is refused, not cut.
    QTest::newRow("41 letters") << QStringLiteral("a").repeated(41) << C::TooLong << QString();
    QTest::newRow("41 emoji") << fox.repeated(41) << C::TooLong << QString();
    QTest::newRow("empty") << QString() << C::Empty << QString();
    QTest::newRow("only spaces") << QStringLiteral("   ") << C::Empty << QString();
    QTest::newRow("taken") << QStringLiteral("Kuba") << C::Taken << QString();
    // The name is trimmed before it is compared, and case is ignored: the trailing space does not
    // make another child.
    QTest::newRow("taken, other case") << QStringLiteral("KUBA ") << C::Taken << QString();
    // Case has to be folded for Ł as well, which a comparison of ASCII letters alone would miss.
    QTest::newRow("taken, Polish case") << QStringLiteral("ŁUKASZ") << C::Taken << QString();
    // "Zoë" is kept composed; typed decomposed (e and a combining diaeresis)
    // or in capitals it is the same child.
    QTest::newRow("taken, decomposed") << QStringLiteral("Zoe\u0308") << C::Taken << QString();
    QTest::newRow("taken, decomposed capitals") << QStringLiteral("ZOE\u0308") << C::Taken << QString();
    // The second part of the table's promise about composed forms: a new name typed as e with a
    // combining accent is stored with the single letter.
    QTest::newRow("decomposed kept composed") << QStringLiteral("Ine\u0301s") << C::Ok << QStringLiteral("In\u00e9s");
    QTest::newRow("markup kept as text") << QStringLiteral("<p style=\"font-size:300px\">X") << C::Ok
                                         << QStringLiteral("<p style=\"font-size:300px\">X");
    // The joiner U+200D is invisible too, but between two emoji it makes one picture, so it is
    // accepted and kept.
    QTest::newRow("emoji joined") << QStringLiteral("\U0001F469\u200D\U0001F467") << C::Ok
                                  << QStringLiteral("\U0001F469\u200D\U0001F467");
    QTest::newRow("zero-width spaces only") << QStringLiteral("\u200B\u200B") << C::Empty << QString();
    // Characters that count as letters or symbols but show nothing. Trimming white space would
    // leave them, and the child would appear to have no name.
    QTest::newRow("blank letters only") << QStringLiteral("\u3164\u2800 \u115F") << C::Empty << QString();
    // A combining mark needs a letter to sit on; alone it is no name.
    QTest::newRow("combining mark alone") << QStringLiteral("\u0301") << C::Empty << QString();
    QTest::newRow("control character") << QStringLiteral("Ola\u0007") << C::BadCharacters << QString();
    QTest::newRow("escape sequence") << QStringLiteral("\u001b[31mOla") << C::BadCharacters << QString();
    // Characters that change the direction of writing could reorder the text around the name
    // wherever it is shown, so they are refused and not stripped.
    QTest::newRow("right-to-left override") << QStringLiteral("Ola\u202Egpj.exe") << C::BadCharacters << QString();
    QTest::newRow("direction isolate") << QStringLiteral("\u2067Ola\u2069") << C::BadCharacters << QString();
    QTest::newRow("direction mark") << QStringLiteral("Ola\u200F") << C::BadCharacters << QString();
}

void TestProgressStore::names()
{
    QFETCH(QString, name);
    QFETCH(Store::NameCheck, check);
    QFETCH(QString, kept);
    const QString path = freshPath();
    {
        Store store({path});
        QVERIFY(store.addChild(QStringLiteral("Kuba"), QStringLiteral("kot")));
        QVERIFY(store.addChild(QStringLiteral("Łukasz"), QStringLiteral("kot")));
        QVERIFY(store.addChild(QStringLiteral("Zo\u00eb"), QStringLiteral("kot")));
        // checkName and addChild have to agree: a name that is judged Ok is also accepted, and any
        // other verdict means no new child.
        QCOMPARE(store.checkName(name), check);
        const auto id = store.addChild(name, QStringLiteral("pies"));
        QCOMPARE(id.has_value(), check == Store::NameCheck::Ok);
    }
    Store store({path});
    // Three children are there from the start, and a fourth just when the name is accepted. The
    // unnamed child is not counted.
    QCOMPARE(store.children().size(), check == Store::NameCheck::Ok ? 4u : 3u);
    // kept is empty for refused names. For the others a second store must find exactly this text,
    // which shows what was normalised on the way in.
    if (!kept.isEmpty()) {
        bool found = false;
        for (const Child& c : store.children())
            found = found || c.name == kept;
        QVERIFY(found);
    }
}

void TestProgressStore::starsImportedOnce()
{
    const QString path = freshPath();
    const Stars settings{{{QStringLiteral("ktora_godzina"), 1}, 3},
                         {{QStringLiteral("ustaw_zegar"), 2}, 1},
                         {{QStringLiteral("ustaw_zegar"), 4}, 7}};  // out of range: left out
    {
        Store store({path});
        QVERIFY(!store.starsImported());
        const ChildId first = store.firstChild();
        // Succeeds although one of the entries is left out: a bad entry does not spoil the import
        // of the others.
        QVERIFY(store.importStars(first, settings));
        QVERIFY(store.starsImported());
        // An import happens once per file. Later calls are refused even with stars not seen
        // before, so level 2 of this exercise is absent at the end.
        QVERIFY(!store.importStars(first, {{{QStringLiteral("ktora_godzina"), 2}, 3}}));
        QVERIFY(store.recordStars(first, QStringLiteral("ustaw_zegar"), 2, 3));
        // Recording a worse result is no failure; the call succeeds and the three stars remain.
        QVERIFY(store.recordStars(first, QStringLiteral("ktora_godzina"), 1, 1));  // worse: the best stays
        // Three is the most a level can have, and four are refused. The import leaves such an
        // entry out instead.
        QVERIFY(!store.recordStars(first, QStringLiteral("ktora_godzina"), 1, 4));
    }
    Store store({path});
    QVERIFY(store.starsImported());
    QVERIFY(!store.importStars(store.firstChild(), settings));  // not again after a restart
    // ustaw_zegar 2 was imported with 1 star and raised to 3 by recordStars; ktora_godzina 1 kept
    // its 3.
    const Stars expected{{{QStringLiteral("ktora_godzina"), 1}, 3}, {{QStringLiteral("ustaw_zegar"), 2}, 3}};
    QCOMPARE(store.stars(store.firstChild()), expected);
}

void TestProgressStore::migrationFromVersion1()
{
    const QString path = freshPath();
    // SQLite creates a missing file but not a missing folder, and here the file is made without a
    // Store.
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    makeVersion1(path);
    Store store({path});
    QCOMPARE(store.state(), Store::State::Ready);
    QCOMPARE(store.problem(), QString());
    QCOMPARE(store.children().size(), 2u);
    // Taken from the current_child setting of the old file.
    QCOMPARE(store.currentChild(), 2);
    // The old schema had no unnamed child, so the migration has to add one without it showing
    // among the two children above.
    QVERIFY(store.unnamedChild() != 0);
    const auto answers = store.answers();
    QCOMPARE(answers.size(), 2u);
    QCOMPARE(answers[0].child, 1);
    QCOMPARE(answers[0].asked, 7 * 60 + 30);
    QCOMPARE(answers[0].attempt, 1);
    QCOMPARE(answers[0].mistake, QString());
    // The old file gives the time without a zone, and it is read as UTC.
    QCOMPARE(answers[0].at, QDateTime(QDate(2026, 11, 30), QTime(8, 15), Qt::UTC));
    QCOMPARE(answers[1].asked, 11 * 60 + 50);
    QCOMPARE(answers[1].answered, 10 * 60 + 10);
    // The old flag is all there is to go by: right = 0 becomes the general kind inny, and right =
    // 1 an empty mistake.
    QCOMPARE(answers[1].mistake, QStringLiteral("inny"));
    // The old answers are counted as the new ones are.
    const auto tallies = store.tallies(2);
    QCOMPARE(tallies.size(), 1u);
    QCOMPARE(tallies[0].exercise, QStringLiteral("ustaw_zegar"));
    QCOMPARE(tallies[0].mistake, QStringLiteral("inny"));
    QCOMPARE(tallies[0].count, 1);
    const auto days = store.dayTallies(2);
    QCOMPARE(days.size(), 1u);
    // Days are counted in local time, so the expected day is converted too. Noon UTC on 1 December
    // is already 2 December thirteen hours to the east, and a fixed date would fail there.
    QCOMPARE(days[0].day, QDateTime(QDate(2026, 12, 1), QTime(12, 0, 5), Qt::UTC).toLocalTime().date());
    QCOMPARE(days[0].right, 0);
    QCOMPARE(store.recentFirstTries(1).size(), 1u);
    // The migrated file takes the new kind of answer and profile.
    QVERIFY(store.addAnswer(sampleAnswer(1)));
    // The sample differs in exercise, level and attempt from the old answer of Ola's, so it gets a
    // tally of its own.
    QCOMPARE(store.tallies(1).size(), 2u);
    QCOMPARE(store.recentFirstTries(1).size(), 1u);  // the sample is a second try
    QVERIFY(store.setAnimal(1, QStringLiteral("mis")));
    QVERIFY(store.recordStars(1, QStringLiteral("ktora_godzina"), 2, 3));
    Raw raw(path);
    QCOMPARE(raw.value(QStringLiteral("PRAGMA user_version")).toInt(), Store::schemaVersion);
}

// What the counts say, as text to compare.
QStringList countsText(const Store& store, ChildId child)
{
    QStringList lines;
    for (const Tally& t : store.tallies(child))
        lines << QStringLiteral("%1 %2 %3 %4: %5, %6")
                     .arg(t.exercise)
                     .arg(t.level)
                     .arg(t.attempt)
                     .arg(t.mistake)
                     .arg(t.count)
                     .arg(t.last.toString(Qt::ISODate));
    // Just the tallies are sorted, which leaves their order out of the comparison. The day and
    // recent lines are added afterwards and must match in order as well.
    lines.sort();
    for (const DayTally& d : store.dayTallies(child))
        lines << QStringLiteral("%1: %2/%3").arg(d.day.toString(Qt::ISODate)).arg(d.right).arg(d.answers);
    for (const Answer& a : store.recentFirstTries(child))
        lines << QStringLiteral("%1 %2 %3").arg(a.exercise).arg(a.level).arg(a.at.toString(Qt::ISODate));
    return lines;
}

// A file of the version before the counts, opened read-only so that it cannot
// be brought up to date, is counted from its answers alike: the progress
// window and the report show the same.
void TestProgressStore::olderFileOpenedReadOnlyIsCountedAlike()
{
    const QString path = freshPath();
    ChildId ola = 0;
    QStringList counted;
    {
        Store store({path});
        ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        std::vector<Answer> answers;
        // An hour apart from 17:00, the 25 answers fall on 20 and 21 November. The one of the
        // other exercise keeps the sample's date, 1 December, which makes the third day.
        const QDateTime start(QDate(2026, 11, 20), QTime(17, 0));
        // 25 first tries of one level (only the latest 20 kept at hand),
        // second tries, another level, three days.
        for (int i = 0; i < 25; ++i) {
            Answer a = sampleAnswer(ola);
            a.attempt = 1;
            // Wrong for i = 0, 4, 8 up to 24, seven times. Each of these is followed 20 seconds
            // later by a right second try, which must reach the tallies but not the recent first
            // tries.
            a.mistake = i % 4 == 0 ? QStringLiteral("zamiana") : QString();
            a.at = start.addSecs(3600 * i);
            answers.push_back(a);
            if (i % 4 == 0) {
                a.attempt = 2;
                a.mistake.clear();
                a.at = a.at.addSecs(20);
                answers.push_back(a);
            }
        }
        Answer other = sampleAnswer(ola);
        other.exercise = QStringLiteral("ktora_godzina");
        other.level = 1;
        other.attempt = 1;
        other.mistake.clear();
        answers.push_back(other);
        QVERIFY(store.addAnswers(answers));
        // Counted while the store can write, from the tables it keeps up to date as answers are
        // added.
        counted = countsText(store, ola);
        // The limit holds for each exercise and level apart: 20 of the 25 first tries, plus the
        // single one of the other exercise.
        QCOMPARE(store.recentFirstTries(ola).size(), std::size_t(recentAnswers + 1));
    }
    {
        // Turns the file into one of version 2 by taking away the tables with the counts and the
        // trigger that fills them. The answers are left as they are.
        Raw raw(path);
        for (const char* sql : {"DROP TRIGGER answers_counted", "DROP TABLE counts", "DROP TABLE days",
                                "DROP TABLE recent", "PRAGMA user_version = 2"})
            QVERIFY(raw.exec(QString::fromLatin1(sql)));
    }
    // Without write permission the store cannot bring the tables back, so whatever it says now has
    // to be worked out from the answers.
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    Store store({path});
    QCOMPARE(store.state(), Store::State::ReadOnly);
    QCOMPARE(countsText(store, ola), counted);
}

enum class Fault { RandomBytes, GarbageAfterHeader, ForeignDatabase, ReadOnlyFile, NoFolder, NewerVersion };
Q_DECLARE_METATYPE(Fault)

void TestProgressStore::faults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<Store::State>("state");
    QTest::addColumn<QString>("why");  // what the line says after the common start
    QTest::addColumn<bool>("readable");  // the child made before is still listed
    using S = Store::State;
    QTest::newRow("random bytes") << Fault::RandomBytes << S::Unavailable << QStringLiteral("jest uszkodzony.")
                                  << false;
    QTest::newRow("garbage after the header")
        << Fault::GarbageAfterHeader << S::Unavailable << QStringLiteral("jest uszkodzony.") << false;
    QTest::newRow("another program's database")
        << Fault::ForeignDatabase << S::Unavailable << QStringLiteral("jest uszkodzony.") << false;
    QTest::newRow("read-only file") << Fault::ReadOnlyFile << S::ReadOnly << QStringLiteral("jest tylko do odczytu.")
                                    << true;
    QTest::newRow("folder cannot be made")
        << Fault::NoFolder << S::Unavailable << QStringLiteral("nie udało się utworzyć folderu") << false;
    QTest::newRow("newer version") << Fault::NewerVersion << S::ReadOnly
                                   << QStringLiteral("zapisała je nowsza wersja Tikotaka.") << true;
}

void TestProgressStore::faults()
{
    QFETCH(Fault, fault);
    QFETCH(Store::State, state);
    QFETCH(QString, why);
    QFETCH(bool, readable);

    QString path = freshPath();
    const QString dir = QFileInfo(path).absolutePath();
    QVERIFY(QDir().mkpath(dir));
    // The store is closed when the lambda returns, so the file is complete on the disk before a
    // case alters it.
    const auto makeGood = [&] {
        Store store({path});
        QVERIFY(store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")));
    };
    const auto writeFile = [&](const QByteArray& bytes) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // Random bytes, different in each run. The tests depend on their being no database, not on
    // particular values.
    QByteArray noise(64 * 1024, '\0');
    for (char& c : noise)
        c = static_cast<char>(QRandomGenerator::global()->bounded(256));

    switch (fault) {
    case Fault::RandomBytes:
        writeFile(noise);
        break;
    case Fault::GarbageAfterHeader: {
        makeGood();
        QByteArray bytes = contents(path);
        // SQLite's usual page has 4096 bytes, so there is at least a whole page to spoil after the
        // header.
        QVERIFY(bytes.size() >= 4096);
        // An SQLite file starts with a header of 100 bytes. It is kept, so the file still looks
        // like a database and the damage shows only when its pages are read.
        bytes.replace(100, bytes.size() - 100, noise.left(bytes.size() - 100));
        writeFile(bytes);
        break;
    }
    case Fault::ForeignDatabase: {
        // A valid database whose version number is 0, just as in a new file. What tells them apart
        // is the table of another program, and the store must not add its own tables beside it.
        Raw raw(path);
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL)")));
        break;
    }
    case Fault::ReadOnlyFile:
        makeGood();
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        break;
    case Fault::NoFolder:
        // Where the folder should be there is a file.
        path = dir + QStringLiteral("/zwykly-plik/Tikotak/postepy.sqlite");
        // Opening for writing creates the empty file, and a folder cannot be made beneath a file.
        QVERIFY(QFile(dir + QStringLiteral("/zwykly-plik")).open(QIODevice::WriteOnly));
        break;
    case Fault::NewerVersion: {
        makeGood();
        Raw raw(path);
        // One above the newest schema this program knows: such a file may be read but not written.
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = %1").arg(Store::schemaVersion + 1)));
        break;
    }
    }
    // Taken after the fault is in place and before the store sees it; nothing the store does below
    // may change these bytes. Where there is no file it is empty.
    const QByteArray before = contents(path);

    // The second option is the busy timeout in milliseconds.
    Store store({path, 100});
    QCOMPARE(store.state(), state);
    QVERIFY2(store.problem().startsWith(prefix) && store.problem().contains(why), qPrintable(store.problem()));
    // The problem is meant for one line, so it may hold no line break.
    QVERIFY(!store.problem().contains(QLatin1Char('\n')));
    QCOMPARE(store.children().size(), readable ? 1u : 0u);

    // Every write is refused without harm, and the line stays.
    const ChildId someone = readable ? store.children().front().id : 1;
    QVERIFY(!store.addAnswer(sampleAnswer(someone)));
    QVERIFY(!store.addChild(QStringLiteral("Kuba"), QStringLiteral("kot")));
    QVERIFY(!store.renameChild(someone, QStringLiteral("Ala")));
    QVERIFY(!store.removeChild(someone));
    QVERIFY(!store.setCurrentChild(someone));
    QVERIFY(!store.recordStars(someone, QStringLiteral("ustaw_zegar"), 1, 3));
    QVERIFY(!store.importStars(someone, {{{QStringLiteral("ustaw_zegar"), 1}, 3}}));
    // Empty in all the cases: the readable files hold a child but no answers, and the one tried
    // above was refused.
    QVERIFY(store.answers().empty());
    QVERIFY(store.problem().startsWith(prefix));
    QCOMPARE(contents(path), before);
    // Checked while the store is still open, when a normal WAL connection would have these files
    // beside the database.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-shm")));
}

void TestProgressStore::lockHeldTooLong()
{
    const QString path = freshPath();
    ChildId ola = 0;
    {
        Store store({path});
        ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value_or(0);
    }
    Raw other(path);
    QVERIFY(other.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    // BEGIN IMMEDIATE takes the write lock at once. In WAL mode readers can go on beside it, while
    // a second writer has to wait.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(other.exec(QStringLiteral("INSERT INTO settings(key, value) VALUES('x', 'y')")));

    // Opening and reading need no lock.
    Store store({path, 100});
    QCOMPARE(store.state(), Store::State::Ready);
    QCOMPARE(store.children().size(), 1u);

    QElapsedTimer waited;
    waited.start();
    QVERIFY(!store.addAnswer(sampleAnswer(ola)));
    // The timeout is 100 ms; the limit is a little lower to leave room for the resolution of the
    // timers.
    QVERIFY(waited.elapsed() >= 90);  // it waited for the lock before giving up
    QCOMPARE(store.problem(), prefix + QStringLiteral("plik jest zajęty przez inny program."));
    // A busy file is a passing trouble: unlike damage it leaves the store Ready, so that later
    // writes are tried.
    QCOMPARE(store.state(), Store::State::Ready);

    QVERIFY(other.exec(QStringLiteral("COMMIT")));
    QVERIFY(store.addAnswer(sampleAnswer(ola)));
    QCOMPARE(store.problem(), QString());  // the next write that succeeds clears the line
    // One answer, not two: what addAnswer could not write is not put aside for later. That is what
    // keep() does, tested in answersWaitForTheFile.
    QCOMPARE(store.answers({ola}).size(), 1u);
}

void TestProgressStore::lockReleasedWithinTimeout()
{
    // A second program instance writing at the same moment: the write waits
    // for the other's transaction instead of failing.
    const QString path = freshPath();
    Store store({path, 5000});
    const auto ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot"));
    QVERIFY(ola);

    // Set once the other connection holds the lock. Without waiting for it the main thread could
    // write first and measure no wait at all.
    std::atomic<bool> locked{false};
    std::thread other([&] {
        Raw raw(path);
        raw.exec(QStringLiteral("BEGIN IMMEDIATE"));
        raw.exec(QStringLiteral("INSERT INTO settings(key, value) VALUES('x', 'y')"));
        locked = true;
        // Far below the store's timeout of 5000 ms, so the write must succeed, and long enough for
        // the wait to be measured.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        raw.exec(QStringLiteral("COMMIT"));
    });
    while (!locked)
        std::this_thread::yield();
    QElapsedTimer waited;
    waited.start();
    const bool written = store.addAnswer(sampleAnswer(*ola));
    const qint64 ms = waited.elapsed();
    // Joined before the checks: a failed QVERIFY returns from the method, and destroying a
    // std::thread that has not been joined ends the program.
    other.join();
    QVERIFY(written);
    // Less than the 300 ms of the lock, since part of that time can pass before the measuring
    // starts.
    QVERIFY2(ms >= 200, qPrintable(QString::number(ms)));
    QCOMPARE(store.problem(), QString());
}

// Another program holds the file's write lock (BEGIN EXCLUSIVE) while a child
// answers: no answer waits for it and none is lost. Past the limit in memory
// they go to the journal beside the file; once the lock is gone they are
// written in the order given, each once, and the journal goes.
void TestProgressStore::answersWaitForTheFile()
{
    const QString path = freshPath();
    ChildId ola = 0;
    {
        Store store({path});
        ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value_or(0);
    }
    const QDir dir = QFileInfo(path).absoluteDir();
    const QStringList journals{QStringLiteral("postepy.sqlite.czeka-*")};
    Store::Options options{path};
    // Three answers fit in memory and ten are given, so the journal has to be used.
    options.pendingInMemory = 3;
    options.busyTimeoutMs = 50;  // what recordStars waits before its stars wait too
    Store store(options);
    Raw other(path);
    QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
    QVERIFY(other.exec(QStringLiteral("INSERT INTO settings(key, value) VALUES('x', 'y')")));

    for (int i = 0; i < 10; ++i) {
        Answer a = sampleAnswer(ola);
        // The number doubles as a place in the sequence; the order is checked by it at the end.
        a.asked = i;
        QElapsedTimer took;
        took.start();
        // False means that the answer is not in the file yet, not that it is lost; the count below
        // shows that it is waiting.
        QVERIFY(!store.keep(a));
        // Not the busy timeout's second: the lock is not waited for.
        QVERIFY2(took.elapsed() < 200, qPrintable(QString::number(took.elapsed())));
        // Counts the waiting answers wherever they are, in memory or in the journal, so it goes on
        // rising past 3.
        QCOMPARE(store.pendingCount(), i + 1);
    }
    QCOMPARE(store.problem(), prefix + QStringLiteral("plik jest zajęty przez inny program."));
    QCOMPARE(pendingText(store.pendingCount()), QStringLiteral("10 odpowiedzi czeka na zapisanie."));
    QVERIFY(!dir.entryList(journals, QDir::Files).isEmpty());
    // The round's stars wait with them.
    QVERIFY(store.recordStars(ola, QStringLiteral("ktora_godzina"), 2, 3));
    // recordStars has reported success although the stars are still waiting: stars() shows what is
    // in the file.
    QVERIFY(store.stars(ola).empty());
    // The lock is still held, so the attempt fails and must leave all that waits in place for the
    // next one.
    QVERIFY(!store.flushPending());

    QVERIFY(other.exec(QStringLiteral("COMMIT")));
    QVERIFY(store.flushPending());
    QCOMPARE(store.pendingCount(), 0);
    QCOMPARE(store.problem(), QString());
    // With nothing left to write a flush succeeds and writes nothing a second time, as the ten
    // answers below confirm.
    QVERIFY(store.flushPending());
    const auto kept = store.answers({ola});
    QCOMPARE(kept.size(), 10u);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(kept[static_cast<std::size_t>(i)].asked, i);
    // The pattern also fits a lock file beside the journal, so neither may be left behind.
    QCOMPARE(dir.entryList(journals, QDir::Files), QStringList());
    QCOMPARE(store.stars(ola), (Stars{{{QStringLiteral("ktora_godzina"), 2}, 3}}));
    QVERIFY(!store.hasPending());
}

// A program that ends while the file is locked leaves its answers in its
// journal; the next start writes them; a journal found again after they were
// written (the program ended before removing it) is not written twice; a
// running program's journal is not taken from it.
void TestProgressStore::journalTakenOverOnce()
{
    const QString path = freshPath();
    ChildId ola = 0;
    {
        Store store({path});
        ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value_or(0);
    }
    const QDir dir = QFileInfo(path).absoluteDir();
    {
        Raw other(path);
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(other.exec(QStringLiteral("INSERT INTO settings(key, value) VALUES('x', 'y')")));
        Store::Options options{path};
        options.pendingInMemory = 2;
        Store first(options);
        for (int i = 0; i < 5; ++i) {
            Answer a = sampleAnswer(ola);
            a.asked = 100 + i;
            first.keep(a);
        }
        // Moves what is still in memory to the journal too. The answers go on waiting, so the
        // count stays 5.
        first.spillPending();
        QCOMPARE(first.pendingCount(), 5);
        // A second store on the same file while the first is running: it must leave the journal of
        // the first alone, so nothing is waiting for it.
        Store meanwhile({path});
        QCOMPARE(meanwhile.pendingCount(), 0);
        // The lock goes before the first store is closed, yet closing does not write the answers:
        // the next store finds all five in the journal.
        QVERIFY(other.exec(QStringLiteral("COMMIT")));
    }
    const QStringList found = dir.entryList({QStringLiteral("postepy.sqlite.czeka-*")}, QDir::Files);
    QStringList journal;
    // A journal may have a lock file beside it whose name begins in the same way; just the journal
    // itself is wanted here.
    for (const QString& f : found)
        if (!f.endsWith(QLatin1String(".lock")))
            journal << dir.filePath(f);
    QCOMPARE(journal.size(), 1);
    // Kept so that the journal can be put back after it has been used, as if the program had ended
    // before removing it.
    const QByteArray saved = contents(journal[0]);
    {
        Store next({path});
        // Opening takes the abandoned journal over but does not write it yet; flushPending does.
        QCOMPARE(next.pendingCount(), 5);
        QVERIFY(next.flushPending());
    }
    QVERIFY(!QFileInfo::exists(journal[0]));
    {
        // The same bytes under the same name, though the database already has these answers.
        QFile back(journal[0]);
        QVERIFY(back.open(QIODevice::WriteOnly));
        back.write(saved);
    }
    Store again({path});
    // Known as already written when the store opens: nothing waits and the journal is removed. The
    // five answers below, not ten, show that none was added again.
    QCOMPARE(again.pendingCount(), 0);
    QVERIFY(!QFileInfo::exists(journal[0]));
    const auto kept = again.answers({ola});
    QCOMPARE(kept.size(), 5u);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(kept[static_cast<std::size_t>(i)].asked, 100 + i);
}

enum class Odd { Fifo, DeviceLink, Folder, DanglingLink, FifoBeside };
Q_DECLARE_METATYPE(Odd)

void TestProgressStore::notRegularFiles_data()
{
    QTest::addColumn<Odd>("odd");
    QTest::addColumn<bool>("readOnly");
    // Each kind of thing is tried with a store that may write and with one that only reads, ten
    // rows in all.
    for (bool ro : {false, true}) {
        const char* how = ro ? ", reading only" : "";
        QTest::addRow("a FIFO%s", how) << Odd::Fifo << ro;
        QTest::addRow("a link to a device%s", how) << Odd::DeviceLink << ro;
        QTest::addRow("a folder%s", how) << Odd::Folder << ro;
        QTest::addRow("a link to nowhere%s", how) << Odd::DanglingLink << ro;
        QTest::addRow("a FIFO as its write-ahead log%s", how) << Odd::FifoBeside << ro;
    }
}

// Under the file's name there is something that is not a regular file: it is
// neither opened (a FIFO would block for ever) nor replaced, and one line
// says so.
void TestProgressStore::notRegularFiles()
{
    QFETCH(Odd, odd);
    QFETCH(bool, readOnly);
    const QString path = freshPath();
    const QDir dir = QFileInfo(path).absoluteDir();
    QVERIFY(QDir().mkpath(dir.path()));
    // mkfifo and lstat take the name in the encoding of the file system, not a QString.
    const QByteArray native = QFile::encodeName(path);
    switch (odd) {
    case Odd::Fifo:
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
        break;
    case Odd::DeviceLink:
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        break;
    case Odd::Folder:
        QVERIFY(dir.mkdir(QStringLiteral("postepy.sqlite")));
        break;
    case Odd::DanglingLink:
        // Creating a file through such a link would make its target. A store that did so would
        // leave nigdzie in the folder, and the comparison of the entries would show it.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nigdzie")), path));
        break;
    case Odd::FifoBeside: {
        {
            // The database itself is made properly first, so the log is the one odd thing. Closing
            // the store removes its own log; mkfifo would fail if the name were still taken.
            Store store({path});
            QCOMPARE(store.state(), Store::State::Ready);
        }
        QCOMPARE(::mkfifo(QFile::encodeName(path + QStringLiteral("-wal")).constData(), 0600), 0);
        break;
    }
    }
    // lstat describes a link itself and not what it points to; stat would report the device, or
    // fail for the link to nowhere.
    struct stat before { };
    QCOMPARE(::lstat(native.constData(), &before), 0);
    // QDir::System is needed for FIFOs and broken links to be listed.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden);

    Store::Options options{path};
    options.readOnly = readOnly;
    {
        Store store(options);
        QCOMPARE(store.state(), Store::State::Unavailable);
        QVERIFY2(store.problem().contains(QStringLiteral("nie jest zwykłym plikiem")), qPrintable(store.problem()));
        QVERIFY(!store.addAnswer(sampleAnswer(1)));
        // keep() does not put the answer aside in this case. The unchanged entries below show that
        // no journal was made either.
        QVERIFY(!store.keep(sampleAnswer(1)));
        QVERIFY(store.answers().empty());
    }
    struct stat after { };
    QCOMPARE(::lstat(native.constData(), &after), 0);
    // The same kind of thing with the same inode: it was neither changed nor removed and made
    // anew.
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden), entries);
    QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists());
}

void TestProgressStore::damagedPage_data()
{
    QTest::addColumn<bool>("checkAtOpen");
    QTest::newRow("found by the check at open") << true;
    QTest::newRow("found by a read") << false;
}

// One leaf page of the answers is damaged: the file is called damaged, what
// was read of it is not passed on as the whole, and nothing is written.
void TestProgressStore::damagedPage()
{
    QFETCH(bool, checkAtOpen);
    const QString path = freshPath();
    ChildId ola = 0;
    {
        Store store({path});
        ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value_or(0);
        // Enough rows to fill many pages, so that one damaged page leaves others readable and a
        // read can end with part of the answers.
        std::vector<Answer> answers(500, sampleAnswer(ola));
        QVERIFY(store.addAnswers(answers));
    }
    QVERIFY(tikotak::test::damageAnswersPage(path));
    const QByteArray before = contents(path);

    Store::Options options{path};
    // With the check the damage is found before anything is read. Without it the store opens as
    // usual, and the first read that meets the page has to notice.
    options.check = checkAtOpen;
    Store store(options);
    if (checkAtOpen) {
        QCOMPARE(store.state(), Store::State::Unavailable);
    } else {
        QCOMPARE(store.state(), Store::State::Ready);
        QVERIFY(!store.readFailed());
        const auto read = store.answers({ola});
        // The rows read before the damage may still be returned. The list looks like any other, so
        // a caller has to ask readFailed() before taking it for the whole.
        QVERIFY(read.size() < 500u);
        QVERIFY(store.readFailed());
        // The failed read also changes the state, so the writes tried below are refused.
        QCOMPARE(store.state(), Store::State::Unavailable);
    }
    QVERIFY2(store.problem().endsWith(QStringLiteral("jest uszkodzony.")), qPrintable(store.problem()));
    QVERIFY(!store.keep(sampleAnswer(ola)));
    QVERIFY(!store.addChild(QStringLiteral("Kuba"), QStringLiteral("kot")));
    // Compared while the store is open and after refused writes: no repair and no partial write
    // has touched the file.
    QCOMPARE(contents(path), before);
}

enum class Kept { Current, CurrentInUse, Version1, Newer, Foreign, ZeroLength, EmptyBehindLink, Missing };
Q_DECLARE_METATYPE(Kept)

void TestProgressStore::readOnlyOpens_data()
{
    QTest::addColumn<Kept>("kept");
    QTest::addColumn<int>("children");  // named children read; -1: not readable
    QTest::newRow("today's file") << Kept::Current << 1;
    QTest::newRow("today's file in use by a program") << Kept::CurrentInUse << 1;
    QTest::newRow("a version-1 file") << Kept::Version1 << 2;
    QTest::newRow("a newer version's file") << Kept::Newer << 1;
    QTest::newRow("another program's database") << Kept::Foreign << -1;
    QTest::newRow("a zero-length file") << Kept::ZeroLength << -1;
    QTest::newRow("an empty file behind a link") << Kept::EmptyBehindLink << -1;
    QTest::newRow("no file") << Kept::Missing << -1;
}

// What only reads leaves the file byte for byte as it was, makes no -wal or
// -shm beside it, migrates nothing, switches no journal mode and makes no
// database (nor a folder) where there was none.
void TestProgressStore::readOnlyOpens()
{
    QFETCH(Kept, kept);
    QFETCH(int, children);
    QString path = freshPath();
    const QDir dir = QFileInfo(path).absoluteDir();
    // For a missing file the folder is not made either, so the check at the end can tell whether
    // the store created it.
    if (kept != Kept::Missing)
        QVERIFY(QDir().mkpath(dir.path()));
    // Outlives the switch, so that the other program's connection stays open while the store
    // reads.
    std::unique_ptr<Raw> inUse;
    switch (kept) {
    case Kept::Current:
    case Kept::CurrentInUse:
    case Kept::Newer: {
        {
            Store store({path});
            QVERIFY(store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")));
            QVERIFY(store.addAnswer(sampleAnswer(store.firstChild())));
        }
        // The temporary connection is closed at the end of the statement, before the bytes are
        // recorded.
        if (kept == Kept::Newer)
            QVERIFY(Raw(path).exec(QStringLiteral("PRAGMA user_version = %1").arg(Store::schemaVersion + 1)));
        if (kept == Kept::CurrentInUse) {
            inUse = std::make_unique<Raw>(path);
            // SQLite puts off opening the file until the first query. Reading a value makes the
            // connection really use it, with the log files of WAL mode beside it.
            QVERIFY(inUse->value(QStringLiteral("SELECT count(*) FROM answers")).toInt() == 1);
        }
        break;
    }
    case Kept::Version1:
        makeVersion1(path);
        break;
    case Kept::Foreign:
        QVERIFY(Raw(path).exec(QStringLiteral("CREATE TABLE invoices(id INTEGER PRIMARY KEY, total REAL)")));
        break;
    case Kept::ZeroLength:
        // Opening for writing leaves a file of no bytes. SQLite takes that for an empty database,
        // so the store has to tell it from one of its own.
        QVERIFY(QFile(path).open(QIODevice::WriteOnly));
        break;
    case Kept::EmptyBehindLink:
        QVERIFY(QFile(dir.filePath(QStringLiteral("pusty"))).open(QIODevice::WriteOnly));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("pusty")), path));
        break;
    case Kept::Missing:
        break;
    }
    const QByteArray before = contents(path);
    // Listed before the store opens, with hidden and system entries, so that any file it might
    // leave would show.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    Store::Options options{path};
    options.readOnly = true;
    {
        Store store(options);
        if (children < 0) {
            QCOMPARE(store.state(), Store::State::Unavailable);
            QVERIFY(!store.problem().isEmpty());
        } else {
            QCOMPARE(store.state(), Store::State::ReadOnly);
            // Reading only was asked for here, so it is no problem to report, not even for the
            // newer version. In faults() the same state comes with a line saying why.
            QCOMPARE(store.problem(), QString());
            QCOMPARE(int(store.children().size()), children);
            const auto answers = store.answers();
            // The version-1 file has an answer for each of its two children; the others were given
            // one above.
            QCOMPARE(answers.size(), kept == Kept::Version1 ? 2u : 1u);
            if (kept == Kept::Version1) {
                // Read as the migration would have made it.
                QCOMPARE(answers[1].asked, 11 * 60 + 50);
                QCOMPARE(answers[1].mistake, QStringLiteral("inny"));
                QCOMPARE(store.tallies(2).size(), 1u);
            }
            QVERIFY(!store.readFailed());
            QVERIFY(!store.addAnswer(sampleAnswer(1)));
        }
    }
    // Closing the last connection lets SQLite remove the -wal and -shm files, so that the checks
    // below hold for the file in use as well.
    inUse.reset();
    QCOMPARE(contents(path), before);
    if (kept == Kept::Missing) {
        QVERIFY(!QFileInfo::exists(dir.path()));
        return;
    }
    // For the file in use the list was taken while its log files existed; they are gone now, so it
    // would differ for a reason that is not the store's.
    if (kept != Kept::CurrentInUse)
        QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries);
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-wal")));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral("-shm")));
    // delete is SQLite's default mode, in which both files were made. A switch to WAL would have
    // stayed in the file and would show here.
    if (kept == Kept::Foreign || kept == Kept::Version1)
        QCOMPARE(Raw(path).value(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
}

QTEST_GUILESS_MAIN(TestProgressStore)
#include "tst_progress_store.moc"
