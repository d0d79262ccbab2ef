#pragma once

#include "clock/clock_rules.h"

#include <QPointF>

class QPainter;

// The hands of the practice windows' faces (FaceStyle::practiceHands): a
// child who is learning tells them apart by length and width alone. The
// hour hand is under half as long as the minute hand and three times as
// wide, and its round end stops short of the ring of 13 .. 24, so that no
// hour of the afternoon is ever hidden under it; the minute hand reaches into
// the minute marks, so that the mark it points at is plain. Both turn about
// the dial's centre, where the marks and the figures are centred too.
namespace tikotak::practice_hands {

inline constexpr double minuteReach = 224;  // the five-minute marks run 216 .. 232 from the centre
inline constexpr double hourReach = 104;    // with its round end, 119: the ring's figures start at 128
inline constexpr int hourWidth = 30;
inline constexpr int minuteWidth = 9;
inline constexpr int pivotDiameter = 22;

// The tips for a dial time (hour 1..12, minute 0..59), in layout pixels.
QPointF hourTip(DialTime time);
QPointF minuteTip(DialTime time);

// The hour hand and the minute hand over it, without the pivot; then the
// pivot over both. Each saves and restores the painter's state.
void paintHands(QPainter& painter, DialTime time, bool mono);
void paintPivot(QPainter& painter);

}  // namespace tikotak::practice_hands
