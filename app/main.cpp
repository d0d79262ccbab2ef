#include "app/display.h"
#include "app/progress_keeper.h"
#include "app/quit_signals.h"
#include "app/school_link.h"
#include "app/sound_start.h"
#include "app/main_window.h"
#include "worksheet/options.h"
#include "app/about_window.h"
#include "app/worksheet_cli.h"
#include "voice/sdl_player.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

#ifdef Q_OS_WIN
// A window program has no console of its own: started from a command prompt
// for a worksheet or the help, it writes to the prompt's console, unless its
// output already goes somewhere (a file, a pipe).
void useParentConsole()
{
    const auto unset = [](DWORD which) {
        const HANDLE h = GetStdHandle(which);
        return h == nullptr || h == INVALID_HANDLE_VALUE;
    };
    if (!unset(STD_OUTPUT_HANDLE) && !unset(STD_ERROR_HANDLE))
        return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;  // started from Explorer: nowhere to write, as before
    if (unset(STD_OUTPUT_HANDLE))
        std::freopen("CONOUT$", "w", stdout);
    if (unset(STD_ERROR_HANDLE))
        std::freopen("CONOUT$", "w", stderr);
}
#endif

// For the start-up benchmark: once the first face has been painted and handed
// to the window system, prints the monotonic clock in ns and ends the program.
class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                std::printf("first-paint %lld\n",
                            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

}  // namespace

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    useParentConsole();
#endif
    // The school's setting (--szkola, --klasa) is kept before the rest is read.
    if (const auto status = tikotak::takeSchoolArguments(argc, argv))
        return *status;
    // A worksheet or the help needs no window: answered before anything opens one.
    if (const auto status = tikotak::runCommandLine(argc, argv))
        return *status;

    if (!tikotak::requireDisplay(argc, argv))
        return 1;
        // Reading the font configuration is a good part of the start; it runs
        // beside the connection to the display rather than before the first
        // caption is measured.
#ifdef Q_OS_WIN
    // Windows' own font system needs no reading ahead.
    std::thread fontConfiguration([] {});
#else
    std::thread fontConfiguration([] { FcInit(); });
#endif
    // The layout gives the menu bar its place in the window, and asking the
    // session bus for a global one would hold up the first frame.
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tikotak"));
    tikotak::installQtPolish();
    // Logging out ends the program as closing it does, answers kept.
    tikotak::quitOnTerminationSignals();
    fontConfiguration.join();

    // The device opens right after the first frame, so that the window does
    // not wait for the sound system and the first announcement, a second
    // after a click at the earliest, finds it ready.
    tikotak::SdlPlayer player(tikotak::programPlayerOptions());
    // Outlives the windows that hand it their answers.
    tikotak::ProgressKeeper keeper;
    tikotak::setProgressKeeper(&keeper);
    tikotak::MainWindow form(tikotak::Services{.player = &player});
    // "--numerals roman|arabic" sets the face as "Widok → Cyfry rzymskie" does.
    {
        QStringList arguments;
        for (int i = 1; i < argc; ++i)
            arguments << QString::fromLocal8Bit(argv[i]);
        const tikotak::worksheet::Request request = tikotak::worksheet::parseArguments(arguments);
        if (request.numeralsGiven)
            form.clock().setAid(tikotak::Aid::RomanNumerals, request.options.roman);
    }
    tikotak::openAfterFirstFrame(player, *form.clientArea());
    // The progress file too waits for the first frame; an exercise cannot be
    // opened before it, and until the file is open answers are simply not kept.
    tikotak::afterFirstFrame(*form.clientArea(), [&keeper] { keeper.openInBackground(); });
    // The school's server once the file is open, on the sender's own thread:
    // a server that does not answer costs the start nothing.
    tikotak::SchoolLink school(keeper);
    tikotak::setSchoolLink(&school);
    QObject::connect(&keeper, &tikotak::ProgressKeeper::opened, &school,
                     [&school] { school.apply(tikotak::progress::SchoolSettings::load()); });

    // What the first frame does not show waits until it is out: the
    // application icon (six decoded sizes, for windows without their own)
    // and the about window, which can only be opened from the menu.
    // Installed after the opener, so it runs before the device is opened.
    std::unique_ptr<tikotak::AboutWindow> about;
    tikotak::afterFirstFrame(*form.clientArea(), [&form, &about] {
        QIcon appIcon;
        for (int size : {256, 128, 64, 48, 32, 16})
            appIcon.addFile(QStringLiteral(":/images/icon-%1.png").arg(size), QSize(size, size));
        QApplication::setWindowIcon(appIcon);

        about = std::make_unique<tikotak::AboutWindow>(&form);
        // Both windows carry the main window's icon, set when it was shown.
        if (form.testAttribute(Qt::WA_SetWindowIcon))
            about->setWindowIcon(form.windowIcon());
        form.setAboutWindow(about.get());
    });
    // Installed last, so it sees the first paint first and takes its time
    // before the device is opened.
    if (qEnvironmentVariableIsSet("TIKOTAK_BENCH_STARTUP"))
        form.clientArea()->installEventFilter(new FirstPaintProbe(&app));
    form.show();
    // A signal during a box shown at the start ended its loop, not the program's.
    if (tikotak::terminationRequested())
        return 0;
    return QApplication::exec();
}
