#pragma once

#include <optional>

namespace tikotak {

// Answers a command line that asks for help or for a worksheet, before
// anything needs a window or a display. Returns the program's exit status,
// or nothing when the clock's window should open as usual.
std::optional<int> runCommandLine(int& argc, char** argv);

}  // namespace tikotak
