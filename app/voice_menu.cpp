/*
 * Keeps the chosen voice in two places, the settings and the sound lookup, and lets the user
 * change it from a submenu or from a command run without a window. A menu choice and a successful
 * import both go through chooseVoice, which updates both places; at start only the lookup is set,
 * from the remembered name. That name is checked anew at each reading. Window and command share
 * importVoice, and each shows its message in its own way.
 */
#include "app/voice_menu.h"

#include "app/console_text.h"
#include "app/modal.h"
#include "exercise/settings.h"
#include "voice/pack.h"
#include "voice/sound_source.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>

#include <cstdio>

namespace tikotak {

namespace {

// The box is a local object, so runModal must be finished with it when it returns.
void say(QWidget* window, const QString& title, const QString& text, bool problem)
{
    QMessageBox box(problem ? QMessageBox::Warning : QMessageBox::Information, title, text, QMessageBox::Ok, window);
    box.setObjectName(QStringLiteral("KomunikatGlos"));
    runModal(box);
}

}  // namespace

// The order of the checks matters: || stops at the first that fails, so a stored name that
// safePackName would alter is never turned into a folder path.
QString chosenVoice()
{
    const QString name = Settings().voice();
    if (name.isEmpty() || pack::safePackName(name) != name || !QFileInfo(pack::packFolder(name)).isDir())
        return {};
    return name;
}

// Does not check the name: callers pass one from packNames or from a finished import, or an empty
// one.
void chooseVoice(const QString& name)
{
    Settings().setVoice(name);
    setVoicePack(name.isEmpty() ? QString() : pack::packFolder(name));
}

// Unlike chooseVoice it writes no setting, so the name of a missing pack stays remembered while
// the built-in voice is used.
void applyRememberedVoice()
{
    const QString name = chosenVoice();
    setVoicePack(name.isEmpty() ? QString() : pack::packFolder(name));
}

// The message is written on both paths and must not be null. A refusal leaves the earlier choice
// in force. Only r.ok decides: 12 recordings out of a catalogue of 60 would read "nagrań 12 z 60"
// and still return true.
bool importVoice(const QString& zipPath, QString* message)
{
    const pack::ImportResult r = pack::importPack(zipPath);
    if (!r.ok) {
        *message = r.error;
        return false;
    }
    chooseVoice(r.name);
    *message = QStringLiteral("Wczytano głos „%1”: nagrań %2 z %3.")
                   .arg(r.name)
                   .arg(r.recordings)
                   .arg(pack::catalogue().size());
    return true;
}

QMenu* addVoiceMenu(QMenu* view, QWidget* window)
{
    applyRememberedVoice();
    QMenu* menu = view->addMenu(QStringLiteral("Głos"));
    menu->setObjectName(QStringLiteral("MenuGlos"));
    // Made once and owned by the menu, so it survives each clear(); deleted actions leave the
    // group by themselves. Being exclusive by default, it keeps one choice ticked at a time.
    auto* choices = new QActionGroup(menu);
    // This runs long after addVoiceMenu has returned, hence the captures by value; the window must
    // live as long as the menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, choices, window] {
        menu->clear();
        const QString chosen = chosenVoice();
        const auto addChoice = [&](const QString& caption, const QString& name, const QString& objectName) {
            QAction* a = menu->addAction(caption);
            a->setObjectName(objectName);
            a->setCheckable(true);
            // With no usable pack, chosen is empty and equals the empty name of "Wbudowany", which
            // then gets the tick.
            a->setChecked(name == chosen);
            a->setActionGroup(choices);
            // triggered comes from the user's choice and not from setChecked, so filling the menu
            // never changes the voice.
            QObject::connect(a, &QAction::triggered, menu, [name] { chooseVoice(name); });
        };
        addChoice(QStringLiteral("Wbudowany"), {}, QStringLiteral("MenuGlosWbudowany"));
        for (const QString& name : pack::packNames()) {
            const auto manifest = pack::readManifest(pack::packFolder(name));
            // The author goes into the caption only; the choice itself keeps the bare pack name. A
            // pack without a manifest or an author is still listed.
            const QString by =
                manifest && !manifest->author.isEmpty() ? QStringLiteral(" (%1)").arg(manifest->author) : QString();
            addChoice(name + by, name, QStringLiteral("MenuGlos_") + name);
        }
        menu->addSeparator();
        QAction* import = menu->addAction(QStringLiteral("Importuj…"));
        import->setObjectName(QStringLiteral("MenuGlosImportuj"));
        // Queued, so the file dialog opens from the event loop once the menu has dealt with the
        // click, not inside the menu's own handling.
        QObject::connect(
            import, &QAction::triggered, menu,
            [window] {
                const QString file = QFileDialog::getOpenFileName(window, QStringLiteral("Importuj głos"),
                                                                  QDir::homePath(), QStringLiteral("Głos (*.zip)"));
                if (file.isEmpty())
                    return;
                QString message;
                const bool ok = importVoice(file, &message);
                say(window, QStringLiteral("Importuj głos"), message, !ok);
            },
            Qt::QueuedConnection);
        QAction* exportItem = menu->addAction(QStringLiteral("Eksportuj…"));
        exportItem->setObjectName(QStringLiteral("MenuGlosEksportuj"));
        // Only a pack can be exported, so the handler below can count on a non-empty name, the one
        // chosen when the menu opened.
        exportItem->setEnabled(!chosen.isEmpty());
        QObject::connect(
            exportItem, &QAction::triggered, menu,
            [window, chosen] {
                const QString file =
                    QFileDialog::getSaveFileName(window, QStringLiteral("Eksportuj głos"),
                                                 QDir::homePath() + QLatin1Char('/') + chosen + QStringLiteral(".zip"),
                                                 QStringLiteral("Głos (*.zip)"));
                if (file.isEmpty())
                    return;
                QString error;
                if (pack::exportPack(pack::packFolder(chosen), file, &error))
                    say(window, QStringLiteral("Eksportuj głos"), QStringLiteral("Zapisano głos „%1”.").arg(chosen),
                        false);
                else
                    say(window, QStringLiteral("Eksportuj głos"),
                        QStringLiteral("Nie można zapisać głosu: %1").arg(error), true);
            },
            Qt::QueuedConnection);
    });
    return menu;
}

int runVoiceCommand(const QString& zipPath)
{
    // QCoreApplication keeps references to argc and argv, so they are locals declared before it
    // and outlive it.
    int argc = 1;
    char name[] = "tikotak";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    // Qt derives default settings and data locations from this name, so it is set before the
    // import.
    QCoreApplication::setApplicationName(QStringLiteral("Tikotak"));
    QString message;
    const bool ok = importVoice(zipPath, &message);
    printText(ok ? stdout : stderr, message + QLatin1Char('\n'));
    return ok ? 0 : 1;
}

}  // namespace tikotak
