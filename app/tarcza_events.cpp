// The main window's handlers of the face control: the hands taken by the user.
#include "app/u_operacje.h"

#include "app/clock_face.h"

namespace tikotak {

// The face works on the dial; the time of day follows the hands the shorter
// way round, so the minute hand past 12 is the next hour of the day.
void TFOperacje::TarczaTimeDragged(DialTime t)
{
    // Live: the face and the aids follow the hand, nothing is said yet.
    if (!m_dragStart)
        m_dragStart = m_time;
    setTime(nearestTimeOfDay(m_time, t), Say::No);
}

void TFOperacje::TarczaTimeSet(DialTime t)
{
    // The end of a drag or a key ends as a stepping button does.
    m_dragStart.reset();
    setTime(nearestTimeOfDay(m_time, t), Say::WhenVoiceOn);
}

void TFOperacje::TarczaDragCancelled(DialTime t)
{
    // Escape: back to the time of day the hands were taken at, however many
    // times round they went.
    const TimeOfDay back = m_dragStart && m_dragStart->dial() == t ? *m_dragStart : nearestTimeOfDay(m_time, t);
    m_dragStart.reset();
    setTime(back, Say::No);
}

}  // namespace tikotak
