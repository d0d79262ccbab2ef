#pragma once

#include <QString>
#include <QStringList>

class QMenu;
class QWidget;

namespace tikotak {

// The chosen voice pack's name, empty for the built-in voice; a remembered
// pack that is no longer there counts as the built-in voice.
QString chosenVoice();
// Chooses a pack (empty: the built-in voice), remembers it and has the
// sounds looked up in it from now on.
void chooseVoice(const QString& name);
// Puts the remembered choice in force; the main window does it as it is built.
void applyRememberedVoice();

// "Głos" in the main window's "Widok": "Wbudowany" and each pack to choose
// from, then "Importuj…" and "Eksportuj…" for a pack's .zip. Filled anew each
// time it opens, so a pack just recorded or imported is there.
QMenu* addVoiceMenu(QMenu* view, QWidget* window);

// Imports a pack's .zip, chooses it, and says so in one line; the line of a
// refusal otherwise. The window's "Importuj…" and `tikotak --voice` share it.
bool importVoice(const QString& zipPath, QString* message);

// `tikotak --voice PACK.zip`: imports the pack and chooses it, without a
// window; the program's exit status (0 imported, 1 refused).
int runVoiceCommand(const QString& zipPath);

}  // namespace tikotak
