/*
 * Builds labels that act as links, showing either an underlined address or a scaled picture. Both
 * share the mouse handlers, which show a hand cursor over the label and emit clicked() on a left
 * release inside it.
 */
#include "app/link_label.h"

#include <QMouseEvent>

#include <algorithm>

namespace tikotak {

// The font is set before the width is checked, since sizeHint() depends on it. The width can only
// grow: 100 with a hint of 130 becomes 130, while 160 stays 160.
LinkLabel* LinkLabel::address(const QString& address, QRect geometry, QWidget* parent)
{
    auto* label = new LinkLabel(address, parent);
    label->setGeometry(geometry);
    QFont font = label->font();
    font.setPixelSize(19);
    font.setUnderline(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label->setPalette(palette);
    // The layout's widths were measured for a smaller interface font; the
    // address must show whole in this face.
    label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
    return label;
}

LinkLabel* LinkLabel::picture(const QPixmap& picture, QSize pictureSize, QRect geometry, QWidget* parent)
{
    auto* label = new LinkLabel(parent);
    label->setGeometry(geometry);
    // A null picture leaves the label empty but still clickable. Scaling keeps the proportions, so
    // 200 by 100 fitted into 50 by 50 gives 50 by 25.
    if (!picture.isNull())
        label->setPixmap(picture.scaled(pictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setCursor(Qt::ArrowCursor);
}

}  // namespace tikotak
