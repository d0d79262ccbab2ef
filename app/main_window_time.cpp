// The main window's changes of the shown time: the stepping buttons, the
// hands taken by the user, the animation and the real-time clock (whose
// course is the mode controller's, clock/mode_controller.h), and which
// controls each mode shows.
#include "app/main_window.h"

#include "app/clock_face.h"
#include "app/focus_keeper.h"
#include "app/link_label.h"
#include "clock/clock_rules.h"
#include "clock/mode_controller.h"
#include "voice/announcer.h"
#include "voice/player.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <utility>

namespace tikotak {

TimeOfDay MainWindow::randomTime()
{
    if (!m_generator)
        m_generator.emplace(tickCount());
    return m_clock.dayClock() ? randomWholeDay(*m_generator) : randomTimeOfDay(*m_generator);
}

void MainWindow::showTime(TimeOfDay t, Say say)
{
    m_clock.setTime(t);
    // Even the same time is drawn anew, and said again.
    faceRedrawn();
    if (say == Say::WhenVoiceOn && m_clock.voice())
        m_clock.announcer().arm();
    m_oneMinute->setText(QString::number(t.minute));
}

void MainWindow::stepTime(TimeOfDay (*rule)(TimeOfDay), Say say)
{
    showTime(rule(m_clock.time()), say);
}

void MainWindow::randomClicked()
{
    showTime(randomTime(), Say::WhenVoiceOn);
}

void MainWindow::fullHourClicked()
{
    stepTime(stepFullHour, Say::WhenVoiceOn);
}

void MainWindow::fiveMinutesClicked()
{
    stepTime(stepFiveMinutes, Say::WhenVoiceOn);
}

void MainWindow::oneMinuteClicked()
{
    // Unticking leaves real-time mode at once, before the minute moves on.
    m_realClock->setChecked(false);
    stepTime(stepOneMinute, Say::No);
}

// The face works on the dial; the time of day follows the hands the shorter
// way round, so the minute hand past 12 is the next hour of the day.
void MainWindow::faceDragged(DialTime t)
{
    // Live: the face and the aids follow the hand, nothing is said yet.
    if (!m_dragStart)
        m_dragStart = m_clock.time();
    showTime(nearestTimeOfDay(m_clock.time(), t), Say::No);
}

void MainWindow::faceSet(DialTime t)
{
    // The end of a drag or a key ends as a stepping button does.
    m_dragStart.reset();
    showTime(nearestTimeOfDay(m_clock.time(), t), Say::WhenVoiceOn);
}

void MainWindow::faceDragCancelled(DialTime t)
{
    // Escape: back to the time of day the hands were taken at, however many
    // times round they went.
    const TimeOfDay back = m_dragStart && m_dragStart->dial() == t ? *m_dragStart : nearestTimeOfDay(m_clock.time(), t);
    m_dragStart.reset();
    showTime(back, Say::No);
}

void MainWindow::changeMode(ModeEvent event)
{
    m_clock.modes().handle(event);
}

void MainWindow::applyVisibleControls()
{
    const Controls shown = visibleControls(m_clock.mode(), m_clock.announcer().pending(), m_clock.voice());
    // In the order the window hides them.
    const std::pair<QWidget*, Control> controls[] = {
        {m_fiveMinutes, Control::B5min}, {m_fullHour, Control::BGodziny},           {m_random, Control::BLosowo},
        {m_hint, Control::CBPodp},       {m_realClock, Control::CBRealClock},       {m_voice, Control::CBGlos},
        {m_play, Control::BGraj},        {m_conventionGroup, Control::RGKonwencja}, {m_logo, Control::ILogo},
        {m_webLink, Control::LWebLink},
    };
    // A control that had the focus keeps it while it is hidden, so the next
    // key press does not land on whatever control comes next (a Space would
    // toggle an aid); it gets the focus back when it returns.
    for (const auto& [widget, control] : controls) {
        const bool visible = shown.testFlag(control) && onBoard(widget);
        if (!visible)
            m_focus->aboutToHide(widget);
        if (widget->isVisibleTo(widget->parentWidget()) != visible)
            widget->setVisible(visible);
    }
    m_focus->restore();
}

void MainWindow::animationClicked()
{
    // Unticking leaves real-time mode before the animation starts.
    m_realClock->setChecked(false);
    changeMode(ModeEvent::AnimationButton);
}

void MainWindow::animationTick()
{
    stepTime(stepOneMinute, Say::No);
}

void MainWindow::realClockToggled(bool)
{
    changeMode(ModeEvent::RealClockBox);
    if (m_clock.mode() == Mode::RealTime) {
        // The hint goes with real time.
        m_clock.setAid(Aid::Hint, false);
        applyVisibleControls();
        // The real hour of the day; the dial shows it in twelve.
        const QTime now = localTime();
        showTime({now.hour(), now.minute()}, Say::No);
    } else {
        applyVisibleControls();
        // The last real time stays shown; nothing is redrawn.
        m_oneMinute->setText(QString::number(m_clock.time().minute));
    }
}

void MainWindow::realTimeTick()
{
    // Only the minute is compared: a change of whole hours shows at the next
    // change of the minute.
    const QTime now = localTime();
    if (now.minute() == m_clock.time().minute)
        return;
    showTime({now.hour(), now.minute()}, Say::No);
}

void MainWindow::voiceToggled(bool on)
{
    // Ticked: the time is said; unticked: the convention no longer matters.
    if (on)
        m_clock.announcer().arm();
    else
        applyVisibleControls();
}

}  // namespace tikotak
