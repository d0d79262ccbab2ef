#pragma once

#include "clock/mode.h"
#include "clock/timer.h"

#include <QObject>

namespace tikotak {

// What drives the shown time, and the two timers that drive it: the
// animation's (the form's TAnime, one minute per tick at its speed) and the
// real-time clock's (TCzasReal, once a second). Each timer runs exactly in
// its own mode.
class ModeController final : public QObject {
    Q_OBJECT
public:
    explicit ModeController(QObject* parent = nullptr);

    Mode mode() const { return m_mode; }
    Timer& animationTimer() { return m_animation; }
    Timer& realTimeTimer() { return m_realTime; }

    // The one place the mode changes. "animacja" also starts the animation
    // at its starting speed.
    void handle(ModeEvent event);

    // "+" and "-": false when the speed is already at its limit.
    bool faster();
    bool slower();

signals:
    void modeChanged(tikotak::Mode mode);

private:
    Mode m_mode = Mode::Manual;
    Timer m_animation;
    Timer m_realTime{1000};
};

}  // namespace tikotak
