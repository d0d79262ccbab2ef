// The main window's handlers for changing the shown time by hand.
#include "app/u_operacje.h"

#include "clock/clock_rules.h"

#include <QCheckBox>
#include <QPushButton>

namespace tikotak {

namespace {
// Working values of the two stepping buttons, loaded from the shown time on
// every click.
int HourStepCounter = 0;
int FiveMinStepCounter = 0;
}  // namespace

void TFOperacje::RandomTime()
{
    const std::uint32_t forHour = tickCount();
    const std::uint32_t forMinute = tickCount();
    const DialTime t = randomTime(forHour, forMinute);
    Hour = t.hour;
    Minute = t.minute;
}

void TFOperacje::ShowChangedTime(bool withAnnouncement)
{
    DrawClock();
    if (CBPodp->isChecked())
        ShowDigitalTime();
    if (withAnnouncement && CBGlos->isChecked())
        ArmAnnouncement();
    BMinPlus->setText(QString::number(Minute));
}

void TFOperacje::BLosowoClick()
{
    RandomTime();
    ShowChangedTime(true);
}

void TFOperacje::BGodzinyClick()
{
    HourStepCounter = Hour;
    const DialTime t = stepFullHour({HourStepCounter, Minute});
    HourStepCounter = t.hour;
    Hour = t.hour;
    Minute = t.minute;
    ShowChangedTime(true);
}

void TFOperacje::B5minClick()
{
    const DialTime t = stepFiveMinutes({Hour, Minute});
    FiveMinStepCounter = t.minute;
    Hour = t.hour;
    Minute = FiveMinStepCounter;
    ShowChangedTime(true);
}

void TFOperacje::BMinPlusClick()
{
    // Unticking runs the box's change event at once, which leaves real-time
    // mode before the minute moves on.
    CBRealClock->setChecked(false);
    const DialTime t = stepOneMinute({Hour, Minute});
    Hour = t.hour;
    Minute = t.minute;
    ShowChangedTime(false);
}

}  // namespace tikotak
