#pragma once

#include "lang/readings.h"

#include <QString>

#include <array>
#include <vector>

class QLabel;
class QPushButton;
class QWidget;

namespace tikotak {
class ProgressKeeper;
}  // namespace tikotak
struct QMetaObject;

// The pieces the practice windows (the exercises, the clock calculations)
// share: labels assistive technology reads, the round's dots and the
// recordings said after an answer and at a round's end.
namespace tikotak::practice {

// Makes windows of the class a window of their own to assistive technology:
// a frame, like the main window, not a dialog waiting for an answer. Qt's
// widget factory would make any QDialog a dialog; ours is asked first.
void showAsFrame(const QMetaObject& windowClass);

// Gives a control its object name (tests and scripts find it by it) and the
// Polish name assistive technology reads.
void setNames(QWidget* widget, const char* objectName, const QString& accessibleName);

// The widget's own font at `pixels` pixels, bold or not.
void setPixelFont(QWidget* widget, int pixels, bool bold = false);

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
// The window's title with the child practising ("… – ćwiczy: Ola"); `base`
// alone for the unnamed child or without a keeper.
QString titleWithChild(const QString& base, const ProgressKeeper* keeper);
// An offered answer once the task is over: the right one ticked on green,
// the chosen wrong one crossed on red, the others greyed (one crossed out
// at the first try keeps its cross); none can be pressed any more.
void markAnswer(QPushButton* button, const QString& words, bool right, bool chosen);
// The round's score with its stars, and the words a screen reader says for them.
void showRoundScore(QLabel* label, int score, int maxScore, int stars);
// The end of a round: "Jeszcze raz", and "Następny poziom" after a round
// with at least one star; the next level the main button (and the focus)
// only when the round earned it.
void offerNextRound(QPushButton* again, QPushButton* nextLevel, int level, int lastLevel, int stars);
// A practice window's keys. Return: "Dalej" while the feedback waits, else
// the focused button, else "Sprawdź"; 1–4 press an answer while the answers
// are offered (a struck-out one, disabled, does nothing). False for any
// other key.
bool takeKey(const QWidget& window, int key, QPushButton* next, QPushButton* check,
             const std::array<QPushButton*, 4>& answers, bool answered);

}  // namespace tikotak::practice
