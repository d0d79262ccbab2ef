/*
 * Turns a dial time into hand tips and paints the clock face in fixed layout pixels. paintFace
 * takes the part flags from back to front and passes the painter to one helper per part, together
 * with the time or style it needs. Hand positions come from handTips, while marks, figures and
 * Roman numerals are placed by minutePoint. The extent functions repeat this geometry with margins
 * added, so a change to how a part is drawn must be matched there.
 */
#include "render/face.h"

#include "render/aids.h"
#include "render/painting.h"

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

// The tip runs on an ellipse about the pivot, not the dial's centre, and is cut to whole pixels.
// At 3:30 the hour hand's angle is 15 degrees, so 400.57 and 349.94 become (400, 349).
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
    case 10:
        return 9.5;
    case 20:
        return 20.3;
    case 30:
        return 30.05;
    case 35:
        return 34.7;
    case 40:
        return 39.55;
    case 50:
        return 50.7;
    case 55:
        return 55.7;
    default:
        return minute;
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

QString romanNumeral(int hour)
{
    static const char* const numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    return QString::fromLatin1(numerals[(hour + 11) % 12]);
}

HandTips handTips(DialTime time, const FaceStyle& style)
{
    // The default tips carry the minute nudges and sit on whole pixels. The teaching tips below do
    // neither: they lie on circles about the dial's centre, although the hands are still drawn
    // from the pivot.
    if (!style.teachingHands)
        return {hourHandEnd(time.hour, time.minute), minuteHandEnd(time.minute)};
    const double a = degToRad(30.0 * (time.hour % 12 + time.minute / 60.0));
    const QPointF centre(face::dialCentre);
    return {centre + face::teachingHourReach * QPointF(std::sin(a), -std::cos(a)),
            minutePoint(time.minute, face::teachingMinuteReach)};
}

QPointF minutePoint(int minute, double reach)
{
    // Sine drives x and negated cosine drives y because the angle runs clockwise from the top and
    // y grows downwards: minute 15 with a reach of 100 gives (380, 320).
    const double a = degToRad(6.0 * minute);
    return {face::dialCentre.x() + reach * std::sin(a), face::dialCentre.y() - reach * std::cos(a)};
}

QRect faceExtent()
{
    const int pen = face::outlineWidth;
    return QRect(40, 80, 480, 480).adjusted(-pen, -pen, pen, pen);
}

QRect faceExtent(FaceParts parts)
{
    if (!parts.testFlag(FacePart::MinuteFigures))
        return faceExtent();
    // The figures' cells reach a little more than half a figure's height
    // beyond their centres; "55" is about as wide as it is tall.
    const int out = static_cast<int>(face::figureReach) + face::figurePixels - 240;
    // With a reach of 264 and 18-pixel figures, `out` is 282 less the rim's radius of 240, so 42
    // pixels.
    return faceExtent() | QRect(40, 80, 480, 480).adjusted(-out, -out, out, out);
}

namespace {

// The dial's rim as the red arc follows it.
constexpr QRect rimBox(40, 80, 480, 480);

// A round-capped line of `width` from the pivot to `tip`, with a margin for
// the smoothed edge.
QRect lineExtent(QPoint tip, int width)
{
    const int pad = width / 2 + 2;
    // A tip left of or above the pivot would give a rectangle of negative size, so the corners are
    // put in order before the padding.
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
    // arcTo joins the current point to the arc with a line; without this move, a line from (0, 0)
    // would stretch the bounding box.
    arc.arcMoveTo(QRectF(rimBox), sweep.startDeg);
    arc.arcTo(QRectF(rimBox), sweep.startDeg, sweep.spanDeg);
    const int pad = face::outlineWidth / 2 + 2;
    return arc.boundingRect().toAlignedRect().adjusted(-pad, -pad, pad, pad);
}

namespace {

// Each part paints with a state of its own, as on a fresh painter, and
// leaves the caller's state as it found it.
QColor dialColour(const FaceStyle& s)
{
    // The number cells are filled with this colour too, so they blend into the dial in both
    // styles.
    return s.mono ? QColor(Qt::white) : colours::cream;
}

void paintDial(QPainter& p, const FaceStyle& s)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(s.mono ? colours::black : colours::green, face::outlineWidth));
    p.setBrush(dialColour(s));
    p.drawEllipse(QRectF(40, 80, 480, 480));
    p.restore();
}

void paintNumbers(QPainter& p, const FaceStyle& s)
{
    QFont font = p.font();
    // 30 points become (30 * 96 + 36) / 72 = 40 pixels in integer arithmetic. A pixel size keeps
    // the text in layout units whatever the device's resolution.
    font.setPixelSize(pointsToPixels(face::numberPoints));
    for (const auto& n : face::numbers)
        paintTextCells(p, n.topLeft, QString::fromLatin1(n.text), font, dialColour(s));
}

// Each numeral upright and centred on its hour's direction, in the numbers'
// font face and weight, on a cell of the dial's colour as the numbers are.
void paintRomanNumerals(QPainter& p, const FaceStyle& s)
{
    QFont font = p.font();
    font.setPixelSize(face::romanPixels);
    const QFontMetrics fm(font, p.device());
    for (int hour = 1; hour <= 12; ++hour) {
        const QString text = romanNumeral(hour);
        const QPointF c = minutePoint(hour * 5 % 60, face::romanReach);
        const QPoint topLeft(qRound(c.x() - fm.horizontalAdvance(text) / 2.0), qRound(c.y() - fm.height() / 2.0));
        paintTextCells(p, topLeft, text, font, dialColour(s));
    }
}

void paintMinuteMarks(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int m = 0; m < 60; ++m) {
        const bool five = m % 5 == 0;
        // Flat caps keep a mark at its exact length: ordinary marks run from 232 in to 224 and
        // five-minute ones to 216, while the outline's inner edge lies at 234.
        p.setPen(QPen(colours::black, five ? face::fiveMarkWidth : face::minuteMarkWidth, Qt::SolidLine, Qt::FlatCap));
        const double length = five ? face::fiveMarkLength : face::minuteMarkLength;
        p.drawLine(minutePoint(m, face::markOuter), minutePoint(m, face::markOuter - length));
    }
    p.restore();
}

void paintMinuteFigures(QPainter& p)
{
    p.save();
    QFont font = p.font();
    font.setPixelSize(face::figurePixels);
    font.setBold(false);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(face::figureGrey);
    const double half = face::figurePixels;
    for (int m = 5; m < 60; m += 5) {
        const QPointF c = minutePoint(m, face::figureReach);
        p.drawText(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half), Qt::AlignCenter, QString::number(m));
    }
    p.restore();
}

void paintDayHours(QPainter& p)
{
    p.save();
    QFont font = p.font();
    font.setPixelSize(face::dayHourPixels);
    font.setBold(true);
    p.setFont(font);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(face::dayHourBlue);
    const double half = face::dayHourPixels;
    // Hour 12 wraps to minute 0 and is written as 24 at the top; hour 1 sits at minute 5 as 13.
    for (int hour = 1; hour <= 12; ++hour) {
        const QPointF c = minutePoint(hour * 5 % 60, face::dayHourReach);
        p.drawText(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half), Qt::AlignCenter, QString::number(hour + 12));
    }
    p.restore();
}

void paintHand(QPainter& p, QColor colour, int width, QPointF tip)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(colour, width));
    p.drawLine(QPointF(face::pivot), tip);
    p.restore();
}

void paintHandPair(QPainter& p, DialTime t, const FaceStyle& s)
{
    const HandTips tips = handTips(t, s);
    paintHand(p, s.mono ? colours::black : colours::maroon,
              s.teachingHands ? face::teachingHourHandWidth : face::hourHandWidth, tips.hour);
    const QPointF tip = tips.minute;
    // The edge is a wider stroke, 10 + 2 * 3 = 16 pixels, laid over the hour hand but under the
    // minute hand; painted last, it would hide the minute hand.
    if (s.edgedMinuteHand)
        paintHand(p, Qt::white, face::minuteHandWidth + 2 * minuteHandEdge, tip);
    paintHand(p, s.mono ? colours::black : colours::green, face::minuteHandWidth, tip);
}

void paintHands(QPainter& p, DialTime t, const FaceStyle& s)
{
    paintHandPair(p, t, s);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A 20-pixel pen on a circle of radius 10 reaches from the centre to 20 pixels out, so the
    // pivot shows as a solid black disc covering the start of both hands.
    p.setPen(roundPen(colours::black, face::pivotPenWidth));
    p.setBrush(dialColour(s));
    p.drawEllipse(QRectF(265, 305, 20, 20));
    p.restore();
}

void paintRimColours(QPainter& p, int minute)
{
    const QRect box = rimBox;
    // An end on the same ray as the start makes arcSweep return 360, so the whole ring is painted.
    // rimColoursExtent uses the same start and end and must stay in step.
    const ArcSweep sweep = arcSweep(box, QPoint(280, 80), rimArcEnd(minute));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(roundPen(rimArcColour(minute), face::outlineWidth));
    p.setBrush(Qt::NoBrush);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock as arcSweep does:
    // a start of 90 becomes 1440.
    p.drawArc(QRectF(box), qRound(sweep.startDeg * 16), qRound(sweep.spanDeg * 16));
    p.restore();
}

}  // namespace

void paintFace(QPainter& painter, DialTime time, FaceParts parts)
{
    paintFace(painter, time, parts, FaceStyle{});
}

void paintFace(QPainter& painter, DialTime time, FaceParts parts, const FaceStyle& style)
{
    if (parts.testFlag(FacePart::Dial))
        paintDial(painter, style);
    // RomanNumerals changes how Numbers is written; set without Numbers, it paints nothing.
    if (parts.testFlag(FacePart::Numbers) && parts.testFlag(FacePart::RomanNumerals))
        paintRomanNumerals(painter, style);
    else if (parts.testFlag(FacePart::Numbers))
        paintNumbers(painter, style);
    // Over the numbers' cells, so that no cell hides a mark.
    if (parts.testFlag(FacePart::MinuteMarks))
        paintMinuteMarks(painter);
    if (parts.testFlag(FacePart::MinuteFigures))
        paintMinuteFigures(painter);
    if (parts.testFlag(FacePart::DayHours))
        paintDayHours(painter);
    if (parts.testFlag(FacePart::Hands))
        paintHands(painter, time, style);
    if (parts.testFlag(FacePart::RimColours) && !style.mono)
        paintRimColours(painter, time.minute);
}

void paintFadedHands(QPainter& painter, DialTime time, const FaceStyle& style)
{
    painter.save();
    // Multiplying respects an opacity the caller has set: 0.5 becomes 0.175. The hands are blended
    // one after the other, so the hour hand shows through where they cross.
    painter.setOpacity(painter.opacity() * fadedOpacity);
    paintHandPair(painter, time, style);
    painter.restore();
}

}  // namespace tikotak
