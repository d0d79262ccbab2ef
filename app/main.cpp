#include "app/display.h"
#include "app/sound_start.h"
#include "app/u_operacje.h"
#include "app/u_oprogramie.h"
#include "app/worksheet_cli.h"
#include "voice/sdl_player.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>

#include <chrono>
#include <cstdio>

namespace {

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
    // A worksheet or the help needs no window: answered before anything opens one.
    if (const auto status = tikotak::runCommandLine(argc, argv))
        return *status;

    if (!tikotak::requireDisplay(argc, argv))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tikotak"));

    QIcon appIcon;
    for (int size : {256, 128, 64, 48, 32, 16})
        appIcon.addFile(QStringLiteral(":/images/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(appIcon);

    // The device opens right after the first frame, so that the window does
    // not wait for the sound system and the first announcement, a second
    // after a click at the earliest, finds it ready.
    tikotak::SdlPlayer player(tikotak::programPlayerOptions());
    tikotak::TFOperacje form(tikotak::Services{.player = &player});
    tikotak::TFOprogramie about(&form);
    form.setAboutWindow(&about);
    tikotak::openAfterFirstFrame(player, *form.clientArea());
    // Installed last, so it sees the first paint first and takes its time
    // before the device is opened.
    if (qEnvironmentVariableIsSet("TIKOTAK_BENCH_STARTUP"))
        form.clientArea()->installEventFilter(new FirstPaintProbe(&app));
    form.show();
    return QApplication::exec();
}
