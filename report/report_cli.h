#pragma once

#include "progress/store.h"

#include <QDate>
#include <QString>
#include <QStringList>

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

// Writes the report of `children` to `file` (.pdf or .csv by its ending).
// False with one Polish line in `error`, and no file, when it cannot.
bool writeReport(const progress::Store& store, const std::vector<progress::Child>& children, const QString& file,
                 const QDate& today, QString* error);

// The whole command: opens the store, chooses, writes. Returns the exit
// status: 0 written, 2 not.
int runReport(const Request& request, const progress::Store::Options& storeOptions, QString* error);

}  // namespace tikotak::report
