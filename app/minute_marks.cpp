#include "app/minute_marks.h"

#include "exercise/settings.h"

#include <QAction>
#include <QMenu>


namespace tikotak {

QAction* addMinuteMarksAction(QMenu* menu)
{
    auto* action = menu->addAction(QStringLiteral("Kreski minutowe"));
    action->setObjectName(QStringLiteral("MenuKreskiMinutowe"));
    action->setCheckable(true);
    // Kept beside the main window's zoom, in the program's one settings file;
    // anything but "true" leaves the plain dial.
    action->setChecked(Settings().minuteMarks());
    QObject::connect(action, &QAction::toggled, action, [](bool on) { Settings().setMinuteMarks(on); });
    return action;
}

}  // namespace tikotak
