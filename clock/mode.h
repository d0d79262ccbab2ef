#pragma once

#include <QFlags>

namespace tikotak {

// What drives the shown time: the user's buttons, the animation timer or the
// system clock.
enum class Mode { Manual, Animation, RealTime };

// What can change the mode.
enum class ModeEvent {
    AnimationButton,  // "animacja": starts or stops the animation, leaving real time
    RealClockBox,  // "Czas 'Rzeczywisty'" ticked or unticked
};

// The mode after an event.
Mode nextMode(Mode mode, ModeEvent event);

// The main window's controls whose visibility depends on the mode; the rest
// are always shown.
enum class Control {
    B5min = 1 << 0,
    BGodziny = 1 << 1,
    BLosowo = 1 << 2,
    CBPodp = 1 << 3,
    CBRealClock = 1 << 4,
    CBGlos = 1 << 5,
    BGraj = 1 << 6,
    RGKonwencja = 1 << 7,
    ILogo = 1 << 8,
    LWebLink = 1 << 9,
};
Q_DECLARE_FLAGS(Controls, Control)
Q_DECLARE_OPERATORS_FOR_FLAGS(Controls)

// The controls shown in a mode. While an announcement is pending (armed or
// playing) the stepping, voice and real-time controls are hidden, so the time
// cannot change under it; the convention is shown only with the voice on; the
// web link stands in for the stepping controls in real time.
Controls visibleControls(Mode mode, bool announcementPending, bool voiceOn);

}  // namespace tikotak
