// A Core-only rule that paints.
#include <QtCore/QString>
#include <QImage>
