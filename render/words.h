#pragma once

#include "lang/readings.h"

#include <QRect>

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

// Writes the readings of hour:minute inside `box`, after wiping it; the
// canvas's pen, brush and font are left as they were.
void drawWords(Canvas& canvas, const QRect& box, int hour, int minute, lang::Convention first);

// Wipes `box` to the window colour.
void clearWords(Canvas& canvas, const QRect& box);

}  // namespace tikotak
