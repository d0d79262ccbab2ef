/*
 * Draws in layout coordinates on an image whose resolution follows the device pixel ratio, and
 * reports the layout rectangle a drawing call touched. Pen, brush and font stay in the canvas
 * between calls, while shapes and text go through a short-lived painter. The reports also feed a
 * record of what has covered a kept disc, so that a repeated picture is put back by copying just
 * those places. For this to work the disc has to be kept straight after it is drawn, before
 * anything goes on top.
 */
#include "render/canvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

namespace tikotak {

namespace {

// Angle of the ray from the box's centre through p, as the ellipse's
// parameter that QPainter uses, in degrees counter-clockwise from 3 o'clock.
double rayParameterDeg(const QRectF& box, QPointF p)
{
    const QPointF c = box.center();
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    const double dx = p.x() - c.x();
    const double dy = c.y() - p.y();  // screen y grows downwards
    // An empty box has no rays to measure; 0 avoids dividing by a zero half-axis, and arcSweep
    // then sees equal rays and returns 360.
    if (a <= 0 || b <= 0)
        return 0;
    // Dividing by the half-axes turns the ellipse into a unit circle. In a box 200 wide and 100
    // high, a point 100 right of and 50 above the centre gives 45 degrees, though its plain angle
    // is about 26.6.
    return std::atan2(dy / b, dx / a) * 180.0 / std::numbers::pi;
}

QRectF boxOf(int left, int top, int right, int bottom)
{
    return QRectF(left, top, right - left, bottom - top);
}

}  // namespace

QPen roundPen(QColor colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void paintTextCells(QPainter& p, QPoint topLeft, const QString& text, const QFont& font, QColor cell)
{
    const QFontMetrics fm(font, p.device());
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRect(topLeft, QSize(fm.horizontalAdvance(text), fm.height())), cell);
    p.setFont(font);
    p.setPen(QGuiApplication::palette().color(QPalette::WindowText));
    p.drawText(QPoint(topLeft.x(), topLeft.y() + fm.ascent()), text);
    p.restore();
}

ArcSweep arcSweep(const QRect& box, QPoint start, QPoint end)
{
    // QRect::right() is left + width - 1, so the edges are built from the width to keep the true
    // centre: a box at 40 with width 480 centres on 280.
    const QRectF b = boxOf(box.left(), box.top(), box.left() + box.width(), box.top() + box.height());
    const double from = rayParameterDeg(b, start);
    const double to = rayParameterDeg(b, end);
    // fmod keeps the sign of the difference, hence the added turn below: rays at 90 and 0 degrees
    // differ by -90, which becomes 270.
    double span = std::fmod(to - from, 360.0);
    if (span < 0)
        span += 360.0;
    // Rays that coincide (to within a hair) close the ellipse.
    if (span < 1e-9 || span > 360.0 - 1e-9)
        span = 360.0;
    return {from, span};
}

int pointsToPixels(int points)
{
    // 36 is half of 72, so the integer division rounds to nearest: 22 points are 29.33 and give
    // 29, 26 points are 34.67 and give 35. This holds for sizes from 0 up.
    return (points * 96 + 36) / 72;
}

Canvas::Canvas(QSize logicalSize, qreal devicePixelRatio, QColor windowColour)
    : m_size(logicalSize), m_windowColour(windowColour), m_font(QGuiApplication::font())
{
    setPixelRatio(devicePixelRatio);
    m_font.setBold(false);
    // pointSize() is -1 for a font sized in pixels; 9 points then stand in. The points are kept
    // apart because setPixelSize makes the font forget them.
    m_fontPoints = m_font.pointSize() > 0 ? m_font.pointSize() : 9;
    m_font.setPixelSize(pointsToPixels(m_fontPoints));
}

void Canvas::setPixelRatio(qreal devicePixelRatio)
{
    const qreal dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    m_image = QImage((QSizeF(m_size) * dpr).toSize(), QImage::Format_RGB32);
    m_image.setDevicePixelRatio(dpr);
    m_image.fill(m_windowColour);
    m_kept = {};
    m_overKept = {};
}

void Canvas::belowOneToOne(QPainter& p) const
{
    // A painter scales by an image's pixel ratio from 1 up only; a zoom below
    // 100 % scales itself.
    const qreal dpr = m_image.devicePixelRatio();
    if (dpr < 1.0)
        p.scale(dpr, dpr);
}

QRect Canvas::deviceRect(const QRect& r) const
{
    const qreal dpr = m_image.devicePixelRatio();
    // Rounds outwards so that partly touched device pixels are included: at ratio 1.5, x from 1 to
    // 4 becomes 1.5 to 6, and columns 1 to 5 are taken.
    return QRectF(QPointF(r.topLeft()) * dpr, QSizeF(r.size()) * dpr).toAlignedRect().intersected(m_image.rect());
}

void Canvas::keepDisc(const QString& key, const QRect& disc)
{
    const qreal dpr = m_image.devicePixelRatio();
    if (dpr == 1.0)
        return;
    const QRect device = deviceRect(disc.adjusted(-1, -1, 1, 1));
    // The disc's own pixels, found by drawing it as fillDisc does on a
    // surface like the canvas, so that every edge pixel falls the same way.
    QImage whole(m_image.size(), QImage::Format_ARGB32_Premultiplied);
    whole.setDevicePixelRatio(dpr);
    whole.fill(Qt::transparent);
    {
        QPainter p(&whole);
        if (dpr < 1.0)
            p.scale(dpr, dpr);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(disc);
    }
    // The disc is aliased, so each of its pixels is wholly in or out: putting
    // it back is a plain copy of each row's runs, no blending.
    std::vector<Span> spans;
    for (int y = 0; y < device.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(whole.constScanLine(device.y() + y)) + device.x();
        for (int x = 0; x < device.width();) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < device.width() && qAlpha(row[x]) != 0)
                ++x;
            spans.push_back({y, from, x});
        }
    }
    QImage pixels = m_image.copy(device);
    pixels.setDevicePixelRatio(1.0);
    m_kept = {key, disc, pixels, std::move(spans)};
    m_overKept = {};
}

bool Canvas::showDisc(const QString& key, const QRect& disc)
{
    if (m_image.devicePixelRatio() == 1.0 || m_kept.pixels.isNull() || m_kept.key != key || m_kept.disc != disc)
        return false;
    const QRect device = deviceRect(disc.adjusted(-1, -1, 1, 1));
    const int depth = m_image.depth() / 8;
    // A copy, since notify below adds each rectangle to m_overKept while the loop runs; the
    // clearing after the loop drops those additions.
    const QRegion drawnOver = m_overKept;
    for (const QRect& r : drawnOver) {
        const QRect part = deviceRect(r).intersected(device).translated(-device.topLeft());
        if (part.isEmpty())
            continue;
        // Spans come row by row; a row's runs lie within the disc.
        auto s = std::lower_bound(m_kept.spans.cbegin(), m_kept.spans.cend(), part.top(),
                                  [](const Span& span, int row) { return span.row < row; });
        for (; s != m_kept.spans.cend() && s->row <= part.bottom(); ++s) {
            const int from = std::max(s->from, part.left());
            const int to = std::min(s->to, part.right() + 1);
            if (from < to)
                std::memcpy(m_image.scanLine(device.y() + s->row) + (device.x() + from) * depth,
                            m_kept.pixels.constScanLine(s->row) + from * depth, std::size_t(to - from) * depth);
        }
        notify(r);
    }
    m_overKept = {};
    return true;
}

QColor Canvas::pixel(int x, int y) const
{
    const qreal dpr = m_image.devicePixelRatio();
    const int px = static_cast<int>((x + 0.5) * dpr);
    const int py = static_cast<int>((y + 0.5) * dpr);
    if (!m_image.valid(px, py))
        return {};
    return m_image.pixelColor(px, py);
}

void Canvas::ellipse(int left, int top, int right, int bottom)
{
    {
        // The inner block ends the painter before notify runs, so that a `changed` handler can
        // read or paint the image with no painter still active on it.
        QPainter p(&m_image);
        belowOneToOne(p);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(roundPen(m_penColour, m_penWidth));
        p.setBrush(m_brushColour);
        p.drawEllipse(boxOf(left, top, right, bottom));
    }
    // The stroke reaches half its width beyond the box; a whole width leaves room for the smoothed
    // edge.
    notify(QRect(left, top, right - left, bottom - top).adjusted(-m_penWidth, -m_penWidth, m_penWidth, m_penWidth));
}

void Canvas::arc(int left, int top, int right, int bottom, QPoint start, QPoint end)
{
    const QRect box(left, top, right - left, bottom - top);
    const ArcSweep sweep = arcSweep(box, start, end);
    {
        QPainter p(&m_image);
        belowOneToOne(p);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(roundPen(m_penColour, m_penWidth));
        p.setBrush(Qt::NoBrush);
        // QPainter counts angles in sixteenths of a degree: a span of 90 is passed as 1440.
        p.drawArc(boxOf(left, top, right, bottom), qRound(sweep.startDeg * 16), qRound(sweep.spanDeg * 16));
    }
    notify(box.adjusted(-m_penWidth, -m_penWidth, m_penWidth, m_penWidth));
}

void Canvas::line(QPoint from, QPoint to)
{
    {
        QPainter p(&m_image);
        belowOneToOne(p);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(roundPen(m_penColour, m_penWidth));
        p.drawLine(from, to);
    }
    notify(QRect(from, to).normalized().adjusted(-m_penWidth, -m_penWidth, m_penWidth, m_penWidth));
}

QRect Canvas::textBox(int x, int y, const QString& text) const
{
    const QFontMetrics fm(m_font, &m_image);
    return QRect(x, y, fm.horizontalAdvance(text), fm.height());
}

void Canvas::textOut(int x, int y, const QString& text)
{
    const QRect box = textBox(x, y, text);
    {
        QPainter p(&m_image);
        belowOneToOne(p);
        paintTextCells(p, QPoint(x, y), text, m_font, m_brushColour);
    }
    notify(box);
}

void Canvas::fillRect(const QRect& r, QColor c)
{
    {
        QPainter p(&m_image);
        belowOneToOne(p);
        p.fillRect(r, c);
    }
    notify(r);
}

void Canvas::fillDisc(const QRect& box, QColor c)
{
    {
        QPainter p(&m_image);
        belowOneToOne(p);
        // Antialiasing stays off here; keepDisc finds the disc's pixels with the same settings, so
        // a change to one has to be made in the other.
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(box);
    }
    notify(box);
}

// `changed` has to cover everything the callback draws: showDisc restores only reported areas, so
// a stroke outside them would stay on the kept picture.
void Canvas::paint(const QRect& changed, const std::function<void(QPainter&)>& paint)
{
    {
        QPainter p(&m_image);
        belowOneToOne(p);
        p.setFont(m_font);
        paint(p);
    }
    notify(changed);
}

void Canvas::notify(const QRect& r)
{
    // The margin of 1 matches the one keepDisc copies with; without a kept disc nothing is
    // recorded and the region cannot grow.
    if (!m_kept.pixels.isNull())
        m_overKept |= r.intersected(m_kept.disc.adjusted(-1, -1, 1, 1));
    if (changed)
        changed(r);
}

}  // namespace tikotak
