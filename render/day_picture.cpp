#include "render/day_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace tikotak {

namespace {

const QColor ground{60, 140, 60};
const QColor nightGround{20, 60, 30};
const QColor star{255, 255, 220};

// The horizon lies at two thirds of the box's height.
double horizonOf(const QRect& box)
{
    return box.top() + box.height() * 2.0 / 3.0;
}

double bodyRadius(const QRect& box)
{
    return box.height() / 6.0;
}

void paintRays(QPainter& p, QPointF centre, double radius, QColor colour, bool upperHalfOnly)
{
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6.0;
        const QPointF dir(std::cos(a), -std::sin(a));
        if (upperHalfOnly && dir.y() > 0.01)
            continue;
        p.drawLine(centre + dir * (radius + 3), centre + dir * (radius + 8));
    }
}

}  // namespace

DayPicture dayPictureOf(lang::DayTime dayTime)
{
    switch (dayTime) {
    case lang::DayTime::Morning:
        return DayPicture::RisingSun;
    case lang::DayTime::Forenoon:
    case lang::DayTime::Noon:
    case lang::DayTime::Afternoon:
        return DayPicture::HighSun;
    case lang::DayTime::Evening:
        return DayPicture::SettingSun;
    case lang::DayTime::Night:
    case lang::DayTime::Midnight:
        break;
    }
    return DayPicture::Moon;
}

QColor dayPictureSky(DayPicture picture)
{
    switch (picture) {
    case DayPicture::RisingSun:
        return {255, 224, 190};
    case DayPicture::HighSun:
        return {150, 205, 250};
    case DayPicture::SettingSun:
        return {250, 150, 110};
    case DayPicture::Moon:
        break;
    }
    return {20, 30, 90};
}

QColor dayPictureBody(DayPicture picture)
{
    switch (picture) {
    case DayPicture::RisingSun:
        return {255, 190, 0};
    case DayPicture::HighSun:
        return {255, 230, 0};
    case DayPicture::SettingSun:
        return {210, 40, 0};
    case DayPicture::Moon:
        break;
    }
    return {250, 240, 160};
}

QPointF dayPictureBodyCentre(DayPicture picture, const QRect& box)
{
    const double r = bodyRadius(box);
    const double horizon = horizonOf(box);
    switch (picture) {
    case DayPicture::RisingSun:  // half over the horizon on the left, rising
        return {box.left() + box.width() * 0.3, horizon - r * 0.5};
    case DayPicture::HighSun:  // high in the middle of the sky
        return {box.left() + box.width() * 0.5, box.top() + r + 6};
    case DayPicture::SettingSun:  // half under the horizon on the right, going down
        return {box.left() + box.width() * 0.7, horizon - r * 0.5};
    case DayPicture::Moon:
        break;
    }
    return {box.left() + box.width() * 0.4, box.top() + box.height() * 0.35};
}

void paintDayPicture(QPainter& painter, const QRect& box, DayPicture picture)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(box);
    painter.fillRect(box, dayPictureSky(picture));

    const double r = bodyRadius(box);
    const QPointF c = dayPictureBodyCentre(picture, box);
    const QColor body = dayPictureBody(picture);
    painter.setPen(Qt::NoPen);
    if (picture == DayPicture::Moon) {
        // A crescent: the disc with the sky's colour laid over its right part.
        painter.setBrush(body);
        painter.drawEllipse(c, r * 1.4, r * 1.4);
        painter.setBrush(dayPictureSky(picture));
        painter.drawEllipse(c + QPointF(r * 1.2, -r * 0.5), r * 1.1, r * 1.1);
        painter.setBrush(star);
        for (const QPointF s : {QPointF(0.75, 0.2), QPointF(0.85, 0.5), QPointF(0.15, 0.15)})
            painter.drawEllipse(QPointF(box.left() + box.width() * s.x(), box.top() + box.height() * s.y()), 1.5, 1.5);
    } else {
        painter.setBrush(body);
        painter.drawEllipse(c, r, r);
        paintRays(painter, c, r, body, picture != DayPicture::HighSun);
    }

    const double horizon = horizonOf(box);
    painter.setPen(Qt::NoPen);
    painter.setBrush(picture == DayPicture::Moon ? nightGround : ground);
    painter.drawRect(QRectF(box.left(), horizon, box.width(), box.bottom() + 1 - horizon));

    // A thin frame keeps the picture apart from the window around it.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(90, 90, 90), 1));
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}

DayPicture dayPictureAt(TimeOfDay time)
{
    return dayPictureOf(lang::dayTime(time.hour, time.minute));
}

}  // namespace tikotak
