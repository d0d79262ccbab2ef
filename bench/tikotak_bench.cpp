// Benchmarks of the program: each prints the median of several runs against
// its budget. Run by tools/bench.sh, which provides the X server, the sound
// server and the working directory.
//
//   tikotak_bench startup PROGRAM BARE [RUNS]
//                                          process start to first face on screen,
//                                          with and without a sound server, next
//                                          to the bare window BARE
//   tikotak_bench redraw [BATCHES]         one animation step with every aid on
//   tikotak_bench zoomed [BATCHES]         the same at a zoom of 300 % (a screen that holds it)
//   tikotak_bench drag [RUNS [MOVES]]      a pointer move on the minute hand to the frame
//   tikotak_bench exercise [RUNS]          the exercise window from its menu item to its first frame
//   tikotak_bench calculations [RUNS [MOVES]]
//                                          the calculations window from its menu item to its
//                                          first frame, and a drag on either of its faces
//   tikotak_bench latency [RUNS]           speech timer's tick to first sample
//   tikotak_bench memory [RUNS]            peak resident memory of a session
//   tikotak_bench idle PROGRAM [SECONDS]   CPU of an open, idle window
//   tikotak_bench worksheet PROGRAM [RUNS] 20 pages of 12 faces and their answers as PDF
#include "app/clock_face.h"
#include "app/modal.h"
#include "app/exercise_window.h"
#include "app/calculation_window.h"
#include "app/main_window.h"
#include "app/zoom.h"
#include "clock/mode_controller.h"
#include "voice/announcer.h"
#include "render/face.h"
#include "voice/latency_probe.h"
#include "voice/sdl_player.h"
#include "worksheet/sheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

using tikotak::SdlPlayer;

namespace {
// A control of a window by its object name.
template <typename T> T* child(const QObject& parent, const char* name)
{
    T* c = parent.findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return c;
}
}  // namespace
using tikotak::MainWindow;

namespace {

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    const qsizetype n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

QString list(const QList<double>& v, int decimals)
{
    QStringList parts;
    for (double x : v)
        parts << QString::number(x, 'f', decimals);
    return parts.join(QStringLiteral(", "));
}

// Prints one figure; the exit status says whether it kept its budget.
int report(const char* what, const QList<double>& runs, double budget, const char* unit, int decimals)
{
    const double m = median(runs);
    const bool ok = m <= budget;
    std::printf("%-22s median %.*f %s (budget %.*f %s) %s  [runs: %s]\n", what, decimals, m, unit, decimals, budget,
                unit, ok ? "OK" : "OVER BUDGET", qPrintable(list(runs, decimals)));
    std::fflush(stdout);
    return ok ? 0 : 1;
}

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Runs the event loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

std::unique_ptr<MainWindow> shownForm(tikotak::SoundPlayer* player)
{
    tikotak::setModalRunner([](QDialog&) {});
    auto form = std::make_unique<MainWindow>(tikotak::Services{.player = player});
    form->show();
    if (!waitFor([&] { return !!form->painted(); }, 10000)) {
        std::fprintf(stderr, "the window was never painted\n");
        return nullptr;
    }
    return form;
}

// Milliseconds from starting `program` to the first frame it reports; -1 on
// failure.
double firstFrameMs(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const qint64 start = monotonicNs();
    p.start(program, {});
    if (!p.waitForFinished(30000)) {
        std::fprintf(stderr, "%s did not finish\n", qPrintable(program));
        return -1;
    }
    const QByteArray out = p.readAllStandardOutput();
    const qsizetype at = out.indexOf("first-paint ");
    if (at < 0) {
        std::fprintf(stderr, "no first paint reported: %s\n", out.constData());
        return -1;
    }
    const qint64 painted = out.mid(at + 12).trimmed().toLongLong();
    return double(painted - start) / 1e6;
}

// The program with the sound server that bench.sh provides and without any
// (SDL left to find a driver, none of which finds a server), each next to a
// bare Qt window, the runs of the three taken in turn.
int startup(const QString& program, const QString& bare, int runs)
{
    QProcessEnvironment withServer = QProcessEnvironment::systemEnvironment();
    withServer.insert(QStringLiteral("TIKOTAK_BENCH_STARTUP"), QStringLiteral("1"));
    QProcessEnvironment noServer = withServer;
    noServer.remove(QStringLiteral("SDL_AUDIODRIVER"));
    noServer.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:/nonexistent/tikotak-bench/native"));

    QList<double> bareMs;
    QList<double> withMs;
    QList<double> withoutMs;
    for (int i = 0; i < runs; ++i) {
        for (auto [list, path, env] : {std::tuple{&bareMs, bare, withServer}, std::tuple{&withMs, program, withServer},
                                       std::tuple{&withoutMs, program, noServer}}) {
            const double ms = firstFrameMs(path, env);
            if (ms < 0)
                return 2;
            *list << ms;
            QThread::msleep(200);
        }
    }
    const double floor = median(bareMs);
    std::printf("%-22s median %.1f ms  [runs: %s]\n", "start-up, bare window", floor, qPrintable(list(bareMs, 1)));
    int status = report("start-up", withMs, 300, "ms", 1);
    status |= report("  vs bare, server", {median(withMs) / floor}, 1.25, "x", 2);
    status |= report("start-up, no server", withoutMs, 300, "ms", 1);
    status |= report("  vs bare, no server", {median(withoutMs) / floor}, 1.25, "x", 2);
    return status;
}

double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int redraw(int batches, qreal scale = 1.0)
{
    tikotak::SilentPlayer silent;
    auto form = shownForm(&silent);
    if (!form)
        return 2;
    if (scale != 1.0) {
        // The window at the zoom, painting the face and the aids at its scale.
        const int percent = qRound(scale * 100);
        tikotak::Zoom* zoom = tikotak::Zoom::of(form.get());
        zoom->setPercent(percent);
        QCoreApplication::processEvents();
        if (zoom->percent() != percent) {
            std::fprintf(stderr, "the screen does not hold the window at %d %%\n", percent);
            return 2;
        }
    }
    child<QCheckBox>(*form, "CBWizKolory")->setChecked(true);
    child<QCheckBox>(*form, "CBPodp")->setChecked(true);
    child<QCheckBox>(*form, "CBSuma")->setChecked(true);
    QCoreApplication::processEvents();

    // One animation step as the program takes it: the new time set, then what
    // it changed painted onto the window and flushed.
    constexpr int callsPerBatch = 200;
    QList<double> drawMs;
    QList<double> wholeMs;
    QList<double> cpuMs;
    for (int b = 0; b < batches; ++b) {
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < callsPerBatch; ++i)
            form->clock().modes().animationTimer().onTimer();
        drawMs << double(clock.nsecsElapsed()) / 1e6 / callsPerBatch;
        clock.restart();
        const double cpu = threadCpuMs();
        for (int i = 0; i < callsPerBatch; ++i) {
            form->clock().modes().animationTimer().onTimer();
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        wholeMs << double(clock.nsecsElapsed()) / 1e6 / callsPerBatch;
        cpuMs << (threadCpuMs() - cpu) / callsPerBatch;
    }
    // The thread's own processor time: the work without the waits for a busy
    // machine's processor (the X server's copy is its own).
    std::printf("%-22s median %.3f ms of the thread's processor time\n", "  (redraw work)", median(cpuMs));
    if (scale != 1.0) {
        std::printf("%-22s median %.3f ms per step without painting\n", "redraw 300% (state)", median(drawMs));
        return report("face redraw at 300%", wholeMs, 4, "ms", 3);
    }
    std::printf("%-22s median %.3f ms per step without painting\n", "face redraw (state)", median(drawMs));
    return report("face redraw", wholeMs, 2, "ms", 3);
}

// Counts paint events, to know when a frame has been made: those of the
// widgets it watches, or of those `counts` picks where it watches them all.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(std::function<bool(QObject*)> counts = {}) : m_counts(std::move(counts)) { }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && (!m_counts || m_counts(watched)))
            ++paints;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QObject*)> m_counts;
};

// One run of `moves` pointer moves on the minute hand; the times in ms, or
// none when a move drew no frame.
struct DragTimes {
    QList<double> wallMs;
    QList<double> cpuMs;  // of the program's thread: the work without the waits for the processor
};

double p99(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[std::min<qsizetype>(v.size() - 1, (v.size() * 99 + 99) / 100 - 1)];
}

std::optional<DragTimes> dragRun(MainWindow& form, int moves)
{
    form.showTime({7, 0}, tikotak::MainWindow::Say::No);
    form.showTime(form.clock().time(), tikotak::MainWindow::Say::No);
    QCoreApplication::processEvents();

    // The pointer enters as the window system hands it over: through the
    // window, to the face under it, which the main window's state follows; a
    // move counts until the face has been painted and flushed to the X
    // server. Every move lands on the next minute.
    QWindow* window = form.windowHandle();
    PaintCounter counter;
    form.face()->installEventFilter(&counter);
    auto windowPoint = [&](int minute) {
        return form.clientArea()->mapTo(&form, tikotak::minuteHandEnd(minute % 60) * 0.9 + tikotak::face::pivot * 0.1);
    };
    QTest::mousePress(window, Qt::LeftButton, {}, windowPoint(0));
    if (form.face()->draggedHand() != tikotak::Hand::Minute) {
        std::fprintf(stderr, "the press did not take the minute hand\n");
        return std::nullopt;
    }
    DragTimes times;
    for (int i = 1; i <= moves; ++i) {
        const int before = counter.paints;
        const double cpu = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseMove(window, windowPoint(i));
        while (counter.paints == before && clock.elapsed() < 1000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        times.wallMs << double(clock.nsecsElapsed()) / 1e6;
        times.cpuMs << threadCpuMs() - cpu;
        if (counter.paints == before || form.clock().time().minute != i % 60) {
            std::fprintf(stderr, "move %d drew no frame of minute %d\n", i, i % 60);
            return std::nullopt;
        }
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, windowPoint(moves));
    form.clock().announcer().timer().setEnabled(false);
    form.clock().announcer().finish();
    return times;
}

int drag(int runs, int moves)
{
    tikotak::SilentPlayer silent;
    auto form = shownForm(&silent);
    if (!form)
        return 2;
    child<QCheckBox>(*form, "CBWizKolory")->setChecked(true);
    child<QCheckBox>(*form, "CBPodp")->setChecked(true);
    child<QCheckBox>(*form, "CBSuma")->setChecked(true);
    QList<double> medians, p99s, cpuMedians, cpuP99s;
    for (int r = 0; r < runs; ++r) {
        const auto times = dragRun(*form, moves);
        if (!times)
            return 2;
        medians << median(times->wallMs);
        p99s << p99(times->wallMs);
        cpuMedians << median(times->cpuMs);
        cpuP99s << p99(times->cpuMs);
    }
    // Of each run of moves its median and 99th percentile; the figure is the
    // median over the runs. The thread's own processor time shows how much of
    // a slow move was work and how much waiting for a busy machine.
    std::printf("%-22s median %.3f ms, p99 %.3f ms of the thread's processor time\n", "  (drag work)",
                median(cpuMedians), median(cpuP99s));
    const int status = report("drag move to frame", medians, 2, "ms", 3);
    return status | report("drag move, p99", p99s, 4, "ms", 3);
}

int exercise(int runs)
{
    tikotak::SilentPlayer silent;
    auto form = shownForm(&silent);
    if (!form)
        return 2;
    auto* menu = child<QMenuBar>(*form, "MainMenu1")->findChild<QMenu*>(QStringLiteral("MenuCwiczenia"));
    if (!menu || menu->actions().isEmpty()) {
        std::fprintf(stderr, "no exercise menu\n");
        return 2;
    }
    QAction* item = menu->actions().first();
    // The exercise window's face, whichever window is open at the time.
    const auto window = [&form] { return form->findChild<tikotak::ExerciseWindow*>(); };
    PaintCounter counter([&window](QObject* watched) {
        return watched->objectName() == QLatin1String("Tarcza") && window() && watched->parent() == window();
    });
    qApp->installEventFilter(&counter);
    // Each run opens the window as the first time in a session does: built
    // from nothing, then shown; the face's first frame ends the run once it
    // has been painted and flushed.
    QList<double> ms;
    QList<double> cpuMs;
    for (int i = 0; i < runs; ++i) {
        delete window();
        QCoreApplication::processEvents();
        QThread::msleep(100);
        const int before = counter.paints;
        const double cpu = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        item->trigger();
        while (counter.paints == before && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ms << double(clock.nsecsElapsed()) / 1e6;
        cpuMs << threadCpuMs() - cpu;
        if (counter.paints == before) {
            std::fprintf(stderr, "the exercise window was never painted\n");
            return 2;
        }
    }
    qApp->removeEventFilter(&counter);
    // The thread's own processor time: the work of building and painting
    // without the waits for a busy machine's processor.
    std::printf("%-22s median %.1f ms of the thread's processor time\n", "  (opening work)", median(cpuMs));
    const int status = report("exercise window open", ms, 50, "ms", 1);

    // A feedback step: "Sprawdź" after a second wrong answer, the heaviest
    // one (the child's faded hands, the right hands, the two sentences),
    // until both the face and the feedback have been painted.
    tikotak::ExerciseWindow* w = window();
    menu->actions().at(1)->trigger();
    int facePaints = 0, feedbackPaints = 0;
    auto* face = w->findChild<tikotak::ClockFace*>(QStringLiteral("Tarcza"));
    const QObject* feedback = w->findChild<QLabel*>(QStringLiteral("LOcena"));
    PaintCounter faceCounter([face](QObject* watched) { return watched == face; });
    PaintCounter feedbackCounter([feedback](QObject* watched) { return watched == feedback; });
    qApp->installEventFilter(&faceCounter);
    qApp->installEventFilter(&feedbackCounter);
    QList<double> stepMs;
    for (int i = 0; i < runs; ++i) {
        const tikotak::DialTime asked = w->round()->asked();
        const tikotak::DialTime wrong{asked.hour % 12 + 1, (asked.minute + 20) % 60};
        face->setTime(wrong);
        w->checkClicked();
        QCoreApplication::processEvents();
        QThread::msleep(50);
        QCoreApplication::processEvents();
        facePaints = faceCounter.paints;
        feedbackPaints = feedbackCounter.paints;
        QElapsedTimer clock;
        clock.start();
        w->checkClicked();
        while ((faceCounter.paints == facePaints || feedbackCounter.paints == feedbackPaints) && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        stepMs << double(clock.nsecsElapsed()) / 1e6;
        // A fresh round each time, so every step is the task's second try.
        w->startRound();
        QCoreApplication::processEvents();
    }
    qApp->removeEventFilter(&faceCounter);
    qApp->removeEventFilter(&feedbackCounter);
    delete window();
    return status | report("exercise feedback step", stepMs, 16, "ms", 2);
}

// One run of `moves` pointer moves on the minute hand of one of the
// calculations window's faces, each to the face's next frame; times in ms.
std::optional<QList<double>> calculationDragRun(tikotak::CalculationWindow& w, tikotak::ClockFace* face, int moves)
{
    face->setInteractive(true);
    face->setTime({7, 0});
    QCoreApplication::processEvents();
    QWindow* window = w.windowHandle();
    PaintCounter counter([face](QObject* watched) { return watched == face; });
    qApp->installEventFilter(&counter);
    const qreal scale = qreal(face->width()) / tikotak::ClockFace::layoutRect().width();
    auto windowPoint = [&](int minute) {
        const QPointF layout = tikotak::minuteHandEnd(minute % 60) * 0.9 + tikotak::face::pivot * 0.1;
        return face->mapTo(&w, ((layout - QPointF(tikotak::ClockFace::layoutRect().topLeft())) * scale).toPoint());
    };
    QTest::mousePress(window, Qt::LeftButton, {}, windowPoint(0));
    if (face->draggedHand() != tikotak::Hand::Minute) {
        qApp->removeEventFilter(&counter);
        std::fprintf(stderr, "the press did not take the minute hand of %s\n", qPrintable(face->objectName()));
        return std::nullopt;
    }
    QList<double> ms;
    for (int i = 1; i <= moves; ++i) {
        const int before = counter.paints;
        QElapsedTimer clock;
        clock.start();
        QTest::mouseMove(window, windowPoint(i));
        while (counter.paints == before && clock.elapsed() < 1000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ms << double(clock.nsecsElapsed()) / 1e6;
        if (counter.paints == before || face->time().minute != i % 60) {
            qApp->removeEventFilter(&counter);
            std::fprintf(stderr, "move %d drew no frame of minute %d\n", i, i % 60);
            return std::nullopt;
        }
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, windowPoint(moves));
    qApp->removeEventFilter(&counter);
    return ms;
}

int calculations(int runs, int moves)
{
    tikotak::SilentPlayer silent;
    auto form = shownForm(&silent);
    if (!form)
        return 2;
    auto* item = child<QMenuBar>(*form, "MainMenu1")->findChild<QAction*>(QStringLiteral("ActObliczenia"));
    if (!item) {
        std::fprintf(stderr, "no calculations menu item\n");
        return 2;
    }
    const auto window = [&form] { return form->findChild<tikotak::CalculationWindow*>(); };
    PaintCounter counter([&window](QObject* watched) {
        return watched->objectName() == QLatin1String("TKoniec") && window() && watched->parent() == window();
    });
    qApp->installEventFilter(&counter);
    // Built from nothing and shown, as the first opening in a session; the
    // end face's first frame ends the run.
    QList<double> ms;
    QList<double> cpuMs;
    for (int i = 0; i < runs; ++i) {
        delete window();
        QCoreApplication::processEvents();
        QThread::msleep(100);
        const int before = counter.paints;
        const double cpu = threadCpuMs();
        QElapsedTimer clock;
        clock.start();
        item->trigger();
        while (counter.paints == before && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ms << double(clock.nsecsElapsed()) / 1e6;
        cpuMs << threadCpuMs() - cpu;
        if (counter.paints == before) {
            std::fprintf(stderr, "the calculations window was never painted\n");
            return 2;
        }
    }
    qApp->removeEventFilter(&counter);
    std::printf("%-22s median %.1f ms of the thread's processor time\n", "  (opening work)", median(cpuMs));
    int status = report("calculations open", ms, 50, "ms", 1);

    // A drag on each face with the arc aid and the time line following it.
    tikotak::CalculationWindow* w = window();
    w->findChild<QCheckBox*>(QStringLiteral("CBLuk"))->setChecked(true);
    auto* startFace = w->findChild<tikotak::ClockFace*>(QStringLiteral("TPoczatek"));
    auto* endFace = w->findChild<tikotak::ClockFace*>(QStringLiteral("TKoniec"));
    for (tikotak::ClockFace* face : {startFace, endFace}) {
        QList<double> medians;
        for (int r = 0; r < runs; ++r) {
            const auto times = calculationDragRun(*w, face, moves);
            if (!times)
                return 2;
            medians << median(*times);
        }
        status |= report(face == endFace ? "calc drag, end face" : "calc drag, start face", medians, 4, "ms", 3);
    }
    delete window();
    return status;
}

int latency(int runs)
{
    SdlPlayer sdl;
    const auto format = sdl.deviceFormat();
    if (!format) {
        std::fprintf(stderr, "no audio device\n");
        return 2;
    }
    tikotak::LatencyProbe probe(sdl);
    auto form = shownForm(&probe);
    if (!form)
        return 2;
    // The program opens its device at start and speaks a second after the
    // first change at the earliest; a fresh stream may start late (a null
    // sink takes about two seconds), so the first announcement is shown apart.
    child<QPushButton>(*form, "BGraj")->click();
    const std::uint64_t firstTick = SDL_GetPerformanceCounter();
    form->clock().announcer().timer().fire();
    // The tick starts the announcement and returns; it has been heard once
    // the timer is disabled.
    if (!waitFor([&] { return !form->clock().announcer().timer().enabled(); }, 20000)) {
        std::fprintf(stderr, "the announcement never ended\n");
        return 2;
    }
    std::printf("%-22s %.1f ms\n", "  (first after opening)",
                double(probe.firstStart - firstTick) * 1000.0 / double(SDL_GetPerformanceFrequency()));
    int status = 0;
    for (QRadioButton* convention : {child<QRadioButton>(*form, "RBKonw1"), child<QRadioButton>(*form, "RBKonw2")}) {
        convention->setChecked(true);
        QList<double> ms;
        for (int i = 0; i < runs; ++i) {
            form->showTime({1 + i % 12, 50}, tikotak::MainWindow::Say::No);
            probe.firstStart = 0;
            child<QPushButton>(*form, "BGraj")->click();
            const std::uint64_t tick = SDL_GetPerformanceCounter();
            form->clock().announcer().timer().fire();
            if (!waitFor([&] { return !form->clock().announcer().timer().enabled(); }, 20000) ||
                probe.firstStart <= tick) {
                std::fprintf(stderr, "no sound reached the device\n");
                return 2;
            }
            ms << double(probe.firstStart - tick) * 1000.0 / double(SDL_GetPerformanceFrequency());
        }
        const QByteArray what = "latency " + convention->text().toUtf8();
        status |= report(what.constData(), ms, 50, "ms", 1);
    }
    // After a pause the device is closed; arming the next announcement opens
    // it, and the tick comes a second later by itself, as for a user.
    if (waitFor([&] { return !sdl.deviceOpen(); }, SdlPlayer::defaultIdleCloseMs + 5000)) {
        probe.firstStart = 0;
        std::uint64_t tick = 0;
        const auto speak = form->clock().announcer().timer().onTimer;
        form->clock().announcer().timer().onTimer = [&] {
            // The first tick speaks; one during the announcement says nothing.
            if (tick == 0)
                tick = SDL_GetPerformanceCounter();
            speak();
        };
        child<QPushButton>(*form, "BGraj")->click();
        if (waitFor([&] { return !form->clock().announcer().timer().enabled(); }, 20000) && probe.firstStart > tick)
            std::printf("%-22s %.1f ms\n", "  (after a pause)",
                        double(probe.firstStart - tick) * 1000.0 / double(SDL_GetPerformanceFrequency()));
        form->clock().announcer().timer().onTimer = speak;
    }
    std::printf("%-22s %s, buffer %d frames at %d Hz\n", "  (audio device)", SDL_GetCurrentAudioDriver(),
                format->bufferFrames, format->rate);
    return status;
}

// One session in this process: start, one announcement in each convention,
// a minute of animation at its fastest. Prints the peak resident memory.
int memoryRun(int animationSeconds)
{
    SdlPlayer sdl;
    auto form = shownForm(&sdl);
    if (!form)
        return 2;
    for (QRadioButton* convention : {child<QRadioButton>(*form, "RBKonw1"), child<QRadioButton>(*form, "RBKonw2")}) {
        convention->setChecked(true);
        form->showTime({form->clock().time().hour, 50}, tikotak::MainWindow::Say::No);
        child<QPushButton>(*form, "BGraj")->click();
        if (!waitFor([&] { return !form->clock().announcer().timer().enabled(); }, 20000))
            return 2;
    }
    child<QPushButton>(*form, "BAnimuj")->click();
    while (form->clock().modes().animationTimer().interval() > 40)
        child<QPushButton>(*form, "BPlus")->click();
    int ticks = 0;
    const auto previous = form->clock().modes().animationTimer().onTimer;
    form->clock().modes().animationTimer().onTimer = [&] {
        ++ticks;
        previous();
    };
    QTimer::singleShot(animationSeconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak-rss-kib %ld ticks %d\n", usage.ru_maxrss, ticks);
    return 0;
}

int memory(const QString& self, int runs, int animationSeconds)
{
    // The runs go side by side: each spends most of its minute waiting.
    QList<std::shared_ptr<QProcess>> processes;
    for (int i = 0; i < runs; ++i) {
        auto p = std::make_shared<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(self, {QStringLiteral("memory-run"), QString::number(animationSeconds)});
        processes << p;
    }
    QList<double> mib;
    QStringList ticks;
    for (const auto& p : processes) {
        if (!p->waitForFinished((animationSeconds + 60) * 1000) || p->exitCode() != 0) {
            std::fprintf(stderr, "a session failed\n");
            return 2;
        }
        const QList<QByteArray> words = p->readAllStandardOutput().simplified().split(' ');
        if (words.size() < 4) {
            std::fprintf(stderr, "a session reported nothing\n");
            return 2;
        }
        mib << words[1].toDouble() / 1024.0;
        ticks << QString::fromLatin1(words[3]);
    }
    std::printf("%-22s %s animation ticks in %d s at 40 ms\n", "  (memory sessions)", qPrintable(ticks.join(u'/')),
                animationSeconds);
    return report("peak memory", mib, 80, "MiB", 1);
}

// utime + stime of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // Fields after the command name, which ends at the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

int idle(const QString& program, int seconds, int runs)
{
    // The windows open side by side; each is left alone for the whole time.
    QList<std::shared_ptr<QProcess>> processes;
    for (int i = 0; i < runs; ++i) {
        auto p = std::make_shared<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->start(program, {});
        if (!p->waitForStarted(10000))
            return 2;
        processes << p;
    }
    QThread::sleep(3);
    QList<double> before;
    for (const auto& p : processes)
        before << cpuSeconds(p->processId());
    QThread::sleep(seconds);
    QList<double> percent;
    for (qsizetype i = 0; i < processes.size(); ++i) {
        const double after = cpuSeconds(processes[i]->processId());
        if (before[i] < 0 || after < 0)
            return 2;
        percent << (after - before[i]) * 100.0 / seconds;
        processes[i]->terminate();
        processes[i]->waitForFinished(5000);
    }
    return report("idle CPU", percent, 1, "% of a core", 2);
}

// The largest sheet there is, written in this process (the PDF alone) and by
// the program's command line (start-up included), with the file's size.
int worksheetBench(const QString& program, int runs)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 2;
    tikotak::worksheet::Options o;
    o.level = 5;
    o.perPage = 12;
    o.pages = 20;
    o.answers = true;
    o.seed = 2024;
    const QString pdf = dir.filePath(QStringLiteral("karta.pdf"));
    QList<double> inProcess, command, sizes;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!tikotak::worksheet::writeWorksheetPdf(pdf, o, nullptr))
            return 2;
        inProcess << clock.nsecsElapsed() / 1e6;
        sizes << QFileInfo(pdf).size() / 1000.0;
        QFile::remove(pdf);

        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.restart();
        p.start(
            program,
            {"--worksheet", pdf, "--level", "5", "--per-page", "12", "--pages", "20", "--answers", "--seed", "2024"});
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return 2;
        command << clock.nsecsElapsed() / 1e6;
        QFile::remove(pdf);
    }
    int status = report("worksheet write", inProcess, 1000, "ms", 1);
    status |= report("worksheet command", command, 1000, "ms", 1);
    status |= report("worksheet file size", sizes, 1000, "kB", 1);
    return status;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: tikotak_bench startup PROGRAM BARE [RUNS] | redraw [BATCHES] | zoomed [BATCHES] | "
                 "drag [RUNS [MOVES]] | exercise [RUNS] | calculations [RUNS [MOVES]] | latency [RUNS] | memory [RUNS "
                 "[SECONDS]] | "
                 "idle PROGRAM [SECONDS [RUNS]] | "
                 "worksheet PROGRAM [RUNS]\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The windows remember their zoom and menus: never in the user's own settings.
    QTemporaryDir settings;
    if (!settings.isValid())
        return 2;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString what = args[0];
    auto arg = [&](int i, int fallback) { return args.size() > i ? args[i].toInt() : fallback; };
    if (what == QLatin1String("startup") && args.size() > 2)
        return startup(args[1], args[2], arg(3, 7));
    if (what == QLatin1String("redraw"))
        return redraw(arg(1, 9));
    if (what == QLatin1String("zoomed"))
        return redraw(arg(1, 9), 3.0);
    if (what == QLatin1String("drag"))
        return drag(arg(1, 5), arg(2, 300));
    if (what == QLatin1String("exercise"))
        return exercise(arg(1, 9));
    if (what == QLatin1String("calculations"))
        return calculations(arg(1, 9), arg(2, 120));
    if (what == QLatin1String("latency"))
        return latency(arg(1, 7));
    if (what == QLatin1String("memory"))
        return memory(QCoreApplication::applicationFilePath(), arg(1, 3), arg(2, 60));
    if (what == QLatin1String("memory-run"))
        return memoryRun(arg(1, 60));
    if (what == QLatin1String("idle") && args.size() > 1)
        return idle(args[1], arg(2, 30), arg(3, 3));
    if (what == QLatin1String("worksheet") && args.size() > 1)
        return worksheetBench(args[1], arg(2, 3));
    return usage();
}
