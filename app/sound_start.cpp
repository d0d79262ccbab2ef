#include "app/sound_start.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace tikotak {

namespace {

// Waits for the first paint event of the widget it watches; a paint event
// is handled before its frame is flushed, so the work is posted to run
// after it.
class FirstFrameWork final : public QObject {
public:
    FirstFrameWork(QWidget& painted, std::function<void()> work) : QObject(&painted), m_work(std::move(work)) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                m_work();
                deleteLater();
            });
        }
        return false;
    }

private:
    std::function<void()> m_work;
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
    afterFirstFrame(painted, [&player] { player.open(); });
}

void afterFirstFrame(QWidget& painted, std::function<void()> work)
{
    painted.installEventFilter(new FirstFrameWork(painted, std::move(work)));
}

}  // namespace tikotak
