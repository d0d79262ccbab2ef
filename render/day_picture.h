#pragma once

#include "clock/clock_rules.h"
#include "lang/day.h"

#include <QColor>
#include <QPointF>
#include <QRect>

#include <array>

class QPainter;

namespace tikotak {

// The small picture beside the face that says the time of day of the shown
// time, for a child who cannot yet read "wieczorem": the sun on its way
// across the sky from the left to the right - rising over the ground in the
// morning, climbing before noon, at the top at noon, going down after noon,
// setting in the evening - and a moon at night. One picture for each time of
// day, the same beside every face and on the buttons that ask for it.
enum class DayPicture { RisingSun, ClimbingSun, HighSun, SinkingSun, SettingSun, Moon };
inline constexpr std::array<DayPicture, 6> allDayPictures{DayPicture::RisingSun,  DayPicture::ClimbingSun,
                                                          DayPicture::HighSun,    DayPicture::SinkingSun,
                                                          DayPicture::SettingSun, DayPicture::Moon};

// rano: the rising sun; przed południem: the climbing sun; południe: the high
// sun; po południu: the sinking sun; wieczorem: the setting sun; w nocy and
// północ: the moon.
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
