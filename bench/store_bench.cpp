// The progress store under a long use: a file with 100,000 answers, then
// answers written one by one as the exercise window writes them, each timed
// on the calling thread; and the file's size. Run by tools/bench.sh store.
//
//   tikotak_store_bench [RUNS [ANSWERS [SAMPLES]]]
//
// Each run makes a new file in a temporary folder under the working
// directory (a real disk, as the user's data folder is), fills it with
// ANSWERS answers of 30 children, then times SAMPLES answers. The exit status
// is 1 when a figure is over its budget.
#include "exercise/levels.h"
#include "exercise/mistakes.h"
#include "exercise/tasks.h"
#include "progress/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace tikotak;
using namespace tikotak::progress;

namespace {

constexpr double medianBudgetMs = 2.0;
constexpr double p99BudgetMs = 10.0;
constexpr double sizeBudgetMb = 10.0;

// The calling thread's own processor time: what the write costs, apart from
// the time the thread waited for a core on a busy machine.
double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// An answer as a child gives them: mostly right, the mistakes of the kinds
// the exercises tell apart, a second try after a wrong first one.
Answer randomAnswer(QRandomGenerator& random, ChildId child, const QDateTime& at)
{
    static const QStringList mistakes = mistakeKeys();
    Answer a;
    a.child = child;
    a.exercise = exerciseKey(exercise::allTasks[random.bounded(3)]);
    a.level = random.bounded(exercise::firstLevel, exercise::lastLevel + 1);
    a.form = formKey(lang::allForms[random.bounded(3)]);
    a.options = random.bounded(10) == 0 ? QStringLiteral("24h") : QString();
    a.asked = random.bounded(720);
    a.attempt = random.bounded(5) == 0 ? 2 : 1;
    a.mistake = random.bounded(4) == 0 ? mistakes[random.bounded(mistakes.size())] : QString();
    a.answered = a.mistake.isEmpty() ? a.asked : random.bounded(720);
    a.millis = random.bounded(1500, 30000);
    a.at = at;
    return a;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int runs = args.size() > 1 ? args[1].toInt() : 3;
    const int fill = args.size() > 2 ? args[2].toInt() : 100000;
    const int samples = args.size() > 3 ? args[3].toInt() : 1000;
    if (runs < 1 || fill < 0 || samples < 2) {
        std::fprintf(stderr, "usage: tikotak_store_bench [RUNS [ANSWERS [SAMPLES]]]\n");
        return 2;
    }

    int status = 0;
    std::vector<double> medians, p99s, sizes;
    for (int run = 0; run < runs; ++run) {
        QTemporaryDir dir(QDir::current().filePath(QStringLiteral("store-bench-XXXXXX")));
        if (!dir.isValid()) {
            std::fprintf(stderr, "store bench: no temporary folder\n");
            return 2;
        }
        const QString path = dir.filePath(QStringLiteral("postepy.sqlite"));
        QRandomGenerator random(1234 + run);
        std::vector<double> ms, cpu;
        {
            Store store({path});
            if (store.state() != Store::State::Ready) {
                std::fprintf(stderr, "store bench: %s\n", qPrintable(store.problem()));
                return 2;
            }
            std::vector<ChildId> children;
            for (int i = 0; i < 30; ++i)
                children.push_back(*store.addChild(QStringLiteral("Dziecko %1").arg(i + 1), animalKeys()[i % 12]));

            // A school year of answers, in batches of a round's size as a
            // class would give them.
            QDateTime at = QDateTime::currentDateTime().addDays(-300);
            std::vector<Answer> batch;
            for (int i = 0; i < fill; ++i) {
                at = at.addSecs(random.bounded(1, 200));
                batch.push_back(randomAnswer(random, children[random.bounded(static_cast<int>(children.size()))], at));
                if (batch.size() == 1000 || i == fill - 1) {
                    if (!store.addAnswers(batch)) {
                        std::fprintf(stderr, "store bench: %s\n", qPrintable(store.problem()));
                        return 2;
                    }
                    batch.clear();
                }
            }

            QElapsedTimer timer;
            for (int i = 0; i < samples; ++i) {
                const Answer a = randomAnswer(random, children[i % children.size()], QDateTime::currentDateTime());
                const double cpuBefore = threadCpuMs();
                timer.start();
                const bool ok = store.addAnswer(a);
                ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
                cpu.push_back(threadCpuMs() - cpuBefore);
                if (!ok) {
                    std::fprintf(stderr, "store bench: %s\n", qPrintable(store.problem()));
                    return 2;
                }
            }
        }
        // Closed: the write-ahead log is folded into the file and removed.
        const double mb = static_cast<double>(QFileInfo(path).size()) / (1024.0 * 1024.0);
        medians.push_back(percentile(ms, 0.5));
        p99s.push_back(percentile(ms, 0.99));
        sizes.push_back(mb);
        std::printf("  run %d: an answer with %d kept: median %.3f ms, p99 %.3f ms, max %.3f ms"
                    " (thread's processor time: median %.3f ms, p99 %.3f ms); file %.2f MB\n",
                    run + 1, fill, medians.back(), p99s.back(), *std::max_element(ms.begin(), ms.end()),
                    percentile(cpu, 0.5), percentile(cpu, 0.99), mb);
    }

    const auto line = [&](const char* what, const std::vector<double>& v, double budget, const char* unit) {
        const double m = percentile(v, 0.5);
        const bool ok = m <= budget;
        std::printf("%-22s median of runs %.3f %s (budget %.1f %s) %s\n", what, m, unit, budget, unit,
                    ok ? "ok" : "OVER");
        if (!ok)
            status = 1;
    };
    line("answer stored, median", medians, medianBudgetMs, "ms");
    line("answer stored, p99", p99s, p99BudgetMs, "ms");
    line("file size", sizes, sizeBudgetMb, "MB");
    return status;
}
