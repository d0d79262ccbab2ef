/*
 * Paints three hints over the face: an outlined hand, a count by fives and the half hour before a
 * named hour. The hand and count positions come from handTips and minutePoint, so they follow the
 * face's own geometry. fiveCountLength gives the number that paintFiveCount takes as `shown`.
 */
#include "render/hint_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace tikotak::hint_marks {

namespace {

constexpr QRectF dial(40, 80, 480, 480);
const QColor halfHourShade(70, 130, 220, 60);
const QColor hourWayShade(70, 130, 220, 130);
constexpr int countPixels = 20;

// A sector of the dial clockwise from position `from` to `to`, counted in
// minutes round the dial (0 at the top, 60 a full turn).
void paintSector(QPainter& p, double from, double to, QColor colour)
{
    // The pie starts at `to` because a positive span runs anticlockwise: 30 to 60 starts at the
    // top and sweeps 180 degrees down the left side.
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Qt counts degrees anticlockwise from three o'clock.
    p.drawPie(dial, qRound((90.0 - 6.0 * to) * 16), qRound(6.0 * (to - from) * 16));
}

}  // namespace

void paintHandOutline(QPainter& painter, DialTime time, Hand hand, const FaceStyle& style)
{
    const HandTips tips = handTips(time, style);
    const QPointF tip = hand == Hand::Hour ? tips.hour : tips.minute;
    const int width = hand == Hand::Minute ? face::minuteHandWidth
        : style.teachingHands              ? face::teachingHourHandWidth
                                           : face::hourHandWidth;
    QPainterPath line(QPointF(face::pivot));
    line.lineTo(tip);
    QPainterPathStroker stroker;
    // For the minute hand the stroke is 10 + 5 + 2 = 17 wide. Its contour runs 8.5 from the axis
    // and the 5-pixel pen reaches in to 6, leaving a 1-pixel gap beside the hand.
    stroker.setWidth(width + outlineWidth + 2);
    stroker.setCapStyle(Qt::RoundCap);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(outlineColour, outlineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(stroker.createStroke(line).simplified());
    painter.restore();
}

int fiveCountLength(int minute)
{
    return std::clamp(minute, 0, 59) / 5;
}

QPointF fiveCountPlace(int minutes)
{
    return minutePoint(minutes, face::figureReach);
}

void paintFiveCount(QPainter& painter, int shown)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QFont font = painter.font();
    font.setPixelSize(countPixels);
    font.setBold(true);
    painter.setFont(font);
    for (int k = 1; k <= std::min(shown, 11); ++k) {
        const QPointF c = fiveCountPlace(5 * k);
        // A radius of 17 at a reach of 264 comes in to 247, just clear of the outline's outer edge
        // at 246.
        const double r = countPixels * 0.85;
        painter.setPen(Qt::NoPen);
        painter.setBrush(outlineColour);
        painter.drawEllipse(c, r, r);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(5 * k));
    }
    painter.restore();
}

void paintHalfHourBefore(QPainter& painter, int namedHour)
{
    const int h = (namedHour + 11) % 12 + 1;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintSector(painter, 30, 60, halfHourShade);
    // The hour hand's way in that half hour, in the same minutes round the dial.
    const double to = 5.0 * (h % 12);
    const double from = to - 2.5;
    // For hour 12, `to` is 0 and `from` is -2.5; both move up a full turn, to 60 and 57.5, so that
    // neither is negative.
    paintSector(painter, from < 0 ? from + 60 : from, from < 0 ? to + 60 : to, hourWayShade);
    painter.restore();
}

}  // namespace tikotak::hint_marks
