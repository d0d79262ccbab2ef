/*
 * Stateless rules for switching modes and for which controls each mode shows, so equal arguments
 * give equal results.
 */
#include "clock/mode.h"

namespace tikotak {

Mode nextMode(Mode mode, ModeEvent event)
{
    switch (event) {
    case ModeEvent::AnimationButton:
        // Leaving a mode lands in Manual, not in the mode before it: from RealTime, two presses
        // give Animation, then Manual.
        return mode == Mode::Animation ? Mode::Manual : Mode::Animation;
    case ModeEvent::RealClockBox:
        return mode == Mode::RealTime ? Mode::Manual : Mode::RealTime;
    }
    return mode;
}

Controls visibleControls(Mode mode, bool announcementPending, bool voiceOn)
{
    // Tested first, so a pending announcement hides even CBRealClock, whatever voiceOn says.
    if (announcementPending)
        return mode == Mode::RealTime ? Controls(Control::ILogo) | Control::LWebLink : Controls();

    Controls shown = Control::CBRealClock;
    if (voiceOn)
        shown |= Control::RGKonwencja;
    if (mode == Mode::RealTime)
        return shown | Control::ILogo | Control::LWebLink;
    return shown | Control::B5min | Control::BGodziny | Control::BLosowo | Control::CBPodp | Control::CBGlos |
        Control::BGraj;
}

}  // namespace tikotak
