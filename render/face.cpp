#include "render/face.h"

#include "render/canvas.h"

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
    const QRect wipeBox = face::dialBox.adjusted(-wipe, -wipe, wipe + 1, wipe + 1);

    // The same dial at a zoom's resolution comes from the kept picture: it
    // costs as many pixels as a whole 100 % window on every redraw.
    const QFont& font = canvas.font();
    const QString key = QStringLiteral("dial %1 %2 %3").arg(font.family()).arg(font.bold()).arg(canvas.windowColour().name());
    canvas.setPenColour(colours::green);
    canvas.setPenWidth(face::outlineWidth);
    canvas.setBrushColour(colours::cream);
    canvas.setFontSize(face::numberPoints);
    if (canvas.showDisc(key, wipeBox))
        return;

    canvas.fillDisc(wipeBox, canvas.windowColour());
    canvas.ellipse(40, 80, 520, 560);
    for (const auto& n : face::numbers)
        canvas.textOut(n.topLeft.x(), n.topLeft.y(), QString::fromLatin1(n.text));
    canvas.keepDisc(key, wipeBox);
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

}  // namespace tikotak
