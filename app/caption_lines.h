#pragma once

#include <QString>

class QFont;
class QPushButton;

namespace tikotak {

// A caption for a push button `width` layout pixels wide in `font` (both at
// 100 %): as it is when it fits, else broken at the last space that lets its
// first line fit, so that the button shows it on two lines. A little room is
// kept, for the zoom rounds fonts and places apart.
QString captionLines(const QString& text, const QFont& font, int width);
// The same for `button` as it stands: its font and the width its style gives
// the caption.
QString captionLines(const QPushButton* button, const QString& text);

}  // namespace tikotak
