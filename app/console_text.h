#pragma once

#include <QString>

#include <cstdio>

namespace tikotak {

// Writes text to stdout or stderr so that its Polish letters survive: on a
// Windows console as UTF-16 (the console's code page cannot spoil it), to a
// file, a pipe or a Unix terminal in the system's 8-bit encoding. False when
// it could not be written whole (a full disk, a closed pipe).
bool printText(std::FILE* stream, const QString& text);

}  // namespace tikotak
