// The main window's mode: the animation and the real-time clock (their course
// is the mode controller's, clock/mode_controller.h), and which controls each
// mode shows.
#include "app/u_operacje.h"

#include "app/clock_face.h"
#include "app/focus_keeper.h"
#include "app/link_label.h"
#include "clock/clock_rules.h"
#include "clock/mode_controller.h"
#include "voice/player.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>

#include <utility>

namespace tikotak {

Mode TFOperacje::mode() const
{
    return m_modes->mode();
}

void TFOperacje::changeMode(ModeEvent event)
{
    m_modes->handle(event);
    // While the clock runs by itself its hands are not the user's.
    Tarcza->setInteractive(mode() == Mode::Manual);
}

void TFOperacje::applyVisibleControls()
{
    const Controls shown = visibleControls(mode(), announcementPending(), CBGlos->isChecked());
    // In the order the form hides them.
    const std::pair<QWidget*, Control> controls[] = {
        {B5min, Control::B5min},   {BGodziny, Control::BGodziny},       {BLosowo, Control::BLosowo},
        {CBPodp, Control::CBPodp}, {CBRealClock, Control::CBRealClock}, {CBGlos, Control::CBGlos},
        {BGraj, Control::BGraj},   {RGKonwencja, Control::RGKonwencja}, {ILogo, Control::ILogo},
        {LWebLink, Control::LWebLink},
    };
    // A control that had the focus keeps it while it is hidden, so the next
    // key press does not land on whatever control comes next (a Space would
    // toggle an aid); it gets the focus back when it returns.
    for (const auto& [widget, control] : controls) {
        const bool visible = shown.testFlag(control);
        if (!visible)
            m_focus->aboutToHide(widget);
        if (widget->isVisibleTo(widget->parentWidget()) != visible)
            widget->setVisible(visible);
    }
    m_focus->restore();
}

void TFOperacje::BAnimujClick()
{
    // Unticking runs the box's change event at once, which leaves real-time
    // mode before the animation starts.
    CBRealClock->setChecked(false);
    changeMode(ModeEvent::AnimationButton);
}

void TFOperacje::TAnimeTimer()
{
    StepTime(stepOneMinute, false);
}

void TFOperacje::BPlusClick()
{
    if (!m_modes->faster())
        player().beep();
}

void TFOperacje::BPlus1Click()
{
    if (!m_modes->slower())
        player().beep();
}

void TFOperacje::CBRealClockChange()
{
    changeMode(ModeEvent::RealClockBox);
    if (RealClockOn()) {
        // Unticking first lets the box's own change event erase the hint.
        CBPodp->setChecked(false);
        applyVisibleControls();
        // The real hour of the day; the dial shows it in twelve.
        const QTime now = localTime();
        setTime({now.hour(), now.minute()}, Say::No);
    } else {
        applyVisibleControls();
        // The last real time stays shown; nothing is redrawn.
        BMinPlus->setText(QString::number(Minute()));
    }
}

void TFOperacje::TCzasRealTimer()
{
    // Only the minute is compared: a change of whole hours shows at the next
    // change of the minute.
    const QTime now = localTime();
    if (now.minute() == Minute())
        return;
    setTime({now.hour(), now.minute()}, Say::No);
}

}  // namespace tikotak
