#include "render/words.h"

#include "render/painting.h"

#include "lang/day.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QStringList>

#include <utility>

namespace tikotak {

namespace {

lang::Convention otherOf(lang::Convention c)
{
    return c == lang::Convention::Digital ? lang::Convention::Colloquial : lang::Convention::Digital;
}

constexpr int largestPoints = 24;
constexpr int smallestPoints = 6;
constexpr int lineGap = 2;  // pixels between the two lines
// Kept free at the sides: a "j" reaches left of where it is written.
constexpr int sideMargin = 2;

QFont wordsFont(int points, bool bold)
{
    // The interface's own face: the words are read, not looked up on a dial.
    QFont f = QGuiApplication::font();
    // Setting pixels replaces the font's point size, so the letters do not change with the
    // resolution of the painted device.
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    return f;
}

// With the 24-hour clock the readings name the half of the day too ("… po
// jedenastej przed południem"): one of them may then take two lines, so that
// the box's three lines are written at a size a child still reads.
constexpr int dayClockLines = 3;

// `text` broken at spaces into lines no wider than `width`; a word wider
// than that stands alone on its line. As Polish is set, a preposition never
// ends a line: "po jedenastej", "przed południem" stay together.
QStringList wrapped(const QString& text, const QFontMetrics& fm, int width)
{
    static const QStringList prepositions{QStringLiteral("po"), QStringLiteral("za"), QStringLiteral("w"),
                                          QStringLiteral("o"), QStringLiteral("przed")};
    QStringList units;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!units.isEmpty() && prepositions.contains(units.back().section(QLatin1Char(' '), -1)))
            units.back() += QLatin1Char(' ') + word;
        else
            units << word;
    }
    QStringList lines;
    QString line;
    for (const QString& unit : std::as_const(units)) {
        const QString longer = line.isEmpty() ? unit : line + QLatin1Char(' ') + unit;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > width) {
            lines << line;
            line = unit;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

int textWidth(const QRect& box)
{
    return box.width() - 2 * sideMargin;
}

bool fitsDayClock(int points, const QRect& box)
{
    const QFontMetrics bold(wordsFont(points, true));
    const QFontMetrics plain(wordsFont(points, false));
    if (dayClockLines * bold.height() + (dayClockLines - 1) * lineGap > box.height())
        return false;
    for (int hour = 0; hour <= 23; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (lang::Convention first : {lang::Convention::Digital, lang::Convention::Colloquial}) {
                const QStringList a = wrapped(lang::reading({hour, minute}, true, first), bold, textWidth(box));
                const QStringList b =
                    wrapped(lang::reading({hour, minute}, true, otherOf(first)), plain, textWidth(box));
                if (a.size() + b.size() > dayClockLines)
                    return false;
                // A single word too wide for the box stands out of it.
                for (const QString& line : a)
                    if (bold.horizontalAdvance(line) > textWidth(box))
                        return false;
                for (const QString& line : b)
                    if (plain.horizontalAdvance(line) > textWidth(box))
                        return false;
            }
        }
    }
    return true;
}

// Every reading of the clock's hours is measured, so the fit holds for every
// time in both conventions.
bool fits(int points, const QRect& box, bool dayClock)
{
    if (dayClock)
        return fitsDayClock(points, box);
    const QFontMetrics fm(wordsFont(points, true));
    if (2 * fm.height() + lineGap > box.height())
        return false;
    for (int hour = dayClock ? 0 : 1; hour <= (dayClock ? 23 : 12); ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (lang::Convention c : {lang::Convention::Digital, lang::Convention::Colloquial}) {
                if (fm.horizontalAdvance(lang::reading({hour, minute}, dayClock, c)) > box.width() - 2 * sideMargin)
                    return false;
            }
        }
    }
    return true;
}

// A box rarely changes, so each clock's answer is kept.
struct FitCache {
    QRect box;
    QString family;
    int points = 0;
};

int pointsFor(FitCache& cache, const QRect& box, bool dayClock)
{
    const QString family = QGuiApplication::font().family();
    if (box == cache.box && family == cache.family && cache.points > 0)
        return cache.points;
    int points = largestPoints;
    while (points > smallestPoints && !fits(points, box, dayClock))
        --points;
    cache = {box, family, points};
    return points;
}

void paintLines(QPainter& painter, const QRect& box, int points, const QString& firstLine, const QString& secondLine,
                QColor background)
{
    const QFont bold = wordsFont(points, true);
    const QFont plain = wordsFont(points, false);
    const int x = box.left() + sideMargin;

    painter.save();
    // The whole box is filled before the text, so a longer earlier reading leaves nothing behind.
    painter.fillRect(box, background);
    paintTextCells(painter, QPoint(x, box.top()), firstLine, bold, background);
    // The second line is placed by the bold font's height on the painter's device, since the first
    // line is written in bold.
    const int secondTop = box.top() + QFontMetrics(bold, painter.device()).height() + lineGap;
    paintTextCells(painter, QPoint(x, secondTop), secondLine, plain, background);
    painter.restore();
}

// The 24-hour clock's readings, each broken into lines, one below the other.
void paintWrapped(QPainter& painter, const QRect& box, int points, const QString& first, const QString& second,
                  QColor background)
{
    const QFont bold = wordsFont(points, true);
    const QFont plain = wordsFont(points, false);
    const QFontMetrics measure(bold, painter.device());
    const int x = box.left() + sideMargin;
    int top = box.top();

    painter.save();
    painter.fillRect(box, background);
    for (const auto& [text, font] : {std::pair{first, bold}, std::pair{second, plain}}) {
        for (const QString& line : wrapped(text, QFontMetrics(font), textWidth(box))) {
            paintTextCells(painter, QPoint(x, top), line, font, background);
            top += measure.height() + lineGap;
        }
    }
    painter.restore();
}

}  // namespace

int wordsPoints(const QRect& box, bool dayClock)
{
    // Each clock's fit is kept apart: both may be asked for in turn.
    static FitCache twelve;
    static FitCache day;
    return pointsFor(dayClock ? day : twelve, box, dayClock);
}

void paintWords(QPainter& painter, const QRect& box, TimeOfDay time, bool dayClock, lang::Convention first,
                QColor background)
{
    const QString firstLine = lang::reading(time, dayClock, first);
    const QString secondLine = lang::reading(time, dayClock, otherOf(first));
    if (dayClock)
        paintWrapped(painter, box, wordsPoints(box, true), firstLine, secondLine, background);
    else
        paintLines(painter, box, wordsPoints(box, false), firstLine, secondLine, background);
}

}  // namespace tikotak
