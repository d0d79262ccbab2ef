#pragma once

#include "clock/clock_rules.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QPoint>
#include <QString>

class QPainter;

namespace tikotak {

// The point whose ray from the dial's centre ends the red rim arc for a minute
// 0..59; the arc starts at 12 o'clock and runs counter-clockwise to it.
QPoint rimArcEnd(int minute);
// Minute 0 draws the whole outline in the dial's green instead of red.
QColor rimArcColour(int minute);

// The digital hint: the hour, " : ", the minute, padded to keep the columns.
QString hintHourText(int hour);
QString hintMinuteText(int minute);
QString digitalHintText(int hour, int minute);
// The hint of a time of day: as above with its dial hour, or with the 24-hour
// clock two digits for the hour of the day ("07:50", "19:50").
QString digitalHintText(TimeOfDay time, bool dayClock);

// The sum panel: minutes still to go (on red) and minutes gone (on green).
QString sumRemainderText(int minute);
QString sumMinutesText(int minute);

// Places and sizes of the aids on the window.
namespace aids {
inline constexpr QPoint hintPlace{520, 50};
inline constexpr int hintPoints = 60;
inline constexpr QPoint panelPlace{205, 10};
inline constexpr QPoint plusPlace{275, 10};
inline constexpr QPoint minutesPlace{305, 10};
inline constexpr QPoint equalsPlace{365, 7};
inline constexpr int panelPoints = 22;
inline constexpr int equalsPoints = 26;
inline constexpr const char* hintFace = "TimesNewRoman";
}  // namespace aids

// The digital hint and the sum panel on any painter, in the window's layout
// pixels; the cells behind the text are painted in `background`, but for the
// sum's red and green cells. The hint is in its own face; the sum panel in
// the painter's font face. The painter's state is left as it was. (The rim
// colours are a part of paintFace.)
void paintDigitalHint(QPainter& painter, TimeOfDay time, bool dayClock, QColor background);
void paintSumTo60(QPainter& painter, int minute, QColor background);

// Where the hint and the sum panel may paint, in a font face (the panel's
// depends on it).
QRect digitalHintExtent();
QRect sumPanelExtent(const QFont& font);

}  // namespace tikotak
