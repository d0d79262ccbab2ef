/*
 * Keeps the main window's state behind setters that compare, store and then emit. A slot therefore
 * already reads the new value, and setting an equal one is silent, so a control and the state can
 * set each other without looping. The mode lives in the ModeController, whose signal is passed on.
 */
#include "app/main_clock.h"

#include "clock/mode_controller.h"
#include "voice/announcement.h"
#include "voice/announcer.h"

namespace tikotak {

MainClock::MainClock(SoundPlayer& player, QObject* parent)
    : QObject(parent),
      m_modes(std::make_unique<ModeController>()),
      m_announcer(std::make_unique<Announcer>(player))
{
    m_announcer->announcement = [this] { return announcement(); };
    connect(m_modes.get(), &ModeController::modeChanged, this, &MainClock::modeChanged);
}

// Defined here, where ModeController and Announcer are complete types, as the unique_ptr members
// need to delete them.
MainClock::~MainClock() = default;

void MainClock::setTime(TimeOfDay t)
{
    if (t == m_time)
        return;
    m_time = t;
    emit timeChanged(t);
}

Mode MainClock::mode() const
{
    return m_modes->mode();
}

void MainClock::setDayClock(bool on)
{
    if (on == m_dayClock)
        return;
    m_dayClock = on;
    emit dayClockChanged(on);
}

void MainClock::setVoice(bool on)
{
    if (on == m_voice)
        return;
    m_voice = on;
    emit voiceChanged(on);
}

void MainClock::setConvention(lang::Convention c)
{
    if (c == m_convention)
        return;
    m_convention = c;
    emit conventionChanged(c);
}

void MainClock::setEveryMinute(bool on)
{
    if (on == m_everyMinute)
        return;
    m_everyMinute = on;
    emit everyMinuteChanged(on);
}

void MainClock::setBoard(bool on)
{
    if (on == m_board)
        return;
    m_board = on;
    emit boardChanged(on);
}

void MainClock::setAid(Aid a, bool on)
{
    if (on == m_aids[index(a)])
        return;
    // The enum's value is the index, so a new Aid needs m_aids enlarged.
    m_aids[index(a)] = on;
    emit aidChanged(a, on);
}

void MainClock::setFaceRedrawn()
{
    // Goes one way: once set it is never cleared, so the signal comes at most once.
    if (m_faceRedrawn)
        return;
    m_faceRedrawn = true;
    emit faceRedrawnChanged();
}

Announcement MainClock::announcement() const
{
    const bool digital = m_convention == lang::Convention::Digital;
    const bool animation = mode() == Mode::Animation;
    return buildAnnouncement(m_time, m_dayClock, animation, digital, !digital, m_everyMinute);
}

}  // namespace tikotak
