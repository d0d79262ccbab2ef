#pragma once

#include "app/progress_view.h"
#include "exercise/tasks.h"
#include "progress/store.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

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
                            std::function<void(const QString& exercise, int level)> practise, QString* error = nullptr);

// "Zapisz raport PDF…" and "Eksportuj CSV…": ask for the children (all by
// default) and the file, then write. `csv` picks the export.
void saveReport(ProgressKeeper& keeper, QWidget* parent, bool csv);

// Writes the report (or the CSV, by the file's ending) of `children` on a
// worker thread with a read-only connection of its own, behind a progress
// window with "Anuluj" ("FRaportPostep"): the program goes on answering
// meanwhile. Cancelling leaves no file. False with one Polish line in
// `error` when nothing was written (`cancelled` set when it was cancelled).
bool exportReport(const ProgressKeeper& keeper, QWidget* parent, const std::vector<progress::Child>& children,
                  const QString& file, QString* error, bool* cancelled = nullptr);

}  // namespace tikotak
