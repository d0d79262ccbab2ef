#include "app/sound_start.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace tikotak {

namespace {

// Waits for the first paint event of the widget it watches; a paint event
// is handled before its frame is flushed, so the opening is posted to run
// after it.
class FirstFrameOpener final : public QObject {
public:
    FirstFrameOpener(SdlPlayer& player, QWidget& painted) : QObject(&painted), m_player(player) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_player.open();
                deleteLater();
            });
        }
        return false;
    }

private:
    SdlPlayer& m_player;
};

}  // namespace

SdlPlayerOptions programPlayerOptions()
{
    SdlPlayerOptions options;
    options.openAtOnce = false;
    options.bell = [] { QApplication::beep(); };
    return options;
}

void openAfterFirstFrame(SdlPlayer& player, QWidget& painted)
{
    painted.installEventFilter(new FirstFrameOpener(player, painted));
}

}  // namespace tikotak
