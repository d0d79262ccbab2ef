#pragma once

#include "clock/clock_rules.h"

#include <QColor>
#include <QPoint>
#include <QString>

class QPainter;

namespace tikotak {

class Canvas;

// The point whose ray from the dial's centre ends the red rim arc for a minute
// 0..59; the arc starts at 12 o'clock and runs counter-clockwise to it.
QPoint rimArcEnd(int minute);
// Minute 0 draws the whole outline in the dial's green instead of red.
QColor rimArcColour(int minute);

// The digital hint: the hour, " : ", the minute, padded to keep the columns.
QString hintHourText(int hour);
QString hintMinuteText(int minute);
QString digitalHintText(int hour, int minute);
// The hint of the 24-hour clock: two digits for the hour ("07:50", "19:50").
QString digitalHintText24(int hourOfDay, int minute);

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
// pixels and the painter's font face; the cells behind the text are painted
// in `background`, but for the sum's red and green cells. The painter's state
// is left as it was. (The rim colours are a part of paintFace.)
void paintDigitalHint(QPainter& painter, DialTime time, QColor background);
void paintSumTo60(QPainter& painter, int minute, QColor background);

// Drawing of the aids on the window's canvas; each sets only what it names
// and leaves the rest of the canvas state as it finds it.
void drawRimColours(Canvas& canvas, int minute);
void showDigitalTime(Canvas& canvas, int hour, int minute);
// The same with the hour of the day (0..23) in the 24-hour form.
void showDigitalTime24(Canvas& canvas, int hourOfDay, int minute);
void drawSumTo60(Canvas& canvas, int minute);

// Wipes the hint's place: the brush becomes the window colour, then `spaces`
// blanks in the current font, and the extent of the widest hint where blanks of this face fall short.
void clearDigitalHint(Canvas& canvas, int spaces);
// Wipes the sum panel's place the same way, "= 60" included.
void clearSumPanel(Canvas& canvas, int spaces);

}  // namespace tikotak
