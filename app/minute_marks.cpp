#include "app/minute_marks.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace tikotak {

QAction* addMinuteMarksAction(QMenu* menu)
{
    auto* action = menu->addAction(QStringLiteral("Kreski minutowe"));
    action->setObjectName(QStringLiteral("MenuKreskiMinutowe"));
    action->setCheckable(true);
    // Kept beside the main window's zoom, in the program's own settings.
    const QString key = QStringLiteral("FOperacje/minuteMarks");
    QSettings settings(QStringLiteral("Tikotak"), QStringLiteral("Tikotak"));
    action->setChecked(settings.status() == QSettings::NoError && settings.value(key).toString() == QLatin1String("true"));
    QObject::connect(action, &QAction::toggled, action, [key](bool on) {
        QSettings(QStringLiteral("Tikotak"), QStringLiteral("Tikotak")).setValue(key, on);
    });
    return action;
}

}  // namespace tikotak
