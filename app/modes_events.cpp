// The main window's mode: the animation and the real-time clock, and which
// controls each mode shows.
#include "app/u_operacje.h"

#include "app/link_label.h"
#include "clock/animation_rules.h"
#include "clock/clock_rules.h"
#include "voice/player.h"

#include <QApplication>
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
    // A control that had the focus keeps it in mind while it is hidden, so the
    // next key press does not land on whatever control comes next (a Space
    // would toggle an aid); it gets the focus back when it returns.
    QWidget* focused = QApplication::focusWidget();
    for (const auto& [widget, control] : controls) {
        const bool visible = shown.testFlag(control);
        if (!visible && focused && (focused == widget || widget->isAncestorOf(focused))) {
            m_focusBeforeHiding = focused;
            focused->clearFocus();
            focused = nullptr;
        }
        if (widget->isVisibleTo(widget->parentWidget()) != visible)
            widget->setVisible(visible);
    }
    if (m_focusBeforeHiding && m_focusBeforeHiding->isVisibleTo(this)) {
        // Unless the user has put the focus somewhere else meanwhile.
        if (!QApplication::focusWidget() || QApplication::focusWidget() == this)
            m_focusBeforeHiding->setFocus(Qt::OtherFocusReason);
        m_focusBeforeHiding.clear();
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
