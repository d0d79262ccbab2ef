#include "clock/timer.h"

namespace tikotak {

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

void Timer::setInterval(int ms)
{
    // QTimer restarts an active timer on every setInterval, even to the same
    // value; only a new interval is meant to start the wait again.
    if (ms == m_timer.interval())
        return;
    m_timer.setInterval(ms);
}

void Timer::setEnabled(bool on)
{
    if (on == m_timer.isActive())
        return;
    if (on)
        m_timer.start();
    else
        m_timer.stop();
}

void Timer::fire()
{
    if (onTimer)
        onTimer();
}

}  // namespace tikotak
