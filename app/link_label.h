#pragma once

#include <QLabel>

namespace tikotak {

// A web link of the windows: an underlined blue address or a picture that
// reports clicks and shows the pointing hand while the mouse is over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The address as text at `geometry`, grown to the right to show it whole.
    static LinkLabel* address(const QString& address, QRect geometry, QWidget* parent);
    // The picture at `pictureSize`, centred in `geometry`; the label stays
    // empty when the picture cannot be read.
    static LinkLabel* picture(const QPixmap& picture, QSize pictureSize, QRect geometry, QWidget* parent);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
};

}  // namespace tikotak
