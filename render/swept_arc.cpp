/*
 * Shows one duration in two ways: as an arc on the dial's rim with the full turns written beside
 * it, and as a straight time line of the hours around it. Both painters leave the surface
 * untouched unless the duration is 1 to 720 minutes. On the time line the coloured span, ticks,
 * labels and dots take their x from timeLineX, so a change of scale there moves them together.
 */
#include "render/swept_arc.h"

#include "clock/clock_rules.h"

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
    // Integer division drops the minutes: 14:10 is minute 850, which gives 840, or 14:00.
    return startOfDay / 60 * 60;
}

int lineTo(int startOfDay, int minutes)
{
    const int end = startOfDay + minutes;
    // Rounds up but leaves a full hour as it is: an end at 925 (15:25) gives 960, one at 900 stays
    // 900.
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
    // Half the pen, 6 pixels, lies outside the rim; one more leaves room for the antialiased edge.
    const int half = sweep::arcWidth / 2 + 1;
    return rimBox().adjusted(-half, -half, half, half).united(QRect(labelPlace - QPoint(0, 40), QSize(110, 50)));
}

void paintSweptArc(QPainter& painter, DialTime start, int minutes)
{
    if (!validMinutes(minutes))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // 75 minutes leave 15 for the arc; 60 or 120 leave 0, so just the label is painted.
    const int rest = minutes % 60;
    if (rest != 0) {
        QPen pen(sweep::arc, sweep::arcWidth);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // Qt counts angles from 3 o'clock, counter-clockwise, in 1/16 degree;
        // a minute is 6 degrees clockwise from 12.
        const int from = (90 - 6 * start.minute) * 16;
        // A negative span runs clockwise. From minute 10 over 15 minutes, the arc starts at 480
        // (30 degrees) and spans -1440 (90 degrees).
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

QFont timeLineFont()
{
    QFont font;
    font.setPixelSize(15);
    return font;
}

namespace {

// Room kept at each side of the line for half an end label: the widest
// hour, "23:00" or "12:00", with a little air.
int labelInset()
{
    const QFontMetrics metrics(timeLineFont());
    return metrics.horizontalAdvance(QStringLiteral("00:00")) / 2 + 3;
}

QString hourLabel(int minuteOfDay, LineHours hours)
{
    // A line may run past midnight: minute 1500 is hour 25, which becomes hour 1.
    const int hour = minuteOfDay / 60 % 24;
    return QStringLiteral("%1:00").arg(hours == LineHours::Dial ? dialHour(hour) : hour);
}

int lineY(QRect box)
{
    return box.top() + box.height() / 3;
}

}  // namespace

int timeLineX(QRect box, int startOfDay, int minutes, int minuteOfDay)
{
    const int from = lineFrom(startOfDay);
    // At least an hour, since a duration of 0 from a full hour would make the span, a divisor
    // below, 0.
    const int span = std::max(60, lineTo(startOfDay, minutes) - from);
    const int inset = std::min(labelInset(), box.width() / 4);
    const int width = box.width() - 2 * inset;
    // Scaling by width - 1 puts the last hour on the last pixel between the insets: with a width
    // of 301 and a span of 120, minute 60 of the line lies 150 pixels in.
    return box.left() + inset + static_cast<int>(static_cast<long long>(minuteOfDay - from) * (width - 1) / span);
}

std::vector<TimeLineLabel> timeLineLabels(QRect box, int startOfDay, int minutes, LineHours hours)
{
    std::vector<TimeLineLabel> out;
    if (!validMinutes(minutes) || box.width() < 2)
        return out;
    const QFontMetrics metrics(timeLineFont());
    const int top = lineY(box) + 12;
    const int from = lineFrom(startOfDay);
    const int to = lineTo(startOfDay, minutes);
    // Where the hours stand too close for their digits, every second (third…)
    // is written, and always the last one.
    const int spacing =
        std::max(1, timeLineX(box, startOfDay, minutes, from + 60) - timeLineX(box, startOfDay, minutes, from));
    const int room = metrics.horizontalAdvance(QStringLiteral("00:00")) + 6;
    // Rounded up: digits that need 46 pixels, with hours 20 apart, give (46 + 19) / 20 = 3, so
    // every third hour is written.
    const int every = (room + spacing - 1) / spacing;
    const auto labelAt = [&](int m) {
        const QString text = hourLabel(m, hours);
        const int width = metrics.horizontalAdvance(text);
        const int x = timeLineX(box, startOfDay, minutes, m);
        return TimeLineLabel{m, text, QRect(x - width / 2, top, width, metrics.height())};
    };
    for (int m = from, i = 0; m <= to; m += 60, ++i)
        if (i % every == 0)
            out.push_back(labelAt(m));
    // The loop has written at least the first hour, so back() exists. When the last hour was
    // passed over, it is added here, and the label before it gives way if the two would nearly
    // touch.
    if (out.back().minuteOfDay != to) {
        const TimeLineLabel last = labelAt(to);
        if (out.back().rect.right() + 6 > last.rect.left())
            out.pop_back();
        out.push_back(last);
    }
    return out;
}

void paintTimeLine(QPainter& painter, QRect box, int startOfDay, int minutes, LineHours hours)
{
    if (!validMinutes(minutes) || box.width() < 2)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int y = lineY(box);
    const int end = startOfDay + minutes;
    const auto x = [&](int m) { return timeLineX(box, startOfDay, minutes, m); };

    // Flat ends, so that the line stops at the box's sides.
    painter.setPen(QPen(colours::black, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(box.left(), y, box.right(), y);
    QPen span(sweep::arc, 6);
    span.setCapStyle(Qt::FlatCap);
    painter.setPen(span);
    painter.drawLine(x(startOfDay), y, x(end), y);

    painter.setFont(timeLineFont());
    for (int m = lineFrom(startOfDay); m <= lineTo(startOfDay, minutes); m += 60) {
        // An hour that is itself the start or the end does not count as passed: from 14:00 to
        // 15:25 only 15:00 is marked.
        const bool passed = m > startOfDay && m < end;
        painter.setPen(QPen(passed ? sweep::fullHour : colours::black, passed ? 4 : 2));
        painter.drawLine(x(m), y - 10, x(m), y + 10);
    }
    painter.setPen(colours::black);
    for (const TimeLineLabel& label : timeLineLabels(box, startOfDay, minutes, hours))
        painter.drawText(label.rect, Qt::AlignCenter | Qt::TextDontClip, label.text);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours::black);
    for (int m : {startOfDay, end})
        painter.drawEllipse(QPoint(x(m), y), 5, 5);
    painter.restore();
}

}  // namespace tikotak
