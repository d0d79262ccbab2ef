#pragma once

#include <optional>

namespace tikotak {

// Answers a command line that asks for help, the version, a worksheet or a
// report, before anything needs a window or a display, and refuses one with
// a mistake (an unknown option, one given twice, a missing value) in one
// Polish line. Returns the program's exit status (0 done, 2 refused or not
// written), or nothing when the clock's window should open as usual.
std::optional<int> runCommandLine(int& argc, char** argv);

}  // namespace tikotak
