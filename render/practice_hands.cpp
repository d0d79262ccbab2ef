/*
 * Turns a dial time into two tips by angle and reach, and draws each hand as one round-capped line
 * from the dial's centre to its tip. The pivot is a separate call, which has to come after the
 * hands to lie over them.
 */
#include "render/practice_hands.h"

#include "render/painting.h"
#include "render/face.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace tikotak::practice_hands {

namespace {

QPointF fromCentre(double degrees, double reach)
{
    // Degrees run clockwise from 12 o'clock and y grows downwards: 90 degrees gives a point
    // straight to the right.
    const double a = degrees * std::numbers::pi / 180.0;
    return {face::dialCentre.x() + reach * std::sin(a), face::dialCentre.y() - reach * std::cos(a)};
}

void paintHand(QPainter& p, QColor colour, int width, QPointF tip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(colour, width));
    p.drawLine(QPointF(face::dialCentre), tip);
    p.restore();
}

}  // namespace

QPointF hourTip(DialTime time)
{
    // The hour hand creeps with the minutes: 2:30 gives 30 * 2.5 = 75 degrees. Hour 12 counts as
    // 0.
    return fromCentre(30.0 * (time.hour % 12 + time.minute / 60.0), hourReach);
}

QPointF minuteTip(DialTime time)
{
    return fromCentre(6.0 * time.minute, minuteReach);
}

void paintHands(QPainter& painter, DialTime time, bool mono)
{
    paintHand(painter, mono ? colours::black : colours::maroon, hourWidth, hourTip(time));
    paintHand(painter, mono ? colours::black : colours::green, minuteWidth, minuteTip(time));
}

void paintPivot(QPainter& painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours::black);
    const double r = pivotDiameter / 2.0;
    painter.drawEllipse(QPointF(face::dialCentre), r, r);
    painter.restore();
}

}  // namespace tikotak::practice_hands
