/*
 * Draws three learning aids for a clock face: the coloured parts of the rim, the time in digits,
 * and a sum showing how the minutes and the rest of the hour make 60. Small functions first turn a
 * time into padded text or an end point; the paint functions draw with a bare QPainter and a given
 * background, and the draw and show functions set up a Canvas, clear the old aid and hand it the
 * painting as a callback. The Canvas carries its font, pen and brush from one call to the next, so
 * fonts are set before anything is cleared or measured.
 */
#include "render/aids.h"

#include "lang/day.h"

#include "render/canvas.h"
#include "render/face.h"

#include <QFontMetrics>
#include <QPainter>

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tikotak {

namespace {

// Indexed by minute / 5, so entry 3 belongs to minute 15. The points are absolute, not offsets
// from the dial's centre.
constexpr std::array<QPoint, 12> rimMarkEnds{{
    {280, 220}, {680, -372}, {680, 75}, {380, 320}, {680, 550}, {680, 1012},
    {277, 420}, {-170, 1012}, {-120, 517}, {180, 317}, {-120, 50}, {-120, -372},
}};

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Extent of `text` written at `at` in the canvas's face at a given size and weight.
QRect extentIn(const Canvas& canvas, QPoint at, const QString& text, int points, bool bold)
{
    // Only size and weight are replaced; the family stays whatever the canvas holds at the time of
    // the call.
    QFont f = canvas.font();
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    const QFontMetrics fm(f);
    return QRect(at, QSize(fm.horizontalAdvance(text), fm.height()));
}

// Where the sum panel may paint, in the canvas's face.
QRect sumPanelExtent(const Canvas& canvas)
{
    const QRect boxes = extentIn(canvas, aids::panelPlace, blanks(24), aids::panelPoints, true);
    const QRect equals = extentIn(canvas, aids::equalsPlace, QStringLiteral("= 60"), aids::equalsPoints, true);
    const QRect digits = extentIn(canvas, aids::minutesPlace, QStringLiteral(" 60 "), aids::panelPoints, true);
    return boxes.united(equals).united(digits);
}

}  // namespace

QPoint rimArcEnd(int minute)
{
    // This must come before the tangent: at minutes 0 and 30 the cosine is practically zero, and
    // the quotient would be far too large for an int.
    if (minute % 5 == 0)
        return rimMarkEnds[static_cast<std::size_t>(minute / 5) % rimMarkEnds.size()];

    // The angle is measured from three o'clock, 6 degrees a minute. Minute 14 gives -6 degrees, a
    // tangent of about -0.105 and d = 21, so the end is 200 right of the centre and 21 above it.
    const double a = (minute - 15) * 6.0 * std::numbers::pi / 180.0;
    const double tangent = std::sin(a) / std::cos(a);
    const int d = static_cast<int>(std::trunc(200.0 * std::fabs(tangent)));
    const QPoint c = face::dialCentre;
    if (minute < 15)
        return {c.x() + 200, c.y() - d};
    if (minute < 30)
        return {c.x() + 200, c.y() + d};
    if (minute < 45)
        return {c.x() - 200, c.y() + d};
    return {c.x() - 200, c.y() - d};
}

QColor rimArcColour(int minute)
{
    return minute == 0 ? colours::green : colours::rimRed;
}

QString hintHourText(int hour)
{
    return (hour < 10 ? QStringLiteral(" ") : QString()) + QString::number(hour);
}

QString hintMinuteText(int minute)
{
    return (minute < 10 ? QStringLiteral("0") : QString()) + QString::number(minute);
}

QString digitalHintText(int hour, int minute)
{
    return hintHourText(hour) + QStringLiteral(" : ") + hintMinuteText(minute);
}

QString digitalHintText24(int hourOfDay, int minute)
{
    return lang::digitsText24(hourOfDay, minute);
}

// The remainder has two digits up to minute 50 (60 - 50 = 10) and one from 51 on, which gets two
// more leading spaces. Minute 0 counts as a full 60, so its remainder is 0.
QString sumRemainderText(int minute)
{
    if (minute == 0)
        return QStringLiteral("   0 ");
    const QString r = QString::number(60 - minute);
    return (minute <= 50 ? blanks(1) : blanks(3)) + r + blanks(1);
}

// Minute 0 reads as 60, matching the remainder of 0, so that the two numbers still add up: 0 + 60.
QString sumMinutesText(int minute)
{
    if (minute == 0)
        return QStringLiteral(" 60 ");
    return (minute < 10 ? blanks(3) : blanks(1)) + QString::number(minute) + blanks(1);
}

void drawRimColours(Canvas& canvas, int minute)
{
    canvas.setPenColour(rimArcColour(minute));
    canvas.setPenWidth(face::outlineWidth);
    canvas.paint(rimColoursExtent(minute), [=](QPainter& p) { paintFace(p, {0, minute}, FacePart::RimColours); });
}

namespace {

void paintHintText(QPainter& painter, const QString& text, QColor background)
{
    QFont font = painter.font();
    font.setFamily(QString::fromLatin1(aids::hintFace));
    font.setPixelSize(pointsToPixels(aids::hintPoints));
    font.setBold(true);
    paintTextCells(painter, aids::hintPlace, text, font, background);
}

void showHintText(Canvas& canvas, const QString& text)
{
    // Size, weight and face go first because the clearing blanks and textBox below depend on the
    // canvas's font.
    canvas.setFontSize(aids::hintPoints);
    canvas.setFontBold(true);
    canvas.setFontName(QString::fromLatin1(aids::hintFace));
    clearDigitalHint(canvas, 12);
    // Read beforehand so that the callback captures the colour by value and needs no reference to
    // the canvas.
    const QColor window = canvas.windowColour();
    canvas.paint(canvas.textBox(aids::hintPlace.x(), aids::hintPlace.y(), text),
                 [=](QPainter& p) { paintHintText(p, text, window); });
}

}  // namespace

void paintDigitalHint(QPainter& painter, DialTime time, QColor background)
{
    QFont font = painter.font();
    font.setFamily(QString::fromLatin1(aids::hintFace));
    font.setPixelSize(pointsToPixels(aids::hintPoints));
    font.setBold(true);
    paintTextCells(painter, aids::hintPlace, digitalHintText(time.hour, time.minute), font, background);
}

void paintSumTo60(QPainter& painter, int minute, QColor background)
{
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(pointsToPixels(aids::panelPoints));
    paintTextCells(painter, aids::panelPlace, sumRemainderText(minute), font, colours::red);
    paintTextCells(painter, aids::plusPlace, QStringLiteral("+"), font, background);
    paintTextCells(painter, aids::minutesPlace, sumMinutesText(minute), font, colours::green);
    // Only the result uses this size; the three texts above share the panel size. For minute 20
    // they read 40, + and 20.
    font.setPixelSize(pointsToPixels(aids::equalsPoints));
    paintTextCells(painter, aids::equalsPlace, QStringLiteral("= 60"), font, background);
}

void showDigitalTime(Canvas& canvas, int hour, int minute)
{
    canvas.setFontSize(aids::hintPoints);
    canvas.setFontBold(true);
    canvas.setFontName(QString::fromLatin1(aids::hintFace));
    clearDigitalHint(canvas, 12);
    const QColor window = canvas.windowColour();
    canvas.paint(canvas.textBox(aids::hintPlace.x(), aids::hintPlace.y(), digitalHintText(hour, minute)),
                 [=](QPainter& p) { paintDigitalHint(p, {hour, minute}, window); });
}

void showDigitalTime24(Canvas& canvas, int hourOfDay, int minute)
{
    showHintText(canvas, digitalHintText24(hourOfDay, minute));
}

void drawSumTo60(Canvas& canvas, int minute)
{
    canvas.setFontSize(aids::panelPoints);
    canvas.setFontBold(true);
    clearSumPanel(canvas, 24);
    const QColor window = canvas.windowColour();
    // The same extent that clearSumPanel fills, so a new sum is painted over a fully cleared area.
    canvas.paint(sumPanelExtent(canvas), [=](QPainter& p) { paintSumTo60(p, minute, window); });
    // The canvas keeps the state the panel leaves, for what is drawn next.
    canvas.setBrushColour(window);
    canvas.setFontSize(aids::equalsPoints);
}

void clearDigitalHint(Canvas& canvas, int spaces)
{
    const QColor window = canvas.windowColour();
    canvas.setBrushColour(window);
    // The width of these blanks follows the canvas's current font, so the fill below is what
    // covers the hint after a font change.
    canvas.textOut(aids::hintPlace.x(), aids::hintPlace.y(), blanks(spaces));
    // The widest hint in the hint's own size and weight, whichever font the
    // canvas holds now.
    const QRect widest = extentIn(canvas, aids::hintPlace, blanks(12), aids::hintPoints, true)
                             .united(extentIn(canvas, aids::hintPlace, QStringLiteral("12 : 00"), aids::hintPoints, true));
    canvas.fillRect(widest, window);
}

void clearSumPanel(Canvas& canvas, int spaces)
{
    const QColor window = canvas.windowColour();
    canvas.setBrushColour(window);
    canvas.textOut(aids::panelPlace.x(), aids::panelPlace.y(), blanks(spaces));
    canvas.fillRect(sumPanelExtent(canvas), window);
}

}  // namespace tikotak
