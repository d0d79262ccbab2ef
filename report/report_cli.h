#pragma once

#include "progress/store.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// `tikotak --report FILE.pdf|FILE.csv [--child NAME]`: the report or the CSV
// export of every child (or of one) written without a window.
namespace tikotak::report {

struct Request {
    enum class Kind { None, Report, Error };
    Kind kind = Kind::None;  // None: the command line asks for something else
    QString file;
    QString child;  // empty: every child
    QString error;  // one Polish line
};
Request parseArguments(const QStringList& arguments);

// The children a report is for: the one named (by name as kept, any letter
// case), else every named child, else the unnamed one. Empty with `error`
// set when the name is not known.
std::vector<progress::Child> chosenChildren(const progress::Store& store, const QString& name, QString* error);

// How far a report has got (`done` of `total`: answers for the CSV, pages
// for the PDF); returns false to stop it, which leaves no file.
using ReportProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes the report of `children` to `file` (.pdf or .csv by its ending),
// reading the answers one at a time (the PDF only the counts): memory does
// not grow with the number of answers. False with one Polish line in
// `error`, and no file, when it cannot, when a read of the file failed
// (nothing half-read is written as if whole) or when `progress` stopped it.
bool writeReport(const progress::Store& store, const std::vector<progress::Child>& children, const QString& file,
                 const QDate& today, QString* error, const ReportProgress& progress = {});

// The whole command: opens the store read-only (the file is left as it was),
// chooses, writes. Returns the exit status: 0 written, 2 not (a damaged
// file too).
int runReport(const Request& request, const progress::Store::Options& storeOptions, QString* error);

}  // namespace tikotak::report
