#include "render/face.h"

#include "render/aids.h"
#include "render/canvas.h"

#include <QPainter>
#include <QPainterPath>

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

QRect faceExtent()
{
    const int pen = face::outlineWidth;
    return QRect(40, 80, 480, 480).adjusted(-pen, -pen, pen, pen);
}

namespace {

// The dial's rim as the red arc follows it.
constexpr QRect rimBox(40, 80, 480, 480);

// A round-capped line of `width` from the pivot to `tip`, with a margin for
// the smoothed edge.
QRect lineExtent(QPoint tip, int width)
{
    const int pad = width / 2 + 2;
    return QRect(face::pivot, tip).normalized().adjusted(-pad, -pad, pad, pad);
}

}  // namespace

QRect handsExtent(DialTime time)
{
    const int pad = face::pivotPenWidth / 2 + 2;
    return lineExtent(hourHandEnd(time.hour, time.minute), face::hourHandWidth) |
           lineExtent(minuteHandEnd(time.minute), face::minuteHandWidth) |
           QRect(265, 305, 20, 20).adjusted(-pad, -pad, pad, pad);
}

QRect rimColoursExtent(int minute)
{
    const ArcSweep sweep = arcSweep(rimBox, QPoint(280, 80), rimArcEnd(minute));
    QPainterPath arc;
    arc.arcMoveTo(QRectF(rimBox), sweep.startDeg);
    arc.arcTo(QRectF(rimBox), sweep.startDeg, sweep.spanDeg);
    const int pad = face::outlineWidth / 2 + 2;
    return arc.boundingRect().toAlignedRect().adjusted(-pad, -pad, pad, pad);
}

namespace {

// Each part paints with a state of its own, as on a fresh painter, and
// leaves the caller's state as it found it.
void paintDial(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(colours::green, face::outlineWidth));
    p.setBrush(colours::cream);
    p.drawEllipse(QRectF(40, 80, 480, 480));
    p.restore();
}

void paintNumbers(QPainter& p)
{
    QFont font = p.font();
    font.setPixelSize(pointsToPixels(face::numberPoints));
    for (const auto& n : face::numbers)
        paintTextCells(p, n.topLeft, QString::fromLatin1(n.text), font, colours::cream);
}

void paintHand(QPainter& p, QColor colour, int width, QPoint tip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(colour, width));
    p.drawLine(face::pivot, tip);
    p.restore();
}

void paintHands(QPainter& p, DialTime t)
{
    paintHand(p, colours::maroon, face::hourHandWidth, hourHandEnd(t.hour, t.minute));
    paintHand(p, colours::green, face::minuteHandWidth, minuteHandEnd(t.minute));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(colours::black, face::pivotPenWidth));
    p.setBrush(colours::cream);
    p.drawEllipse(QRectF(265, 305, 20, 20));
    p.restore();
}

void paintRimColours(QPainter& p, int minute)
{
    const QRect box = rimBox;
    const ArcSweep sweep = arcSweep(box, QPoint(280, 80), rimArcEnd(minute));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(rimArcColour(minute), face::outlineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(box), qRound(sweep.startDeg * 16), qRound(sweep.spanDeg * 16));
    p.restore();
}

}  // namespace

void paintFace(QPainter& painter, DialTime time, FaceParts parts)
{
    if (parts.testFlag(FacePart::Dial))
        paintDial(painter);
    if (parts.testFlag(FacePart::Numbers))
        paintNumbers(painter);
    if (parts.testFlag(FacePart::Hands))
        paintHands(painter, time);
    if (parts.testFlag(FacePart::RimColours))
        paintRimColours(painter, time.minute);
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
    canvas.paint(faceExtent(), [](QPainter& p) { paintFace(p, {}, FacePart::Dial | FacePart::Numbers); });
    canvas.keepDisc(key, wipeBox);
}

void drawHands(Canvas& canvas, int hour, int minute)
{
    canvas.setPenColour(colours::black);
    canvas.setPenWidth(face::pivotPenWidth);
    canvas.paint(handsExtent({hour, minute}), [=](QPainter& p) { paintFace(p, {hour, minute}, FacePart::Hands); });
}

}  // namespace tikotak
