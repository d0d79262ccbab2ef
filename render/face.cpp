#include "render/face.h"

#include "render/aids.h"
#include "render/canvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>

#include <cmath>
#include <numbers>

namespace tikotak {

namespace {

constexpr double degToRad(double deg)
{
    return deg * std::numbers::pi / 180.0;
}

QPoint handEnd(double angleDeg, int reachX, int reachY)
{
    const double a = degToRad(angleDeg);
    return {static_cast<int>(std::trunc(face::pivot.x() + reachX * std::cos(a))),
            static_cast<int>(std::trunc(face::pivot.y() + reachY * std::sin(a)))};
}

}  // namespace

double minuteHandValue(int minute)
{
    switch (minute) {
    case 10: return 9.5;
    case 20: return 20.3;
    case 30: return 30.05;
    case 35: return 34.7;
    case 40: return 39.55;
    case 50: return 50.7;
    case 55: return 55.7;
    default: return minute;
    }
}

QPoint hourHandEnd(int hour, int minute)
{
    const double t = hour + minute / 60.0;
    return handEnd(30.0 * t - 90.0, 130, 135);
}

QPoint minuteHandEnd(int minute)
{
    return handEnd(6.0 * minuteHandValue(minute) - 90.0, 175, 160);
}

void drawNumbers(Canvas& canvas)
{
    // Antialiased edges of earlier rims would otherwise leave a faint fringe
    // that repeated redraws build up; an aliased disc just wider than the
    // outline wipes it before the dial is drawn again.
    const int wipe = face::outlineWidth / 2 + 2;
    canvas.fillDisc(face::dialBox.adjusted(-wipe, -wipe, wipe + 1, wipe + 1), canvas.windowColour());

    canvas.setPenColour(colours::green);
    canvas.setPenWidth(face::outlineWidth);
    canvas.setBrushColour(colours::cream);
    canvas.ellipse(40, 80, 520, 560);

    canvas.setFontSize(face::numberPoints);
    for (const auto& n : face::numbers)
        canvas.textOut(n.topLeft.x(), n.topLeft.y(), QString::fromLatin1(n.text));
}

void drawHands(Canvas& canvas, int hour, int minute)
{
    canvas.setPenColour(colours::maroon);
    canvas.setPenWidth(face::hourHandWidth);
    canvas.line(face::pivot, hourHandEnd(hour, minute));

    canvas.setPenColour(colours::green);
    canvas.setPenWidth(face::minuteHandWidth);
    canvas.line(face::pivot, minuteHandEnd(minute));

    canvas.setPenColour(colours::black);
    canvas.setPenWidth(face::pivotPenWidth);
    canvas.ellipse(265, 305, 285, 325);
}

void paintFace(QPainter& painter, DialTime time, bool withHands)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    auto pen = [](QColor colour, int width) { return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); };

    painter.setPen(pen(colours::green, face::outlineWidth));
    painter.setBrush(colours::cream);
    painter.drawEllipse(QRectF(40, 80, 480, 480));

    QFont font(QString::fromLatin1(aids::hintFace));
    font.setBold(true);
    font.setPixelSize(pointsToPixels(face::numberPoints));
    painter.setFont(font);
    painter.setPen(colours::black);
    const qreal ascent = QFontMetricsF(font).ascent();
    for (const auto& n : face::numbers)
        painter.drawText(QPointF(n.topLeft.x(), n.topLeft.y() + ascent), QString::fromLatin1(n.text));

    if (withHands) {
        painter.setPen(pen(colours::maroon, face::hourHandWidth));
        painter.drawLine(face::pivot, hourHandEnd(time.hour, time.minute));
        painter.setPen(pen(colours::green, face::minuteHandWidth));
        painter.drawLine(face::pivot, minuteHandEnd(time.minute));
    }
    painter.setPen(pen(colours::black, face::pivotPenWidth));
    painter.drawEllipse(QRectF(265, 305, 20, 20));
    painter.restore();
}

}  // namespace tikotak
