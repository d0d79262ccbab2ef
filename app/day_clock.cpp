/*
 * Creates the menu item and ties its check mark to one settings key.
 */
#include "app/day_clock.h"

#include "exercise/settings.h"

#include <QAction>
#include <QMenu>

namespace tikotak {

QAction* addDayClockAction(QMenu* menu)
{
    auto* action = menu->addAction(QStringLiteral("Zegar 24-godzinny"));
    action->setObjectName(QStringLiteral("MenuZegar24"));
    action->setCheckable(true);
    const QString key = QString::fromLatin1(dayClockKey);
    action->setChecked(Settings().value(key).toString() == QLatin1String("true"));
    // Connected only after setChecked, so restoring a saved tick does not write it back.
    QObject::connect(action, &QAction::toggled, action, [key](bool on) { Settings().setValue(key, on); });
    return action;
}

}  // namespace tikotak
