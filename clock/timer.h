#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

namespace tikotak {

// A window-message timer: ticks on the UI thread every Interval ms while
// Enabled. Enabling an enabled timer leaves its count alone; a new interval
// restarts the count of a running timer; ticks missed while the thread was
// busy are not made up.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(int intervalMs = 1000, QObject* parent = nullptr);

    int interval() const { return m_timer.interval(); }
    void setInterval(int ms);

    bool enabled() const { return m_timer.isActive(); }
    void setEnabled(bool on);

    // Milliseconds until the next tick; -1 while disabled.
    int remainingTime() const { return m_timer.remainingTime(); }

    std::function<void()> onTimer;

    // Runs one tick now, as the event loop would; for tests that drive time.
    void fire();

private:
    QTimer m_timer;
};

}  // namespace tikotak
