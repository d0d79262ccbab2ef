#pragma once

#include "progress/answer.h"
#include "progress/store.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QIODevice;

// Every answer of the chosen children as CSV the way a Polish spreadsheet
// reads it: UTF-8 with a byte order mark (so that it is not taken for the
// system's old code page), `;` between fields (`,` is the decimal sign
// there), a decimal comma, a header row, one row per answer, lines ended by
// CR LF. Every text field is quoted (quotes inside doubled), so that a `;`
// or a new line in a name stays inside its cell; numbers are not.
//
// Columns: dziecko, ćwiczenie, poziom, forma, opcje, godzina zadana,
// odpowiedź, próba, błąd, sekundy, data i godzina. Dates are ISO 8601 in
// local time ("2026-12-15T18:05:00"), times "HH:MM", seconds "3,2".
//
// A text that a spreadsheet would run as a formula (starting, after any
// spaces, with =, +, -, @, a tab or a carriage return) is written with a '
// in front, which the spreadsheet shows as text.
namespace tikotak::progress {

inline constexpr char csvSeparator = ';';

// One text field as written: made safe, then quoted.
QString csvField(const QString& text);

// The header row and one answer's row, each ended by CR LF.
QByteArray csvHeader();
QByteArray csvRow(const QString& childName, const Answer& answer);

// The name a row carries: "(bez imienia)" for the unnamed child.
std::map<ChildId, QString> csvNames(const std::vector<Child>& children);

// The answers whose child is among `children`, in the order given; answers of
// other children are left out. With the byte order mark.
QByteArray answersCsv(const std::vector<Child>& children, const std::vector<Answer>& answers);

// The same straight from the store into `out`, one answer at a time, so that
// memory does not grow with the number of answers. `progress` is told how
// many have been written and returns false to stop. Returns the problem in
// Polish, or an empty text.
QString writeAnswersCsv(QIODevice& out, const Store& store, const std::vector<Child>& children,
                        const std::function<bool(qint64 written)>& progress = {});

}  // namespace tikotak::progress
