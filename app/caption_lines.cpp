/*
 * Fits button captions to a width by measuring their text; the button overload takes that width
 * from the style and leaves the breaking to the other.
 */
#include "app/caption_lines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace tikotak {

QString captionLines(const QString& text, const QFont& font, int width)
{
    const QFontMetricsF metrics(font);
    const double room = width * 0.94;
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    // Searching from the right fills the first line as far as possible. The second line is not
    // measured.
    for (qsizetype at = text.lastIndexOf(QLatin1Char(' ')); at > 0; at = text.lastIndexOf(QLatin1Char(' '), at - 1))
        if (metrics.horizontalAdvance(text.left(at)) <= room)
            return text.left(at) + QLatin1Char('\n') + text.mid(at + 1);
    return text;
}

QString captionLines(const QPushButton* button, const QString& text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    return captionLines(text, button->font(), room.width());
}

}  // namespace tikotak
