/*
 * Turns a minute or a time of day into what the learning aids show: a direction for the rim arc,
 * and padded strings for the digital hint and the sum panel. The text builders are pure functions,
 * and the two paint functions feed their results cell by cell to paintTextCells. The extent
 * functions measure sample strings with the same places, sizes and weight that the painters use,
 * so a change to one side must be made on the other too.
 */
#include "render/aids.h"

#include "lang/day.h"

#include "render/face.h"
#include "render/painting.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace tikotak {

namespace {

// Indexed by minute / 5, so minute 35 takes entry 7, {-170, 1012}. Only the direction from the
// dial's centre counts, which is why the distances differ so much.
constexpr std::array<QPoint, 12> rimMarkEnds{{
    {280, 220},
    {680, -372},
    {680, 75},
    {380, 320},
    {680, 550},
    {680, 1012},
    {277, 420},
    {-170, 1012},
    {-120, 517},
    {180, 317},
    {-120, 50},
    {-120, -372},
}};

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

// Extent of `text` written at `at` in a face at a given size and weight.
QRect extentIn(const QFont& font, QPoint at, const QString& text, int points, bool bold)
{
    QFont f = font;
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    const QFontMetrics fm(f);
    return QRect(at, QSize(fm.horizontalAdvance(text), fm.height()));
}

// Family, size and weight are all overridden, so measuring from the application's font and
// painting from the painter's font agree on these three.
QFont hintFont(const QFont& base)
{
    QFont font = base;
    font.setFamily(QString::fromLatin1(aids::hintFace));
    font.setPixelSize(pointsToPixels(aids::hintPoints));
    font.setBold(true);
    return font;
}

}  // namespace

QRect sumPanelExtent(const QFont& font)
{
    const QRect boxes = extentIn(font, aids::panelPlace, blanks(24), aids::panelPoints, true);
    const QRect equals = extentIn(font, aids::equalsPlace, QStringLiteral("= 60"), aids::equalsPoints, true);
    const QRect digits = extentIn(font, aids::minutesPlace, QStringLiteral(" 60 "), aids::panelPoints, true);
    // The plus sign needs no rectangle of its own: it sits between the remainder and the minutes,
    // at their height and size, so the bounding union already covers it.
    return boxes.united(equals).united(digits);
}

QRect digitalHintExtent()
{
    // The widest hint of either clock, with room for a glyph reaching out of its cell.
    const QFont font = hintFont(QGuiApplication::font());
    const QFontMetrics fm(font);
    const int wide = std::max({fm.horizontalAdvance(blanks(12)), fm.horizontalAdvance(QStringLiteral("12 : 00")),
                               fm.horizontalAdvance(QStringLiteral("00:00"))});
    return QRect(aids::hintPlace, QSize(wide, fm.height())).adjusted(-4, 0, 4, 0);
}

QPoint rimArcEnd(int minute)
{
    // Taking the multiples of five from the table also keeps minutes 0 and 30 away from the
    // division below, where the cosine would be practically zero.
    if (minute % 5 == 0)
        return rimMarkEnds[static_cast<std::size_t>(minute / 5) % rimMarkEnds.size()];

    // Six degrees a minute, counted from 3 o'clock. Minute 7 gives -48 degrees and a tangent of
    // about -1.11, so d is 222 and the end lies 200 right of the centre and 222 above it. The sign
    // is dropped because the quadrant tests below choose the direction.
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

QString digitalHintText(TimeOfDay time, bool dayClock)
{
    // The 12-hour hint keeps its columns: " 7 : 50".
    return dayClock ? lang::digitsText(time, true) : digitalHintText(time.dial().hour, time.minute);
}

QString sumRemainderText(int minute)
{
    if (minute == 0)
        return QStringLiteral("   0 ");
    const QString r = QString::number(60 - minute);
    // From minute 51 on the remainder has one digit, and two more blanks take the place of the
    // missing one: 52 gives "   8 ", 50 gives " 10 ".
    return (minute <= 50 ? blanks(1) : blanks(3)) + r + blanks(1);
}

QString sumMinutesText(int minute)
{
    // A full hour counts as 60 minutes gone, matching the remainder of 0, so the panel still reads
    // 0 + 60 = 60.
    if (minute == 0)
        return QStringLiteral(" 60 ");
    return (minute < 10 ? blanks(3) : blanks(1)) + QString::number(minute) + blanks(1);
}

void paintDigitalHint(QPainter& painter, TimeOfDay time, bool dayClock, QColor background)
{
    paintTextCells(painter, aids::hintPlace, digitalHintText(time, dayClock), hintFont(painter.font()), background);
}

void paintSumTo60(QPainter& painter, int minute, QColor background)
{
    // Works on a copy, so the painter's own font stays untouched while the size changes for the
    // last text.
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(pointsToPixels(aids::panelPoints));
    paintTextCells(painter, aids::panelPlace, sumRemainderText(minute), font, colours::red);
    paintTextCells(painter, aids::plusPlace, QStringLiteral("+"), font, background);
    paintTextCells(painter, aids::minutesPlace, sumMinutesText(minute), font, colours::green);
    font.setPixelSize(pointsToPixels(aids::equalsPoints));
    paintTextCells(painter, aids::equalsPlace, QStringLiteral("= 60"), font, background);
}

}  // namespace tikotak
