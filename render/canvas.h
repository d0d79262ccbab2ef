#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <vector>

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

// The drawing surface of the main window: a persistent image that stands for
// the window's client pixels. Every call draws at once; pen, brush and font
// keep their values from one call to the next, as on a classic window canvas.
class Canvas {
public:
    Canvas(QSize logicalSize, qreal devicePixelRatio, QColor windowColour);

    const QImage& image() const { return m_image; }
    QSize size() const { return m_size; }
    QColor windowColour() const { return m_windowColour; }
    qreal pixelRatio() const { return m_image.devicePixelRatio(); }
    // Device pixels per layout pixel, for a zoomed or high-density window:
    // the coordinates stay the layout's, only the resolution changes. The
    // picture starts again in the window colour; the owner draws it anew.
    void setPixelRatio(qreal devicePixelRatio);
    void setWindowColour(QColor c) { m_windowColour = c; }

    // Colour of the logical pixel (x, y), read at its centre.
    QColor pixel(int x, int y) const;

    void setPenColour(QColor c) { m_penColour = c; }
    void setPenWidth(int w) { m_penWidth = w; }
    void setBrushColour(QColor c) { m_brushColour = c; }
    void setFontName(const QString& family) { m_font.setFamily(family); }
    void setFontSize(int points) { m_fontPoints = points; m_font.setPixelSize(pointsToPixels(points)); }
    void setFontBold(bool bold) { m_font.setBold(bold); }

    QColor penColour() const { return m_penColour; }
    int penWidth() const { return m_penWidth; }
    QColor brushColour() const { return m_brushColour; }
    const QFont& font() const { return m_font; }
    int fontSize() const { return m_fontPoints; }

    // Outline with the pen, inside filled with the brush; the box is
    // left, top, right, bottom.
    void ellipse(int left, int top, int right, int bottom);
    // Part of the ellipse's outline, with the pen; see arcSweep.
    void arc(int left, int top, int right, int bottom, QPoint start, QPoint end);
    void line(QPoint from, QPoint to);
    // Text with the top-left corner of its first cell at (x, y), every cell
    // first painted in the brush colour.
    void textOut(int x, int y, const QString& text);
    // The box that textOut(x, y, text) covers with the current font.
    QRect textBox(int x, int y, const QString& text) const;
    // A plain rectangle in a colour, pen and brush untouched.
    void fillRect(const QRect& r, QColor c);
    // An aliased disc in a colour, pen and brush untouched; wipes what
    // antialiased edges left behind.
    void fillDisc(const QRect& box, QColor c);
    // Hands a painter on the image, holding the canvas's font, to `paint`
    // and reports `changed` as the area it drew in.
    void paint(const QRect& changed, const std::function<void(QPainter&)>& paint);

    // A picture that repeats unchanged, kept at a zoom's resolution: after
    // drawing it inside the aliased disc `disc`, keepDisc(key, disc) keeps
    // those pixels; showDisc(key, disc) puts them back where anything was
    // drawn over them since (as the calls' changed areas say) and says
    // whether it could. Kept only when the canvas is not 1:1, so that 1:1
    // pixels are always drawn; a new resolution forgets it.
    void keepDisc(const QString& key, const QRect& disc);
    bool showDisc(const QString& key, const QRect& disc);

    // Told the logical rectangle each call changed, so a widget can show it.
    std::function<void(const QRect&)> changed;

private:
    void notify(const QRect& r);
    QRect deviceRect(const QRect& r) const;
    void belowOneToOne(QPainter& p) const;

    // A row's run of pixels inside the disc, in the kept picture's columns.
    struct Span {
        int row;
        int from;
        int to;  // one past the last
    };
    struct KeptDisc {
        QString key;
        QRect disc;
        QImage pixels;  // the disc's square, as the canvas has it
        std::vector<Span> spans;
    };
    KeptDisc m_kept;
    // What has been drawn over the kept disc since it was last put back, in
    // layout pixels: all that putting it back has to copy and show.
    QRegion m_overKept;

    QSize m_size;
    QImage m_image;
    QColor m_windowColour;
    QColor m_penColour{Qt::black};
    int m_penWidth = 1;
    QColor m_brushColour{Qt::white};
    QFont m_font;
    int m_fontPoints = 0;
};

}  // namespace tikotak
