#include "app/console_text.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#endif

namespace tikotak {

namespace {

#ifdef Q_OS_WIN
// The console behind a C stream, or nullptr when the stream goes elsewhere.
// The stream's own handle, not GetStdHandle(): a stream reopened on the
// parent's console ("CONOUT$") is not the process's standard handle.
HANDLE consoleOf(std::FILE* stream)
{
    const int fd = _fileno(stream);
    if (fd < 0)
        return nullptr;  // a window program started without a console
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

// The console's code page (the OEM one, 852 in Poland) is not the ANSI one
// QString::toLocal8Bit() writes in (1250), and changing the code page would
// change it for the whole command prompt after the program ends: the text
// goes in UTF-16, which every console shows as it is.
bool writeConsole(HANDLE console, std::FILE* stream, const QString& text)
{
    // What went to the C stream before comes first.
    if (std::fflush(stream) != 0)
        return false;
    const auto* data = reinterpret_cast<const wchar_t*>(text.utf16());
    auto left = static_cast<DWORD>(text.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, data, left, &written, nullptr) || written == 0)
            return false;
        data += written;
        left -= written;
    }
    return true;
}
#endif

}  // namespace

bool printText(std::FILE* stream, const QString& text)
{
#ifdef Q_OS_WIN
    if (const HANDLE console = consoleOf(stream))
        return writeConsole(console, stream, text);
#endif
    const bool written = std::fputs(text.toLocal8Bit().constData(), stream) >= 0;
    return std::fflush(stream) == 0 && written && !std::ferror(stream);
}

}  // namespace tikotak
