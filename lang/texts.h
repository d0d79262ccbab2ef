#pragma once

#include <QList>
#include <QString>

// Every Polish text a child reads or hears in the practice windows, in one
// table, so that one test can sweep them all for length, for words a level
// has not taught and for forms that assume the child's gender. A text may
// hold Qt's %1, %2 … for the numbers and times filled in at use.
namespace tikotak::lang {

enum class Text {
    // The exercises: tasks, hints, feedback, praise and the end of a round.
    ExerciseSection = 0,

    // Clock calculations.
    CalculationSection = 1000,

    // The 24-hour clock and the times of day.
    DaySection = 2000,
};

// The text for a key; empty for a section marker.
QString text(Text key);

// Every key that has a text, for the sweep.
QList<Text> allTexts();

}  // namespace tikotak::lang
