// The main window's handlers for changing the shown time by hand.
#include "app/u_operacje.h"

#include "clock/clock_rules.h"

#include <QCheckBox>
#include <QPushButton>

#include <optional>

namespace tikotak {

namespace {
// Working values of the two stepping buttons, loaded from the shown time on
// every click.
int HourStepCounter = 0;
int FiveMinStepCounter = 0;
// Seeded once, from the tick count at the first draw.
std::optional<std::mt19937> TimeGenerator;
}  // namespace

void TFOperacje::RandomTime()
{
    if (!TimeGenerator)
        TimeGenerator.emplace(tickCount());
    const DialTime t = randomTime(*TimeGenerator);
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
