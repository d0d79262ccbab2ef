/*
 * Paints a duration in two ways: as an arc on the dial's rim with a label for the full hours, and
 * as a horizontal time line. The arc shows the minutes left after the full hours, and
 * fullTurnsText supplies the rest. The time line rounds its ends outwards to full hours, and
 * timeLineX maps the line, ticks and dots through that one scale, so they stay aligned. Both
 * painters leave without drawing when the duration fails validMinutes.
 */
#include "render/swept_arc.h"

#include "render/face.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace tikotak {

namespace {

constexpr int rimRadius = 240;  // the outline's middle: the dial is 480 wide

bool validMinutes(int minutes)
{
    return minutes >= 1 && minutes <= 720;
}

QRect rimBox()
{
    return {face::dialCentre.x() - rimRadius, face::dialCentre.y() - rimRadius, 2 * rimRadius, 2 * rimRadius};
}

// Beside the face's top right corner, clear of the "1".
constexpr QPoint labelPlace{455, 105};

// The time line's scale: from the full hour before the start to the one after the end.
int lineFrom(int startOfDay)
{
    return startOfDay / 60 * 60;
}

int lineTo(int startOfDay, int minutes)
{
    const int end = startOfDay + minutes;
    // Rounds up, but leaves an end on the full hour where it is. A start at 530 with 75 minutes
    // ends at 605, so the scale runs from 480 to 660; an end at 600 stays 600.
    return (end + 59) / 60 * 60;
}

}  // namespace

QString fullTurnsText(int minutes)
{
    if (!validMinutes(minutes) || minutes < 60)
        return {};
    return QStringLiteral("+%1 h").arg(minutes / 60);
}

QRect sweptArcExtent()
{
    // Half the pen lies outside the rim's circle, and one more pixel allows for antialiasing. The
    // label's rectangle starts 40 above labelPlace because drawText takes that point as the
    // baseline.
    const int half = sweep::arcWidth / 2 + 1;
    return rimBox().adjusted(-half, -half, half, half).united(QRect(labelPlace - QPoint(0, 40), QSize(110, 50)));
}

void paintSweptArc(QPainter& painter, DialTime start, int minutes)
{
    if (!validMinutes(minutes))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Full hours leave no remainder: 120 minutes draws no arc, just "+2 h".
    const int rest = minutes % 60;
    if (rest != 0) {
        QPen pen(sweep::arc, sweep::arcWidth);
        // A flat cap ends the arc exactly at its minutes; the default square cap would lengthen it
        // by half the pen width at both ends.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Qt counts angles from 3 o'clock, counter-clockwise, in 1/16 degree;
        // a minute is 6 degrees clockwise from 12.
        const int from = (90 - 6 * start.minute) * 16;
        // A negative span runs clockwise. A start at minute 15 gives from = 0, which is 3 o'clock,
        // and 15 minutes give -1440, a quarter turn down to 6.
        painter.drawArc(rimBox(), from, -6 * rest * 16);
    }
    const QString turns = fullTurnsText(minutes);
    if (!turns.isEmpty()) {
        QFont font = painter.font();
        font.setPointSize(sweep::labelPoints);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(sweep::arc);
        painter.drawText(labelPlace, turns);
    }
    painter.restore();
}

int timeLineX(QRect box, int startOfDay, int minutes, int minuteOfDay)
{
    const int from = lineFrom(startOfDay);
    // The minimum of 60 prevents division by zero when a duration of 0 starts on a full hour, as
    // this function does not check `minutes`.
    const int span = std::max(60, lineTo(startOfDay, minutes) - from);
    // Scaling by width - 1 puts the scale's end on box.right(), since a QRect's right edge is left
    // + width - 1. The cast comes before the multiplication so that the product is formed in 64
    // bits.
    return box.left() + static_cast<int>(static_cast<long long>(minuteOfDay - from) * (box.width() - 1) / span);
}

void paintTimeLine(QPainter& painter, QRect box, int startOfDay, int minutes)
{
    if (!validMinutes(minutes) || box.width() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int y = box.top() + box.height() / 3;
    const int from = lineFrom(startOfDay);
    const int to = lineTo(startOfDay, minutes);
    const int end = startOfDay + minutes;
    const auto x = [&](int m) { return timeLineX(box, startOfDay, minutes, m); };

    painter.setPen(QPen(colours::black, 2));
    painter.drawLine(box.left(), y, box.right(), y);
    QPen span(sweep::arc, 6);
    span.setCapStyle(Qt::FlatCap);
    painter.setPen(span);
    painter.drawLine(x(startOfDay), y, x(end), y);

    QFont font = painter.font();
    font.setPointSize(12);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (int m = from; m <= to; m += 60) {
        // The comparison is strict, so a full hour at the start or end is not marked as passed.
        // From 530 to 605 the ticks at 540 and 600 are coloured, those at 480 and 660 black.
        const bool passed = m > startOfDay && m < end;
        painter.setPen(QPen(passed ? sweep::fullHour : colours::black, passed ? 4 : 2));
        painter.drawLine(x(m), y - 10, x(m), y + 10);
        // The modulo labels a tick past midnight by the new day's hour: 1440 becomes 0:00.
        const QString label = QStringLiteral("%1:00").arg((m / 60) % 24);
        painter.drawText(x(m) - metrics.horizontalAdvance(label) / 2, y + 12 + metrics.ascent(), label);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours::black);
    // Drawn last so that the dots lie over the line and over a tick at the same place.
    for (int m : {startOfDay, end})
        painter.drawEllipse(QPoint(x(m), y), 5, 5);
    painter.restore();
}

}  // namespace tikotak
