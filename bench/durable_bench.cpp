// The progress file under a long lock, a long report and a long migration,
// with the window's thread asked every 10 ms throughout (the longest wait
// between two of its answers is the figure). Run by tools/bench.sh durable.
//
//   tikotak_durable_bench lock [SECONDS]       another program holds the write lock for SECONDS (30)
//                                              while a child answers every 1.5 s: answers lost, the
//                                              longest wait of the window's thread
//   tikotak_durable_bench report PROGRAM [N]   CSV and PDF over N answers (1,000,000): the peak
//                                              memory of the menu's export and of PROGRAM --report
//                                              against the same over a file of ten answers
//   tikotak_durable_bench migrate [N]          the first start after an update with a version-1
//                                              file of N answers (1,000,000): the window's longest wait
//   tikotak_durable_bench full DIR             the progress file in DIR, a small file system of its
//                                              own, filled up while a child answers 40 times: answers
//                                              lost once there is room again
//
// Files are made in a temporary folder under the working directory. The exit
// status is 1 when a figure is over its budget.
#include "app/progress_keeper.h"
#include "app/progress_module.h"
#include "progress/store.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>

using namespace tikotak;

namespace {

// Waits are judged in milliseconds and memory in megabytes, and a figure equal to its budget still
// passes. An idle thread already shows about 10 ms in the waits, since that is the timer's own
// interval.
constexpr qint64 lockWaitBudgetMs = 50;
constexpr qint64 migrationWaitBudgetMs = 100;
constexpr double memoryBudgetMb = 100;

// The window's thread asked every 10 ms, as assistive technology or a click
// would ask it: the longest time between two answers, with an accessibility
// query for the window's name in each.
class Watch : public QObject {
public:
    // The ticks reach the lambda only when the window thread's event loop runs, so a blocked
    // thread shows up as a long gap between two of them. If something holds the thread for 70 ms,
    // the next restart() returns at least 70, over a budget of 50.
    explicit Watch(QWidget* window)
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this, window] {
            // restart() reads the clock and starts it again in one step, so no time is lost
            // between one interval and the next.
            m_longest = std::max(m_longest, m_since.restart());
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(window))
                (void)a->text(QAccessible::Name);
            // Runs after the interval has been taken, so the time a sample costs counts towards
            // the next interval.
            if (m_sample)
                m_sample();
        });
        // The clock has to run before the first tick, because restart() needs a started timer. The
        // first interval therefore counts from the construction of the Watch.
        m_since.start();
        m_timer.start();
    }
    qint64 longest() const { return m_longest; }
    void reset()
    {
        m_longest = 0;
        m_since.restart();
    }
    // Optional work for each tick, done on the window's thread. Empty unless the caller sets it,
    // as report() does to follow the memory.
    std::function<void()> m_sample;

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// The resident memory of this process now, not its peak. The kernel gives it in kB: a line "VmRSS:
// 204800 kB" loses its six-character label, is trimmed and split, and 204800 / 1024 gives 200 MB.
// Returns 0 when the file or the line is not there.
double rssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    return 0;
}

// Runs the statements in order on a connection of its own and stops at the first that fails, which
// is printed. A failed open also returns false, but without a message.
bool sql(const QString& path, const QStringList& statements)
{
    bool ok = true;
    {
        // The handle and the query live in this inner block because removeDatabase() below needs
        // every user of the connection gone first. The name keeps it apart from Qt's default
        // connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& s : statements)
            if (ok && !q.exec(s)) {
                std::fprintf(stderr, "durable bench: %s\n", qPrintable(q.lastError().text()));
                ok = false;
            }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return ok;
}

// A version-1 file of `answers` answers of 30 children.
bool makeVersion1(const QString& path, qint64 answers)
{
    QStringList children;
    for (int i = 1; i <= 30; ++i)
        children << QStringLiteral("(%1, 'Dziecko %1')").arg(i);
    return sql(path,
               {
                   QStringLiteral("CREATE TABLE children(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)"),
                   QStringLiteral(
                       "CREATE TABLE answers(id INTEGER PRIMARY KEY, child INTEGER NOT NULL REFERENCES children(id),"
                       " exercise TEXT NOT NULL, level INTEGER NOT NULL, asked TEXT NOT NULL, answered TEXT NOT NULL,"
                       " right INTEGER NOT NULL, at TEXT NOT NULL)"),
                   QStringLiteral("CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)"),
                   QStringLiteral("INSERT INTO children VALUES %1").arg(children.join(QLatin1Char(','))),
                   QStringLiteral(
                       "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
                       " INSERT INTO answers(child, exercise, level, asked, answered, right, at)"
                       " SELECT 1 + abs(random()) % 30,"
                       " CASE i % 3 WHEN 0 THEN 'ktora_godzina' WHEN 1 THEN 'ustaw_zegar' ELSE 'posluchaj_i_ustaw' END,"
                       " 1 + i % 5, printf('%02d:%02d', i % 12, i % 60), printf('%02d:%02d', (i + i % 4) % 12, i % 60),"
                       " i % 4 <> 0, strftime('%Y-%m-%dT%H:%M:%S', 1735689600 + i * 20, 'unixepoch') FROM n")
                       .arg(answers - 1),
                   QStringLiteral("PRAGMA user_version = 1"),
               });
}

// The store is opened and the child added before the other connection takes its lock, so only the
// answers meet it. The result is 0 only when every answer was kept, in the order given, and the
// window's thread stayed within its budget.
int lock(int seconds)
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("durable-bench-XXXXXX")));
    const QString path = dir.filePath(QStringLiteral("postepy.sqlite"));
    QWidget window;
    window.show();
    ProgressKeeper keeper(progress::Store::Options{path});
    keeper.open();
    const auto ola = keeper.store()->addChild(QStringLiteral("Ola"), QStringLiteral("kot"));
    keeper.setCurrentChild(*ola);

    // Another program's connection, on a thread of its own, holding the lock.
    std::atomic<bool> held{false};
    // A Qt SQL connection may be used only in the thread that made it, so it is opened, used and
    // removed inside this lambda.
    QThread* other = QThread::create([&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        db.open();
        {
            QSqlQuery q(db);
            // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first
            // statement that needs it. No other connection can write until the COMMIT.
            q.exec(QStringLiteral("BEGIN EXCLUSIVE"));
            q.exec(QStringLiteral("INSERT INTO settings(key, value) VALUES('x', 'y')"));
            // Set only after the lock has been asked for and written under, as the main thread
            // starts giving answers once it sees this.
            held = true;
            QThread::sleep(static_cast<unsigned long>(seconds));
            q.exec(QStringLiteral("COMMIT"));
        }
        db.close();
        // Lets go of the last handle to the connection, which removeDatabase() on the next line
        // requires.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    });
    other->start();
    // This wait blocks the window's thread, but the Watch is made after it, so it does not enter
    // the figure.
    while (!held)
        QThread::msleep(1);

    Watch watch(&window);
    int given = 0;
    qint64 slowestKeep = 0;
    qsizetype mostWaiting = 0;
    QTimer child;
    // With the default 30 s this gives about 20 answers while the lock is held.
    child.setInterval(1500);
    QObject::connect(&child, &QTimer::timeout, [&] {
        QElapsedTimer t;
        t.start();
        // asked carries a running number, 0, 1, 2 and so on, so that the order can be checked when
        // the answers are read back. keep() is timed by itself here, apart from the longest wait
        // that the Watch sees.
        keeper.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1, .asked = given++});
        slowestKeep = std::max(slowestKeep, t.elapsed());
        mostWaiting = std::max(mostWaiting, keeper.store()->pendingCount());
    });
    child.start();
    QEventLoop loop;
    // The loop ends with the other thread, that is after its COMMIT and the closing of its
    // connection.
    QObject::connect(other, &QThread::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // No new answers from here on, so the number waiting can only be brought down to zero.
    child.stop();
    // The retry writes them within its interval.
    QElapsedTimer after;
    after.start();
    // Events must be handled here for a retry driven by the event loop to run. What is still
    // waiting after 5 s is not in the file and counts as lost below.
    while (keeper.store()->pendingCount() > 0 && after.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // finished() is emitted just before the thread ends, and deleting a QThread that still runs is
    // a fatal error, so it is joined first.
    other->wait();
    delete other;
    const qint64 kept = keeper.store()->answerCount();
    // The answer at index i must carry the number i. If 2 were missing, the file would give 0, 1,
    // 3 and index 2 would hold 3, so the result is false. A loss at the very end keeps the order
    // and is caught by comparing kept with given.
    const bool inOrder = [&] {
        const auto all = keeper.store()->answers({*ola});
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].asked != static_cast<int>(i))
                return false;
        return true;
    }();
    std::printf("lock %d s: %d answers given, %lld kept (%s), %lld lost; at most %lld waiting;"
                " written %lld ms after the lock went\n"
                "  the window's thread waited at most %lld ms (budget %lld), the slowest keep() %lld ms\n",
                seconds, given, kept, inOrder ? "in order" : "NOT in order", given - kept,
                static_cast<long long>(mostWaiting), after.elapsed(), watch.longest(), lockWaitBudgetMs, slowestKeep);
    return kept == given && inOrder && watch.longest() <= lockWaitBudgetMs ? 0 : 1;
}

// The peak memory of a child process, from the kernel.
double childPeakMb(const QString& program, const QStringList& args, const QString& dataHome)
{
    // The child looks for its progress file under dataHome, and the offscreen platform without
    // DISPLAY lets it run with no window system.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    env.remove(QStringLiteral("DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    const pid_t pid = static_cast<pid_t>(p.processId());
    int status = 0;
    // wait4() fills this for the one child it reaps. The total for all children of this process
    // would keep the largest peak so far, and a small run after a big one would be hidden by it.
    rusage use{};
    // Reaped here, to read its own peak.
    if (pid <= 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "durable bench: %s failed\n", qPrintable(program));
        // A negative value marks a failed run, and report() tests for it before it trusts a
        // difference.
        return -1;
    }
    // The child is already reaped above, so this only gives QProcess a short, bounded chance to
    // notice the end before it is destroyed.
    p.waitForFinished(100);
    // Linux gives ru_maxrss in kB.
    return static_cast<double>(use.ru_maxrss) / 1024.0;
}

// The run over ten answers measures what the program needs anyway, so only the growth with the
// number of answers is judged: a peak of 230 MB against 150 MB is 80 MB, within 100. Returns 2
// when a file cannot be prepared and 1 when a run fails or is over budget.
int report(const QString& program, qint64 answers)
{
    QTemporaryDir small(QDir::current().filePath(QStringLiteral("durable-bench-XXXXXX")));
    QTemporaryDir big(QDir::current().filePath(QStringLiteral("durable-bench-XXXXXX")));
    for (const auto& [dir, n] : {std::pair{&small, qint64(10)}, std::pair{&big, answers}}) {
        // SQLite makes a missing file but not a missing folder.
        QDir().mkpath(dir->filePath(QStringLiteral("Tikotak")));
        const QString path = dir->filePath(QStringLiteral("Tikotak/postepy.sqlite"));
        if (!makeVersion1(path, n))
            return 2;
        // Done here so that neither the child processes nor the export below has the migration in
        // its memory figure.
        progress::Store migrated(progress::Store::Options{path});  // brought up to date once
        if (migrated.state() != progress::Store::State::Ready)
            return 2;
    }
    int status = 0;
    for (const char* kind : {"csv", "pdf"}) {
        const double base = childPeakMb(
            program, {QStringLiteral("--report"), small.filePath(QStringLiteral("r.") + QLatin1String(kind))},
            small.path());
        const double peak =
            childPeakMb(program, {QStringLiteral("--report"), big.filePath(QStringLiteral("r.") + QLatin1String(kind))},
                        big.path());
        std::printf("%s --report %s over %lld answers: peak %.1f MB, over 10 answers %.1f MB: %+.1f MB (budget %.0f)\n",
                    qPrintable(QFileInfo(program).fileName()), kind, answers, peak, base, peak - base, memoryBudgetMb);
        // The failures are tested first: a peak of -1 less a base of 150 would be -151 and pass as
        // within the budget.
        if (peak < 0 || base < 0 || peak - base > memoryBudgetMb)
            status = 1;
    }

    // The menu's export in this process, its window's thread watched.
    QWidget window;
    window.show();
    ProgressKeeper keeper(progress::Store::Options{big.filePath(QStringLiteral("Tikotak/postepy.sqlite"))});
    keeper.open();
    const auto children = keeper.store()->children();
    for (const char* kind : {"csv", "pdf"}) {
        // Leftover work from showing the window or from the previous export is done before the
        // idle figure is read.
        QCoreApplication::processEvents();
        const double idle = rssMb();
        double peak = idle;
        Watch watch(&window);
        // Memory is read at the Watch's ticks, on the window's thread. peak is declared before
        // watch and so outlives the timer that writes to it.
        watch.m_sample = [&peak] { peak = std::max(peak, rssMb()); };
        QElapsedTimer took;
        took.start();
        QString error;
        const bool ok = exportReport(keeper, &window, children,
                                     big.filePath(QStringLiteral("menu.") + QLatin1String(kind)), &error);
        std::printf("menu export %s over %lld answers: %s in %lld ms; memory %.1f MB idle, peak %.1f MB: %+.1f MB"
                    " (budget %.0f); the window's thread waited at most %lld ms\n",
                    kind, answers, ok ? "written" : qPrintable(error), took.elapsed(), idle, peak, peak - idle,
                    memoryBudgetMb, watch.longest());
        // Only failure and memory decide the status here; the wait is printed for information.
        if (!ok || peak - idle > memoryBudgetMb)
            status = 1;
    }
    return status;
}

int migrate(qint64 answers)
{
    QTemporaryDir dir(QDir::current().filePath(QStringLiteral("durable-bench-XXXXXX")));
    const QString path = dir.filePath(QStringLiteral("postepy.sqlite"));
    if (!makeVersion1(path, answers))
        return 2;
    QWidget window;
    window.setAccessibleName(QStringLiteral("Tikotak"));
    window.show();
    // The window's first events are handled before the Watch starts, so they do not count as a
    // wait caused by the migration.
    QCoreApplication::processEvents();
    ProgressKeeper keeper(progress::Store::Options{path});
    QSignalSpy opened(&keeper, &ProgressKeeper::opened);
    Watch watch(&window);
    QElapsedTimer took;
    took.start();
    keeper.openInBackground();
    // The loop keeps the window's thread answering while the keeper works, and ends on the
    // keeper's opened signal.
    QEventLoop loop;
    QObject::connect(&keeper, &ProgressKeeper::opened, &loop, &QEventLoop::quit);
    loop.exec();
    const qint64 kept = keeper.store()->answerCount();
    std::printf("migration of a version-1 file of %lld answers: open in %lld ms, %lld answers there;"
                " the window's thread waited at most %lld ms (budget %lld)\n",
                answers, took.elapsed(), kept, watch.longest(), migrationWaitBudgetMs);
    // Counting the answers again shows that the migration dropped none, whatever its speed.
    return kept == answers && watch.longest() <= migrationWaitBudgetMs ? 0 : 1;
}

// Writes until the file system of the folder has no room left, so the folder must be on one of its
// own. Returns 2 when the store cannot be opened there, and 1 when an answer is lost.
int full(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("postepy.sqlite"));
    const QString filler = QDir(folder).filePath(QStringLiteral("wypelniacz"));
    QWidget window;
    window.show();
    int status = 0;
    {
        ProgressKeeper keeper(progress::Store::Options{path});
        keeper.open();
        if (keeper.store()->state() != progress::Store::State::Ready)
            return 2;
        // The disk filled up to its last byte.
        {
            // QFile buffers what it is given, so a full disk shows only when flush() fails; hence
            // a flush after each write. Large blocks take most of the room quickly, and single
            // bytes then take what is too small for a block. The scope closes the file, without
            // which removing it later would not give the room back.
            QFile fill(filler);
            fill.open(QIODevice::WriteOnly);
            const QByteArray block(64 * 1024, 'x');
            while (fill.write(block) == block.size() && fill.flush()) { }
            const QByteArray byte(1, 'x');
            while (fill.write(byte) == 1 && fill.flush()) { }
        }
        Watch watch(&window);
        qsizetype mostWaiting = 0;
        for (int i = 0; i < 40; ++i) {
            keeper.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1, .asked = i});
            mostWaiting = std::max(mostWaiting, keeper.store()->pendingCount());
            // Gives the Watch its ticks and the keeper its timers between two answers.
            QCoreApplication::processEvents();
        }
        // Read while the disk is still full, as the message may change once the answers can be
        // written.
        const QString line = keeper.problem();
        QFile::remove(filler);
        QElapsedTimer after;
        after.start();
        while (keeper.store()->pendingCount() > 0 && after.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        const qint64 kept = keeper.store()->answerCount();
        std::printf("full disk: 40 answers given, at most %lld waiting (\"%s\"), %lld kept once there was room,"
                    " %lld lost; the window's thread waited at most %lld ms\n",
                    static_cast<long long>(mostWaiting), qPrintable(line), kept, 40 - kept, watch.longest());
        // Only lost answers fail this run; the longest wait is printed without a budget.
        status = kept == 40 ? 0 : 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Taken from the application object, which has already removed the options Qt handles itself.
    const QStringList args = app.arguments();
    const QString what = args.value(1);
    if (what == QLatin1String("lock"))
        return lock(args.size() > 2 ? args[2].toInt() : 30);
    if (what == QLatin1String("report") && args.size() > 2)
        return report(args[2], args.size() > 3 ? args[3].toLongLong() : 1000000);
    if (what == QLatin1String("full") && args.size() > 2)
        return full(args[2]);
    if (what == QLatin1String("migrate"))
        return migrate(args.size() > 2 ? args[2].toLongLong() : 1000000);
    // Reached by an unknown mode and by report or full without their argument. The status 2 sets
    // this apart from a figure over budget.
    std::fprintf(
        stderr,
        "usage: tikotak_durable_bench lock [SECONDS] | report PROGRAM [ANSWERS] | migrate [ANSWERS] | full DIR\n");
    return 2;
}
