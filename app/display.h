#pragma once

namespace tikotak {

// Whether the windows can be shown: a platform chosen in QT_QPA_PLATFORM or
// with -platform, or a display named in WAYLAND_DISPLAY or DISPLAY. Without
// one, prints why on one line of stderr and gives false: the caller ends
// with exit code 1 instead of starting Qt, which would abort. A display that
// is named but cannot be opened ends the program the same way once Qt finds
// out. Call before the application object is made.
bool requireDisplay(int argc, char* argv[]);

}  // namespace tikotak
