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

QAction* addRomanNumeralsAction(QMenu* menu)
{
    auto* action = menu->addAction(QStringLiteral("Cyfry rzymskie"));
    action->setObjectName(QStringLiteral("MenuCyfryRzymskie"));
    action->setCheckable(true);
    action->setChecked(Settings().romanNumerals(Settings::Window::Main));
    QObject::connect(action, &QAction::toggled, action,
                     [](bool on) { Settings().setRomanNumerals(Settings::Window::Main, on); });
    return action;
}

}  // namespace tikotak
