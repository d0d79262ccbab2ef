#pragma once

#include <QImage>
#include <QPointer>
#include <QTransform>

#include <functional>
#include <QRect>
#include <QWidget>

class QPainter;

namespace tikotak {

class MainClock;
class Zoom;

// The main window's client area: paints, from its clock's state, the aids
// that stand round the dial (the digital hint, the sum panel, the words and
// the time-of-day picture) on the window colour; the dial itself is the face
// control lying on it. A change of the state repaints only the places it
// touches. Under a zoom everything is painted at the zoom's scale from its
// origin.
class MainFace : public QWidget {
    Q_OBJECT
public:
    MainFace(MainClock& clock, QWidget* parent);

    void setZoom(const Zoom* zoom);
    // Called once the first picture has been painted.
    std::function<void()> firstPaint;

    // The places of the aids, in the layout's pixels.
    static QRect hintPlace();
    static QRect sumPlace();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateLayout(const QRect& layoutRect);
    QRect wordsPlace() const;

    // A picture of an aid, kept until its text or the zoom changes.
    struct Kept {
        QString key;
        QTransform transform;
        QImage image;
    };
    void paintOnImage(QPainter& p, const QRect& place, const QString& key, Kept& kept,
                      const std::function<void(QPainter&)>& paint);

    MainClock& m_clock;
    Kept m_hint;
    QPointer<const Zoom> m_zoom;
    bool m_painted = false;
};

}  // namespace tikotak
