#pragma once

#include "clock/clock_rules.h"
#include "lang/readings.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace tikotak {

class Canvas;

// The time in words beside the clock: both readings, the selected convention
// first and in bold, the other below it.
namespace words {
// Between the right edge of the dial's outline and the window's, below the
// digital hint and above the stepping buttons.
inline constexpr QRect place{QPoint(534, 148), QPoint(844, 211)};
// With the real time shown the stepping buttons are hidden and the logo and
// link stand where the words would be, so the words move below the link.
inline constexpr QRect realTimePlace{QPoint(534, 196), QPoint(844, 259)};
}  // namespace words

// The largest size in points at which both lines of any reading, in bold,
// fit inside `box` in the interface's font face.
int wordsPoints(const QRect& box);

// Paints the readings of `time` inside `box` on `background`, which first
// fills the box; the painter's state is left as it was.
void paintWords(QPainter& painter, const QRect& box, DialTime time, lang::Convention first, QColor background);

// The same on the window's canvas, in the window colour.
void drawWords(Canvas& canvas, const QRect& box, DialTime time, lang::Convention first);

// The 24-hour clock's words: the readings of the time of day ("dziewiętnasta
// pięćdziesiąt", "za dziesięć ósma wieczorem"), sized so that every one of
// the day's readings fits the box.
int wordsPoints24(const QRect& box);
void paintWords24(QPainter& painter, const QRect& box, TimeOfDay time, lang::Convention first, QColor background);
void drawWords24(Canvas& canvas, const QRect& box, TimeOfDay time, lang::Convention first);

// Wipes `box` to the window colour.
void clearWords(Canvas& canvas, const QRect& box);

}  // namespace tikotak
