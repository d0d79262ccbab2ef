// The main window's handlers for the animation and the real-time clock.
#include "app/u_operacje.h"

#include "app/clickable_label.h"
#include "clock/animation_rules.h"
#include "clock/clock_rules.h"
#include "voice/player.h"

#include <QCheckBox>
#include <QPushButton>

namespace tikotak {

void TFOperacje::BAnimujClick()
{
    AnimationOn = !AnimationOn;
    // Unticking runs the box's change event at once, which leaves real-time
    // mode before the animation starts.
    CBRealClock->setChecked(false);
    TAnime->setInterval(animationStartInterval);
    TAnime->setEnabled(AnimationOn);
    SyncTarcza();
}

void TFOperacje::TAnimeTimer()
{
    const DialTime t = stepOneMinute({Hour, Minute});
    Hour = t.hour;
    Minute = t.minute;
    ShowChangedTime(false);
}

void TFOperacje::BPlusClick()
{
    if (const auto faster = fasterInterval(TAnime->interval()))
        TAnime->setInterval(*faster);
    else
        player().beep();
}

void TFOperacje::BPlus1Click()
{
    if (const auto slower = slowerInterval(TAnime->interval()))
        TAnime->setInterval(*slower);
    else
        player().beep();
}

void TFOperacje::CBRealClockChange()
{
    // RealClockOn still holds the mode from before the box changed.
    if (!RealClockOn) {
        TAnime->setEnabled(false);
        AnimationOn = false;
        RealClockOn = true;

        const QTime now = localTime();
        Hour = dialHour(now.hour());
        Minute = now.minute();

        B5min->hide();
        BGodziny->hide();
        BLosowo->hide();
        // Unticking first lets the box's own change event erase the hint.
        CBPodp->setChecked(false);
        CBPodp->hide();
        CBGlos->hide();
        BGraj->hide();
        ILogo->show();
        LWebLink->show();

        DrawClock();
        TCzasReal->setEnabled(true);
        BMinPlus->setText(QString::number(Minute));
    } else {
        RealClockOn = false;
        TCzasReal->setEnabled(false);

        B5min->show();
        BGodziny->show();
        BLosowo->show();
        CBPodp->show();
        CBGlos->show();
        BGraj->show();
        ILogo->hide();
        LWebLink->hide();

        // The last real time stays shown; nothing is redrawn.
        BMinPlus->setText(QString::number(Minute));
        SyncTarcza();
    }
}

void TFOperacje::TCzasRealTimer()
{
    // Only the minute is compared: a change of whole hours shows at the next
    // change of the minute.
    const QTime now = localTime();
    if (now.minute() == Minute)
        return;
    Hour = dialHour(now.hour());
    Minute = now.minute();
    DrawClock();
    BMinPlus->setText(QString::number(Minute));
}

}  // namespace tikotak
