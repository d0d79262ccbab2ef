#pragma once

#include "exercise/settings.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QScreen;

namespace tikotak {

class ZoomStyle;

// Rules of a window's zoom. A zoom is given in percent of the layout's own
// size; the client area grows as one picture from its 100 % layout.
namespace zoom {

inline constexpr std::array<int, 15> steps{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 350, 400};
inline constexpr int defaultPercent = 100;

// The next step up or down from `percent`; the end steps stay where they are.
int stepUp(int percent);
int stepDown(int percent);
// The largest step not above `percent`, within the steps' range.
int snapToStep(int percent);

// A remembered zoom: a whole number of percent within the steps' range,
// snapped down to a step; anything else is unusable.
std::optional<int> storedPercent(const QVariant& value);

// The largest step whose client area plus the window's own `chrome` (menu
// bar, frame) fits `available`; the smallest step when none fits.
int largestFittingStep(QSize layout, QSize chrome, QSize available);

// Scale that fits the layout into `area` whole, keeping its proportions.
qreal fitScale(QSize layout, QSize area);

// Where the layout's top-left corner lies when the scaled layout is centred
// in `area`; never left of or above the area's corner.
QPoint centredOrigin(QSize layout, qreal scale, QSize area);

// A layout rectangle at `scale`, its edges rounded, so that rectangles that
// touch at 100 % still touch, shifted by `origin`.
QRect scaledRect(const QRect& r, qreal scale, QPoint origin = {});
QSize scaledSize(QSize s, qreal scale);

// A font at `scale`: its pixel size, or else its point size, multiplied.
QFont scaledFont(const QFont& font, qreal scale);

// The least height of a control a child touches on a board: 12 mm at the
// screen's `dpi`, in pixels.
int touchHeight(qreal dpi);

// A band of the layout, from `left` to `right`, that takes a full screen's
// spare width: what lies left of it keeps its place, what lies right of it
// moves right by `spare`, and what reaches into it widens. Empty: none.
struct Band {
    int left = 0;
    int right = 0;
    bool isEmpty() const { return right <= left; }
};
int bandX(int x, qreal scale, Band band, int spare);
QRect bandRect(const QRect& r, qreal scale, QPoint origin, Band band, int spare);

// The controls of one parent at a board's size: each of `placed` marked in
// `touch` at least `least` pixels high, grown about its middle, and whatever
// then runs into a control below it moves down. Controls that share a place
// in the layout (`layout`, one shown at a time) may keep sharing it. Where the parent's `bottom` leaves no room for
// that, the controls grow as far as it allows: nothing is pushed out of sight.
QList<QRect> withTouchHeight(const QList<QRect>& layout, const QList<QRect>& placed, const QList<bool>& touch,
                             int least, int bottom);

}  // namespace zoom

// The zoom of one window: scales the client area's controls (place, size and
// font), its pictures and, through `changed`, whatever the client paints, and
// offers "Powiększ", "Pomniejsz", "Rozmiar domyślny" and "Pełny ekran" in the
// window's "Widok" menu. The chosen zoom and full screen are remembered under
// the window's key. At 100 % nothing is touched: the layout is the window's own.
class Zoom : public QObject {
    Q_OBJECT
public:
    // Installs the zoom on `window`, whose `client` widget holds a layout of
    // `layoutSize` pixels; `key` names the window in the settings. The
    // remembered zoom takes effect when the window is first shown.
    static Zoom* install(QWidget* window, QWidget* client, QSize layoutSize, Settings::Window key);
    // The zoom installed on the window of `widget`, if any.
    static Zoom* of(const QWidget* widget);
    // The scale of the window of `widget`: 1 without a zoom.
    static qreal scaleOf(const QWidget* widget);

    qreal scale() const { return m_scale; }
    int percent() const { return m_percent; }  // the window zoom, also kept in full screen
    bool isFullScreen() const { return m_fullScreen; }
    // Where the layout's (0, 0) lies in the client area.
    QPoint origin() const { return m_origin; }
    QSize layoutSize() const { return m_layout; }

    // Client-area coordinates to the layout's and back.
    QPointF toLayout(QPointF clientPoint) const;
    QRect toClient(const QRect& layoutRect) const;

    // The label's picture is drawn anew from the image files `sources` at
    // every zoom, taking their largest sizes rather than enlarging the 100 %
    // picture. The files are read only once a zoom other than 100 % needs
    // them, so that a window at 100 % starts without decoding them.
    void setPicture(QLabel* label, const QStringList& sources);

    void zoomIn();
    void zoomOut();
    void resetZoom();
    void setPercent(int percent);
    void setFullScreen(bool on);

    // In full screen the band of the layout that takes the screen's spare
    // width, so that no part of the screen stays empty beside the layout.
    void setFullScreenBand(zoom::Band band);
    // A control's place in full screen, where the window's own layout puts
    // controls too close together for a child's finger.
    void setFullScreenPlace(QWidget* widget, const QRect& layoutRect);
    // A control moved in the layout, as the window's own mode shows it.
    void setPlace(QWidget* widget, const QRect& layoutRect);
    // The least height of a touched control in full screen: 12 mm.
    int touchHeight() const;

    QAction* zoomInAction() const { return m_zoomIn; }
    QAction* zoomOutAction() const { return m_zoomOut; }
    QAction* resetAction() const { return m_reset; }
    QAction* fullScreenAction() const { return m_fullScreenAction; }

    // The menu titled `title` in `bar`, made after the last item when missing.
    static QMenu* findOrAddMenu(QMenuBar* bar, const QString& title);

signals:
    // The scale or the origin changed: what the client paints must follow.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Zoom(QWidget* window, QWidget* client, QSize layoutSize, Settings::Window key);

    struct Base {
        QRect geometry;
        QFont font;
        bool ownFont = false;
        QMargins layoutMargins;
        int layoutSpacing = -1;
        QSize minimum, maximum;
    };
    struct Picture {
        QStringList sources;
        QPixmap original;
        QIcon icon;  // read from `sources` when first needed
    };

    void makeActions();
    void restore();
    void refit();
    void capture(QWidget* widget);
    void captureTree(QWidget* container);
    void apply();
    void applyTo(QWidget* widget, const Base& base);
    QRect placeOf(const QWidget* widget, const Base& base) const;
    bool isHandPlaced(const QWidget* widget) const;
    void spreadTouchTargets();
    void fitToScreen();
    void fitWindow();
    void save() const;
    void updateActions();
    QSize chrome() const;
    QScreen* screen() const;

    QWidget* m_window;
    QWidget* m_client;
    QSize m_layout;
    Settings::Window m_key;  // whose zoom it is in the settings file
    qreal m_scale = 1.0;
    int m_percent = zoom::defaultPercent;
    int m_savedPercent = zoom::defaultPercent;  // remembered; above m_percent on a screen too small for it
    bool m_fullScreen = false;
    bool m_captured = false;
    bool m_applying = false;
    bool m_remembered = false;
    QPoint m_origin;
    zoom::Band m_band;
    int m_spare = 0;  // the band's extra width in full screen
    QRect m_normalGeometry;
    QSize m_baseChrome;
    QHash<QWidget*, Base> m_base;
    QHash<const QWidget*, QRect> m_fullScreenPlaces;
    QHash<QLabel*, Picture> m_pictures;
    ZoomStyle* m_style = nullptr;
    QAction* m_zoomIn = nullptr;
    QAction* m_zoomOut = nullptr;
    QAction* m_reset = nullptr;
    QAction* m_fullScreenAction = nullptr;
    QAction* m_leaveFullScreen = nullptr;
};

}  // namespace tikotak
