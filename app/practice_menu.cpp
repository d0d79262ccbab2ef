/*
 * Builds the practice menu in screen order and ties its items to the windows and dialogs they
 * open. The practice windows come from factories held in the items' lambdas, so none is made until
 * an item first asks for it, and the progress window's callback uses the same factories. The
 * adults' items look up the keeper or the school link anew at each trigger, and without one they
 * do nothing.
 */
#include "app/practice_menu.h"

#include "app/modal.h"
#include "app/progress_keeper.h"
#include "app/progress_module.h"
#include "app/exercise_window.h"
#include "app/profiles_dialog.h"
#include "app/record_voice_window.h"
#include "app/school_link.h"
#include "app/school_settings_dialog.h"
#include "app/calculation_window.h"
#include "progress/answer.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace tikotak {

namespace {

// For the adults: who practises, how they are doing, and the report of it.
// `practise` opens an exercise at a level, for "Co ćwiczyć dalej".
void addAdultsItems(QMenu* menu, QWidget* mainWindow, std::function<void(const QString&, int)> practise)
{
    QAction* who = menu->addAction(QStringLiteral("Kto ćwiczy?…"));
    who->setObjectName(QStringLiteral("MenuKtoCwiczy"));
    // The modal dialogs run after the menu's action returns (queued), so that
    // assistive technology triggering the item gets its answer at once.
    QObject::connect(
        who, &QAction::triggered, mainWindow,
        [mainWindow] {
            if (ProgressKeeper* keeper = progressKeeper())
                chooseChild(*keeper, mainWindow);
        },
        Qt::QueuedConnection);
    QAction* progressItem = menu->addAction(QStringLiteral("Postępy…"));
    progressItem->setObjectName(QStringLiteral("MenuPostepy"));
    // `practise` is copied into the lambda, because the item lives on long after this function has
    // returned.
    QObject::connect(progressItem, &QAction::triggered, mainWindow, [mainWindow, practise] {
        ProgressKeeper* keeper = progressKeeper();
        if (!keeper)
            return;
        QString error;
        // On failure the reason comes back in `error`, and it becomes the text of the box.
        if (!openProgressWindow(*keeper, mainWindow, practise, &error)) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Postępy"), error, QMessageBox::Ok, mainWindow);
            runModal(box);
        }
    });
    QAction* pdf = menu->addAction(QStringLiteral("Zapisz raport PDF…"));
    pdf->setObjectName(QStringLiteral("MenuRaportPdf"));
    QObject::connect(
        pdf, &QAction::triggered, mainWindow,
        [mainWindow] {
            // The last argument picks the format: false here for the PDF, true in the item below
            // for CSV.
            if (ProgressKeeper* keeper = progressKeeper())
                saveReport(*keeper, mainWindow, false);
        },
        Qt::QueuedConnection);
    QAction* csv = menu->addAction(QStringLiteral("Eksportuj CSV…"));
    csv->setObjectName(QStringLiteral("MenuEksportCsv"));
    QObject::connect(
        csv, &QAction::triggered, mainWindow,
        [mainWindow] {
            if (ProgressKeeper* keeper = progressKeeper())
                saveReport(*keeper, mainWindow, true);
        },
        Qt::QueuedConnection);
    // A school's server, for a computer room.
    QAction* school = menu->addAction(QStringLiteral("Ustawienia szkoły…"));
    school->setObjectName(QStringLiteral("MenuUstawieniaSzkoly"));
    QObject::connect(
        school, &QAction::triggered, mainWindow,
        [mainWindow] {
            if (SchoolLink* link = schoolLink())
                editSchoolSettings(*link, mainWindow);
        },
        Qt::QueuedConnection);
}

}  // namespace

QMenu* addExerciseMenu(QMenuBar* bar, QWidget* mainWindow, SoundPlayer* player)
{
    QMenu* menu = bar->addMenu(QStringLiteral("Ćwiczenia"));
    menu->setObjectName(QStringLiteral("MenuCwiczenia"));
    // Over the main window's client area, so the face stays where the child saw it.
    const auto exerciseWindow =
        practiceWindow<ExerciseWindow>(mainWindow, player, [bar, mainWindow](ExerciseWindow& w) {
            // geometry() leaves out the window's frame, so its top left is the client area's
            // corner on the screen; the bar's height is added to clear the menu. A corner at (100,
            // 80) and a bar 22 pixels high give (100, 102).
            w.move(mainWindow->geometry().topLeft() + QPoint(0, bar->height()));
        });
    for (exercise::Task t : exercise::allTasks) {
        QAction* item = menu->addAction(exercise::taskName(t));
        // Each lambda has its own copy of the factory, but the copies share one pointer, so all
        // the tasks open the same window. `t` is captured by value, as the loop has long ended
        // when an item is pressed.
        QObject::connect(item, &QAction::triggered, mainWindow, [exerciseWindow, t] { exerciseWindow()->openOn(t); });
    }
    menu->addSeparator();
    const auto calculationsWindow = practiceWindow<CalculationWindow>(mainWindow, player);
    QAction* calculations = menu->addAction(QStringLiteral("Obliczenia zegarowe"));
    calculations->setObjectName(QStringLiteral("ActObliczenia"));
    QObject::connect(calculations, &QAction::triggered, mainWindow,
                     [calculationsWindow] { calculationsWindow()->openRound(); });

    menu->addSeparator();
    // Turns a key of the progress store back into a window: a task's key opens the exercise
    // window, the calculations' key the other one, and an unknown key does nothing.
    addAdultsItems(menu, mainWindow, [exerciseWindow, calculationsWindow](const QString& exercise, int level) {
        if (const auto task = progress::taskForKey(exercise))
            exerciseWindow()->openOn(*task, level);
        else if (exercise == progress::calculationsKey())
            calculationsWindow()->openRound(level);
    });
    addRecordVoiceItem(menu, mainWindow, player);
    return menu;
}

}  // namespace tikotak
