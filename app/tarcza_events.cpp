// The main window's handlers of the face control: the hands taken by the user.
#include "app/u_operacje.h"

#include "app/clock_face.h"

namespace tikotak {

void TFOperacje::TarczaTimeDragged(DialTime t)
{
    // Live: the face and the aids follow the hand, nothing is said yet.
    Hour = t.hour;
    Minute = t.minute;
    ShowChangedTime(false);
}

void TFOperacje::TarczaTimeSet(DialTime t)
{
    // The end of a drag or a key ends as a stepping button does.
    Hour = t.hour;
    Minute = t.minute;
    ShowChangedTime(true);
}

void TFOperacje::SyncTarcza()
{
    Tarcza->setTime({Hour, Minute});
    // While the clock runs by itself its hands are not the user's.
    Tarcza->setInteractive(mode() == Mode::Manual);
}

}  // namespace tikotak
