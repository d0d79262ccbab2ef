// The main window's handlers for changing the shown time by hand.
#include "app/u_operacje.h"

#include "clock/clock_rules.h"

#include <QCheckBox>
#include <QPushButton>

#include <optional>

namespace tikotak {

namespace {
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

void TFOperacje::StepTime(DialTime (*rule)(DialTime), bool withAnnouncement)
{
    const DialTime t = rule({Hour, Minute});
    Hour = t.hour;
    Minute = t.minute;
    ShowChangedTime(withAnnouncement);
}

void TFOperacje::BLosowoClick()
{
    RandomTime();
    ShowChangedTime(true);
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
