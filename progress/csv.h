#pragma once

#include "progress/answer.h"
#include "progress/store.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Every answer of the chosen children as CSV for a spreadsheet: UTF-8 with a
// byte order mark (so that a spreadsheet does not take it for the system's
// old code page), a header row, one row per answer, fields quoted as RFC 4180
// says and lines ended by CR LF.
//
// Columns: dziecko, ćwiczenie, poziom, forma, opcje, godzina zadana,
// odpowiedź, próba, błąd, sekundy, data i godzina. Dates are ISO 8601 in
// local time ("2026-12-15T18:05:00"), times "HH:MM", seconds with a point.
//
// A field that a spreadsheet would run as a formula (starting with =, +, -,
// @, a tab or a carriage return) is written with a ' in front.
namespace tikotak::progress {

// One field as written: made safe, then quoted when it must be.
QString csvField(const QString& text);

// The answers whose child is among `children`, in the order given; answers of
// other children are left out. The unnamed child's name is written as
// "(bez imienia)".
QByteArray answersCsv(const std::vector<Child>& children, const std::vector<Answer>& answers);

}  // namespace tikotak::progress
