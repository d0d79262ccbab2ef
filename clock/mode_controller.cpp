/*
 * Turns each mode event into a new stored mode and switches both timers to match before telling
 * listeners.
 */
#include "clock/mode_controller.h"

#include "clock/animation_rules.h"

namespace tikotak {

ModeController::ModeController(QObject* parent) : QObject(parent), m_animation(animationStartInterval) { }

void ModeController::handle(ModeEvent event)
{
    m_mode = nextMode(m_mode, event);
    // Set before enabling, so the first tick already waits the starting interval; RealClockBox
    // leaves the speed alone.
    if (event == ModeEvent::AnimationButton)
        m_animation.setInterval(animationStartInterval);
    m_animation.setEnabled(m_mode == Mode::Animation);
    m_realTime.setEnabled(m_mode == Mode::RealTime);
    emit modeChanged(m_mode);
}

bool ModeController::faster()
{
    const auto interval = fasterInterval(m_animation.interval());
    if (interval)
        m_animation.setInterval(*interval);
    return interval.has_value();
}

bool ModeController::slower()
{
    const auto interval = slowerInterval(m_animation.interval());
    // A new interval restarts a running wait; at the limit the timer is left untouched.
    if (interval)
        m_animation.setInterval(*interval);
    return interval.has_value();
}

}  // namespace tikotak
