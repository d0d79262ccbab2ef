#include "render/words.h"

#include "render/canvas.h"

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

bool fits(int points, const QRect& box)
{
    const QFontMetrics fm(wordsFont(points, true));
    if (2 * fm.height() + lineGap > box.height())
        return false;
    for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (lang::Convention c : {lang::Convention::Digital, lang::Convention::Colloquial}) {
                if (fm.horizontalAdvance(lang::reading(hour, minute, c)) > box.width() - 2 * sideMargin)
                    return false;
            }
        }
    }
    return true;
}

}  // namespace

int wordsPoints(const QRect& box)
{
    // Every reading is measured, so the fit holds for all 720 times in both
    // conventions; a box rarely changes, so the answer is kept.
    static QRect lastBox;
    static QString lastFamily;
    static int lastPoints = 0;
    const QString family = QGuiApplication::font().family();
    if (box == lastBox && family == lastFamily && lastPoints > 0)
        return lastPoints;
    int points = largestPoints;
    while (points > smallestPoints && !fits(points, box))
        --points;
    lastBox = box;
    lastFamily = family;
    lastPoints = points;
    return points;
}

void paintWords(QPainter& painter, const QRect& box, DialTime time, lang::Convention first, QColor background)
{
    const lang::Convention second =
        first == lang::Convention::Digital ? lang::Convention::Colloquial : lang::Convention::Digital;
    const int points = wordsPoints(box);
    const QFont bold = wordsFont(points, true);
    const QFont plain = wordsFont(points, false);
    const int x = box.left() + sideMargin;

    painter.save();
    painter.fillRect(box, background);
    paintTextCells(painter, QPoint(x, box.top()), lang::reading(time.hour, time.minute, first), bold, background);
    const int secondTop = box.top() + QFontMetrics(bold, painter.device()).height() + lineGap;
    paintTextCells(painter, QPoint(x, secondTop), lang::reading(time.hour, time.minute, second), plain, background);
    painter.restore();
}

void drawWords(Canvas& canvas, const QRect& box, DialTime time, lang::Convention first)
{
    const QColor window = canvas.windowColour();
    canvas.paint(box, [&](QPainter& p) { paintWords(p, box, time, first, window); });
}

void clearWords(Canvas& canvas, const QRect& box)
{
    canvas.fillRect(box, canvas.windowColour());
}

}  // namespace tikotak
