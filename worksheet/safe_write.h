#pragma once

#include <QString>

#include <functional>

class QIODevice;

namespace tikotak {

// `text` fit for one line of a terminal or a message: control characters
// (a newline, an escape) are shown as \n, \t, \r or \xHH instead of acting.
QString printable(const QString& text);

// Why a file could not be written, in Polish words, from the system's error
// number ("brak takiego katalogu" for ENOENT).
QString fileErrorText(int error);

// Whether `fileName` (the last part of a path) names one of the devices
// Windows keeps in every folder: NUL, CON, PRN, AUX, COM0 to COM9, LPT0 to
// LPT9, in any letter case and with any extension ("nul.pdf", "Con .txt").
// Writing there sends the bytes to the device rather than to a file, so such
// a name is refused on every system, and a sheet made on one opens on all.
bool isReservedDeviceName(const QString& fileName);

// Writes the file at `path` whole or not at all: `write` fills a temporary
// file beside it, which then takes the target's place. A target that exists
// and is not a regular file (links followed: a device, a FIFO, a folder) is
// refused and left as it was, since renaming over it would replace a device
// node or a pipe a reader waits on; so is a reserved device name. `write` returns its own problem in
// Polish, or an empty text. On failure `error` (when given) gets one line:
// "nie można zapisać pliku „…”: …".
bool writeRegularFile(const QString& path, const std::function<QString(QIODevice&)>& write, QString* error);

}  // namespace tikotak
