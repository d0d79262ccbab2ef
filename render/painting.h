#pragma once

// Small helpers every painting of the face and its aids shares.
#include <QColor>
#include <QFont>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace tikotak {

// Where an arc starts and how far it runs, in QPainter's terms: degrees from
// the 3 o'clock direction, counter-clockwise on the screen.
struct ArcSweep {
    double startDeg = 0;
    double spanDeg = 360;
};

// The arc of the ellipse in `box` from the ray through `start` counter-clockwise
// to the ray through `end`; coinciding rays give the whole ellipse. The points
// only fix directions and may lie anywhere.
ArcSweep arcSweep(const QRect& box, QPoint start, QPoint end);

// The pen of every outline and line of the face: round caps and joins.
QPen roundPen(QColor colour, int width);

// Text with the top-left corner of its first cell at `topLeft`, every cell
// first painted in `cell`, in the font given and the interface's text colour.
// The painter's state is left as it was.
void paintTextCells(QPainter& painter, QPoint topLeft, const QString& text, const QFont& font, QColor cell);

// Pixel height of a font's em for a size in points on a 96 dpi surface,
// rounded as the classic desktop font mapper does it.
int pointsToPixels(int points);

}  // namespace tikotak
