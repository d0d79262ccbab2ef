#pragma once

#include "clock/clock_rules.h"
#include "render/face.h"

class QPainter;

// What a hint shows on the face, over it, in the face's layout pixels: the
// hand the hint speaks of outlined, "Licz piątkami" counted at the marks, and
// the half hour before the hour "wpół do" names. Each saves and restores the
// painter's state; a window decides how long each stays.
namespace tikotak::hint_marks {

inline const QColor outlineColour{255, 140, 0};  // bright on cream, maroon and green alike
inline constexpr int outlineWidth = 5;

enum class Hand { Hour, Minute };

// An outline round `hand` of `time` as `style` draws it.
void paintHandOutline(QPainter& painter, DialTime time, Hand hand, const FaceStyle& style);

// "Licz piątkami": how many fives it takes to reach the minute hand at
// `minute` (the fives it has passed, 0 .. 11).
int fiveCountLength(int minute);
// The first `shown` of 5, 10 .. 55, each on a disc by its mark, outside the
// dial where the minute figures stand.
void paintFiveCount(QPainter& painter, int shown);
// Where the count's figure of `minutes` (5 .. 55) is centred.
QPointF fiveCountPlace(int minutes);

// "Wpół do trzeciej": the half hour before 3:00 shaded, the minute hand's
// way from 30 to 60 lightly and the hour hand's, from halfway between 2 and
// 3 to the 3, more strongly. `namedHour` 1..12.
void paintHalfHourBefore(QPainter& painter, int namedHour);

}  // namespace tikotak::hint_marks
