/*
 * Paints the aids round the dial and decides which parts need painting again. Signals from the
 * clock go through updateLayout(), which turns a place in layout pixels into a widget rectangle;
 * paintEvent() then makes the opposite conversion to find the aids that the damaged area touches.
 * What is drawn is read from the clock at paint time, so a needless update costs only time while a
 * missed one leaves an old picture standing. The hint is also kept as an image between paints.
 */
#include "app/main_face.h"

#include "app/main_clock.h"
#include "app/zoom.h"
#include "render/aids.h"
#include "render/day_picture.h"
#include "render/words.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>

namespace tikotak {

namespace {

// The face the hint, and after it the sum panel, are written in.
QFont panelFont()
{
    QFont f = QGuiApplication::font();
    // Only the family is replaced; the size stays that of the interface's font.
    f.setFamily(QString::fromLatin1(aids::hintFace));
    return f;
}

}  // namespace

MainFace::MainFace(MainClock& clock, QWidget* parent) : QWidget(parent), m_clock(clock)
{
    // Qt no longer clears the background, so paintEvent() must fill every damaged rectangle
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_clock, &MainClock::timeChanged, this, [this] {
        // The board shows the hint even with its aid switched off, so either condition calls for a
        // repaint, as in paintEvent().
        if (m_clock.aid(Aid::Hint) || m_clock.board())
            updateLayout(hintPlace());
        if (m_clock.aid(Aid::SumTo60))
            updateLayout(sumPlace());
        if (m_clock.aid(Aid::Words))
            updateLayout(wordsPlace());
        if (m_clock.dayClock())
            updateLayout(dayPicture::place);
    });
    connect(&m_clock, &MainClock::aidChanged, this, [this](Aid aid) {
        switch (aid) {
        case Aid::Hint:
            updateLayout(hintPlace());
            break;
        case Aid::SumTo60:
            updateLayout(sumPlace());
            break;
        case Aid::Words:
            updateLayout(wordsPlace());
            break;
        case Aid::RimColours:
        case Aid::MinuteMarks:
        case Aid::RomanNumerals:
            break;  // the dial's own
        }
    });
    connect(&m_clock, &MainClock::dayClockChanged, this, [this] {
        updateLayout(hintPlace());
        updateLayout(wordsPlace());
        updateLayout(dayPicture::place);
    });
    connect(&m_clock, &MainClock::boardChanged, this, [this] { update(); });
    connect(&m_clock, &MainClock::conventionChanged, this, [this] { updateLayout(wordsPlace()); });
    // Real time moves the words below the link.
    connect(&m_clock, &MainClock::modeChanged, this, [this] {
        // wordsPlace() gives only one of the two places; both are updated so that the words left
        // at the other are erased.
        updateLayout(words::place);
        updateLayout(words::realTimePlace);
    });
}

void MainFace::setZoom(const Zoom* zoom)
{
    m_zoom = zoom;
    update();
}

QRect MainFace::hintPlace()
{
    // Measured once: the interface's font does not change while the program runs.
    static const QRect place = digitalHintExtent();
    return place;
}

QRect MainFace::sumPlace()
{
    static const QRect place = sumPanelExtent(panelFont());
    return place;
}

QRect MainFace::wordsPlace() const
{
    return m_clock.mode() == Mode::RealTime ? words::realTimePlace : words::place;
}

void MainFace::updateLayout(const QRect& r)
{
    if (!m_zoom) {
        update(r.adjusted(-1, -1, 1, 1));
        return;
    }
    const qreal s = m_zoom->scale();
    // The origin is added after scaling. With scale 1.5 and origin (10, 0), a 60x20 place at (100,
    // 40) becomes 90x30 at (160, 60); the extra pixel on each side makes it 92x32 at (159, 59).
    const QRectF scaled(QPointF(r.topLeft()) * s + QPointF(m_zoom->origin()), QSizeF(r.size()) * s);
    update(scaled.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void MainFace::paintOnImage(QPainter& p, const QRect& place, const QString& key, Kept& kept,
                            const std::function<void(QPainter&)>& paint)
{
    // Text is laid out on an image as on the window's own surface, so that
    // its glyphs fall on the same pixels whatever else the window painted.
    const QTransform t = p.transform();
    const QRect device = t.mapRect(QRectF(place)).toAlignedRect();
    const qreal dpr = devicePixelRatioF();
    // The image is reused only while text, zoom transform and pixel ratio are all unchanged.
    if (kept.key != key || kept.transform != t || kept.image.devicePixelRatio() != dpr) {
        kept.key = key;
        kept.transform = t;
        // Sized in physical pixels: 100x40 at a ratio of 1.5 gives 150x60. The ratio set next lets
        // the painter go on using widget coordinates.
        kept.image = QImage((QSizeF(device.size()) * dpr).toSize(), QImage::Format_RGB32);
        kept.image.setDevicePixelRatio(dpr);
        kept.image.fill(palette().color(QPalette::Window));
        QPainter q(&kept.image);
        q.translate(-device.topLeft());
        // Combined with the shift above, so a point is first zoomed by t and then moved, which
        // brings the place's corner to the image's (0, 0).
        q.setTransform(t, true);
        q.setFont(p.font());
        paint(q);
    }
    p.save();
    // The image already contains the zoom, so it is drawn untransformed; restore() brings the zoom
    // back for the aids painted after it.
    p.resetTransform();
    p.drawImage(device.topLeft(), kept.image);
    p.restore();
}

void MainFace::paintEvent(QPaintEvent* event)
{
    const QColor window = palette().color(QPalette::Window);
    QPainter p(this);
    // Rectangle by rectangle: the aids lie apart, and the box round them all
    // is several times their area.
    for (const QRect& r : event->region())
        p.fillRect(r, window);
    if (m_zoom) {
        p.translate(m_zoom->origin());
        p.scale(m_zoom->scale(), m_zoom->scale());
    }
    // The damaged area in layout pixels, widened by 2 against rounding. At scale 2 and origin (0,
    // 0), 50x20 at (200, 100) becomes 25x10 at (100, 50), then 29x14 at (98, 48).
    const QRect dirty = p.transform().inverted().mapRect(event->rect()).adjusted(-2, -2, 2, 2);
    const TimeOfDay time = m_clock.time();
    const bool day = m_clock.dayClock();
    p.setFont(panelFont());
    // On the board the hint alone stands beside the face.
    const bool board = m_clock.board();
    if (m_clock.aid(Aid::SumTo60) && !board && dirty.intersects(sumPlace()))
        paintSumTo60(p, time.minute, window);
    if ((m_clock.aid(Aid::Hint) || board) && dirty.intersects(hintPlace())) {
        const QString key = digitalHintText(time, day);
        paintOnImage(p, hintPlace(), key, m_hint, [&](QPainter& q) { paintDigitalHint(q, time, day, window); });
    }
    if (m_clock.aid(Aid::Words) && !board && dirty.intersects(wordsPlace())) {
        const QRect place = wordsPlace();
        paintWords(p, place, time, day, m_clock.convention(), window);
    }
    if (day && !board && dirty.intersects(dayPicture::place))
        paintDayPicture(p, dayPicture::place, dayPictureAt(time));
    if (!m_painted) {
        // Set before the call, so a paint caused by the callback cannot call it again.
        m_painted = true;
        if (firstPaint)
            firstPaint();
    }
}

}  // namespace tikotak
