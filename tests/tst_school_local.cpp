// The local file's side of a school's server: every answer's id and sent
// mark from each earlier version on, the answers waiting to be sent, and the
// class and its answers taken in from the server, each once; the one line a
// school computer's window shows of it all.
#include "progress/sender.h"
#include "progress/store.h"

#include <QDir>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace tikotak::progress;

namespace {

// A connection of the test's own to the file, beside the store's.
class Raw {
public:
    // Qt registers connections by name and a second one under the same name replaces the first, so
    // each Raw takes the next number: raw-1, raw-2 and so on.
    explicit Raw(const QString& path) : m_name(QStringLiteral("raw-%1").arg(++serial()))
    {
        // The handle is a local that is gone when the constructor returns. The other methods also
        // fetch theirs by name for one call, so none is left in use when the destructor removes
        // the connection.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~Raw() { QSqlDatabase::removeDatabase(m_name); }
    // Returns false on an SQL error after printing the statement, so a failed QVERIFY around it
    // comes with its cause.
    bool exec(const QString& sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(sql)) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }
    // The first column of every row. A failed query gives an empty list, which the callers' checks
    // on size or value then catch.
    QVariantList column(const QString& sql)
    {
        QVariantList list;
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (q.exec(sql))
            while (q.next())
                list << q.value(0);
        return list;
    }

private:
    static int& serial()
    {
        static int n = 0;
        return n;
    }
    QString m_name;
};

// One number makes an answer recognisable: minute 3 is asked and answered as 3 and dated 09:00:03,
// so a higher number is also a later answer. The uuid stays empty, which leaves the id to the
// store.
Answer answer(ChildId child, int minute)
{
    Answer a;
    a.child = child;
    a.exercise = QStringLiteral("ktora_godzina");
    a.level = 2;
    a.form = QStringLiteral("cyframi");
    a.asked = minute;
    a.answered = minute;
    a.at = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(minute);
    return a;
}

}  // namespace

// Each test works on a database file of its own name in the shared temporary folder, so no test
// sees another's children or answers.
class TestSchoolLocal : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }
    void migrationGivesEveryAnswerAnId_data();
    void migrationGivesEveryAnswerAnId();
    void waitingAnswersAreTheSchoolChildrens();
    void answersFromTheServerAreKeptOnce();
    void classFromTheServer();
    void windowLine_data();
    void windowLine();

private:
    QString path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

void TestSchoolLocal::migrationGivesEveryAnswerAnId_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("from version 1") << 1;
    QTest::newRow("from version 2") << 2;
    QTest::newRow("from version 3") << 3;
}

// Builds a file of the older version with one child and three answers, lets Store open it, then
// adds a fourth answer. The migrated rows and the new one must look alike afterwards.
void TestSchoolLocal::migrationGivesEveryAnswerAnId()
{
    QFETCH(int, version);
    const QString file = m_dir.filePath(QStringLiteral("v%1.sqlite").arg(version));
    // Version 1 is written out statement by statement: its children have only a name, and its
    // answers hold the times as text beside a column for right or wrong.
    if (version == 1) {
        Raw raw(file);
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE children(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)")));
        QVERIFY(raw.exec(QStringLiteral(
            "CREATE TABLE answers(id INTEGER PRIMARY KEY, child INTEGER NOT NULL REFERENCES children(id),"
            " exercise TEXT NOT NULL, level INTEGER NOT NULL, asked TEXT NOT NULL, answered TEXT NOT NULL,"
            " right INTEGER NOT NULL, at TEXT NOT NULL)")));
        QVERIFY(raw.exec(QStringLiteral("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO children(id, name) VALUES(1, 'Ola')")));
        QVERIFY(raw.exec(QStringLiteral("INSERT INTO answers(child, exercise, level, asked, answered, right, at) VALUES"
                                        " (1, 'ktora_godzina', 2, '07:30', '07:30', 1, '2026-11-30T08:15:00'),"
                                        " (1, 'ktora_godzina', 2, '07:45', '07:15', 0, '2026-11-30T08:16:00'),"
                                        " (1, 'ustaw_zegar', 4, '11:50', '10:10', 0, '2026-12-01T12:00:05')")));
        // The version number is what marks the file as an old one; without it the tables would be
        // there but the file would claim version 0.
        QVERIFY(raw.exec(QStringLiteral("PRAGMA user_version = 1")));
    } else {
        // Today's file taken back to the older version's tables.
        {
            // The inner block ends the store before Raw changes the tables underneath it.
            Store store({file});
            const auto ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot"));
            QVERIFY(ola);
            QVERIFY(store.addAnswers({answer(*ola, 1), answer(*ola, 2), answer(*ola, 3)}));
        }
        Raw raw(file);
        // The order matters: SQLite refuses to drop a column that an index still uses, so the
        // indexes go first.
        QStringList back = {"DROP INDEX answers_by_uuid",
                            "DROP INDEX answers_unsent",
                            "DROP INDEX answers_by_school_seq",
                            "DROP INDEX children_by_school_id",
                            "ALTER TABLE answers DROP COLUMN uuid",
                            "ALTER TABLE answers DROP COLUMN sent",
                            "ALTER TABLE answers DROP COLUMN school_seq",
                            "ALTER TABLE children DROP COLUMN school_id"};
        // Version 2 also lacks the trigger and the tables of counts, while a version 3 file keeps
        // them filled. The sum of tallies at the end has to come out the same either way.
        if (version == 2)
            back << "DROP TRIGGER answers_counted"
                 << "DROP TABLE counts"
                 << "DROP TABLE days"
                 << "DROP TABLE recent";
        back << QStringLiteral("PRAGMA user_version = %1").arg(version);
        for (const QString& sql : back)
            QVERIFY(raw.exec(sql));
    }

    // Opening the file is what migrates it; Ready and three answers show that no row was lost on
    // the way.
    Store store({file});
    QCOMPARE(store.state(), Store::State::Ready);
    QCOMPARE(store.answerCount(), 3);
    const auto ola = store.children().at(0).id;
    QVERIFY(store.addAnswer(answer(ola, 4)));
    Raw raw(file);
    const QVariantList ids = raw.column(QStringLiteral("SELECT uuid FROM answers"));
    QCOMPARE(ids.size(), 4);
    QSet<QString> distinct;
    for (const QVariant& id : ids) {
        // QUuid::fromString gives a null id for text it cannot read, so this refuses empty and
        // malformed ids alike.
        QVERIFY2(!QUuid::fromString(id.toString()).isNull(), qPrintable(id.toString()));
        distinct << id.toString();
    }
    // The set folds equal ids together: had two answers shared one, it would hold 3 and not 4.
    QCOMPARE(distinct.size(), 4);
    // Migrated answers count as not yet sent, just like the new one. A failed query would read as
    // 0 and fail here too.
    QCOMPARE(raw.column(QStringLiteral("SELECT count(*) FROM answers WHERE sent = 0")).value(0).toInt(), 4);
    // The counts of the migrated answers go on with the new one.
    int counted = 0;
    // The answers may be spread over several tallies, so their counts are summed: 3 migrated and 1
    // new make 4, and migrated answers counted twice would show as more.
    for (const Tally& t : store.tallies(ola))
        counted += t.count;
    QCOMPARE(counted, 4);
}

// An answer waits only if its child has a school id, including answers given before the child got
// one.
void TestSchoolLocal::waitingAnswersAreTheSchoolChildrens()
{
    Store store({path("waiting.sqlite")});
    const auto ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot"));
    const auto kuba = store.addChild(QStringLiteral("Kuba"), QStringLiteral("pies"));
    QVERIFY(ola && kuba);
    QVERIFY(store.addAnswers({answer(*ola, 1), answer(*kuba, 2), answer(*ola, 3)}));
    // Nobody of the school yet: nothing waits for it.
    QCOMPARE(store.unsentCount(), 0);
    QVERIFY(store.unsentAnswers(10).empty());

    // Ola is listed by the server.
    QVERIFY(store.cacheSchoolChildren({{77, Child{0, QStringLiteral("Ola"), QStringLiteral("kot")}}}));
    // The listed Ola is joined to the child of that name already here, who keeps her local id. A
    // school id of 0 means the child is not the school's.
    QCOMPARE(store.schoolId(*ola), 77);
    QCOMPARE(store.schoolId(*kuba), 0);
    // Of the three answers, Ola's 1 and 3 wait and Kuba's 2 does not.
    QCOMPARE(store.unsentCount(), 2);
    const auto waiting = store.unsentAnswers(1);
    QCOMPARE(waiting.size(), 1u);
    QCOMPARE(waiting[0].schoolChild, 77);
    QCOMPARE(waiting[0].answer.asked, 1);  // oldest first
    QVERIFY(!waiting[0].answer.uuid.isEmpty());

    // Answers are marked by uuid. With answer 1 marked, only answer 3 is left to come first in the
    // next list.
    QVERIFY(store.markSent({waiting[0].answer.uuid}));
    QCOMPARE(store.unsentCount(), 1);
    QCOMPARE(store.unsentAnswers(10).at(0).answer.asked, 3);
    // An answer kept with an id of its own keeps it.
    Answer given = answer(*ola, 5);
    given.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    QVERIFY(store.addAnswer(given));
    QCOMPARE(store.unsentAnswers(10).back().answer.uuid, given.uuid);
}

// Merging goes by uuid, so the same batch may arrive any number of times without adding an answer
// or counting one again.
void TestSchoolLocal::answersFromTheServerAreKeptOnce()
{
    Store store({path("merge.sqlite")});
    // A listed child nobody here has yet is created, and is then found by the school id.
    QVERIFY(store.cacheSchoolChildren({{5, Child{0, QStringLiteral("Ala"), QStringLiteral("lis")}}}));
    const ChildId ala = store.childForSchoolId(5);
    QVERIFY(ala != 0);
    QVERIFY(store.addAnswer(answer(ala, 1)));
    const QString mine = store.unsentAnswers(1).at(0).answer.uuid;

    // The server sends back this computer's own answer, one of another
    // computer, one too young to mark and one of a child not listed here.
    auto incoming = [&](const QString& uuid, qint64 child, qint64 seq, int minute) {
        // The local child is left at 0, since an incoming answer names its child by the school's
        // id.
        Store::Incoming in{answer(0, minute), child, seq};
        in.answer.uuid = uuid;
        return in;
    };
    const QString other = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString young = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const std::vector<Store::Incoming> batch = {incoming(mine, 5, 10, 1), incoming(other, 5, 11, 2),
                                                incoming(young, 5, 0, 3),
                                                incoming(QUuid::createUuid().toString(QUuid::WithoutBraces), 6, 12, 4)};
    // The second round must leave the very same numbers as the first.
    for (int twice = 0; twice < 2; ++twice) {
        QVERIFY(store.mergeSchoolAnswers(batch));
        // Own, other and young make 3: the own answer is not doubled, and the one for child 6 is
        // left out.
        QCOMPARE(store.answerCount(), 3);
        QCOMPARE(store.unsentCount(), 0);  // its own is now known to be there
        // The batch carries 10, 11, 0 and 12. The mark stops at 11, so the 12 of the unlisted
        // child does not move it past an answer that was not kept.
        QCOMPARE(store.schoolMark(), 11);  // the young one is read again next time
        int counted = 0;
        for (const Tally& t : store.tallies(ala))
            counted += t.count;
        QCOMPARE(counted, 3);
    }
}

// Follows a class through three lists from the server: children added, one renamed and one
// removed, then all removed as soon as nothing of theirs waits.
void TestSchoolLocal::classFromTheServer()
{
    Store store({path("class.sqlite")});
    const std::vector<std::pair<qint64, Child>> listed = {
        {1, Child{0, QStringLiteral("Ala"), QStringLiteral("lis")}},
        {2, Child{0, QStringLiteral("Bartek"), QStringLiteral("sowa")}}};
    QVERIFY(store.cacheSchoolChildren(listed));
    QCOMPARE(store.children().size(), 2u);
    const ChildId bartek = store.childForSchoolId(2);
    QVERIFY(store.setCurrentChild(bartek));
    QVERIFY(store.addAnswer(answer(bartek, 1)));

    // Renamed on the server, and Ala gone from it: Bartek's answer waits,
    // so he stays until it has been sent.
    QVERIFY(store.cacheSchoolChildren({{2, Child{0, QStringLiteral("Bartosz"), QStringLiteral("sowa")}}}));
    // Ala had no answers and goes at once. Bartek is matched by school id 2 and not by name, so
    // his local id still finds him under the new one.
    QCOMPARE(store.children().size(), 1u);
    QCOMPARE(store.child(bartek)->name, QStringLiteral("Bartosz"));
    QVERIFY(store.cacheSchoolChildren({}));
    QCOMPARE(store.children().size(), 1u);
    // Marking the answer does not remove the child by itself; the next list without him does.
    QVERIFY(store.markSent({store.unsentAnswers(1).at(0).answer.uuid}));
    QVERIFY(store.cacheSchoolChildren({}));
    QVERIFY(store.children().empty());
    // The removed child was the current one, so the choice falls back to the unnamed child instead
    // of pointing at nobody.
    QCOMPARE(store.currentChild(), store.unnamedChild());
}

// An empty line means there is nothing to tell. The fault travels as an int, which needs no
// metatype of its own, and is cast back in the test.
void TestSchoolLocal::windowLine_data()
{
    using F = SchoolStore::Fault;
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("fault");
    QTest::addColumn<QStringList>("localOnly");
    QTest::addColumn<QString>("line");
    QTest::newRow("all sent") << true << 0 << int(F::None) << QStringList{} << "";
    QTest::newRow("being sent as given") << true << 3 << int(F::None) << QStringList{} << "";
    QTest::newRow("a child this login may not add")
        << true << 0 << int(F::None) << QStringList{"Ola"}
        << "„Ola” ćwiczy tylko na tym komputerze: dzieci do klasy dopisuje nauczyciel.";
    // The number is that of the children, 3, and not of the 2 answers waiting.
    QTest::newRow("several such children")
        << true << 2 << int(F::None) << QStringList{"Ola", "Kuba", "Ela"}
        << "Dzieci dopisane tutaj (3) ćwiczą tylko na tym komputerze: do klasy dopisuje je nauczyciel.";
    // A server merely out of reach gets no reason in front, and while disconnected the children
    // kept only here go unmentioned.
    QTest::newRow("server away") << false << 4 << int(F::Unreachable) << QStringList{"Ola"}
                                 << "Odpowiedzi czekają na połączenie ze szkołą (4).";
    QTest::newRow("server's disk full") << false << 5 << int(F::Full) << QStringList{}
                                        << "Brak połączenia ze szkołą: na serwerze szkoły brakuje miejsca na dysku."
                                           " Odpowiedzi czekają na połączenie ze szkołą (5).";
    // With 0 waiting the sentence about waiting answers is dropped and only the reason stays.
    QTest::newRow("a wrong setting, nothing waiting")
        << false << 0 << int(F::Login) << QStringList{"Ola"}
        << "Brak połączenia ze szkołą: serwer nie przyjął logowania (sprawdź użytkownika, bazę i plik ~/.pgpass).";
}

void TestSchoolLocal::windowLine()
{
    QFETCH(bool, connected);
    QFETCH(int, waiting);
    QFETCH(int, fault);
    QFETCH(QStringList, localOnly);
    QFETCH(QString, line);
    // The status is filled in by hand, so the wording is checked without a running sender or a
    // server.
    SchoolSender::Status s;
    s.connected = connected;
    s.waiting = waiting;
    s.fault = SchoolStore::Fault(fault);
    s.problem = schoolFaultText(s.fault);
    s.localOnly = localOnly;
    QCOMPARE(SchoolSender::line(s), line);
}

QTEST_GUILESS_MAIN(TestSchoolLocal)
#include "tst_school_local.moc"
