// The main window's mode: the animation and the real-time clock, and which
// controls each mode shows.
#include "app/u_operacje.h"

#include "app/link_label.h"
#include "clock/animation_rules.h"
#include "clock/clock_rules.h"
#include "voice/player.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <utility>

namespace tikotak {

void TFOperacje::changeMode(ModeEvent event)
{
    m_mode = nextMode(m_mode, event);
    SyncTarcza();
}

void TFOperacje::applyVisibleControls()
{
    const Controls shown = visibleControls(m_mode, m_announcementPending, CBGlos->isChecked());
    // In the order the form hides them, which decides where the focus goes.
    const std::pair<QWidget*, Control> controls[] = {
        {B5min, Control::B5min},   {BGodziny, Control::BGodziny},       {BLosowo, Control::BLosowo},
        {CBPodp, Control::CBPodp}, {CBRealClock, Control::CBRealClock}, {CBGlos, Control::CBGlos},
        {BGraj, Control::BGraj},   {RGKonwencja, Control::RGKonwencja}, {ILogo, Control::ILogo},
        {LWebLink, Control::LWebLink},
    };
    for (const auto& [widget, control] : controls) {
        const bool visible = shown.testFlag(control);
        if (widget->isVisibleTo(widget->parentWidget()) != visible)
            widget->setVisible(visible);
    }
}

void TFOperacje::BAnimujClick()
{
    // Unticking runs the box's change event at once, which leaves real-time
    // mode before the animation starts.
    CBRealClock->setChecked(false);
    changeMode(ModeEvent::AnimationButton);
    TAnime->setInterval(animationStartInterval);
    TAnime->setEnabled(AnimationOn());
}

void TFOperacje::TAnimeTimer()
{
    StepTime(stepOneMinute, false);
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
    changeMode(ModeEvent::RealClockBox);
    if (RealClockOn()) {
        TAnime->setEnabled(false);
        const QTime now = localTime();
        Hour = dialHour(now.hour());
        Minute = now.minute();
        // Unticking first lets the box's own change event erase the hint.
        CBPodp->setChecked(false);
        applyVisibleControls();
        DrawClock();
        TCzasReal->setEnabled(true);
    } else {
        TCzasReal->setEnabled(false);
        applyVisibleControls();
        // The last real time stays shown; nothing is redrawn.
    }
    BMinPlus->setText(QString::number(Minute));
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
