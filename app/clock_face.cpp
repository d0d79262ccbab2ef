#include "app/clock_face.h"

#include "app/zoom.h"

#include "lang/day.h"
#include "lang/readings.h"
#include "render/aids.h"
#include "render/face.h"
#include "render/painting.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QtMath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace tikotak {

namespace {

// The focus frame: a dashed ring just outside the dial's outline.
constexpr int frameGap = 10;
constexpr int framePen = 2;

QRect frameRing()
{
    return face::dialBox.adjusted(-frameGap, -frameGap, frameGap + 1, frameGap + 1);
}

}  // namespace

// What assistive technology sees of the face: a dial with the time as its
// description, and the minute steps as increase and decrease actions.
class ClockFaceAccessible : public QAccessibleWidget {
public:
    explicit ClockFaceAccessible(ClockFace* face) : QAccessibleWidget(face, QAccessible::Dial) { }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (face()->isInteractive())
            names << increaseAction() << decreaseAction();
        return names;
    }

    QString localizedActionDescription(const QString& name) const override
    {
        if (name == increaseAction())
            return QStringLiteral("Minuta w przód");
        if (name == decreaseAction())
            return QStringLiteral("Minuta wstecz");
        return QAccessibleWidget::localizedActionDescription(name);
    }

    void doAction(const QString& name) override
    {
        if (name == increaseAction())
            face()->step(FaceStep::MinuteOn);
        else if (name == decreaseAction())
            face()->step(FaceStep::MinuteBack);
        else
            QAccessibleWidget::doAction(name);
    }

    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name == increaseAction())
            return {QStringLiteral("Right")};
        if (name == decreaseAction())
            return {QStringLiteral("Left")};
        return QAccessibleWidget::keyBindingsForAction(name);
    }

private:
    ClockFace* face() const { return static_cast<ClockFace*>(widget()); }
};

namespace {

QAccessibleInterface* faceAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("tikotak::ClockFace") && object && object->isWidgetType())
        return new ClockFaceAccessible(static_cast<ClockFace*>(object));
    return nullptr;
}

}  // namespace

ClockFace::ClockFace(QWidget* parent) : QWidget(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(faceAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);

    // Tab reaches the face; a click takes the focus only when it takes a hand,
    // so a click on the bare dial leaves the keyboard where it was.
    setFocusPolicy(Qt::TabFocus);
    setMouseTracking(true);
    setAccessibleName(accessibleFaceName());
    resize(layoutRect().size());

    setAttribute(Qt::WA_OpaquePaintEvent);
    updateDescription();
}

ClockFace::~ClockFace() = default;

QRect ClockFace::layoutRect()
{
    const int margin = frameGap + framePen;
    return face::dialBox.adjusted(-margin, -margin, margin + 1, margin + 1);
}

QRect ClockFace::layoutRect(FaceParts room)
{
    return layoutRect() | faceExtent(room);
}

void ClockFace::setRoom(FaceParts room)
{
    m_room = room;
    resize(layoutRect(room).size());
    update();
}

QString ClockFace::accessibleFaceName()
{
    return QStringLiteral("Tarcza zegara");
}

QString ClockFace::timeDescription(DialTime t)
{
    return lang::digitsText(t.hour, t.minute) + QStringLiteral("; ") + lang::digitalReading(t.hour, t.minute) +
        QStringLiteral("; ") + lang::colloquialReading(t.hour, t.minute);
}

QString ClockFace::timeDescription(TimeOfDay t, bool dayClock)
{
    return lang::digitsText(t, dayClock) + QStringLiteral("; ") + lang::digitalReading(t, dayClock) +
        QStringLiteral("; ") + lang::colloquialReading(t, dayClock);
}

void ClockFace::setTimeOfDay(std::optional<TimeOfDay> t)
{
    if (t == m_timeOfDay)
        return;
    m_timeOfDay = t;
    updateDescription();
}

void ClockFace::setTime(DialTime t)
{
    if (t == m_time)
        return;
    const DialTime before = m_time;
    m_time = t;
    updateMoved(before, t);
    updateDescription();
}

void ClockFace::setInteractive(bool on)
{
    if (on == m_interactive)
        return;
    m_interactive = on;
    if (!on && m_dragged != Hand::None)
        finishDrag();
    if (!on)
        unsetCursor();
}

void ClockFace::setSnapMinutes(int step)
{
    m_snap = step == 5 ? 5 : 1;
}

void ClockFace::setRevealsTime(bool on)
{
    m_revealsTime = on;
    updateDescription();
}

void ClockFace::setShowsRimColours(bool on)
{
    if (on == m_rimColours)
        return;
    m_rimColours = on;
    redrawOwn();
}

void ClockFace::setChildTime(std::optional<DialTime> t)
{
    if (t == m_childTime)
        return;
    m_childTime = t;
    redrawOwn();
}

QPointF ClockFace::toLayout(QPointF local) const
{
    // An overlay lies where layoutRect() says in its owner's layout; an own
    // face starts its layout at the same offset. A zoomed window scales both.
    return local / zoomScale() + QPointF(layoutRect(m_room).topLeft());
}

void ClockFace::setZoom(const Zoom* zoom)
{
    m_zoom = zoom;
    update();
}

qreal ClockFace::zoomScale() const
{
    return (m_zoom ? m_zoom->scale() : 1.0) * m_faceScale;
}

void ClockFace::setFaceScale(qreal scale)
{
    m_faceScale = scale > 0 ? scale : 1.0;
    update();
}

void ClockFace::setFaceStyle(const FaceStyle& style)
{
    if (style == m_style)
        return;
    m_style = style;
    update();
}

void ClockFace::setOverlay(std::function<void(QPainter&)> paint)
{
    m_overlay = std::move(paint);
    redrawOwn();
}

void ClockFace::updateDescription()
{
    QString description;
    if (m_revealsTime)
        description = m_timeOfDay ? timeDescription(*m_timeOfDay, true) : timeDescription(m_time);
    setAccessibleDescription(description);
}

void ClockFace::setExtraParts(FaceParts parts)
{
    if (parts == m_extraParts)
        return;
    m_extraParts = parts;
    redrawOwn();
}

void ClockFace::redrawOwn()
{
    update();
}

void ClockFace::setNumbersFont(const QFont& font)
{
    if (m_numbersFont == font)
        return;
    m_numbersFont = font;
    update();
}

void ClockFace::setPaintsBackground(bool on)
{
    if (on == m_paintsBackground)
        return;
    m_paintsBackground = on;
    updateMask();
    update();
}

void ClockFace::updateMask()
{
    // The disc the face paints whole (dial, outline, focus frame), a pixel
    // wider all round than the frame's smoothed edge: the owner paints only
    // round it, never under it, so a change of the hands repaints the face
    // alone.
    if (m_paintsBackground) {
        clearMask();
        return;
    }
    // A few bands, each as wide as the disc's widest chord in it: a clip of
    // so few rectangles costs the painting nothing, and the corners the
    // owner paints its aids in lie well outside.
    constexpr int bands = 16;
    const QRectF disc = QRectF(rect()).adjusted(-1, -1, 1, 1);
    const qreal r = disc.height() / 2;
    QRegion region;
    for (int i = 0; i < bands; ++i) {
        const qreal top = disc.top() + disc.height() * i / bands;
        const qreal bottom = disc.top() + disc.height() * (i + 1) / bands;
        // The band's edge nearer the centre holds its widest chord; a band
        // across the centre holds the diameter.
        const qreal cy = disc.center().y();
        const qreal dy = top <= cy && bottom >= cy ? 0.0 : std::min(std::abs(top - cy), std::abs(bottom - cy));
        const qreal half = std::sqrt(std::max(0.0, r * r - dy * dy)) * disc.width() / disc.height();
        region |= QRectF(disc.center().x() - half, top, 2 * half, bottom - top).toAlignedRect();
    }
    setMask(region & QRegion(rect()));
}

void ClockFace::resizeEvent(QResizeEvent* event)
{
    updateMask();
    QWidget::resizeEvent(event);
}

QRect ClockFace::toWidget(const QRect& layout) const
{
    const qreal scale = zoomScale();
    const QRectF r(QPointF(layout.topLeft() - layoutRect(m_room).topLeft()) * scale, QSizeF(layout.size()) * scale);
    return r.toAlignedRect().adjusted(-1, -1, 1, 1);
}

namespace {

// A band along the rim between two angles of the rim's ellipse (degrees
// counter-clockwise from 3 o'clock), as rectangles each covering at most 15
// degrees of it: fewer rectangles cost less to build and to clip to than the
// few pixels more they take in.
QRegion rimBand(double fromDeg, double toDeg)
{
    const QRect rim(40, 80, 480, 480);
    const int pad = face::outlineWidth / 2 + 2;
    QRegion region;
    const double span = toDeg - fromDeg;
    const int pieces = std::max(1, int(std::ceil(span / 15.0)));
    for (int i = 0; i < pieces; ++i) {
        QPainterPath piece;
        const double from = fromDeg + span * i / pieces;
        piece.arcMoveTo(QRectF(rim), from);
        piece.arcTo(QRectF(rim), from, span / pieces);
        region |= piece.boundingRect().toAlignedRect().adjusted(-pad, -pad, pad, pad);
    }
    return region;
}

// Where the red arc of `from` and that of `to` can differ. The arc starts at
// 12 o'clock, a quarter's boundary of the ellipse, and is drawn a quarter at
// a time: the quarters it fills whole come out on the same pixels whatever
// its length, only the quarter it ends in (and its round cap) differs. So
// the rim from the start of the lower of the two ends' quarters to the
// farther end is all that changes; at a full hour the outline is drawn
// whole.
QRegion rimChangeRegion(int from, int to)
{
    const QRect rim(40, 80, 480, 480);
    if (from == 0 || to == 0)
        return rimBand(90, 450);
    auto end = [&](int minute) {
        const ArcSweep sweep = arcSweep(rim, QPoint(280, 80), rimArcEnd(minute));
        // As drawArc takes it, in sixteenths of a degree.
        return qRound(sweep.startDeg * 16) / 16.0 + qRound(sweep.spanDeg * 16) / 16.0;
    };
    const double a = end(from);
    const double b = end(to);
    const double quarter = 90.0 * (std::ceil(std::min(a, b) / 90.0) - 1);
    return rimBand(std::max(90.0, quarter), std::max(a, b));
}

}  // namespace

void ClockFace::updateMoved(DialTime from, DialTime to)
{
    if (!isVisible())
        return;
    // What a hook paints may follow the time anywhere on the face, and the
    // practice hands reach beyond the window's own.
    if (m_overlay || m_childTime || m_style.teachingHands) {
        update();
        return;
    }
    QRegion moved = toWidget(handsExtent(from) | handsExtent(to));
    if (m_rimColours && from.minute != to.minute) {
        for (const QRect& r : rimChangeRegion(from.minute, to.minute))
            moved |= toWidget(r);
    }
    update(moved);
}

const QImage& ClockFace::layers(FaceParts parts)
{
    const qreal dpr = devicePixelRatioF();
    const QColor window = palette().color(QPalette::Window);
    const QFont font = m_numbersFont.value_or(this->font());
    const LayersKey key{size(), zoomScale(), dpr, parts, font.key(), window.rgb(), m_paintsBackground};
    if (key == m_layersKey && !m_layers.isNull())
        return m_layers;
    m_layersKey = key;
    const QSize pixels(qCeil(width() * dpr), qCeil(height() * dpr));
    // Opaque also without a background of its own: the mask keeps the
    // corners the owner's.
    m_layers = QImage(pixels, QImage::Format_RGB32);
    m_layers.setDevicePixelRatio(dpr);
    m_layers.fill(window);
    QPainter p(&m_layers);
    p.scale(zoomScale(), zoomScale());
    p.translate(-layoutRect(m_room).topLeft());
    p.setFont(font);
    paintFace(p, m_time, parts);
    return m_layers;
}

void ClockFace::paintEvent(QPaintEvent* event)
{
    // Drawn in the layout's pixels; a zoomed window paints them larger, at
    // its own resolution, never as an enlarged picture.
    const qreal scale = zoomScale();
    QPainter p(this);
    p.setClipRegion(event->region());
    constexpr FaceParts still = FaceParts(FacePart::Dial) | FacePart::Numbers | FacePart::RomanNumerals |
        FacePart::MinuteMarks | FacePart::MinuteFigures | FacePart::DayHours;
    const FaceParts parts = FaceParts(FacePart::Dial) | FacePart::Numbers | FacePart::Hands | m_extraParts |
        (m_rimColours ? FaceParts(FacePart::RimColours) : FaceParts());
    p.drawImage(QPointF(0, 0), layers(parts & still));
    p.save();
    p.scale(scale, scale);
    p.translate(-layoutRect(m_room).topLeft());
    if (m_childTime) {
        // The dial first, the child's hands faded on it, then the face's
        // own hands drawn over them.
        paintFace(p, m_time, parts & FaceParts(FacePart::RimColours));
        paintFadedHands(p, *m_childTime, m_style);
        paintFace(p, m_time, FacePart::Hands, m_style);
    } else {
        paintFace(p, m_time, parts & ~still, m_style);
    }
    if (m_overlay)
        m_overlay(p);
    p.restore();
    if (hasFocus() && m_focusVisible) {
        p.scale(scale, scale);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette().color(QPalette::Highlight), framePen, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(frameRing().translated(-layoutRect(m_room).topLeft())));
    }
}

void ClockFace::mousePressEvent(QMouseEvent* event)
{
    if (m_dragged != Hand::None) {
        // A second button during a drag ends it where the hand is.
        finishDrag();
        event->accept();
        return;
    }
    if (!m_interactive || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPointF p = toLayout(event->position());
    const Hand hand = handAt(p, m_time, m_style);
    if (hand == Hand::None) {
        event->ignore();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_dragged = hand;
    m_pressTime = m_time;
    m_movedInDrag = false;
    setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void ClockFace::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = toLayout(event->position());
    if (m_dragged == Hand::None) {
        updateCursor(p);
        event->ignore();
        return;
    }
    follow(p);
    event->accept();
}

void ClockFace::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragged == Hand::None) {
        event->ignore();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        follow(toLayout(event->position()));
        finishDrag();
        updateCursor(toLayout(event->position()));
    }
    event->accept();
}

void ClockFace::follow(QPointF p)
{
    DialTime next = m_time;
    if (m_dragged == Hand::Minute) {
        // At the pivot the pointer has no angle: the hand stays where it was.
        if (const auto angle = minuteHandAngleAt(p))
            next = turnMinuteHand(m_time, minuteAtAngle(*angle));
    } else if (m_dragged == Hand::Hour) {
        if (const auto angle = hourHandAngleAt(p))
            next = {hourAtAngle(*angle, m_time.minute), m_time.minute};
    }
    if (next == m_time)
        return;
    m_movedInDrag = true;
    setTime(next);
    emit timeDragged(next);
}

void ClockFace::finishDrag()
{
    if (m_dragged == Hand::None)
        return;
    m_dragged = Hand::None;
    unsetCursor();
    const DialTime final = snapTime(m_time, m_snap);
    setTime(final);
    if (m_movedInDrag || final != m_pressTime)
        emit timeSet(final);
    m_movedInDrag = false;
}

void ClockFace::cancelDrag()
{
    if (m_dragged == Hand::None)
        return;
    m_dragged = Hand::None;
    unsetCursor();
    const bool moved = m_movedInDrag;
    m_movedInDrag = false;
    setTime(m_pressTime);
    if (moved)
        emit dragCancelled(m_pressTime);
}

void ClockFace::updateCursor(QPointF p)
{
    if (m_interactive && handAt(p, m_time, m_style) != Hand::None)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

bool ClockFace::step(FaceStep s)
{
    if (!m_interactive || m_dragged != Hand::None)
        return false;
    DialTime next = stepTime(m_time, s);
    // With five-minute snapping the one-minute keys move by five as well.
    if (m_snap == 5 && (s == FaceStep::MinuteOn || s == FaceStep::MinuteBack))
        next = stepTime(m_time, s == FaceStep::MinuteOn ? FaceStep::FiveOn : FaceStep::FiveBack);
    if (next != m_time) {
        setTime(next);
        emit timeSet(next);
    }
    return true;
}

void ClockFace::keyPressEvent(QKeyEvent* event)
{
    if (m_dragged != Hand::None) {
        if (event->key() == Qt::Key_Escape)
            cancelDrag();
        event->accept();
        return;
    }
    if (!m_interactive || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    std::optional<FaceStep> s;
    switch (event->key()) {
    case Qt::Key_Right:
        s = FaceStep::MinuteOn;
        break;
    case Qt::Key_Left:
        s = FaceStep::MinuteBack;
        break;
    case Qt::Key_Up:
        s = FaceStep::FiveOn;
        break;
    case Qt::Key_Down:
        s = FaceStep::FiveBack;
        break;
    case Qt::Key_PageUp:
        s = FaceStep::HourOn;
        break;
    case Qt::Key_PageDown:
        s = FaceStep::HourBack;
        break;
    case Qt::Key_Home:
        s = FaceStep::HourStart;
        break;
    default:
        break;
    }
    if (!s) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (!m_focusVisible) {
        m_focusVisible = true;
        update();
    }
    step(*s);
    event->accept();
}

void ClockFace::focusInEvent(QFocusEvent* event)
{
    // The frame shows when the focus came by the keyboard, as a focus ring
    // should; a click on a hand does not draw a ring round the dial.
    const Qt::FocusReason r = event->reason();
    if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason)
        m_focusVisible = true;
    else if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
        m_focusVisible = false;
    update();
    QWidget::focusInEvent(event);
}

void ClockFace::focusOutEvent(QFocusEvent* event)
{
    // Alt+Tab or a popup during a drag: the hand stays where it was taken to.
    finishDrag();
    update();
    QWidget::focusOutEvent(event);
}

bool ClockFace::event(QEvent* event)
{
    // Escape during a drag puts the hands back; it must not reach a window's
    // shortcut (leaving full screen) first.
    if (event->type() == QEvent::ShortcutOverride && m_dragged != Hand::None &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept();
        return true;
    }
    // The window going to the background (Alt+Tab, another window raised)
    // ends a drag where the hand is; the window's children learn of it here.
    if (event->type() == QEvent::WindowDeactivate)
        finishDrag();
    return QWidget::event(event);
}

void ClockFace::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        finishDrag();
    QWidget::changeEvent(event);
}

void ClockFace::hideEvent(QHideEvent* event)
{
    finishDrag();
    QWidget::hideEvent(event);
}

void ClockFace::leaveEvent(QEvent* event)
{
    if (m_dragged == Hand::None)
        unsetCursor();
    QWidget::leaveEvent(event);
}

}  // namespace tikotak
