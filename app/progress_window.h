#pragma once

#include "app/progress_view.h"
#include "exercise/tasks.h"
#include "progress/store.h"

#include <QDate>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

namespace tikotak {

class ProgressKeeper;

// What "Postępy" shows of one child, from the progress rules.
view::ChildView childView(const progress::Store& store, progress::ChildId child, QDate today);

// Where the window's library is: beside the program (the build folder, a
// test one folder below it), else in the installed library folder.
QString progressLibraryPath();

// Loads the window's library (the first time) and opens "Postępy" on the
// current child. `practise` opens an exercise (its progress key) at a level.
// Returns the window, or null with one Polish line in `error`.
QDialog* openProgressWindow(ProgressKeeper& keeper, QWidget* parent,
                            std::function<void(const QString& exercise, int level)> practise,
                            QString* error = nullptr);

// "Zapisz raport PDF…" and "Eksportuj CSV…": ask for the children (all by
// default) and the file, then write. `csv` picks the export.
void saveReport(ProgressKeeper& keeper, QWidget* parent, bool csv);

}  // namespace tikotak
