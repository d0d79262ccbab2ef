#pragma once

// The clock face as a control: the child takes the hands with the mouse (or a
// finger, through the platform's mouse emulation) or moves them with the
// keyboard, and assistive technology reads the time it shows.
//
// The widget draws the dial, the numbers, the hands and, if asked, the rim
// colours and further parts, and follows its own signals; its owner shows
// what the signals say (timeDragged live, timeSet at the end) and tells it
// every time it shows (setTime). The parts that do not move with the time
// (dial, numbers, marks, inner ring) are kept as a picture at the widget's
// resolution and drawn anew only when the size, the zoom, the parts or the
// numbers' font change; a change of the time repaints only what the hands
// and the rim colours covered and cover now.
//
// The widget covers layoutRect() of the owner's layout, the dial with room
// for the focus frame (a face that leaves room for the minute figures outside
// the dial covers layoutRect(room)), and the geometry of
// render/hand_geometry.h works in that layout's pixels.
//
// The shown time changes only through setTime and the user's own actions;
// setTime never emits a signal.
#include "clock/clock_rules.h"
#include "render/face.h"
#include "render/hand_geometry.h"

#include <QPointer>
#include <QRect>

#include <functional>

#include <optional>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

namespace tikotak {

class Zoom;

class ClockFace : public QWidget {
    Q_OBJECT
public:
    explicit ClockFace(QWidget* parent = nullptr);
    ~ClockFace() override;

    // The part of the layout the widget covers: the dial, its outline and the
    // focus frame. Place the widget there (the owner's layout pixels).
    static QRect layoutRect();
    // The same with room for parts painted outside the dial (the minute
    // figures), which an own face may be asked to show later.
    static QRect layoutRect(FaceParts room);

    // The accessible name of every face.
    static QString accessibleFaceName();
    // "7:50; siódma pięćdziesiąt; za dziesięć ósma": the digits, the digital
    // and the colloquial reading; the accessible description of a face that
    // may tell its time.
    static QString timeDescription(DialTime t);
    // The same for a time of day, with the 24-hour clock "19:50;
    // dziewiętnasta pięćdziesiąt; za dziesięć ósma wieczorem".
    static QString timeDescription(TimeOfDay t, bool dayClock);

    DialTime time() const { return m_time; }
    // Shows t (redraws an own face, updates the accessible description); a drag
    // in progress goes on from t.
    void setTime(DialTime t);

    // The time of day the dial time belongs to, for the 24-hour clock: with
    // one, the description says its 24-hour readings; none (the default): the
    // dial time's. The owner keeps it in step with setTime.
    std::optional<TimeOfDay> timeOfDay() const { return m_timeOfDay; }
    void setTimeOfDay(std::optional<TimeOfDay> t);

    // Whether the hands can be taken. A blocked face shows the default cursor,
    // refuses presses and keys, and ends a drag in progress as a release would.
    bool isInteractive() const { return m_interactive; }

    // The zoom of the window the face stands in, handed over by that window;
    // none: drawn at the layout's own size.
    void setZoom(const Zoom* zoom);
    void setInteractive(bool on);

    // A face drawn smaller than the layout's own (two faces side by side): the
    // widget covers layoutRect() times `scale`, and the zoom scales that.
    qreal faceScale() const { return m_faceScale; }
    void setFaceScale(qreal scale);

    // Painted over the face in the layout's pixels (an aid on the rim); none
    // paints nothing. The owner calls update() when what it paints changes.
    void setOverlay(std::function<void(QPainter&)> paint);

    // How the hands are drawn and taken (FaceStyle::teachingHands in the
    // practice windows); the window's face by default.
    const FaceStyle& faceStyle() const { return m_style; }
    void setFaceStyle(const FaceStyle& style);

    // The face of the hour numbers (its size is the face's own); the
    // widget's font by default.
    void setNumbersFont(const QFont& font);

    // Whether the widget fills its corners outside the dial in the window
    // colour (the default). Without, the widget covers only a disc round the
    // dial and its focus frame, and the owner's own painting shows in the
    // corners: the main window paints aids close to the dial.
    bool paintsBackground() const { return m_paintsBackground; }
    void setPaintsBackground(bool on);

    // The minutes a release or a key lands on: 1 (any minute, the default) or
    // 5 (the five-minute marks, for the easier exercises). The live drag
    // always follows whole minutes.
    int snapMinutes() const { return m_snap; }
    void setSnapMinutes(int step);

    // Whether the face may tell its time to assistive technology (the default);
    // an exercise that asks the child to read the clock turns it off, and the
    // description is then left empty.
    bool revealsTime() const { return m_revealsTime; }
    void setRevealsTime(bool on);

    // The two rim colours of the minutes gone and to go.
    bool showsRimColours() const { return m_rimColours; }
    void setShowsRimColours(bool on);

    // The child's answer left on the face, its hands faded
    // under the face's own hands, so a wrong answer stays in view beside the
    // right one; none hides it.
    std::optional<DialTime> childTime() const { return m_childTime; }
    void setChildTime(std::optional<DialTime> t);

    // Parts painted besides the dial, the numbers, the hands
    // and the rim colours (FacePart::MinuteMarks, FacePart::MinuteFigures).
    FaceParts extraParts() const { return m_extraParts; }
    void setExtraParts(FaceParts parts);
    // The parts the widget leaves room for (none at start),
    // so the owner places it at layoutRect(room) before its zoom is set.
    FaceParts room() const { return m_room; }
    void setRoom(FaceParts room);

    // The hand being dragged, Hand::None between drags.
    Hand draggedHand() const { return m_dragged; }

signals:
    // While dragging: each new whole minute (or hour) the pointer reaches.
    void timeDragged(tikotak::DialTime time);
    // The end of a change by the user: a release (snapped), a drag ended by a
    // second button, by leaving the window's focus or by blocking the face,
    // or a key. Not emitted when the hands end where they started untouched.
    void timeSet(tikotak::DialTime time);
    // Escape during a drag: the time is back at what it was at the press.
    void dragCancelled(tikotak::DialTime time);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class ClockFaceAccessible;

    QPointF toLayout(QPointF local) const;
    void follow(QPointF layoutPoint);
    void finishDrag();
    void cancelDrag();
    void updateCursor(QPointF layoutPoint);
    void updateDescription();
    void updateMask();
    void redrawOwn();
    // Repaints what the hands and the rim colours of `from` and `to` cover.
    void updateMoved(DialTime from, DialTime to);
    QRect toWidget(const QRect& layout) const;
    // The picture of the parts that do not move, made anew when its key changes.
    const QImage& layers(FaceParts parts);
    // A key's step as the user's change; false for keys the face leaves alone.
    bool step(FaceStep s);

    DialTime m_time{12, 0};
    DialTime m_pressTime{12, 0};
    Hand m_dragged = Hand::None;
    bool m_movedInDrag = false;
    bool m_interactive = true;
    QPointer<const Zoom> m_zoom;
    qreal m_faceScale = 1.0;
    std::function<void(QPainter&)> m_overlay;
    FaceStyle m_style;
    qreal zoomScale() const;
    int m_snap = 1;
    bool m_revealsTime = true;
    bool m_rimColours = true;
    std::optional<DialTime> m_childTime;
    std::optional<TimeOfDay> m_timeOfDay;
    FaceParts m_extraParts;
    FaceParts m_room;
    bool m_focusVisible = false;
    bool m_paintsBackground = true;
    std::optional<QFont> m_numbersFont;
    struct LayersKey {
        QSize size;
        qreal scale = 0;
        qreal dpr = 0;
        FaceParts parts;
        QString font;
        QRgb window = 0;
        bool background = true;
        friend bool operator==(const LayersKey&, const LayersKey&) = default;
    };
    LayersKey m_layersKey;
    QImage m_layers;
};

}  // namespace tikotak
