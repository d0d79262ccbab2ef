#pragma once

#include "clock/clock_rules.h"

#include <QColor>
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

class QPainter;

namespace tikotak {

// The palette of the face, as 24-bit RGB.
namespace colours {
inline const QColor green{0, 128, 0};
inline const QColor maroon{128, 0, 0};
inline const QColor black{0, 0, 0};
inline const QColor red{255, 0, 0};
inline const QColor cream{255, 251, 240};
inline const QColor rimRed{215, 0, 0};
}  // namespace colours

namespace face {
inline constexpr QRect dialBox{QPoint(40, 80), QPoint(519, 559)};  // (40, 80) to (520, 560)
inline constexpr QPoint dialCentre{280, 320};
inline constexpr QPoint pivot{275, 315};
inline constexpr int outlineWidth = 12;
inline constexpr int hourHandWidth = 25;
inline constexpr int minuteHandWidth = 10;
inline constexpr int pivotPenWidth = 20;
inline constexpr int numberPoints = 30;

// The minute marks: radial strokes just inside the outline, measured from the
// dial's centre. The five-minute marks are longer and thicker.
inline constexpr double markOuter = 232;
inline constexpr double minuteMarkLength = 8;
inline constexpr double fiveMarkLength = 16;
inline constexpr double minuteMarkWidth = 2;
inline constexpr double fiveMarkWidth = 5;
// 5, 10 .. 55 outside the outline, centred at this distance from the centre.
inline constexpr double figureReach = 264;
inline constexpr int figurePixels = 18;
inline const QColor figureGrey{112, 112, 112};
// The hours of the afternoon and evening, 13 .. 24, inside the 1 .. 12: each
// centred this far from the centre, in small blue figures, so that a child
// tells them from the dial's own numbers at a glance. "0" is not written.
inline constexpr double dayHourReach = 140;
inline constexpr int dayHourPixels = 22;
inline const QColor dayHourBlue{0, 70, 170};

struct NumberPlace {
    const char* text;
    QPoint topLeft;
};
// Written in this order: 12, then 1 to 11.
inline constexpr std::array<NumberPlace, 12> numbers{{
    {"12", {254, 99}},
    {"1", {363, 123}},
    {"2", {425, 193}},
    {"3", {457, 290}},
    {"4", {430, 382}},
    {"5", {362, 457}},
    {"6", {260, 480}},
    {"7", {165, 457}},
    {"8", {96, 387}},
    {"9", {70, 290}},
    {"10", {95, 193}},
    {"11", {165, 123}},
}};
}  // namespace face

namespace face {
// Roman numerals stand upright, centred this far from the dial's centre: the
// longest, VIII, stays inside the minute marks.
inline constexpr double romanReach = 180;
inline constexpr int romanPixels = 34;
}  // namespace face

// "XII", "I" .. "XI" as school teaches them: IV, not IIII. `hour` 1..12.
QString romanNumeral(int hour);

// The minute value the minute hand's angle is computed from: the minute
// itself, but for a few marks whose hand is nudged to sit well on the dial.
double minuteHandValue(int minute);

// Tips of the hands for a dial time (hour 1..12, minute 0..59).
QPoint hourHandEnd(int hour, int minute);
QPoint minuteHandEnd(int minute);

// The parts of the face, painted in this order: dial, numbers, minute marks,
// minute figures, hands, rim colours.
enum class FacePart {
    Dial = 1 << 0,  // the cream disc with its green outline
    Numbers = 1 << 1,  // 12, 1 .. 11 on cream cells
    Hands = 1 << 2,  // the hour hand, the minute hand over it, the black pivot
    RimColours = 1 << 3,  // the red arc of the minutes gone since the full hour
    MinuteMarks = 1 << 4,  // 60 marks inside the outline, longer at every fifth
    MinuteFigures = 1 << 5,  // 5, 10 .. 55 in small grey figures outside the outline
    DayHours = 1 << 6,  // 13 .. 24 in a small inner ring (24 at the top), for the 24-hour clock
    RomanNumerals = 1 << 7,  // with Numbers: XII, I .. XI (IV, not IIII) in place of 12, 1 .. 11
};
Q_DECLARE_FLAGS(FaceParts, FacePart)
Q_DECLARE_OPERATORS_FOR_FLAGS(FaceParts)

// How the face is coloured. The default is the window's face.
struct FaceStyle {
    // A white dial, a black outline and black hands told apart by their
    // length and width: no colour anywhere, for black-and-white printing.
    bool mono = false;
    // A thin white edge round the minute hand, so that where it lies over
    // the hour hand (12:00, 3:16) both hands stay visible.
    bool edgedMinuteHand = false;
    // Hands a child tells apart at a glance: the hour hand short and wide,
    // well inside the ring of 13–24, the minute hand reaching the minute
    // marks. The window's own face keeps its hands.
    bool teachingHands = false;
    friend bool operator==(const FaceStyle&, const FaceStyle&) = default;
};

namespace face {
// The teaching hands' tips, measured from the dial's centre, and the hour
// hand's width: its round end stays clear of the 13–24 figures.
inline constexpr double teachingHourReach = 105;
inline constexpr double teachingMinuteReach = 224;
inline constexpr int teachingHourHandWidth = 30;
}  // namespace face

// Where the hands of `time` end in the style; they start at the pivot.
struct HandTips {
    QPointF hour;
    QPointF minute;
};
HandTips handTips(DialTime time, const FaceStyle& style);

// The white edge round an edged minute hand, on each side, in layout pixels.
inline constexpr int minuteHandEdge = 3;

// The point `reach` layout pixels from the dial's centre towards `minute`.
QPointF minutePoint(int minute, double reach);

// The area the face paints in, in the window's layout pixels: the dial with
// its outline, and with the minute figures (which lie outside it) when asked.
QRect faceExtent();
QRect faceExtent(FaceParts parts);

// Where painting the hands, or the rim's colours, at `time` can change
// pixels: a zoomed canvas puts back and shows only what they covered.
QRect handsExtent(DialTime time);
QRect rimColoursExtent(int minute);

// Paints parts of the face showing `time` in the window's layout pixels (the
// dial spans (40, 80) to (520, 560)); the painter's transform places and
// scales it. The numbers are written in the painter's font face and weight at
// 30 points. The painter's state is saved and restored around each part.
void paintFace(QPainter& painter, DialTime time, FaceParts parts);
void paintFace(QPainter& painter, DialTime time, FaceParts parts, const FaceStyle& style);

// The hands of `time` faded, without the pivot: the child's own answer shown
// under the right hands. Saves and restores the painter's state.
void paintFadedHands(QPainter& painter, DialTime time, const FaceStyle& style = {});

// The opacity of faded hands.
inline constexpr double fadedOpacity = 0.35;

}  // namespace tikotak
