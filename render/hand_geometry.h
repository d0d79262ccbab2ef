#pragma once

// Taking the hands with the pointer and the keyboard: the inverse of the
// face's drawing (render/face.h draws a time's hands; these say which hand a
// point lies on and which time a pointer's angle means). Points are in the
// layout's pixels of the main window, where the face is drawn; angles are in
// degrees clockwise from 12 o'clock, 0 <= angle < 360.
#include "clock/clock_rules.h"
#include "render/face.h"

#include <QPointF>

#include <optional>

namespace tikotak {

enum class Hand { None, Hour, Minute };

namespace hands {
// How far beyond a hand's painted edge a press still takes it, on either side:
// room for a child's finger.
inline constexpr double grabTolerance = 12.0;
}  // namespace hands

// Angle of the ray from the pivot through p, measured on the ellipse the
// hand's tip runs on (the tips lie on ellipses, not circles), so that a tip
// maps back to the angle it was drawn at. None at the pivot itself, where a
// pointer has no direction.
std::optional<double> minuteHandAngleAt(QPointF p);
std::optional<double> hourHandAngleAt(QPointF p);

// Where the hands are drawn for a time: the minute hand at its minute (with
// the nudges of the marks that sit better a little off), the hour hand geared
// to the minutes, hour * 30 + minute * 0.5.
double minuteHandDrawnAngle(int minute);
double hourHandDrawnAngle(int hour, int minute);

// The whole minute whose drawn minute hand lies nearest the angle; halfway
// goes to the later minute.
int minuteAtAngle(double angle);

// The dial hour (1..12) whose geared place for these minutes lies nearest the
// angle, so the hour hand stays under the pointer while the minutes stay.
int hourAtAngle(double angle, int minute);

// The time after the minute hand has turned from t to `minute` the shorter
// way round, as on a real clock: passing 12 clockwise is the next hour,
// anticlockwise the hour before.
DialTime turnMinuteHand(DialTime t, int minute);

// The hand a press at p takes when the face shows t: a hand is hit within
// `tolerance` beyond its painted edge, along its whole length. Where both are
// hit, the minute hand is taken when p lies farther from the pivot than the
// hour hand's tip, the hour hand otherwise.
Hand handAt(QPointF p, DialTime t, double tolerance = hands::grabTolerance);
// The same for the hands as `style` draws them (the teaching hands have
// lengths and widths of their own).
Hand handAt(QPointF p, DialTime t, const FaceStyle& style, double tolerance = hands::grabTolerance);

// The nearest time whose minute is a multiple of `step` (1 or 5), carrying
// into the next hour (12:58 in fives is 1:00).
DialTime snapTime(DialTime t, int step);

// The steps of the keyboard on the face.
enum class FaceStep {
    MinuteOn,  // Right
    MinuteBack,  // Left
    FiveOn,  // Up: the next multiple of five
    FiveBack,  // Down: the previous multiple of five
    HourOn,  // Page Up: the minutes stay
    HourBack,  // Page Down
    HourStart,  // Home: the full hour that has begun
};
DialTime stepTime(DialTime t, FaceStep step);

// The hour before h on the dial: h - 1, and 12 before 1.
int previousHour(int hour);

}  // namespace tikotak
