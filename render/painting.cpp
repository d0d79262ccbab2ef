#include "render/painting.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <cmath>
#include <numbers>

namespace tikotak {

namespace {

// Angle of the ray from the box's centre through p, as the ellipse's
// parameter that QPainter uses, in degrees counter-clockwise from 3 o'clock.
double rayParameterDeg(const QRectF& box, QPointF p)
{
    const QPointF c = box.center();
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    const double dx = p.x() - c.x();
    const double dy = c.y() - p.y();  // screen y grows downwards
    if (a <= 0 || b <= 0)
        return 0;
    return std::atan2(dy / b, dx / a) * 180.0 / std::numbers::pi;
}

QRectF boxOf(int left, int top, int right, int bottom)
{
    return QRectF(left, top, right - left, bottom - top);
}

}  // namespace

QPen roundPen(QColor colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void paintTextCells(QPainter& p, QPoint topLeft, const QString& text, const QFont& font, QColor cell)
{
    const QFontMetrics fm(font, p.device());
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(topLeft, QSize(fm.horizontalAdvance(text), fm.height())), cell);
    p.setFont(font);
    p.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    p.drawText(QPoint(topLeft.x(), topLeft.y() + fm.ascent()), text);
    p.restore();
}

ArcSweep arcSweep(const QRect& box, QPoint start, QPoint end)
{
    const QRectF b = boxOf(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    const double from = rayParameterDeg(b, start);
    const double to = rayParameterDeg(b, end);
    double span = std::fmod(to - from, 360.0);
    if (span < 0)
        span += 360.0;
    // Rays that coincide (to within a hair) close the ellipse.
    if (span < 1e-9 || span > 360.0 - 1e-9)
        span = 360.0;
    return {from, span};
}

int pointsToPixels(int points)
{
    return (points * 96 + 36) / 72;
}

}  // namespace tikotak
