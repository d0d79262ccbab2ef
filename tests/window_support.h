#pragma once

// Helpers for the tests of the windows: their controls by the object names
// assistive technology and the tests know them by, and their pictures.
#include "app/clock_face.h"
#include "app/link_label.h"
#include "app/main_window.h"
#include "app/zoom.h"
#include "clock/mode_controller.h"
#include "voice/announcer.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>
#include <QImage>
#include <QObject>
#include <QWidget>
#include <QtGlobal>

namespace tikotak::test {

// The child of `parent` named `name`; the test ends here when there is none.
template <typename T> T* child(const QObject& parent, const char* name)
{
    T* c = parent.findChild<T*>(QLatin1String(name));
    if (!c)
        qFatal("no %s named %s", T::staticMetaObject.className(), name);
    return c;
}

// What a widget shows, painted anew: the client area and every control on it.
inline QImage picture(QWidget& widget)
{
    return widget.grab().toImage();
}

// The colour of the layout pixel (x, y) in a picture of a layout drawn at
// `scale` from `origin`, read at the pixel's centre.
inline QColor layoutPixel(const QImage& picture, int x, int y, qreal scale = 1.0, QPoint origin = {})
{
    const int px = origin.x() + static_cast<int>((x + 0.5) * scale);
    const int py = origin.y() + static_cast<int>((y + 0.5) * scale);
    if (!picture.valid(px, py))
        return {};
    return picture.pixelColor(px, py);
}

// What the main window paints itself, the face and the aids round it,
// without the controls lying on it; read in the layout's pixels whatever the
// zoom.
inline QImage facePicture(MainWindow& w)
{
    QWidget* client = w.clientArea();
    const qreal dpr = w.devicePixelRatioF();
    QImage image((QSizeF(client->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    client->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    QWidget* face = w.face();
    face->render(&image, face->pos(), QRegion(), QWidget::RenderFlags());
    return image.convertToFormat(QImage::Format_RGB32);
}

class OnScreen {
public:
    explicit OnScreen(MainWindow& w)
        : m_image(facePicture(w)),
          m_scale(Zoom::scaleOf(&w) * w.devicePixelRatioF()),
          m_origin(Zoom::of(&w) ? Zoom::of(&w)->origin() * w.devicePixelRatioF() : QPoint()),
          m_window(w.clientArea()->palette().color(QPalette::Window))
    { }
    const QImage& image() const { return m_image; }
    QColor pixel(int x, int y) const { return layoutPixel(m_image, x, y, m_scale, m_origin); }
    QColor windowColour() const { return m_window; }

private:
    QImage m_image;
    qreal m_scale;
    QPoint m_origin;
    QColor m_window;
};

// A picture of the window's layout painted by the tests themselves, to hold
// beside what the window shows: the window colour at a resolution.
class Paper {
public:
    Paper(QSize layout, qreal dpr, QColor window)
        : m_image((QSizeF(layout) * dpr).toSize(), QImage::Format_RGB32),
          m_window(window)
    {
        m_image.setDevicePixelRatio(dpr);
        m_image.fill(window);
    }
    const QImage& image() const { return m_image; }
    QColor windowColour() const { return m_window; }
    QColor pixel(int x, int y) const { return layoutPixel(m_image, x, y, m_image.devicePixelRatio()); }
    void fill(const QRect& r)
    {
        QPainter p(&m_image);
        p.fillRect(r, m_window);
    }
    // A painter in the layout's pixels with the interface's font.
    template <typename Paint> void paint(Paint paint)
    {
        QPainter p(&m_image);
        p.setFont(QGuiApplication::font());
        paint(p);
    }

private:
    QImage m_image;
    QColor m_window;
};

inline OnScreen onScreen(MainWindow& w)
{
    return OnScreen(w);
}

}  // namespace tikotak::test
