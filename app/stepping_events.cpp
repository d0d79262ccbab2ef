// The main window's handlers for changing the shown time by hand, and the
// one setter of the shown time.
#include "app/u_operacje.h"

#include "app/clock_face.h"
#include "clock/clock_rules.h"

#include <QCheckBox>
#include <QPushButton>

namespace tikotak {

TimeOfDay TFOperacje::RandomTime()
{
    if (!m_generator)
        m_generator.emplace(tickCount());
    return DayClockOn() ? randomWholeDay(*m_generator) : randomTimeOfDay(*m_generator);
}

void TFOperacje::storeTime(TimeOfDay t)
{
    m_time = t;
    Tarcza->setTime(t.dial());
    Tarcza->setTimeOfDay(DayClockOn() ? std::optional(t) : std::nullopt);
}

void TFOperacje::setTime(TimeOfDay t, Say say)
{
    storeTime(t);
    ShowChangedTime(say == Say::WhenVoiceOn);
}

void TFOperacje::ShowChangedTime(bool withAnnouncement)
{
    DrawClock();
    if (CBPodp->isChecked())
        ShowDigitalTime();
    if (withAnnouncement && CBGlos->isChecked())
        ArmAnnouncement();
    BMinPlus->setText(QString::number(Minute()));
}

void TFOperacje::StepTime(TimeOfDay (*rule)(TimeOfDay), bool withAnnouncement)
{
    setTime(rule(m_time), withAnnouncement ? Say::WhenVoiceOn : Say::No);
}

void TFOperacje::BLosowoClick()
{
    setTime(RandomTime(), Say::WhenVoiceOn);
}

void TFOperacje::BGodzinyClick()
{
    StepTime(stepFullHour, true);
}

void TFOperacje::B5minClick()
{
    StepTime(stepFiveMinutes, true);
}

void TFOperacje::BMinPlusClick()
{
    // Unticking runs the box's change event at once, which leaves real-time
    // mode before the minute moves on.
    CBRealClock->setChecked(false);
    StepTime(stepOneMinute, false);
}

}  // namespace tikotak
