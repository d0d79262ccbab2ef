#pragma once

#include "voice/sdl_player.h"

class QWidget;

namespace tikotak {

// How the program's player starts: its device is left closed until the
// window's first frame is on screen, so that a slow or missing sound server
// does not hold the window back, and the window system's bell stands in for
// the beep when there is no device.
SdlPlayerOptions programPlayerOptions();

// Opens the player's device once `painted` has been painted for the first
// time and that frame handed to the window system. The player must outlive
// `painted`.
void openAfterFirstFrame(SdlPlayer& player, QWidget& painted);

}  // namespace tikotak
