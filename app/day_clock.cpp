/*
 * Builds a checkable menu item that starts from the saved setting and saves each later toggle.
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
    action->setChecked(Settings().mainClock24());
    // Connected only after setChecked(), so restoring the saved state does not write it back.
    QObject::connect(action, &QAction::toggled, action, [](bool on) { Settings().setMainClock24(on); });
    return action;
}

}  // namespace tikotak
