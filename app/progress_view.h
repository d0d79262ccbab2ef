#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>

class QDialog;
class QWidget;

// What the "Postępy" window shows, in plain Qt values. The window lives in a
// library of its own (app/progress_window/, loaded when it is first opened) that
// links Qt Charts and Qt Widgets only; the program fills these from the
// progress rules, so the library needs none of the program's code.
namespace tikotak::view {

struct LevelRow {
    QString exercise;  // its Polish name
    int level = 0;
    int answers = 0;
    QString share;  // "75 %", "–"
    int stars = 0;
    QString last;  // "15.12.2026", "–"
};

struct DayPoint {
    QDate day;
    double share = 0;  // 0..1
    int answers = 0;
};

struct MistakeBar {
    QString name;  // Polish
    QString explanation;  // the short explanation under the chart
    int count = 0;
};

struct ChildView {
    QString name;  // as shown
    QList<LevelRow> levels;
    QDate firstDay, today;  // the line chart's span
    QList<DayPoint> days;
    QList<MistakeBar> mistakes;
    QString next;  // "Która godzina?, poziom 2"; empty when all is mastered
};

struct ChildEntry {
    qint64 id = 0;
    QString name;
};

// What the window is handed.
struct WindowInput {
    QList<ChildEntry> children;
    qint64 current = 0;
    std::function<ChildView(qint64 child)> view;
    // Opens the exercise of the suggestion "Co ćwiczyć dalej" for the child.
    std::function<void(qint64 child)> practise;
};

// The library's one entry point, `tikotak_progress_window`.
using MakeWindow = QDialog* (*)(const WindowInput& input, QWidget* parent);
inline constexpr const char* makeWindowSymbol = "tikotak_progress_window";
inline constexpr const char* libraryName = "tikotak_progress_window";

}  // namespace tikotak::view
