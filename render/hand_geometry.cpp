/*
 * Works back from a point on the face to the hand and time it means, and steps times for the
 * keyboard. handAt finds the hand under a point; the angle functions turn the point into degrees,
 * which minuteAtAngle or hourAtAngle turns into a minute or an hour. turnMinuteHand settles which
 * hour a new minute belongs to. No state is kept: a time goes in and a new one comes out.
 */
#include "render/hand_geometry.h"

#include "render/face.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tikotak {

namespace {

// Reach of each hand's tip from the pivot along x and y, as face.cpp draws them.
constexpr double minuteReachX = 175, minuteReachY = 160;
// These repeat the reaches face.cpp passes to handEnd; changed on one side alone, a drawn tip
// would no longer map back to its angle.
constexpr double hourReachX = 130, hourReachY = 135;

double normalised(double angle)
{
    double a = std::fmod(angle, 360.0);
    if (a < 0)
        a += 360.0;
    // A tiny negative angle plus 360 can round to exactly 360, which would fall outside the range.
    return a >= 360.0 ? 0.0 : a;
}

// Distance between two angles the short way round, 0..180.
double apart(double a, double b)
{
    const double d = std::fabs(normalised(a - b));
    return d > 180.0 ? 360.0 - d : d;
}

std::optional<double> angleOnEllipse(QPointF p, double reachX, double reachY)
{
    // Dividing by the reaches turns the ellipse into a unit circle: the minute hand's tip at
    // minute 15, (450, 315), gives dx 1 and dy 0, and so 90 degrees.
    const double dx = (p.x() - face::pivot.x()) / reachX;
    const double dy = (p.y() - face::pivot.y()) / reachY;
    if (std::hypot(dx, dy) < 1e-9)
        return std::nullopt;
    // atan2 counts from 3 o'clock with y growing downwards, that is clockwise.
    return normalised(std::atan2(dy, dx) * 180.0 / std::numbers::pi + 90.0);
}

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0.0;
    // Points beyond an end are measured to that end, which matches the hands' round caps.
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

}  // namespace

std::optional<double> minuteHandAngleAt(QPointF p)
{
    return angleOnEllipse(p, minuteReachX, minuteReachY);
}

std::optional<double> hourHandAngleAt(QPointF p)
{
    return angleOnEllipse(p, hourReachX, hourReachY);
}

double minuteHandDrawnAngle(int minute)
{
    return normalised(6.0 * minuteHandValue(minute));
}

double hourHandDrawnAngle(int hour, int minute)
{
    return normalised(30.0 * hour + 0.5 * minute);
}

int minuteAtAngle(double angle)
{
    angle = normalised(angle);
    // The plain nearest minute, halfway rounded up; the nudged marks lie less
    // than a minute off, so the answer is it or a neighbour.
    const int plain = static_cast<int>(std::floor(angle / 6.0 + 0.5)) % 60;
    // The nudges can change the answer: 55.8 degrees rounds to minute 9, drawn at 54, but minute
    // 10 is drawn at 57 and lies nearer, so 10 wins.
    int best = plain;
    double bestApart = apart(angle, minuteHandDrawnAngle(plain));
    for (int m : {(plain + 59) % 60, (plain + 1) % 60}) {
        const double d = apart(angle, minuteHandDrawnAngle(m));
        if (d < bestApart - 1e-9) {
            best = m;
            bestApart = d;
        }
    }
    return best;
}

int hourAtAngle(double angle, int minute)
{
    // Taking off the minutes' share first leaves whole hours to round: 100 degrees at 30 minutes
    // is 85 / 30 = 2.83, hour 3.
    const double fromHours = normalised(angle - 0.5 * minute) / 30.0;
    const int h = static_cast<int>(std::floor(fromHours + 0.5)) % 12;
    return h == 0 ? 12 : h;
}

DialTime turnMinuteHand(DialTime t, int minute)
{
    // delta ends up above -30 and at most 30, so an exact half turn counts as clockwise. From 3:50
    // to minute 5, -45 becomes 15, `passed` is 65 and the hour moves on.
    int delta = minute - t.minute;
    if (delta > 30)
        delta -= 60;
    else if (delta <= -30)
        delta += 60;
    const int passed = t.minute + delta;
    if (passed >= 60)
        return {nextHour(t.hour), minute};
    if (passed < 0)
        return {previousHour(t.hour), minute};
    return {t.hour, minute};
}

namespace {

Hand handOf(QPointF p, QPointF pivot, QPointF hourTip, double hourWidth, QPointF minuteTip, double minuteWidth,
            double tolerance)
{
    const bool onHour = distanceToSegment(p, pivot, hourTip) <= hourWidth / 2.0 + tolerance;
    const bool onMinute = distanceToSegment(p, pivot, minuteTip) <= minuteWidth / 2.0 + tolerance;
    if (onHour && onMinute)
        return QLineF(p, pivot).length() > QLineF(hourTip, pivot).length() ? Hand::Minute : Hand::Hour;
    if (onMinute)
        return Hand::Minute;
    if (onHour)
        return Hand::Hour;
    return Hand::None;
}

}  // namespace

Hand handAt(QPointF p, DialTime t, double tolerance)
{
    return handOf(p, face::pivot, hourHandEnd(t.hour, t.minute), face::hourHandWidth, minuteHandEnd(t.minute),
                  face::minuteHandWidth, tolerance);
}

Hand handAt(QPointF p, DialTime t, const FaceStyle& style, double tolerance)
{
    if (!style.teachingHands)
        return handAt(p, t, tolerance);
    const HandTips tips = handTips(t, style);
    return handOf(p, face::pivot, tips.hour, face::teachingHourHandWidth, tips.minute, face::minuteHandWidth,
                  tolerance);
}

DialTime snapTime(DialTime t, int step)
{
    // This also keeps a step of 0 away from the division below.
    if (step <= 1)
        return t;
    const int snapped = (t.minute + step / 2) / step * step;
    if (snapped >= 60)
        return {nextHour(t.hour), 0};
    return {t.hour, snapped};
}

int previousHour(int hour)
{
    return hour <= 1 ? 12 : hour - 1;
}

DialTime stepTime(DialTime t, FaceStep step)
{
    switch (step) {
    case FaceStep::MinuteOn:
        return stepOneMinute(t);
    case FaceStep::MinuteBack:
        return t.minute == 0 ? DialTime{previousHour(t.hour), 59} : DialTime{t.hour, t.minute - 1};
    case FaceStep::FiveOn:
        return stepFiveMinutes(t);
    case FaceStep::FiveBack:
        // Minute 0 needs its own case: (0 - 1) / 5 truncates to 0, and the time would stand still.
        // Otherwise 20 gives 15 and 23 gives 20.
        if (t.minute == 0)
            return {previousHour(t.hour), 55};
        return {t.hour, (t.minute - 1) / 5 * 5};
    case FaceStep::HourOn:
        return {nextHour(t.hour), t.minute};
    case FaceStep::HourBack:
        return {previousHour(t.hour), t.minute};
    case FaceStep::HourStart:
        return {t.hour, 0};
    }
    return t;
}

}  // namespace tikotak
