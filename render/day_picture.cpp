#include "render/day_picture.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace tikotak {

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
    case lang::DayTime::Midnight:
    case lang::DayTime::Night:
        break;
    }
    return DayPicture::Moon;
}

namespace {

// A sun of radius r at c with its rays; `from`..`to` (degrees, 0 to the
// right, counter-clockwise) the rays drawn, so a sun on the horizon shows
// only those above it.
void sun(QPainter& p, QPointF c, double r, double from, double to)
{
    for (double a = from; a <= to + 0.1; a += 30) {
        const double rad = a * std::numbers::pi / 180;
        const QPointF dir(std::cos(rad), -std::sin(rad));
        p.drawLine(c + dir * (r * 1.35), c + dir * (r * 1.8));
    }
}

}  // namespace

void paintDayPicture(QPainter& p, const QRectF& box, DayPicture picture, bool mono)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(box.width(), box.height());
    const QRectF sq(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
    const QColor ink = mono ? Qt::black : QColor(120, 70, 0);
    QPen pen(ink, std::max(1.0, s / 24), Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const QColor sunFill = mono ? Qt::white : QColor(255, 200, 0);
    const QColor lowSunFill = mono ? Qt::white : QColor(255, 130, 40);
    const double horizonY = sq.top() + s * 0.72;
    const double r = s * 0.2;
    switch (picture) {
    case DayPicture::HighSun: {
        const QPointF c = sq.center();
        p.setBrush(sunFill);
        p.drawEllipse(c, r, r);
        sun(p, c, r, 0, 330);
        break;
    }
    case DayPicture::RisingSun:
    case DayPicture::SettingSun: {
        // Half a sun on the horizon; the rising one with all its rays up,
        // the setting one lower, redder and with short rays.
        const bool rising = picture == DayPicture::RisingSun;
        const QPointF c(sq.center().x(), horizonY + (rising ? -r * 0.3 : r * 0.3));
        p.setBrush(rising ? sunFill : lowSunFill);
        p.save();
        p.setClipRect(QRectF(sq.left(), sq.top(), s, horizonY - sq.top()));
        p.drawEllipse(c, r, r);
        p.restore();
        if (rising)
            sun(p, c, r, 0, 180);
        else
            sun(p, c, r * 0.8, 30, 150);
        // The horizon, and for the setting sun a second line under it.
        p.drawLine(QPointF(sq.left() + s * 0.05, horizonY), QPointF(sq.right() - s * 0.05, horizonY));
        if (!rising)
            p.drawLine(QPointF(sq.left() + s * 0.2, horizonY + s * 0.1), QPointF(sq.right() - s * 0.2, horizonY + s * 0.1));
        // Arrows up or down tell rising from setting without colour.
        const double ax = sq.left() + s * 0.15;
        const double top = sq.top() + s * 0.2;
        const double bottom = sq.top() + s * 0.5;
        p.drawLine(QPointF(ax, top), QPointF(ax, bottom));
        const double tip = rising ? top : bottom;
        const double dir = rising ? 1 : -1;
        p.drawLine(QPointF(ax, tip), QPointF(ax - s * 0.07, tip + dir * s * 0.08));
        p.drawLine(QPointF(ax, tip), QPointF(ax + s * 0.07, tip + dir * s * 0.08));
        break;
    }
    case DayPicture::Moon: {
        // A crescent: a disc with a disc cut out of it, and two stars.
        const QPointF c = sq.center();
        const double mr = s * 0.3;
        QPainterPath disc;
        disc.addEllipse(c, mr, mr);
        QPainterPath cut;
        cut.addEllipse(c + QPointF(mr * 0.55, -mr * 0.25), mr * 0.85, mr * 0.85);
        p.setBrush(mono ? QColor(Qt::white) : QColor(250, 230, 120));
        p.setPen(QPen(mono ? QColor(Qt::black) : QColor(40, 40, 110), pen.widthF()));
        p.drawPath(disc.subtracted(cut));
        p.drawPoint(QPointF(sq.right() - s * 0.15, sq.top() + s * 0.2));
        p.drawPoint(QPointF(sq.right() - s * 0.25, sq.bottom() - s * 0.2));
        break;
    }
    }
    p.restore();
}

}  // namespace tikotak
