#include "render/words.h"

#include "render/painting.h"

#include "lang/day.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>

namespace tikotak {

namespace {

constexpr int largestPoints = 24;
constexpr int smallestPoints = 6;
constexpr int lineGap = 2;  // pixels between the two lines
// Kept free at the sides: a "j" reaches left of where it is written.
constexpr int sideMargin = 2;

QFont wordsFont(int points, bool bold)
{
    // The interface's own face: the words are read, not looked up on a dial.
    QFont f = QGuiApplication::font();
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    return f;
}

// Every reading of the clock's hours is measured, so the fit holds for every
// time in both conventions.
bool fits(int points, const QRect& box, bool dayClock)
{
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
    painter.fillRect(box, background);
    paintTextCells(painter, QPoint(x, box.top()), firstLine, bold, background);
    const int secondTop = box.top() + QFontMetrics(bold, painter.device()).height() + lineGap;
    paintTextCells(painter, QPoint(x, secondTop), secondLine, plain, background);
    painter.restore();
}

lang::Convention otherOf(lang::Convention c)
{
    return c == lang::Convention::Digital ? lang::Convention::Colloquial : lang::Convention::Digital;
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
    paintLines(painter, box, wordsPoints(box, dayClock), lang::reading(time, dayClock, first),
               lang::reading(time, dayClock, otherOf(first)), background);
}

}  // namespace tikotak
