#pragma once

class QMenu;
class QAction;

namespace tikotak {

// "Kreski minutowe" in the main window's "Widok": a checkable item, off until
// the user ticks it, that adds the 60 minute marks to the face. Its state is
// remembered in the program's settings and read back here.
QAction* addMinuteMarksAction(QMenu* menu);
// "Cyfry rzymskie" beside it: I–XII on the face, off until ticked, remembered.
QAction* addRomanNumeralsAction(QMenu* menu);

}  // namespace tikotak
