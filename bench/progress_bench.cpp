// The progress window and the program's start with a long-used progress
// file: 100,000 answers of one child over the last four weeks. Run by
// tools/bench.sh progress, in its X server.
//
//   tikotak_progress_bench window [RUNS]          the window opened, to its first frame, charts included
//   tikotak_progress_bench startup PROGRAM [RUNS] the program's first frame with that file and without
//
// The file is made in a temporary folder under the working directory (a real
// disk, as the user's data folder is). The exit status is 1 when a figure is
// over its budget.
#include "app/modal.h"
#include "app/progress_keeper.h"
#include "app/progress_module.h"
#include "progress/rules.h"
#include "progress/store.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace tikotak;
using namespace tikotak::progress;

namespace {

// The budgets are held against the median of the runs, not the slowest. The ratio compares
// start-up with the file to start-up without it: 208 ms against 200 ms is 1.04 and passes, 212 ms
// is 1.06 and does not.
constexpr int answerCount = 100'000;
constexpr double windowBudgetMs = 300;
constexpr double startupBudgetRatio = 1.05;

// Takes its list by value because it sorts it, and the callers still print their runs in the order
// measured. An odd count gives the middle value, an even one the mean of the middle two: 1, 2, 3,
// 10 gives 2.5. An empty list gives 0.
double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Returns 0 or 1 rather than a bool, so that results can be joined with |= and used as the exit
// status.
int report(const char* what, const QList<double>& runs, double budget, const char* unit, int decimals)
{
    const double m = median(runs);
    const bool ok = m <= budget;
    QStringList parts;
    for (double x : runs)
        parts << QString::number(x, 'f', decimals);
    std::printf("%-22s median %.*f %s (budget %.*f %s) %s  [runs: %s]\n", what, decimals, m, unit, decimals, budget,
                unit, ok ? "OK" : "OVER BUDGET", qPrintable(parts.join(QStringLiteral(", "))));
    std::fflush(stdout);
    return ok ? 0 : 1;
}

// A data folder whose Tikotak/postepy.sqlite holds 100,000 answers of one
// child, "Ola", the current child, over the last 28 days.
bool fill(const QString& dataHome)
{
    Store store(Store::Options{QDir(dataHome).filePath(QStringLiteral("Tikotak/postepy.sqlite"))});
    const auto ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot"));
    if (!ola || !store.setCurrentChild(*ola))
        return false;
    const QStringList exercises{QStringLiteral("ktora_godzina"), QStringLiteral("ustaw_zegar"),
                                QStringLiteral("posluchaj_i_ustaw")};
    const QStringList mistakes = mistakeKeys();
    // The fixed seed gives the same exercises, levels and mistakes on each run, so figures can be
    // compared. Only the dates move, as they count back from now.
    QRandomGenerator random(26);
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<Answer> answers;
    answers.reserve(answerCount);
    for (int i = 0; i < answerCount; ++i) {
        Answer a;
        a.child = *ola;
        a.exercise = exercises[random.bounded(3)];
        a.level = 1 + random.bounded(5);
        a.form = QStringLiteral("cyframi");
        a.asked = random.bounded(720);
        // One answer in four is a second attempt; the rest are first tries.
        a.attempt = random.bounded(4) == 0 ? 2 : 1;
        // About a third of the answers get a mistake. The others leave it empty, which the next
        // line reads as a right answer and copies asked into answered.
        a.mistake = random.bounded(3) == 0 ? mistakes[random.bounded(mistakes.size())] : QString();
        a.answered = a.mistake.isEmpty() ? a.asked : random.bounded(720);
        a.millis = 2000 + random.bounded(8000);
        // The offsets are drawn at random, up to 28 * 24 * 3600 = 2,419,200 seconds back, so the
        // rows are not stored in order of time.
        a.at = now.addSecs(-static_cast<qint64>(random.bounded(28 * 24 * 3600)));
        answers.push_back(a);
    }
    return store.addAnswers(answers);
}

// Counts the paints of the charts' views, the last parts of the window drawn.
class ChartPaints : public QObject {
public:
    // Holds the charts themselves, not their paint events: a chart drawn three times is still one
    // entry, so the size tells how many different charts have been drawn.
    QSet<QObject*> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The paint event goes to a child widget of the chart's view, so the name is looked for on
        // the parent. Returning false below lets each event go on to its receiver.
        if (event->type() == QEvent::Paint && watched->parent() &&
            watched->parent()->objectName().startsWith(QLatin1String("Wykres")))
            painted.insert(watched->parent());
        return false;
    }
};

int windowBench(int runs)
{
    QTemporaryDir home(QDir::current().filePath(QStringLiteral("progress-bench-XXXXXX")));
    if (!home.isValid() || !fill(home.path())) {
        std::fprintf(stderr, "could not make the progress file\n");
        return 2;
    }
    // Replaces the modal runner with one that returns at once, so that a dialog handed to it does
    // not hold up the measurement.
    setModalRunner([](QDialog&) {});
    QList<double> ms, readMs, tallyMs, recentMs, viewMs;
    for (int i = 0; i < runs; ++i) {
        {
            // Its parts, and reading every answer for comparison.
            Store store(Store::Options{QDir(home.path()).filePath(QStringLiteral("Tikotak/postepy.sqlite"))});
            QElapsedTimer part;
            part.start();
            // The parts are timed on a store of their own, closed at the end of this block, before
            // the keeper opens the same file.
            const auto answers = store.answers({store.currentChild()});
            readMs << double(part.nsecsElapsed()) / 1e6;
            part.restart();
            store.tallies(store.currentChild());
            tallyMs << double(part.nsecsElapsed()) / 1e6;
            part.restart();
            store.recentFirstTries(store.currentChild());
            recentMs << double(part.nsecsElapsed()) / 1e6;
            part.restart();
            childView(store, store.currentChild(), QDate::currentDate());
            viewMs << double(part.nsecsElapsed()) / 1e6;
        }
        // A new connection each time, as the program has when the window is first opened.
        ProgressKeeper keeper(Store::Options{QDir(home.path()).filePath(QStringLiteral("Tikotak/postepy.sqlite"))});
        keeper.open();
        ChartPaints paints;
        // Installed before the window is opened, so that a paint during the opening is not missed.
        qApp->installEventFilter(&paints);
        QElapsedTimer clock;
        // Started after keeper.open(), so opening the file is not part of the figure.
        clock.start();
        QString error;
        QDialog* window = openProgressWindow(keeper, nullptr, {}, &error);
        if (!window) {
            std::fprintf(stderr, "no progress window: %s\n", qPrintable(error));
            return 2;
        }
        // Ends when two different charts have been painted. The limit of 10 s keeps a window that
        // never paints them from hanging the run; it then enters the list as about 10,000 ms, far
        // over the budget.
        while (paints.painted.size() < 2 && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ms << double(clock.nsecsElapsed()) / 1e6;
        qApp->removeEventFilter(&paints);
        delete window;
        // Clears the events left by the deleted window, so that they do not fall into the next
        // run's time.
        QCoreApplication::processEvents();
    }
    std::printf("%-22s median %.1f ms\n", "  every answer read", median(readMs));
    std::printf("%-22s median %.1f ms\n", "  counted", median(tallyMs));
    std::printf("%-22s median %.1f ms\n", "  latest first tries", median(recentMs));
    std::printf("%-22s median %.1f ms\n", "  figures", median(viewMs));
    return report("progress window", ms, windowBudgetMs, "ms", 1);
}

double firstFrameMs(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Taken before the process is started, so loading the program counts. The steady clock is
    // shared by all processes on Linux, so the child's printed time can be compared with it:
    // 5,180,000,000 less a start of 5,000,000,000 ns is 180 ms.
    const qint64 start =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    p.start(program, {});
    // The output is read only after the program has quit by itself; one still running after 30 s
    // is a failure.
    if (!p.waitForFinished(30000))
        return -1;
    const QByteArray out = p.readAllStandardOutput();
    const qsizetype at = out.indexOf("first-paint ");
    if (at < 0)
        return -1;
    // 12 is the length of "first-paint ". The number must be the last thing printed: with other
    // text after it the conversion gives 0, and the negative result is treated by the caller as no
    // frame.
    return double(out.mid(at + 12).trimmed().toLongLong() - start) / 1e6;
}

int startupBench(const QString& program, int runs)
{
    QTemporaryDir full(QDir::current().filePath(QStringLiteral("progress-bench-XXXXXX")));
    QTemporaryDir empty(QDir::current().filePath(QStringLiteral("progress-bench-XXXXXX")));
    if (!full.isValid() || !empty.isValid() || !fill(full.path())) {
        std::fprintf(stderr, "could not make the progress file\n");
        return 2;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TIKOTAK_BENCH_STARTUP"), QStringLiteral("1"));
    QProcessEnvironment withFile = env, without = env;
    withFile.insert(QStringLiteral("XDG_DATA_HOME"), full.path());
    without.insert(QStringLiteral("XDG_DATA_HOME"), empty.path());
    QList<double> withMs, withoutMs;
    for (int i = 0; i < runs; ++i) {
        // The two cases take turns within each round, so that a machine growing slower or faster
        // affects both alike. Each pair joins the list to fill with the environment to run in.
        for (auto [list, e] : {std::pair{&withoutMs, without}, std::pair{&withMs, withFile}}) {
            const double ms = firstFrameMs(program, e);
            if (ms < 0) {
                std::fprintf(stderr, "no first frame reported\n");
                return 2;
            }
            *list << ms;
            // Lies between two measurements and is in neither of them.
            QThread::msleep(200);
        }
    }
    std::printf("%-22s median %.1f ms\n", "start-up, no file", median(withoutMs));
    int status = report("start-up, 100,000", withMs, 300, "ms", 1);
    // The ratio is a list of one, whose median is itself, so the same report can judge it. Either
    // figure over its budget makes the status 1.
    status |= report("  vs no file", {median(withMs) / median(withoutMs)}, startupBudgetRatio, "x", 3);
    return status;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Indexes count from the mode word, as the program's name has been cut off. The defaults of 7
    // and 9 runs are odd, so the median is a run that was really measured.
    auto arg = [&](int i, int fallback) { return args.size() > i ? args[i].toInt() : fallback; };
    if (!args.isEmpty() && args[0] == QLatin1String("window"))
        return windowBench(arg(1, 7));
    if (args.size() > 1 && args[0] == QLatin1String("startup"))
        return startupBench(args[1], arg(2, 9));
    std::fprintf(stderr, "usage: tikotak_progress_bench window [RUNS] | startup PROGRAM [RUNS]\n");
    return 2;
}
