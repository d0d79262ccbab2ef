#pragma once

#include "lang/readings.h"

#include <QString>

#include <vector>

class QLabel;
struct QMetaObject;

// The pieces the practice windows (the exercises, the clock calculations)
// share: labels assistive technology reads, the round's dots and the
// recordings said after an answer and at a round's end.
namespace tikotak::practice {

// Makes windows of the class a window of their own to assistive technology:
// a frame, like the main window, not a dialog waiting for an answer. Qt's
// widget factory would make any QDialog a dialog; ours is asked first.
void showAsFrame(const QMetaObject& windowClass);

// Lets a label take the keyboard focus, so Tab reaches it and a screen
// reader reads it out.
void makeReadable(QLabel* label);

// The feedback is read, not edited: it takes the focus so Tab and a screen
// reader reach it, but shows no text cursor.
void makeReadOnly(QLabel* label);

// A label named for its role ("Zadanie", "Ocena") keeps that name for
// assistive technology, which then reads what it says as its description.
void showText(QLabel* label, const QString& text);

// A recording carried in the program ("EX_BRAWO").
lang::Recording embedded(const char* name);
// The recording of each end-of-round line, by stars.
lang::Recording endOfRoundRecording(int stars);

// The round's dots: green for a task right at the first try, amber at the
// second, red for none, grey for those to come; and the line assistive
// technology reads for them.
void showDots(QLabel* label, const std::vector<int>& points, int index, int total, int score);

}  // namespace tikotak::practice
