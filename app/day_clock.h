#pragma once

class QMenu;
class QAction;

namespace tikotak {

// "Zegar 24-godzinny" in the main window's "Widok": a checkable item, off
// until the user ticks it, that shows, says and draws the whole day. Its
// state is remembered in the program's settings and read back here; any
// value but "true" leaves the 12-hour clock.
QAction* addDayClockAction(QMenu* menu);

}  // namespace tikotak
