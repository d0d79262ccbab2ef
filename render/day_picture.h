#pragma once

#include "clock/clock_rules.h"
#include "lang/day.h"

#include <QColor>
#include <QPointF>
#include <QRect>

class QPainter;

namespace tikotak {

// The small picture beside the face that says the time of day of the shown
// time, for a child who cannot yet read "wieczorem": a sun rising over the
// ground in the morning, a sun high in the sky around noon, a sun setting in
// the evening and a moon at night.
enum class DayPicture { RisingSun, HighSun, SettingSun, Moon };

// rano: the rising sun; przed południem, południe, po południu: the high sun;
// wieczorem: the setting sun; w nocy and północ: the moon.
DayPicture dayPictureOf(lang::DayTime dayTime);

namespace dayPicture {
// Above the dial's top-left, clear of the dial, the sum panel and the hint.
inline constexpr QRect place{QPoint(14, 8), QSize(84, 64)};
}  // namespace dayPicture

// The sky behind the picture and its sun or moon, as painted.
QColor dayPictureSky(DayPicture picture);
QColor dayPictureBody(DayPicture picture);
// The centre of the sun or moon in `box`: a point of the body's own colour.
QPointF dayPictureBodyCentre(DayPicture picture, const QRect& box);

// Paints the picture filling `box`; the painter's state is left as it was.
void paintDayPicture(QPainter& painter, const QRect& box, DayPicture picture);

// The picture of a time of day.
DayPicture dayPictureAt(TimeOfDay time);

}  // namespace tikotak
