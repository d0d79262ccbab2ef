#include "render/words.h"

#include "render/canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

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

// Canvas state that the words change and give back.
class SavedText {
public:
    explicit SavedText(Canvas& canvas)
        : m_canvas(canvas), m_family(canvas.font().family()), m_points(canvas.fontSize()),
          m_bold(canvas.font().bold()), m_brush(canvas.brushColour())
    {
    }
    ~SavedText()
    {
        m_canvas.setFontName(m_family);
        if (m_points > 0)
            m_canvas.setFontSize(m_points);
        m_canvas.setFontBold(m_bold);
        m_canvas.setBrushColour(m_brush);
    }
    SavedText(const SavedText&) = delete;
    SavedText& operator=(const SavedText&) = delete;

private:
    Canvas& m_canvas;
    QString m_family;
    int m_points;
    bool m_bold;
    QColor m_brush;
};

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

void clearWords(Canvas& canvas, const QRect& box)
{
    canvas.fillRect(box, canvas.windowColour());
}

void drawWords(Canvas& canvas, const QRect& box, int hour, int minute, lang::Convention first)
{
    const SavedText saved(canvas);
    clearWords(canvas, box);
    const lang::Convention second =
        first == lang::Convention::Digital ? lang::Convention::Colloquial : lang::Convention::Digital;
    const int points = wordsPoints(box);
    const QString family = QGuiApplication::font().family();

    canvas.setBrushColour(canvas.windowColour());
    canvas.setFontName(family);
    canvas.setFontSize(points);
    canvas.setFontBold(true);
    const int x = box.left() + sideMargin;
    const QRect top = canvas.textBox(x, box.top(), lang::reading(hour, minute, first));
    canvas.textOut(x, box.top(), lang::reading(hour, minute, first));
    canvas.setFontBold(false);
    canvas.textOut(x, top.bottom() + 1 + lineGap, lang::reading(hour, minute, second));
}

}  // namespace tikotak
