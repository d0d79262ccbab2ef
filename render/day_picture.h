#pragma once

#include "lang/day.h"

#include <QRectF>

class QPainter;

// The small picture that says the time of day beside a face: a rising sun
// (rano), a high sun (przed południem, południe, po południu), a setting sun
// (wieczorem), a moon (w nocy, północ).
namespace tikotak {

enum class DayPicture { RisingSun, HighSun, SettingSun, Moon };
DayPicture dayPictureOf(lang::DayTime dayTime);

// Paints the picture into `box` (a square fits it best), in outlines only
// when `mono`. The painter's state is kept.
void paintDayPicture(QPainter& painter, const QRectF& box, DayPicture picture, bool mono = false);

}  // namespace tikotak
