#pragma once

#include "clock/clock_rules.h"
#include "lang/readings.h"

#include <QColor>
#include <QRect>

class QPainter;

namespace tikotak {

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
// fit inside `box` in the interface's font face: every reading of the twelve
// hours, or with the 24-hour clock of the whole day ("dziewiętnasta
// pięćdziesiąt", "za dziesięć ósma wieczorem"), whose two readings may take
// three lines between them.
int wordsPoints(const QRect& box, bool dayClock);

// Paints the readings of `time` inside `box` on `background`, which first
// fills the box: those of its dial time, or with the 24-hour clock those of
// the time of day. The painter's state is left as it was.
void paintWords(QPainter& painter, const QRect& box, TimeOfDay time, bool dayClock, lang::Convention first,
                QColor background);

}  // namespace tikotak
