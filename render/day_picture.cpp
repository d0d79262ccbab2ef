#include "render/day_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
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

// The sun's way across the sky: half an ellipse standing on the horizon,
// from the left end to the right one, its top a radius and a little below
// the box's top.
struct SunPath {
    QPointF centre;  // on the horizon, in the middle
    double rx;
    double ry;
};

SunPath sunPathOf(const QRect& box)
{
    const double r = bodyRadius(box);
    const double horizon = horizonOf(box);
    return {{box.left() + box.width() / 2.0, horizon}, box.width() * 0.34, horizon - box.top() - r - 5};
}

// How far along its way the sun of a picture is, in degrees from the left end.
double sunAngle(DayPicture picture)
{
    switch (picture) {
    case DayPicture::RisingSun:
        return 10;
    case DayPicture::ClimbingSun:
        return 50;
    case DayPicture::HighSun:
        return 90;
    case DayPicture::SinkingSun:
        return 130;
    case DayPicture::SettingSun:
        return 170;
    case DayPicture::Moon:
        break;
    }
    return 0;
}

QPointF onSunPath(const SunPath& path, double degrees)
{
    const double a = degrees * std::numbers::pi / 180.0;
    return {path.centre.x() - path.rx * std::cos(a), path.centre.y() - path.ry * std::sin(a)};
}

void paintRays(QPainter& p, QPointF centre, double radius, QColor colour, bool upperHalfOnly)
{
    p.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        const double a = i * std::numbers::pi / 6.0;
        const QPointF dir(std::cos(a), -std::sin(a));
        // Steps are 30 degrees and y grows downwards, so the low suns keep i = 0 to 6, seven rays.
        // The 0.01 lets the level rays through even if the sine comes out a hair off zero.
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
        return DayPicture::ClimbingSun;
    case lang::DayTime::Noon:
        return DayPicture::HighSun;
    case lang::DayTime::Afternoon:
        return DayPicture::SinkingSun;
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
    case DayPicture::ClimbingSun:
        return {175, 220, 250};
    case DayPicture::HighSun:
        return {130, 195, 250};
    case DayPicture::SinkingSun:
        return {185, 210, 235};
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
    case DayPicture::ClimbingSun:
        return {255, 220, 0};
    case DayPicture::HighSun:
        return {255, 235, 0};
    case DayPicture::SinkingSun:
        return {255, 205, 30};
    case DayPicture::SettingSun:
        return {210, 40, 0};
    case DayPicture::Moon:
        break;
    }
    return {250, 240, 160};
}

QPointF dayPictureBodyCentre(DayPicture picture, const QRect& box)
{
    if (picture == DayPicture::Moon)
        return {box.left() + box.width() * 0.4, box.top() + box.height() * 0.35};
    return onSunPath(sunPathOf(box), sunAngle(picture));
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
    if (picture == DayPicture::Moon) {
        // A crescent: the disc with the sky's colour laid over its right part.
        painter.setPen(Qt::NoPen);
        painter.setBrush(body);
        painter.drawEllipse(c, r * 1.4, r * 1.4);
        painter.setBrush(dayPictureSky(picture));
        painter.drawEllipse(c + QPointF(r * 1.2, -r * 0.5), r * 1.1, r * 1.1);
        painter.setBrush(star);
        for (const QPointF s : {QPointF(0.75, 0.2), QPointF(0.85, 0.5), QPointF(0.15, 0.15)})
            painter.drawEllipse(QPointF(box.left() + box.width() * s.x(), box.top() + box.height() * s.y()), 1.5, 1.5);
    } else {
        // The way the sun goes, dotted, so that where it stands on it tells
        // the morning from the afternoon.
        const SunPath path = sunPathOf(box);
        painter.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, box.height() / 40.0), Qt::DotLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(QRectF(path.centre.x() - path.rx, path.centre.y() - path.ry, 2 * path.rx, 2 * path.ry), 0,
                        180 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(body);
        painter.drawEllipse(c, r, r);
        paintRays(painter, c, r, body, picture == DayPicture::RisingSun || picture == DayPicture::SettingSun);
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
