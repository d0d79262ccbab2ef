#pragma once

class QMenu;
class QMenuBar;
class QWidget;

namespace tikotak {

class SoundPlayer;

// The menu "Ćwiczenia" at the end of the main window's menu bar: an item per
// exercise opening the one exercise window, "Obliczenia zegarowe" opening the
// one calculations window, and for the adults "Kto ćwiczy?…", "Postępy…" and
// the report and CSV export. The main window owns the windows it opens.
QMenu* addExerciseMenu(QMenuBar* bar, QWidget* mainWindow, SoundPlayer* player);

}  // namespace tikotak
