#pragma once

namespace tikotak {

// Whether the windows can be shown: a platform chosen in QT_QPA_PLATFORM or
// with -platform, or a display named in WAYLAND_DISPLAY or DISPLAY. Without
// one, prints why on one line of stderr and gives false: the caller ends
// with exit code 1 instead of starting Qt, which would abort. A display that
// is named but cannot be opened ends the program the same way once Qt finds
// out. Call before the application object is made.
bool requireDisplay(int argc, char* argv[]);

// Qt's own texts (the file dialog's "Look in:", the buttons "Save" and
// "Cancel") in Polish, from Qt's translations (Debian's
// qt6-translations-l10n), whatever the system's language: the program speaks
// only Polish. Without them says so once on stderr and gives false; the
// windows still work, with those texts in English. Call once the
// application object exists.
bool installQtPolish();

}  // namespace tikotak
