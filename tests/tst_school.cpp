// A school's computers and its PostgreSQL server: each test function starts
// a real server of its own (tests/pg_server.sh) in the test's temporary
// folder and stops it at the end, also when the function fails. Computers
// are local files of their own, each with a sender on its own thread.
#include "app/progress_keeper.h"
#include "app/school_link.h"
#include "progress/school_store.h"
#include "progress/sender.h"
#include "progress/store.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <memory>

using namespace tikotak::progress;

namespace {

// The server of one test function.
class Server {
public:
    // m_dir is declared before m_ok, so the folder exists by the time this body runs. Without a
    // valid folder the script is not started and ok() stays false, which is why each test checks
    // ok() before anything else.
    Server() { m_ok = m_dir.isValid() && script({QStringLiteral("start")}); }
    // Runs before m_dir is destroyed, so the server is stopped while its folder is still there. A
    // failing QVERIFY returns from the test function, and the local Server then ends through here
    // as well.
    ~Server() { script({QStringLiteral("stop")}); }
    bool ok() const { return m_ok; }
    // Stopping leaves the folder in place. Tests that call stop() and then resume() rely on the
    // rows from before the stop still being there.
    bool stop() { return script({QStringLiteral("stop")}); }
    bool resume() { return script({QStringLiteral("resume")}); }
    // libpq takes a host that begins with a slash as the folder of a Unix socket, so this path can
    // stand as host= in connection(). Its parent is the server's folder, and the tests that run
    // psql through the script get that folder back from here.
    QString socket() const { return m_dir.filePath(QStringLiteral("run")); }
    QString connection(const QString& login) const
    {
        return QStringLiteral("host=%1 dbname=tikotak user=%2").arg(socket(), login);
    }
    // A statement as the server's superuser; the first column of its first row.
    QVariant value(const QString& sql, const QVariantList& values = {}) const
    {
        // Declared outside the inner block so that it outlives the connection. It stays invalid if
        // the server can't be reached, the statement fails or no row comes back.
        QVariant result;
        {
            // The inner block ends db and q before removeDatabase(). Qt warns about a connection
            // still in use if either is alive at that point, and the name "check" has to be free
            // again for the next call.
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("check"));
            db.setConnectOptions(connection(QStringLiteral("postgres")));
            if (db.open()) {
                QSqlQuery q(db);
                q.prepare(sql);
                for (const QVariant& v : values)
                    q.addBindValue(v);
                // A failed statement is only printed, with its SQL, and does not fail the test by
                // itself. Setup INSERTs that ignore the result show up in the checks that follow
                // them.
                if (!q.exec())
                    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
                else if (q.next())
                    result = q.value(0);
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("check"));
        return result;
    }
    // Reads as the superuser, so it counts the rows of all classes. An invalid or NULL result
    // becomes 0, for example sum() over an empty table.
    qint64 count(const QString& sql = QStringLiteral("SELECT count(*) FROM tikotak.answers")) const
    {
        return value(sql).toLongLong();
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    // The server's folder goes last, as in "start <folder>". False covers a script that can't
    // start, runs longer than 60 seconds, crashes or ends with a status other than 0. Its output
    // is forwarded to the test's own, so a failed start can be read there.
    bool script(const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(TIKOTAK_PG_SERVER), QStringList(args) << m_dir.path());
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // Has to stay above m_ok and is removed with everything in it when the Server ends. The tests
    // put their SQLite files here too, through path().
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// Everything but the time follows from n, so a row can be foretold. For n = 100 the level is 1 +
// 100 % 3 = 2, asked and answered are both 100, and as 100 % 4 is 0 the mistake is set. No uuid is
// given here, though the tests later compare uuids read from the databases.
Answer answer(ChildId child, int n)
{
    Answer a;
    a.child = child;
    a.exercise = QStringLiteral("ktora_godzina");
    a.level = 1 + n % 3;
    a.form = QStringLiteral("cyframi");
    a.asked = n % 720;
    a.answered = n % 720;
    a.attempt = 1;
    a.mistake = n % 4 == 0 ? QStringLiteral("wskazowki") : QString();
    // A larger n is further back in time. With n up to 19999, as in the tests of interrupted
    // batches, the answers reach about five and a half hours back and may fall on two dates.
    a.at = QDateTime::currentDateTime().addSecs(-n);
    return a;
}

// The intervals are short so that several rounds and retries fit into the tests' timeouts: a
// failed sender waits at most a second before it tries again. The batch size keeps its default,
// and tests that need small batches set it themselves.
SchoolSender::Options senderOptions(const QString& store, const QString& connection)
{
    SchoolSender::Options o;
    // The sender is handed the file's path and not the test's Store, so the two share nothing but
    // the file.
    o.storePath = store;
    o.school.connection = connection;
    o.school.className = QStringLiteral("1a");
    o.pollMs = 50;
    o.classEveryMs = 500;
    o.firstBackoffMs = 100;
    o.maxBackoffMs = 1000;
    return o;
}

// The uuids of a local file's answers.
QSet<QString> localIds(const QString& path)
{
    // Read over a connection of its own, separate from any Store open on the same file. A file
    // that can't be opened gives an empty set. As a set hides duplicates, callers that care about
    // them also compare a row count.
    QSet<QString> ids;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ids"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT uuid FROM answers"), db);
            while (q.next())
                ids << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ids"));
    return ids;
}

QSet<QString> serverIds(const Server& server)
{
    // The superuser is not bound by row-level rules, so this sees the answers of all classes. The
    // cast to text gives the uuids in a form that can be compared with the strings from
    // localIds().
    QSet<QString> ids;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("serverids"));
        db.setConnectOptions(server.connection(QStringLiteral("postgres")));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT uuid::text FROM tikotak.answers"), db);
            while (q.next())
                ids << q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("serverids"));
    return ids;
}

// The first argument with which this test program starts itself as a bare sender. main() looks for
// the same string.
const char* const childMode = "--send-for-test";

}  // namespace

class TestSchool : public QObject {
    Q_OBJECT
private slots:
    // Qt's standard paths point to test folders from here on, so a run in this process does not
    // touch the user's own data there.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // The last shared server has no later function to replace it in sharedServer(), so it is
    // stopped here.
    void cleanupTestCase() { m_shared.reset(); }
    void twoComputersOneServer();
    void serverAwayWhileAChildAnswers();
    void lostAcknowledgementSendsNothingTwice();
    void killedInTheMiddleOfABatch();
    void serverStoppedInTheMiddleOfABatch();
    void pupilsRoleIsKeptToItsClass_data();
    void pupilsRoleIsKeptToItsClass();
    void faults_data();
    void faults();
    void statementTimeoutThenShipped();
    void fullDiskThenShipped();
    void installScriptAgainAndNewerServer();
    void teachersReportFromTheServer();
    void practiceLineWhileTheServerIsAway();

private:
    // One server for all the rows of a table: the rows change nothing that
    // another row reads. A new function gets a new one.
    Server& sharedServer()
    {
        // QTest reports the same function name for all rows of a table, so the name tells whether
        // the server can be kept. The eleven rows of pupilsRoleIsKeptToItsClass() run on one
        // server, and only the first of them finds m_sharedFresh true.
        const QString function = QString::fromLatin1(QTest::currentTestFunction());
        if (!m_shared || m_sharedFor != function) {
            m_shared.reset();
            m_shared = std::make_unique<Server>();
            m_sharedFor = function;
            m_sharedFresh = true;
        } else {
            // Tells the row that the setup rows are in already. Adding them a second time would
            // upset the tests' counts.
            m_sharedFresh = false;
        }
        return *m_shared;
    }
    std::unique_ptr<Server> m_shared;
    QString m_sharedFor;
    bool m_sharedFresh = false;
};

void TestSchool::twoComputersOneServer()
{
    // Declared first and so destroyed last: the senders and the stores end before their server is
    // stopped and the folder with their files is removed. The other tests keep the same order.
    Server server;
    QVERIFY(server.ok());
    // The teacher's desk and a pupils' computer of class 1a.
    const QString deskFile = server.path(QStringLiteral("desk.sqlite"));
    const QString roomFile = server.path(QStringLiteral("room.sqlite"));
    Store desk({deskFile});
    Store room({roomFile});
    const auto ala = desk.addChild(QStringLiteral("Ala"), QStringLiteral("lis"));
    QVERIFY(ala);
    // A pupil may not add a child to the class: Ola stays on this computer.
    const auto ola = room.addChild(QStringLiteral("Ola"), QStringLiteral("kot"));
    QVERIFY(ola);

    // The two computers differ in their login. The desk's may change the class, while the room's
    // may read it and add answers and stars.
    SchoolSender deskSender(senderOptions(deskFile, server.connection(QStringLiteral("nauczyciel"))));
    SchoolSender roomSender(senderOptions(roomFile, server.connection(QStringLiteral("uczen_1a"))));
    deskSender.start();
    roomSender.start();
    // A school id of 0 means that the child is not in the class. Until the server has given Ala an
    // id the lookup would be made with 0, so the second half keeps such a match from counting.
    QTRY_VERIFY_WITH_TIMEOUT(room.childForSchoolId(desk.schoolId(*ala)) != 0 && desk.schoolId(*ala) != 0, 20000);
    QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM tikotak.children")), 1);
    QCOMPARE(room.schoolId(*ola), 0);
    // A ChildId belongs to one file, so Ala may have another one here than at the desk. The
    // school's id links the two.
    const ChildId alaInRoom = room.childForSchoolId(desk.schoolId(*ala));

    // Ala gets n = 0 to 29 at the desk and 100 to 129 in the room, which makes 60 for the server.
    // Ola's 30 must not arrive. The pauses at i = 0, 10 and 20 give the senders time to work
    // between answers, so not everything goes in one batch.
    for (int i = 0; i < 30; ++i) {
        QVERIFY(desk.addAnswer(answer(*ala, i)));
        QVERIFY(room.addAnswer(answer(alaInRoom, 100 + i)));
        QVERIFY(room.addAnswer(answer(*ola, 200 + i)));  // not the school's: stays here
        if (i % 10 == 0)
            QTest::qWait(30);
    }
    QTRY_COMPARE_WITH_TIMEOUT(server.count(), 60, 20000);
    // The server's count can reach 60 a moment before a computer has marked its answers as sent,
    // so this is waited for separately. The room gets to 0 although Ola's 30 are still there:
    // answers of a child outside the class don't count as waiting.
    QTRY_COMPARE_WITH_TIMEOUT(deskSender.status().waiting, 0, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(roomSender.status().waiting, 0, 5000);
    // Every answer of Ala's from both computers, once, and the counts with them.
    QSet<QString> expected = localIds(deskFile);
    const QSet<QString> ids = serverIds(server);
    QCOMPARE(ids.size(), 60);
    // The totals are kept in tables of their own beside the answers. An answer counted twice or
    // left out would show here even with the right 60 rows in place.
    QCOMPARE(server.count(QStringLiteral("SELECT sum(answers) FROM tikotak.counts")), 60);
    QCOMPARE(server.count(QStringLiteral("SELECT sum(answers) FROM tikotak.days")), 60);
    // Each computer takes in the other's: both hold Ala's 60 answers.
    QTRY_COMPARE_WITH_TIMEOUT(desk.answers({*ala}).size(), 60u, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(room.answers({alaInRoom}).size(), 60u, 10000);
    // Only the desk's file can be compared with the whole server, because the room's also holds
    // Ola's 30 answers.
    QCOMPARE(localIds(deskFile), ids);
    QCOMPARE(room.answers({*ola}).size(), 30u);
    QCOMPARE(roomSender.status().problem, QString());
    // The room's window says why Ola is not in the class; the desk, whose
    // login added Ala, has nothing to say.
    QCOMPARE(SchoolSender::line(roomSender.status()),
             QStringLiteral("„Ola” ćwiczy tylko na tym komputerze: dzieci do klasy dopisuje nauczyciel."));
    QCOMPARE(SchoolSender::line(deskSender.status()), QString());
    // Asked once, not at every reading of the class: each refusal is an
    // error in the server's log.
    QTest::qWait(1200);
    // The wait of 1200 ms covers two more readings of the class at 500 ms each. If the room asked
    // again to add Ola, the count below would be above 1.
    QFile serverLog(server.path(QStringLiteral("run/server.log")));
    QVERIFY(serverLog.open(QIODevice::ReadOnly));
    QCOMPARE(serverLog.readAll().count("permission denied"), 1);

    // Stars earned at one computer reach the other.
    QVERIFY(room.recordStars(alaInRoom, QStringLiteral("ktora_godzina"), 2, 3));
    // The wait is for the key to appear, because at() on the next line would throw for a missing
    // one.
    QTRY_COMPARE_WITH_TIMEOUT(desk.stars(*ala).count({QStringLiteral("ktora_godzina"), 2}), 1u, 10000);
    QCOMPARE(desk.stars(*ala).at({QStringLiteral("ktora_godzina"), 2}), 3);

    // The teacher renames Ala at the desk: the class and the room follow. A
    // pupil's rename is not the class's: the class's name comes back.
    QVERIFY(desk.renameChild(*ala, QStringLiteral("Alicja")));
    QTRY_COMPARE_WITH_TIMEOUT(room.child(alaInRoom)->name, QStringLiteral("Alicja"), 10000);
    QVERIFY(room.renameChild(alaInRoom, QStringLiteral("Ala")));
    // The room's own file says "Ala" right after the local rename, so the old name has to be
    // waited for until the class is read again.
    QTRY_COMPARE_WITH_TIMEOUT(room.child(alaInRoom)->name, QStringLiteral("Alicja"), 10000);
    QCOMPARE(server.value(QStringLiteral("SELECT name FROM tikotak.children")).toString(), QStringLiteral("Alicja"));
    // Removed at the desk: gone from the class and from the room, answers and all.
    QVERIFY(desk.removeChild(*ala));
    QTRY_COMPARE_WITH_TIMEOUT(server.count(QStringLiteral("SELECT count(*) FROM tikotak.children")), 0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!room.child(alaInRoom), 10000);
    // Nothing deleted the answers directly: they went from the server together with the child they
    // belong to.
    QCOMPARE(server.count(), 0);
}

void TestSchool::serverAwayWhileAChildAnswers()
{
    Server server;
    QVERIFY(server.ok());
    // RETURNING makes the INSERT give back a row, so a valid value proves that class 1a was found
    // and the child was added. With no such class the SELECT yields nothing and the value is
    // invalid.
    QVERIFY(server
                .value(QStringLiteral("INSERT INTO tikotak.children(class, name, animal)"
                                      " SELECT id, 'Ola', 'kot' FROM tikotak.classes WHERE name = '1a' RETURNING id"))
                .isValid());
    const QString file = server.path(QStringLiteral("room.sqlite"));
    Store room({file});
    SchoolSender sender(senderOptions(file, server.connection(QStringLiteral("uczen_1a"))));
    sender.start();
    // The child has to reach the local file before the server goes away, as answers can only be
    // added for a child this computer knows.
    QTRY_VERIFY_WITH_TIMEOUT(!room.children().empty(), 10000);
    const ChildId ola = room.children().at(0).id;

    QVERIFY(server.stop());
    QElapsedTimer took;
    // Each answer is timed on its own, so one slow write can't hide in an average. The pauses
    // stretch the loop over at least 400 ms, in which the sender meets the missing server.
    for (int i = 0; i < 20; ++i) {
        took.start();
        QVERIFY(room.addAnswer(answer(ola, i)));
        QVERIFY2(took.elapsed() < 500, "an answer waited for the network");
        QTest::qWait(20);
    }
    // All 20 were added after the stop, so none can have been sent and the number is exact.
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().waiting, 20, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(SchoolSender::line(sender.status()),
                              QStringLiteral("Odpowiedzi czekają na połączenie ze szkołą (20)."), 10000);

    QVERIFY(server.resume());
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().waiting, 0, 15000);
    QCOMPARE(server.count(), 20);
    // Equal sets show that nothing was lost or swapped, and the count of 20 above that nothing is
    // there twice.
    QCOMPARE(serverIds(server), localIds(file));
    QTRY_COMPARE_WITH_TIMEOUT(SchoolSender::line(sender.status()), QString(), 5000);
}

void TestSchool::lostAcknowledgementSendsNothingTwice()
{
    Server server;
    QVERIFY(server.ok());
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ola' FROM tikotak.classes WHERE name = '1a'"));
    const QString file = server.path(QStringLiteral("room.sqlite"));
    Store room({file});
    SchoolStore::Options o{server.connection(QStringLiteral("uczen_1a")), QStringLiteral("1a")};
    {
        SchoolStore school(o);
        QVERIFY2(school.connect(), qPrintable(school.problem()));
        const auto listed = school.children();
        QVERIFY(listed && listed->size() == 1);
        // Puts the class's children into the local file by hand, which the sender does in the
        // other tests. Only then is there a local id to add answers for.
        QVERIFY(room.cacheSchoolChildren(*listed));
        const ChildId ola = room.children().at(0).id;
        for (int i = 0; i < 50; ++i)
            QVERIFY(room.addAnswer(answer(ola, i)));
        // Committed, but the computer never heard so: nothing marked sent.
        QVERIFY(school.send(room.unsentAnswers(30)));
        QCOMPARE(server.count(), 30);
        // send() leaves the local file alone, so all 50 still count as unsent. The sender below
        // will offer the first 30 again, and the server has to recognise them by their uuid.
        QCOMPARE(room.unsentCount(), 50);
    }
    SchoolSender sender(senderOptions(file, o.connection));
    sender.start();
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().waiting, 0, 10000);
    QTest::qWait(300);  // rounds after the last one change nothing
    QCOMPARE(server.count(), 50);
    // The totals must be 50 and not 80: an answer that was already there must not be added to the
    // counts a second time.
    QCOMPARE(server.count(QStringLiteral("SELECT sum(answers) FROM tikotak.counts")), 50);
}

void TestSchool::killedInTheMiddleOfABatch()
{
    Server server;
    QVERIFY(server.ok());
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ola' FROM tikotak.classes WHERE name = '1a'"));
    const QString file = server.path(QStringLiteral("room.sqlite"));
    const QString connection = server.connection(QStringLiteral("uczen_1a"));
    // With the batch of 200 set in sendForTest() this makes 100 batches, enough for three kills to
    // fall in the middle of the work.
    constexpr int total = 20000;
    {
        // The block closes this Store and the school's connection before another process starts to
        // work on the same file.
        Store room({file});
        SchoolStore school({connection, QStringLiteral("1a")});
        QVERIFY(school.connect());
        QVERIFY(room.cacheSchoolChildren(*school.children()));
        std::vector<Answer> many;
        for (int i = 0; i < total; ++i)
            many.push_back(answer(room.children().at(0).id, i));
        QVERIFY(room.addAnswers(many));
    }
    // The program sending them, killed once some but not all are on the server.
    for (int round = 0; round < 3; ++round) {
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        // The test program starts itself. With these three arguments argc is 4, which leads main()
        // to sendForTest() instead of the tests.
        program.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(childMode), file, connection});
        QVERIFY(program.waitForStarted());
        // Each round measures from what is already there, since the answers sent before an earlier
        // kill stay. Another connection sees committed rows only, so growth means finished
        // batches.
        const qint64 before = server.count();
        QTRY_VERIFY_WITH_TIMEOUT(server.count() > before + 500 || program.state() == QProcess::NotRunning, 30000);
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        QVERIFY(program.waitForFinished(10000));
        // Answers sent but not yet marked when the program died are offered again in the next
        // round. They must not push the count above the total.
        QVERIFY(server.count() <= total);
    }
    SchoolSender sender(senderOptions(file, connection));
    sender.start();
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().waiting, 0, 60000);
    QCOMPARE(server.count(), total);
    QCOMPARE(serverIds(server), localIds(file));
    // A kill between writing the answers and writing their totals would make this sum differ from
    // the number of rows, so the two have to be committed together.
    QCOMPARE(server.count(QStringLiteral("SELECT sum(answers) FROM tikotak.counts")), total);
}

void TestSchool::serverStoppedInTheMiddleOfABatch()
{
    Server server;
    QVERIFY(server.ok());
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ola' FROM tikotak.classes WHERE name = '1a'"));
    const QString file = server.path(QStringLiteral("room.sqlite"));
    const QString connection = server.connection(QStringLiteral("uczen_1a"));
    constexpr int total = 20000;
    Store room({file});
    {
        SchoolStore school({connection, QStringLiteral("1a")});
        QVERIFY(school.connect());
        QVERIFY(room.cacheSchoolChildren(*school.children()));
    }
    std::vector<Answer> many;
    for (int i = 0; i < total; ++i)
        many.push_back(answer(room.children().at(0).id, i));
    QVERIFY(room.addAnswers(many));

    auto options = senderOptions(file, connection);
    // Small batches leave many points at which the stop can hit: more than 1000 rows on the server
    // are only a little over 5 of the 100 batches.
    options.batch = 200;
    SchoolSender sender(options);
    sender.start();
    // Stopped (its connections ended, an open transaction rolled back) once
    // some are there, while the sender is at work.
    QTRY_VERIFY_WITH_TIMEOUT(server.count() > 1000, 30000);
    QVERIFY(server.stop());
    QTRY_VERIFY_WITH_TIMEOUT(!sender.status().connected, 10000);
    // Shows that the stop came midway. With nothing left to send, the rest of the test would prove
    // nothing.
    QVERIFY(sender.status().waiting > 0);
    QVERIFY(server.resume());
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().waiting, 0, 60000);
    QCOMPARE(server.count(), total);
    QCOMPARE(serverIds(server), localIds(file));
}

void TestSchool::pupilsRoleIsKeptToItsClass_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("allowed");
    // The statements name their tables without the schema, unlike those given to Server::value(),
    // so they rely on the search path of the pupils' connection.
    QTest::newRow("reads its class") << "SELECT 1 FROM children WHERE name = 'Ala'" << true;
    // This row and the next insert write the same class, 0, and differ in the child, so it is the
    // child that decides. The next one names child 2 by number because a SELECT for Bartek under
    // this login would find no one, and the INSERT would then succeed with no row.
    QTest::newRow("adds an answer for its class")
        << "INSERT INTO answers(uuid, child, class, exercise, level, asked, answered, at, day)"
           " SELECT gen_random_uuid(), id, 0, 'ktora_godzina', 1, 0, 0, 0, current_date FROM children WHERE name = "
           "'Ala'"
        << true;
    // Bartek, of class 1b, is child 2.
    QTest::newRow("adds an answer for another class")
        << "INSERT INTO answers(uuid, child, class, exercise, level, asked, answered, at, day)"
           " VALUES (gen_random_uuid(), 2, 0, 'ktora_godzina', 1, 0, 0, 0, current_date)"
        << false;
    // These must be refused outright. If the rows were merely filtered, a DELETE or UPDATE that
    // matches nothing would still count as a success and exec() would return true.
    QTest::newRow("deletes answers") << "DELETE FROM answers" << false;
    QTest::newRow("deletes a child") << "DELETE FROM children" << false;
    QTest::newRow("renames a child") << "UPDATE children SET name = 'Ela'" << false;
    QTest::newRow("adds a child") << "INSERT INTO children(class, name) SELECT id, 'Ela' FROM classes" << false;
    QTest::newRow("changes the counts") << "UPDATE counts SET answers = 0" << false;
    QTest::newRow("reads who belongs where") << "SELECT * FROM class_logins" << false;
    QTest::newRow("drops a table") << "DROP TABLE answers" << false;
    QTest::newRow("makes a class") << "INSERT INTO classes(name) VALUES ('2c')" << false;
}

void TestSchool::pupilsRoleIsKeptToItsClass()
{
    QFETCH(QString, sql);
    QFETCH(bool, allowed);
    Server& server = sharedServer();
    QVERIFY(server.ok());
    // Only the first row of the table adds the children. The order matters: Ala becomes child 1
    // and Bartek child 2, the number written into the row about another class.
    if (m_sharedFresh) {
        server.value(QStringLiteral(
            "INSERT INTO tikotak.children(class, name) SELECT id, 'Ala' FROM tikotak.classes WHERE name = '1a'"));
        server.value(QStringLiteral(
            "INSERT INTO tikotak.children(class, name) SELECT id, 'Bartek' FROM tikotak.classes WHERE name = '1b'"));
    }
    SchoolStore school({server.connection(QStringLiteral("uczen_1a")), QStringLiteral("1a")});
    QVERIFY2(school.connect(), qPrintable(school.problem()));
    QCOMPARE(school.exec(sql), allowed);
    if (!allowed)
        QCOMPARE(school.problem().isEmpty(), false);
    // Whatever was tried, the other class stays out of sight and as it was.
    SchoolStore again({server.connection(QStringLiteral("uczen_1a")), QStringLiteral("1b")});
    QVERIFY(!again.connect());
    // The class exists, but this login is told the same as for a class that was never made, as in
    // the row "a class of no one" of faults_data().
    QCOMPARE(again.fault(), SchoolStore::Fault::NoClass);
    // Also shows that the connection still works after a refused statement. If children() gives
    // nothing, value_or() makes the size 0 and the comparison fails instead of reading an empty
    // optional.
    QCOMPARE(school.children().value_or(std::vector<std::pair<qint64, Child>>{}).size(), 1u);
    // Counted as the superuser, who sees both classes: Ala and Bartek must still be there after
    // each row.
    QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM tikotak.children")), 2);
}

void TestSchool::faults_data()
{
    QTest::addColumn<QString>("connection");  // %1: the server's socket folder
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("fault");
    // A part of the expected message and not all of it, as faults() looks for it with contains().
    QTest::addColumn<QString>("line");
    using F = SchoolStore::Fault;
    QTest::newRow("not a connection string")
        << "host=%1 dbname"
        << "1a" << int(F::BadConnection) << "Brak połączenia ze szkołą: błędny opis połączenia";
    QTest::newRow("an unknown keyword") << "host=%1 baza=tikotak"
                                        << "1a" << int(F::BadConnection)
                                        << "Brak połączenia ze szkołą: błędny opis połączenia";
    // Well formed, but a password in the string is refused all the same. The message has to name
    // the file from which libpq reads passwords instead.
    QTest::newRow("a password written in") << "host=%1 dbname=tikotak user=uczen_1a password=tajne"
                                           << "1a" << int(F::BadConnection) << "~/.pgpass";
    QTest::newRow("nobody of that name") << "host=%1 dbname=tikotak user=nikt"
                                         << "1a" << int(F::Login) << "serwer nie przyjął logowania";
    QTest::newRow("no such database") << "host=%1 dbname=nie_ma user=uczen_1a"
                                      << "1a" << int(F::Login) << "serwer nie przyjął logowania";
    // A new PostgreSQL cluster has a database called postgres, so the login succeeds here and only
    // the tables are missing.
    QTest::newRow("a database without our tables") << "host=%1 dbname=postgres user=uczen_1a"
                                                   << "1a" << int(F::NoSchema) << "nie ma tabel Tikotaka";
    QTest::newRow("no server there") << "host=%1/nie-ma dbname=tikotak user=uczen_1a"
                                     << "1a" << int(F::Unreachable) << "serwer szkoły nie odpowiada";
    QTest::newRow("a class of no one") << "host=%1 dbname=tikotak user=uczen_1a"
                                       << "3c" << int(F::NoClass) << "tej klasy nie ma";
    // In a URI the socket's folder goes into the host parameter, because its slashes can't stand
    // unescaped where the host name belongs.
    QTest::newRow("as a URI") << "postgresql:///tikotak?host=%1&user=uczen_1a"
                              << "1a" << int(F::None) << "";
}

void TestSchool::faults()
{
    QFETCH(QString, connection);
    QFETCH(QString, className);
    QFETCH(int, fault);
    QFETCH(QString, line);
    Server& server = sharedServer();
    QVERIFY(server.ok());
    SchoolStore school({connection.arg(server.socket()), className});
    QElapsedTimer took;
    took.start();
    QCOMPARE(school.connect(), fault == int(SchoolStore::Fault::None));
    QCOMPARE(int(school.fault()), fault);
    QVERIFY2(school.problem().contains(line), qPrintable(school.problem()));
    // The message is shown as a single line, while the texts of libpq and the server may run over
    // several.
    QVERIFY(!school.problem().contains(QLatin1Char('\n')));
    // The limit holds for all rows, also for the one where no server answers.
    QVERIFY(took.elapsed() < 10000);
}

void TestSchool::statementTimeoutThenShipped()
{
    Server server;
    QVERIFY(server.ok());
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ola' FROM tikotak.classes WHERE name = '1a'"));
    const QString file = server.path(QStringLiteral("room.sqlite"));
    Store room({file});
    auto options = senderOptions(file, server.connection(QStringLiteral("uczen_1a")));
    // Far below the three seconds of the lock, so a blocked INSERT is ended by the timeout while
    // the lock is still held.
    options.school.statementTimeoutMs = 300;
    SchoolSender sender(options);
    sender.start();
    QTRY_VERIFY_WITH_TIMEOUT(!room.children().empty(), 10000);

    // The administrator holds the answers' table for three seconds.
    QProcess admin;
    admin.setProcessChannelMode(QProcess::ForwardedChannels);
    // EXCLUSIVE mode blocks writing to the table but lets plain reads through. The lock is held
    // until the COMMIT after pg_sleep().
    admin.start(QStringLiteral(TIKOTAK_PG_SERVER),
                {QStringLiteral("psql"), QFileInfo(server.socket()).path(), QStringLiteral("-c"),
                 QStringLiteral("BEGIN; LOCK TABLE tikotak.answers IN EXCLUSIVE MODE; SELECT pg_sleep(3); COMMIT;")});
    QVERIFY(admin.waitForStarted());
    // Gives psql time to connect and take the lock. An answer added earlier could slip in before
    // it.
    QTest::qWait(500);
    for (int i = 0; i < 5; ++i)
        QVERIFY(room.addAnswer(answer(room.children().at(0).id, i)));
    QTRY_VERIFY_WITH_TIMEOUT(sender.status().problem.contains(QStringLiteral("odpowiada zbyt wolno")), 5000);
    // The INSERT that was cut off must not have marked anything as sent, so all five still wait.
    QCOMPARE(sender.status().waiting, 5);
    QVERIFY(admin.waitForFinished(10000));
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().waiting, 0, 10000);
    QCOMPARE(server.count(), 5);
}

void TestSchool::fullDiskThenShipped()
{
    Server server;
    QVERIFY(server.ok());
    // value() prepares its statement, and PostgreSQL accepts only one command in a prepared
    // statement. The scripts below hold several, so they go through psql.
    const auto psql = [&](const QString& sql) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QStringLiteral(TIKOTAK_PG_SERVER),
                {QStringLiteral("psql"), QFileInfo(server.socket()).path(), QStringLiteral("-c"), sql});
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    };
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ola' FROM tikotak.classes WHERE name = '1a'"));
    const QString file = server.path(QStringLiteral("room.sqlite"));
    Store room({file});
    SchoolSender sender(senderOptions(file, server.connection(QStringLiteral("uczen_1a"))));
    sender.start();
    QTRY_VERIFY_WITH_TIMEOUT(!room.children().empty(), 10000);
    const ChildId ola = room.children().at(0).id;
    QVERIFY(room.addAnswer(answer(ola, 0)));
    // One answer gets through first. What fails later is then due to the trigger and not to the
    // login or the connection.
    QTRY_COMPARE_WITH_TIMEOUT(server.count(), 1, 10000);

    // The server's disk fills up: every new row of answers fails as
    // PostgreSQL fails it then, with SQLSTATE 53100.
    QVERIFY(psql(QStringLiteral("CREATE FUNCTION tikotak.disk_full() RETURNS trigger LANGUAGE plpgsql AS"
                                " $$BEGIN RAISE EXCEPTION 'could not extend file' USING ERRCODE = 'disk_full'; END$$;"
                                " CREATE TRIGGER disk_full BEFORE INSERT ON tikotak.answers"
                                " FOR EACH ROW EXECUTE FUNCTION tikotak.disk_full();")));
    // The trigger raises its error before a row is written, so none of these five can get in.
    for (int i = 1; i <= 5; ++i)
        QVERIFY(room.addAnswer(answer(ola, i)));
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().fault, SchoolStore::Fault::Full, 10000);
    // The line joins two sentences, the reason for the failure and the number that waits. The
    // sender has to go on counting while the error lasts.
    QTRY_COMPARE_WITH_TIMEOUT(SchoolSender::line(sender.status()),
                              QStringLiteral("Brak połączenia ze szkołą: na serwerze szkoły brakuje miejsca na dysku."
                                             " Odpowiedzi czekają na połączenie ze szkołą (5)."),
                              5000);
    // Nothing is lost on this side: the one that was sent and the five that wait are all in the
    // local file.
    QCOMPARE(localIds(file).size(), 6);
    QCOMPARE(server.count(), 1);

    // Room again: the five go, once each, and the line is gone.
    QVERIFY(psql(QStringLiteral("DROP TRIGGER disk_full ON tikotak.answers; DROP FUNCTION tikotak.disk_full();")));
    QTRY_COMPARE_WITH_TIMEOUT(sender.status().waiting, 0, 10000);
    QCOMPARE(server.count(), 6);
    QCOMPARE(serverIds(server), localIds(file));
    QTRY_COMPARE_WITH_TIMEOUT(SchoolSender::line(sender.status()), QString(), 5000);
}

void TestSchool::installScriptAgainAndNewerServer()
{
    Server server;
    QVERIFY(server.ok());
    // Returns the exit status itself, because the script is expected to succeed on the first run
    // and to fail on the second.
    const auto psql = [&](const QStringList& args) {
        QProcess p;
        p.start(QStringLiteral(TIKOTAK_PG_SERVER),
                QStringList{QStringLiteral("psql"), QFileInfo(server.socket()).path()} + args);
        p.waitForFinished(30000);
        return p.exitCode();
    };
    // Found from the server script's own folder, so it does not depend on the folder in which the
    // tests are started.
    const QString script =
        QFileInfo(QStringLiteral(TIKOTAK_PG_SERVER)).absolutePath() + QStringLiteral("/../sql/postgresql/install.sql");
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ola' FROM tikotak.classes WHERE name = '1a'"));
    // At this version already: run again, nothing changes.
    QCOMPARE(psql({QStringLiteral("-f"), script}), 0);
    // The child is still there, so the second run did not make the tables anew.
    QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM tikotak.children")), 1);
    QCOMPARE(server.count(QStringLiteral("SELECT max(version) FROM tikotak.schema_version")), Store::schemaVersion);
    SchoolStore school({server.connection(QStringLiteral("uczen_1a")), QStringLiteral("1a")});
    QVERIFY(school.connect());
    QCOMPARE(school.serverVersion(), Store::schemaVersion);
    // Ends this session so that the connect() below has to look at the server's version again.
    school.disconnect();

    // A newer version's tables: refused by the program, left alone by the script.
    server.value(QStringLiteral("INSERT INTO tikotak.schema_version VALUES (?)"), {Store::schemaVersion + 1});
    QVERIFY(!school.connect());
    // A row with schemaVersion + 1 is enough to make the server count as newer, although its
    // tables are the same.
    QCOMPARE(school.fault(), SchoolStore::Fault::Newer);
    QCOMPARE(school.problem(),
             QStringLiteral("Brak połączenia ze szkołą: serwer ma nowszą wersję tabel Tikotaka;"
                            " potrzebna jest nowsza wersja programu."));
    QVERIFY(psql({QStringLiteral("-f"), script}) != 0);
    QCOMPARE(server.count(QStringLiteral("SELECT count(*) FROM tikotak.children")), 1);
}

void TestSchool::teachersReportFromTheServer()
{
    Server server;
    QVERIFY(server.ok());
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ala' FROM tikotak.classes WHERE name = '1a'"));
    // Ala answered at a pupils' computer.
    const QString roomFile = server.path(QStringLiteral("room.sqlite"));
    {
        Store room({roomFile});
        SchoolStore school({server.connection(QStringLiteral("uczen_1a")), QStringLiteral("1a")});
        QVERIFY(school.connect());
        QVERIFY(room.cacheSchoolChildren(*school.children()));
        for (int i = 0; i < 12; ++i)
            QVERIFY(room.addAnswer(answer(room.children().at(0).id, i)));
        // The 12 answers fit within the limit of 100, so a single call sends them all and no
        // sender is needed.
        QVERIFY(school.send(room.unsentAnswers(100)));
    }

    // The teacher at home: the program with the teachers' login, a home of its own.
    const QString home = server.path(QStringLiteral("teacher"));
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    // These variables would take precedence over HOME and lead the program back to the real user's
    // folders. Without them its setting lands under home/.config, where it is looked for below.
    for (const char* var : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.remove(QString::fromLatin1(var));
    // Lets the program run without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const auto run = [&](const QStringList& args, QString* err) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TIKOTAK_PROGRAM), args);
        program.waitForFinished(60000);
        *err = QString::fromLocal8Bit(program.readAllStandardError());
        return program.exitCode();
    };
    QString err;
    const QString csv = home + QStringLiteral("/postepy.csv");
    // The new home holds no answers, so all that the report contains has to come from the server.
    QCOMPARE(run({QStringLiteral("--szkola"), server.connection(QStringLiteral("nauczyciel")),
                  QStringLiteral("--klasa"), QStringLiteral("1a"), QStringLiteral("--report"), csv},
                 &err),
             0);
    QFile file(csv);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(err));
    const QString text = QString::fromUtf8(file.readAll());
    // One line for each of Ala's 12 answers, with her name once in each.
    QCOMPARE(text.count(QStringLiteral("Ala")), 12);
    // The setting is kept, and no password anywhere in it.
    QFile setting(home + QStringLiteral("/.config/Tikotak/szkola.ini"));
    QVERIFY(setting.open(QIODevice::ReadOnly));
    const QByteArray kept = setting.readAll();
    QVERIFY(kept.contains("user=nauczyciel"));
    // Lower-cased first, so the word is found in any spelling of its letters.
    QVERIFY(!kept.toLower().contains("password"));

    // A connection string with a password, or none at all: one line, status 2.
    QCOMPARE(run({QStringLiteral("--szkola"), QStringLiteral("host=x password=tajne")}, &err), 2);
    // One line break means exactly one line of output, with no further warnings around it.
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
    QVERIFY(err.contains(QStringLiteral("~/.pgpass")));
    // Also tries the form with an equals sign. Only the first one separates option and value: the
    // rest, "host=x dbname", is the malformed string to be refused.
    QCOMPARE(run({QStringLiteral("--szkola=host=x dbname")}, &err), 2);
    QCOMPARE(err.count(QLatin1Char('\n')), 1);
}

void TestSchool::practiceLineWhileTheServerIsAway()
{
    Server server;
    QVERIFY(server.ok());
    server.value(QStringLiteral(
        "INSERT INTO tikotak.children(class, name) SELECT id, 'Ola' FROM tikotak.classes WHERE name = '1a'"));
    // The program's own keeper and link, as main() makes them.
    tikotak::ProgressKeeper keeper(Store::Options{server.path(QStringLiteral("room.sqlite"))});
    keeper.open();
    QVERIFY(keeper.store());
    // The link is built on the keeper, so it is declared after it and ends before it.
    tikotak::SchoolLink link(keeper);
    QStringList lines;
    // Collects each text the signal brings, to show later that a listener was told of the line and
    // not only that problem() returns it.
    connect(&keeper, &tikotak::ProgressKeeper::problemChanged, this, [&](const QString& line) { lines << line; });
    link.apply({server.connection(QStringLiteral("uczen_1a")), QStringLiteral("1a")});
    QTRY_VERIFY_WITH_TIMEOUT(!keeper.store()->children().empty(), 20000);
    // The answers below are made with child 0, so the keeper needs a current child to file them
    // under.
    keeper.setCurrentChild(keeper.store()->children().at(0).id);
    QTRY_VERIFY_WITH_TIMEOUT(link.status().connected, 10000);

    QVERIFY(server.stop());
    QElapsedTimer took;
    // Nothing here runs the event loop, so the time measured is that of keep() itself. The changes
    // of the line arrive in the waits that follow.
    for (int i = 0; i < 12; ++i) {
        took.start();
        keeper.keep(answer(0, i));
        QVERIFY2(took.elapsed() < 200, "the window waited for the network");
    }
    const QString waiting = QStringLiteral("Odpowiedzi czekają na połączenie ze szkołą (12).");
    QTRY_COMPARE_WITH_TIMEOUT(keeper.problem(), waiting, 15000);
    QVERIFY(lines.contains(waiting));

    QVERIFY(server.resume());
    QTRY_COMPARE_WITH_TIMEOUT(keeper.problem(), QString(), 15000);
    QCOMPARE(server.count(), 12);
}

// The program's sender alone, for the test that kills it.
static int sendForTest(int argc, char** argv)
{
    // A core application is enough, as nothing is shown. It has to exist before the sender, since
    // Qt needs it to load the database drivers.
    QCoreApplication app(argc, argv);
    SchoolSender::Options o;
    o.storePath = QString::fromLocal8Bit(argv[2]);
    o.school.connection = QString::fromLocal8Bit(argv[3]);
    o.school.className = QStringLiteral("1a");
    o.batch = 200;
    // No pause between rounds, so the small batches follow one another closely and a kill is
    // likely to hit one at work.
    o.pollMs = 0;
    SchoolSender sender(o);
    sender.start();
    return app.exec();
}

int main(int argc, char** argv)
{
    // Decided before the QApplication is made, because a process may have only one application
    // object and sendForTest() makes its own. Other arguments go on to QTest, for example the name
    // of a single test function.
    if (argc == 4 && qstrcmp(argv[1], childMode) == 0)
        return sendForTest(argc, argv);
    QApplication app(argc, argv);
    TestSchool test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_school.moc"
