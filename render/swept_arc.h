#pragma once

#include "clock/clock_rules.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

// The aids of the clock calculations: the arc the minute hand sweeps from the
// start to the end, drawn on a face's rim, and a time line that marks the
// full hours passed. Both paint in the window's layout pixels, like
// paintFace (the dial spans (40, 80) to (520, 560)), and save and restore the
// painter's state.
namespace tikotak {

namespace sweep {
inline const QColor arc{0, 90, 200};  // a blue apart from the rim's red and the outline's green
inline const QColor fullHour{0, 90, 200};
inline constexpr int arcWidth = 12;  // as wide as the dial's outline, which it covers
inline constexpr int labelPoints = 22;
}  // namespace sweep

// The arc on the rim, clockwise from the start's minute over the minutes
// beyond the full turns (a quarter past the start for 75 minutes), and the
// full turns beside the face, "+1 h", when there are any. `minutes` 1..720;
// nothing is painted outside that range.
void paintSweptArc(QPainter& painter, DialTime start, int minutes);

// Where paintSweptArc can change pixels.
QRect sweptArcExtent();

// The "+1 h" beside the face for `minutes`; empty under an hour.
QString fullTurnsText(int minutes);

// How the time line writes its full hours: as the question writes its times,
// the dial's hours ("1:00" for 13:00) for a bare question, the day's
// ("13:00") in a story.
enum class LineHours { Dial, Day };

// One full hour's digits under the time line, where paintTimeLine writes them
// in layout pixels, and in what font.
struct TimeLineLabel {
    int minuteOfDay;
    QString text;
    QRect rect;
};
QFont timeLineFont();

// A time line in `box`: a line from the start to the end (`startOfDay`
// minutes after midnight, `minutes` long), scaled from the full hour before
// the start to the full hour after the end, with a tick and the hour's
// digits at each full hour, those passed between start and end marked in the
// arc's colour; dots at the start and the end. The line stops short of the
// box's sides by half the widest label, so that the end hours are written
// whole inside the box.
void paintTimeLine(QPainter& painter, QRect box, int startOfDay, int minutes, LineHours hours);

// The labels paintTimeLine writes, each inside `box` when the box is at least
// two labels wide.
std::vector<TimeLineLabel> timeLineLabels(QRect box, int startOfDay, int minutes, LineHours hours);

// The x of a minute of the day on the time line drawn in `box`.
int timeLineX(QRect box, int startOfDay, int minutes, int minuteOfDay);

}  // namespace tikotak
