// A rule that draws a widget.
#include <QString>
#include <QPushButton>
