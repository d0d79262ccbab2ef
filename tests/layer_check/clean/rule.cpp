// What a drawing layer may use: its own folder, the clock, Core and Gui.
#include "clock/clock_rules.h"
#include "render/face.h"
#include <QImage>
#include <QtGui/QPainter>
#include <QString>
#include <cmath>
