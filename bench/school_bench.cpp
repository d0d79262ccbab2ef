// A school's computer room and its PostgreSQL server, on this machine: a
// server of the benchmark's own (tests/pg_server.sh, on a Unix socket in a
// temporary folder), the computers as progress files of their own, each with
// its sender on its own thread, as the program runs it. Run by
// tools/bench.sh school.
//
//   tikotak_school_bench SERVER_SCRIPT room [COMPUTERS [SECONDS [EVERY_MS]]]
//       COMPUTERS computers of one class, each answering every EVERY_MS:
//       every answer on the server once; an answer's local write (median,
//       p99); from given to committed on the server (p99)
//   tikotak_school_bench SERVER_SCRIPT queued [ANSWERS]
//       ANSWERS given while the server was stopped: from its start until
//       the last is on the server
//   tikotak_school_bench SERVER_SCRIPT classview [CHILDREN [ANSWERS_EACH]]
//       the class's answers on the server, the teacher's computer brought up
//       to date, then the progress window's figures of a child and the
//       class's PDF
//
// The exit status is 1 when a figure is over its budget.
#include "app/progress_module.h"
#include "progress/rules.h"
#include "progress/school_store.h"
#include "progress/sender.h"
#include "progress/store.h"
#include "report/report_cli.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

using namespace tikotak;
using namespace tikotak::progress;

namespace {

// Nearest rank, not interpolation: sorts its own copy, so callers' samples keep their order. For 7
// values and p 0.5 the index is 6 * 0.5 + 0.5 = 3.5, cut to 3, the fourth smallest; for 100 values
// and p 0.99 it is 98.51, cut to 98.
double percentile(std::vector<double> v, double p)
{
    // Must come before the index is worked out: size() - 1 on an empty vector wraps round to a
    // huge unsigned number.
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Returns 0 or 1, not a bool, so that callers can OR the results into the exit status. A value
// equal to its budget passes.
int verdict(const char* what, double value, double budget, const char* unit)
{
    const bool ok = value <= budget;
    std::printf("%-34s %.1f %s (budget %.1f %s) %s\n", what, value, unit, budget, unit, ok ? "ok" : "OVER");
    return ok ? 0 : 1;
}

// Ties the server's life to a C++ scope: the constructor starts it, the destructor stops it, and
// both go through run(), which hands the script the same temporary folder. The destructor's body
// runs before the members are destroyed, so the server is told to stop before m_dir removes its
// files.
class Server {
public:
    // Starts in the body, not in an initializer, because run() needs both m_script and m_dir, and
    // m_dir is constructed after m_script.
    explicit Server(QString script) : m_script(std::move(script)) { m_ok = run({QStringLiteral("start")}); }
    ~Server() { run({QStringLiteral("stop")}); }
    bool ok() const { return m_ok; }
    bool stop() { return run({QStringLiteral("stop")}); }
    bool resume() { return run({QStringLiteral("resume")}); }
    QString connection(const QString& login) const
    {
        // A host that begins with a slash is taken by libpq as the folder of a Unix socket, so no
        // network port is involved.
        return QStringLiteral("host=%1/run dbname=tikotak user=%2").arg(m_dir.path(), login);
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Runs statements as the superuser; the first column of each row of the last.
    std::vector<QVariant> column(const QString& sql) const
    {
        // Filled inside the block below and returned after it, once the connection is gone. It
        // stays empty when the connection does not open or the statement fails.
        std::vector<QVariant> values;
        {
            auto db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench"));
            db.setConnectOptions(connection(QStringLiteral("postgres")));
            if (db.open()) {
                QSqlQuery q(db);
                q.setForwardOnly(true);
                if (!q.exec(sql))
                    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                // After a failed exec() the query is not active and next() returns false at once,
                // so no separate way out is needed.
                while (q.next())
                    values.push_back(q.value(0));
            }
        }
        // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed; the inner
        // block has destroyed both by now. Removing it also frees the name for the next call.
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        return values;
    }
    qint64 count(const QString& sql = QStringLiteral("SELECT count(*) FROM tikotak.answers")) const
    {
        const auto v = column(sql);
        // -1 tells a failed query from an empty table, and it keeps the loops that wait for
        // count() to reach a number waiting.
        return v.empty() ? -1 : v.front().toLongLong();
    }

private:
    // Blocks until the script ends, for two minutes at most. A script that cannot be started, runs
    // out of time or exits with another code than 0 gives false.
    bool run(const QStringList& args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(m_script, QStringList(args) << m_dir.path());
        return p.waitForFinished(120000) && p.exitCode() == 0;
    }
    QString m_script;
    QTemporaryDir m_dir{QDir::currentPath() + QStringLiteral("/school-bench-XXXXXX")};
    bool m_ok = false;
};

// The same n gives the same answer apart from its time, and every fifth is wrong by 60. For n =
// 95, asked is 665 % 720 = 665 and answered is 725 % 720 = 5, so the wrong answer wraps round and
// stays within 0 to 719.
Answer answerOf(ChildId child, int n)
{
    Answer a;
    a.child = child;
    a.exercise = QStringLiteral("ktora_godzina");
    a.level = 1 + n % 4;
    a.form = QStringLiteral("cyframi");
    a.asked = (n * 7) % 720;
    a.answered = n % 5 == 0 ? (a.asked + 60) % 720 : a.asked;
    a.mistake = n % 5 == 0 ? QStringLiteral("godzina") : QString();
    a.millis = 3000 + n % 5000;
    a.at = QDateTime::currentDateTime();
    return a;
}

// The sender is given the path of the computer's own store file, so the answers pass from Store to
// SchoolSender through that file and not through a call.
SchoolSender::Options senderOptions(const QString& file, const QString& connection)
{
    SchoolSender::Options o;
    o.storePath = file;
    o.school.connection = connection;
    o.school.className = QStringLiteral("1a");
    return o;
}

// Numbers the names from 1; room() finds the child of computer i by the name "Dziecko i+1", so the
// two must change together.
void makeChildren(Server& server, int children)
{
    server.column(QStringLiteral("INSERT INTO tikotak.children(class, name, animal)"
                                 " SELECT 1, 'Dziecko ' || n, 'kot' FROM generate_series(1, %1) n")
                      .arg(children));
}

// Starts the computers, waits for each to receive its child, lets the timers give answers, then
// waits for the server to catch up before it compares the totals. Timers and lambdas all run in
// this thread's event loop, so writeMs and givenAt need no lock.
int room(Server& server, int computers, int seconds, int everyMs)
{
    makeChildren(server, computers);
    // Members are destroyed in reverse order, so the sender goes before the store whose file it
    // shares.
    struct Computer {
        std::unique_ptr<Store> store;
        std::unique_ptr<SchoolSender> sender;
        ChildId child = 0;
        int given = 0;
    };
    // Sized once and not resized while the timers live: their lambdas keep pointers to its
    // elements.
    std::vector<Computer> room(static_cast<std::size_t>(computers));
    for (int i = 0; i < computers; ++i) {
        const QString file = server.path(QStringLiteral("computer-%1.sqlite").arg(i));
        room[i].store = std::make_unique<Store>(Store::Options{file});
        room[i].sender =
            std::make_unique<SchoolSender>(senderOptions(file, server.connection(QStringLiteral("uczen_1a"))));
        room[i].sender->start();
    }
    // Each computer's child, once the class is there.
    QElapsedTimer wait;
    wait.start();
    for (int i = 0; i < computers; ++i) {
        // The 60 seconds are shared by the whole class, since the clock is not restarted for each
        // computer.
        while (room[i].child == 0 && wait.elapsed() < 60000) {
            for (const Child& c : room[i].store->children())
                if (c.name == QStringLiteral("Dziecko %1").arg(i + 1))
                    room[i].child = c.id;
            if (room[i].child == 0)
                QThread::msleep(50), QCoreApplication::processEvents();
        }
        if (room[i].child == 0) {
            std::fprintf(stderr, "computer %d never saw its child\n", i);
            return 1;
        }
    }

    std::vector<double> writeMs;
    QHash<QString, qint64> givenAt;  // uuid -> ms since the epoch
    std::vector<std::unique_ptr<QTimer>> timers;
    for (int i = 0; i < computers; ++i) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(everyMs);
        Computer* c = &room[static_cast<std::size_t>(i)];
        QObject::connect(timer.get(), &QTimer::timeout, [c, &writeMs, &givenAt] {
            Answer a = answerOf(c->child, c->given++);
            // The uuid is set here so that this thread knows the key under which the answer will
            // be found on the server. Without braces it has the same form as PostgreSQL's
            // uuid::text, which the lookup in givenAt relies on.
            a.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
            QElapsedTimer t;
            t.start();
            // Wall-clock time, because it is later subtracted from the server's received time; the
            // elapsed timer serves only the local write. Taken before the write, so the way to the
            // server includes it.
            const qint64 at = QDateTime::currentMSecsSinceEpoch();
            // Only an answer the store accepted counts as given and is expected on the server; a
            // refused one is still timed.
            if (c->store->addAnswer(a))
                givenAt.insert(a.uuid, at);
            writeMs.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        });
        // Spread over the interval, as children do not answer in step.
        QTimer::singleShot(everyMs * i / computers, timer.get(), qOverload<>(&QTimer::start));
        // With 30 computers and 3000 ms the starts lie 100 ms apart. Moving the unique_ptr leaves
        // the QTimer at its address, so the pending single shot still points to it.
        timers.push_back(std::move(timer));
    }
    QElapsedTimer run;
    run.start();
    while (run.elapsed() < seconds * 1000LL)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // No answer can be given once the timers are gone, so the number taken next is final.
    timers.clear();
    const qint64 given = givenAt.size();
    wait.restart();
    while (server.count() < given && wait.elapsed() < 60000)
        QThread::msleep(200);
    room.clear();  // the senders stop

    const qint64 onServer = server.count();
    // Rows and distinct uuids are compared apart: 100 given with one sent twice would make 101
    // rows but 100 distinct. The sum over tikotak.counts checks the server's own tally against the
    // same number.
    const qint64 distinct = server.count(QStringLiteral("SELECT count(DISTINCT uuid) FROM tikotak.answers"));
    const qint64 counted = server.count(QStringLiteral("SELECT sum(answers) FROM tikotak.counts"));
    std::vector<double> shippedMs;
    {
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("shipped"));
        db.setConnectOptions(server.connection(QStringLiteral("postgres")));
        if (db.open()) {
            // The commit's time as the server saw it: the statement's clock at
            // the end of the sender's transaction is near enough; received is
            // its start, so the figure is a little short by the batch's own time.
            QSqlQuery q(QStringLiteral("SELECT uuid::text, (extract(epoch FROM received) * 1000)::bigint"
                                       " FROM tikotak.answers"),
                        db);
            while (q.next()) {
                // An answer on the server that is not in givenAt has no starting time and is left
                // out of the figures.
                const auto it = givenAt.constFind(q.value(0).toString());
                if (it != givenAt.constEnd())
                    shippedMs.push_back(static_cast<double>(q.value(1).toLongLong() - *it));
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shipped"));

    std::printf("%d computers, an answer every %.1f s each, for %d s: %lld given, %lld on the server,"
                " %lld distinct, %lld counted\n",
                computers, everyMs / 1000.0, seconds, static_cast<long long>(given), static_cast<long long>(onServer),
                static_cast<long long>(distinct), static_cast<long long>(counted));
    int status = onServer == given && distinct == given && counted == given ? 0 : 1;
    if (status)
        std::printf("NOT every answer on the server exactly once\n");
    status |= verdict("local write, median", percentile(writeMs, 0.5), 2.0, "ms");
    status |= verdict("local write, p99", percentile(writeMs, 0.99), 10.0, "ms");
    // Printed for information; only the 99th percentile has a budget.
    std::printf("%-34s %.0f ms\n", "given to the server, median", percentile(shippedMs, 0.5));
    status |= verdict("given to the server, p99", percentile(shippedMs, 0.99), 2000.0, "ms");
    return status;
}

// The child has to reach the local store while the server is still up, since the answers need its
// id. Only then is the server stopped, the answers are stored locally, and the time runs from the
// server's return.
int queued(Server& server, int answers)
{
    makeChildren(server, 1);
    const QString file = server.path(QStringLiteral("computer.sqlite"));
    Store store({file});
    // Declared after the store, so it is destroyed first.
    SchoolSender sender(senderOptions(file, server.connection(QStringLiteral("uczen_1a"))));
    sender.start();
    QElapsedTimer wait;
    wait.start();
    while (store.children().empty() && wait.elapsed() < 30000)
        QThread::msleep(50);
    if (store.children().empty())
        return 1;
    const ChildId child = store.children().front().id;
    if (!server.stop())
        return 1;
    for (int i = 0; i < answers; ++i)
        store.addAnswer(answerOf(child, i));
    // The sender finds the server away a few times and backs off.
    QThread::sleep(20);
    std::printf("waiting while the server was away: %lld\n", static_cast<long long>(sender.status().waiting));
    if (!server.resume())
        return 1;
    // Started after resume() has returned, so the script's own time is left out, while whatever
    // remains of the sender's back-off is counted.
    QElapsedTimer back;
    back.start();
    while (server.count() < answers && back.elapsed() < 60000)
        QThread::msleep(20);
    // Read before the count in the next statement, whose query would otherwise add to the figure.
    const double ms = static_cast<double>(back.elapsed());
    std::printf("%d answers queued: %lld on the server once the server was back\n", answers,
                static_cast<long long>(server.count()));
    // A single | evaluates both sides, and the result is 1 if either the time or the number of
    // answers fails.
    return verdict("server back to the last one shipped", ms, 5000.0, "ms") | (server.count() == answers ? 0 : 1);
}

// Fills the server directly, copies the class into one local file through syncOnce(), and takes
// the timed figures from that file alone, without the server.
int classView(Server& server, int children, int each)
{
    makeChildren(server, children);
    QElapsedTimer t;
    // The insert below sets answers 2000 seconds apart, ending now. With 10000 for each child, the
    // first lies 9999 * 2000 s back, about 231 days; 30 children make 300,000 rows.
    t.start();
    // A school year of answers, as the computers would have sent them.
    server.column(
        QStringLiteral(
            "INSERT INTO tikotak.answers(uuid, child, class, exercise, level, form, asked, answered, attempt, mistake,"
            " millis, at, day)"
            " SELECT gen_random_uuid(), c.id, 0, (ARRAY['ktora_godzina','ustaw_zegar','posluchaj_i_ustaw'])[1 + n % 3],"
            " 1 + n % 4, 'cyframi', n % 720, CASE WHEN n % 5 = 0 THEN (n + 60) % 720 ELSE n % 720 END,"
            " 1 + (n % 7 = 0)::int, CASE WHEN n % 5 = 0 THEN 'godzina' ELSE '' END, 4000,"
            " extract(epoch FROM now())::bigint - (%1 - n) * 2000,"
            " (now() - ((%1 - n) * 2000) * interval '1 second')::date"
            " FROM tikotak.children c, generate_series(1, %1) n")
            .arg(each));
    std::printf("%lld answers on the server (made in %.1f s)\n", static_cast<long long>(server.count()),
                static_cast<double>(t.elapsed()) / 1000.0);

    // The teacher's computer, brought up to date from nothing once.
    const QString file = server.path(QStringLiteral("teacher.sqlite"));
    t.restart();
    QString error;
    if (!syncOnce(senderOptions(file, server.connection(QStringLiteral("nauczyciel"))), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%-34s %.1f s (once, the first time)\n", "teacher's computer brought up", t.elapsed() / 1000.0);
    t.restart();
    // The same file again, so this shows the cost of a sync that finds everything already there.
    syncOnce(senderOptions(file, server.connection(QStringLiteral("nauczyciel"))), &error);
    std::printf("%-34s %.0f ms\n", "  and again, nothing new", static_cast<double>(t.elapsed()));

    std::vector<double> viewMs;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer v;
        v.start();
        // Opened anew in each run, so the figure includes opening the file. The view is made for
        // the first child, so the class needs at least one.
        const Store store({file});
        const auto list = store.children();
        const auto view = childView(store, list.front().id, QDate::currentDate());
        viewMs.push_back(static_cast<double>(v.nsecsElapsed()) / 1e6);
        // Figures without a level would mean that an empty view was timed.
        if (view.levels.empty())
            return 1;
    }
    int status = verdict("'Postępy' figures of a child, median", percentile(viewMs, 0.5), 300.0, "ms");

    std::vector<double> pdfMs;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer v;
        v.start();
        const Store store({file});
        QString why;
        // Each run writes the whole class to the same path.
        if (!report::writeReport(store, store.children(), server.path(QStringLiteral("klasa.pdf")),
                                 QDate::currentDate(), &why)) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 1;
        }
        pdfMs.push_back(static_cast<double>(v.nsecsElapsed()) / 1e6);
    }
    status |= verdict("class PDF, median", percentile(pdfMs, 0.5), 2000.0, "ms");
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program's name, the script and the benchmark's name are the least it needs. Wrong usage
    // exits with 2, a failed benchmark with 1.
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: tikotak_school_bench SERVER_SCRIPT room|queued|classview [...]\n");
        return 2;
    }
    // Declared after app and outside the benchmarks, so on every return below the stores and
    // senders are gone before the server is stopped.
    Server server(args[1]);
    if (!server.ok()) {
        std::fprintf(stderr, "no server\n");
        return 1;
    }
    // The default applies only to a missing argument; text that is not a number becomes 0.
    const auto arg = [&](int i, int otherwise) { return args.size() > i ? args[i].toInt() : otherwise; };
    // By default 300 s at one answer every 3 s: about 100 answers from each of 30 computers, some
    // 3000 in all.
    if (args[2] == QLatin1String("room"))
        return room(server, arg(3, 30), arg(4, 300), arg(5, 3000));
    if (args[2] == QLatin1String("queued"))
        return queued(server, arg(3, 1000));
    if (args[2] == QLatin1String("classview"))
        return classView(server, arg(3, 30), arg(4, 10000));
    std::fprintf(stderr, "unknown benchmark %s\n", qPrintable(args[2]));
    return 2;
}
