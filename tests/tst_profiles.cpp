// Who practises and how they are doing, in the windows: "Kto ćwiczy?" over a
// real store in a temporary folder, the exercise window keeping its answers
// for the child chosen, and the "Postępy" window loaded from its own library.
#include "app/modal.h"
#include "app/clock_face.h"
#include "app/progress_keeper.h"
#include "app/progress_module.h"
#include "app/quit_signals.h"
#include "app/exercise_window.h"
#include "app/profiles_dialog.h"
#include "app/calculation_window.h"
#include "exercise/settings.h"
#include "exercise/round.h"
#include "progress/answer.h"
#include "progress/store.h"
#include "damaged_file.h"
#include "support.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QApplication>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace tikotak;
using progress::ChildId;
using progress::Store;

// Drives the real dialogs, windows and keepers over SQLite files in one temporary folder, then
// checks both what the widgets show and what the store holds afterwards. Each test names database
// files of its own, so children and answers do not leak from one test to the next. Modal dialogs
// are answered by a Script, which installs itself as the modal runner until cleanup() takes it
// out. Qt Test runs the slots in the order they are declared, and progressWindowPerChild() relies
// on that: it must come before any other test that opens the progress window. Tests with a _data()
// partner run once per row.
Q_DECLARE_METATYPE(exercise::AnswerRecord)
Q_DECLARE_METATYPE(progress::Answer)

namespace {

// Tells whether Qt Charts is in this process by looking for its file name among the mapped files
// that Linux lists. Where that list cannot be opened the answer is false, the same as for not
// loaded.
bool chartsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Charts");
}

// Runs modal dialogs by the given steps, one per dialog shown, in order.
struct Script {
    // Used up from the front; a test refills it before each click that shows a dialog.
    std::vector<std::function<void(QDialog&)>> steps;
    QStringList seen;
    void install()
    {
        // The runner keeps a pointer to this Script, so the object must stay where it is for as
        // long as a dialog can be shown.
        setModalRunner([this](QDialog& d) {
            seen << d.objectName();
            // A dialog nobody planned for is rejected, so the test does not hang waiting for a
            // user; its name is in seen already.
            if (steps.empty())
                return d.reject();
            // The step is copied and erased before it runs, so a dialog opened from inside it
            // would get the next step and not the same one again.
            auto step = steps.front();
            steps.erase(steps.begin());
            step(d);
        });
    }
};

// Gives a step that fills in the child's dialog and closes it as a user could: accepted if OK can
// be pressed, rejected if not.
std::function<void(QDialog&)> fillChild(const QString& name, const QString& animal, bool readAloud = false)
{
    // Captures by value, since the step runs long after the arguments are gone.
    return [=](QDialog& d) {
        // The cast to a reference throws if some other dialog turns up here, so a wrong script
        // cannot pass unnoticed.
        auto& ask = dynamic_cast<ChildDialog&>(d);
        test::control<QLineEdit>(ask, "EImie")->setText(name);
        test::control<QComboBox>(ask, "CBZwierze")
            ->setCurrentIndex(test::control<QComboBox>(ask, "CBZwierze")->findData(animal));
        test::control<QCheckBox>(ask, "CBCzytaj")->setChecked(readAloud);
        // The button's state is the dialog's own verdict on the name, so a refused name leads to
        // reject() and adds nobody.
        if (test::control<QPushButton>(ask, "BOk")->isEnabled())
            ask.accept();
        else
            ask.reject();
    };
}

// Gives a step that clicks the button with this object name, so the tests do not depend on the
// button's wording.
std::function<void(QDialog&)> pressInBox(const QString& objectName)
{
    return [=](QDialog& d) {
        auto* button = d.findChild<QAbstractButton*>(objectName);
        // Inside a lambda QVERIFY marks the test as failed but returns from the lambda alone; the
        // test function itself goes on.
        QVERIFY(button);
        button->click();
    };
}

}  // namespace

class TestProfiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // All databases live under m_dir, which QTemporaryDir deletes with everything in it when the
    // test object goes.
    QString dbPath(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the remaining tests, which would have nowhere to put
        // their files.
        QVERIFY(m_dir.isValid());
        // The settings file's stars, taken in once by the keeper.
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    }
    // Runs after each test and each data row, a failed one too. It drops the runner, which would
    // otherwise still point to a Script that has gone out of scope.
    void cleanup() { setModalRunner({}); }

    // Add, a name already taken refused, rename with a new picture, remove
    // only after the confirmation that the answers go too, and choose.
    void addRenameRemoveChoose()
    {
        ProgressKeeper keeper(Store::Options{dbPath("profiles.sqlite")});
        keeper.open();
        QCOMPARE(keeper.problem(), QString());
        Script script;
        script.install();
        ProfilesDialog dialog(keeper);
        QCOMPARE(test::control<QListWidget>(dialog, "LDzieci")->count(), 1);  // the unnamed child
        QCOMPARE(test::control<QListWidget>(dialog, "LDzieci")->item(0)->text(), QStringLiteral("(bez imienia)"));
        // The unnamed child is the selected row here, and the dialog must not offer to remove it.
        QVERIFY(!test::control<QPushButton>(dialog, "BUsun")->isEnabled());

        // The spaces around the name are there on purpose: the store is expected to hold plain
        // "Ola" further down.
        script.steps = {fillChild(QStringLiteral("  Ola  "), QStringLiteral("kot"))};
        dialog.addClicked();
        script.steps = {fillChild(QStringLiteral("oLA"), QStringLiteral("pies"))};  // taken, any case
        dialog.addClicked();
        script.steps = {fillChild(QStringLiteral("Kuba 🦊"), QStringLiteral("lis"), true)};  // "Czytaj mi"
        dialog.addClicked();
        // A snapshot: its ids serve to look the children up again after the rename, while its
        // names stay the old ones. The refused "oLA" and the unnamed child are not in it, hence
        // two, and Kuba comes first although he was added last.
        const auto children = keeper.store()->children();
        QCOMPARE(children.size(), std::size_t(2));
        QCOMPARE(children[0].name, QStringLiteral("Kuba 🦊"));
        QCOMPARE(children[1].name, QStringLiteral("Ola"));
        QCOMPARE(children[1].animal, QStringLiteral("kot"));
        // The child just added is the selected row, and that is the row the change, choose and
        // remove steps below act on.
        QCOMPARE(test::control<QListWidget>(dialog, "LDzieci")->currentItem()->text(), QStringLiteral("Kuba 🦊"));
        QVERIFY(keeper.store()->readAloud(children[0].id));
        QVERIFY(!keeper.store()->readAloud(children[1].id));

        // The dialog shows the child's "Czytaj mi"; unticked, it is off.
        script.steps = {[](QDialog& d) {
            QVERIFY(d.findChild<QCheckBox*>(QStringLiteral("CBCzytaj"))->isChecked());
            // The third argument is left at false, so this same step unticks "Czytaj mi".
            fillChild(QStringLiteral("Kuba"), QStringLiteral("sowa"))(d);
        }};
        dialog.changeClicked();
        QCOMPARE(keeper.store()->child(children[0].id)->name, QStringLiteral("Kuba"));
        QCOMPARE(keeper.store()->child(children[0].id)->animal, QStringLiteral("sowa"));
        QVERIFY(!keeper.store()->readAloud(children[0].id));

        // Choosing Kuba is kept in the file: a second keeper finds it.
        QSignalSpy changed(&keeper, &ProgressKeeper::currentChildChanged);
        test::control<QPushButton>(dialog, "BWybierz")->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(keeper.currentName(), QStringLiteral("Kuba"));
        {
            // Opened while the first keeper still has the file, so the name can come from nowhere
            // but the file; the scope closes it before the test goes on.
            ProgressKeeper again(Store::Options{dbPath("profiles.sqlite")});
            again.open();
            QCOMPARE(again.currentName(), QStringLiteral("Kuba"));
        }

        // Kuba answers; "Nie usuwaj" keeps him and his answer, the
        // confirmation removes both and the unnamed child practises again.
        keeper.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1});
        // The answer was given without a child; the keeper puts it down to the current one, Kuba,
        // which is why removing him must take this count to 0.
        QCOMPARE(keeper.store()->answerCount(), 1);
        QString warning;
        // Capturing warning by reference works because the step runs inside removeClicked(), while
        // the variable is still alive.
        script.steps = {[&](QDialog& d) {
            warning = static_cast<QMessageBox&>(d).text();
            // The name is shown as typed: markup in it is not obeyed.
            QCOMPARE(static_cast<QMessageBox&>(d).textFormat(), Qt::PlainText);
            pressInBox(QStringLiteral("BNieUsuwaj"))(d);
        }};
        dialog.removeClicked();
        QVERIFY2(warning.contains(QStringLiteral("„Kuba”")) && warning.contains(QStringLiteral("odpowiedzi")),
                 qPrintable(warning));
        QCOMPARE(keeper.store()->children().size(), std::size_t(2));
        script.steps = {pressInBox(QStringLiteral("BTakUsun"))};
        dialog.removeClicked();
        QCOMPARE(keeper.store()->children().size(), std::size_t(1));
        QCOMPARE(keeper.store()->answerCount(), 0);
        // Removing the current child must not leave the keeper with the id of someone who no
        // longer exists.
        QCOMPARE(keeper.currentChild(), keeper.store()->unnamedChild());
        // Three additions, the refused one among them, one change and two removals make six
        // dialogs; choosing a child shows none.
        QCOMPARE(script.seen, (QStringList{"FDziecko", "FDziecko", "FDziecko", "FDziecko", "MUsun", "MUsun"}));
    }

    // Two programs on one file: each keeps its own child. B choosing Kuba
    // does not move A's answers to Kuba; the file remembers the latest choice
    // for the next start.
    void twoProgramsKeepTheirOwnChild()
    {
        ProgressKeeper a(Store::Options{dbPath("two.sqlite")});
        a.open();
        const ChildId ola = a.store()->addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        const ChildId kuba = a.store()->addChild(QStringLiteral("Kuba"), QStringLiteral("pies")).value();
        ProgressKeeper b(Store::Options{dbPath("two.sqlite")});
        b.open();
        // The order matters: B chooses after A, so Kuba is the choice the file remembers, and a
        // third keeper must start with him.
        a.setCurrentChild(ola);
        b.setCurrentChild(kuba);
        a.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1});
        b.keep(progress::Answer{.exercise = QStringLiteral("ustaw_zegar"), .level = 2});
        QCOMPARE(a.currentName(), QStringLiteral("Ola"));
        QCOMPARE(b.currentName(), QStringLiteral("Kuba"));
        // Ola's one answer is the one A kept after B had chosen Kuba, which shows that A did not
        // follow the file's latest choice.
        const auto olas = a.store()->answers({ola});
        QCOMPARE(olas.size(), std::size_t(1));
        QCOMPARE(olas[0].exercise, QStringLiteral("ktora_godzina"));
        QCOMPARE(a.store()->answers({kuba}).size(), std::size_t(1));
        ProgressKeeper next(Store::Options{dbPath("two.sqlite")});
        next.open();
        QCOMPARE(next.currentChild(), kuba);
    }

    // While the store opens on its worker, and while another program holds
    // the file's lock, the answers wait and the line says how many; they are
    // written, in order, once the file can take them.
    void answersWaitForTheStore()
    {
        const QString path = dbPath("waiting.sqlite");
        {
            // The store is closed at the end of this scope, so the keepers below open an existing
            // file from scratch.
            Store store({path});
            QVERIFY(store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")));
        }
        {
            // Closed before the store is open: the answer is kept anyway.
            ProgressKeeper closing(Store::Options{path});
            // The keeper is destroyed right after keep(), with no event loop run in between, so
            // the opening has had no chance to be reported; the answer must be saved on the way
            // out.
            closing.openInBackground();
            closing.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1, .asked = 1});
        }
        ProgressKeeper keeper(Store::Options{path});
        // The spy is set up before the opening starts, or a quick signal could be missed.
        QSignalSpy opened(&keeper, &ProgressKeeper::opened);
        keeper.openInBackground();
        keeper.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1, .asked = 2});
        // The opening may be over by now on a fast machine, so the waiting line is checked just
        // when there is still something to wait for.
        if (keeper.isOpening())
            QVERIFY2(keeper.problem().startsWith(QStringLiteral("Wczytuję postępy…")), qPrintable(keeper.problem()));
        // wait() sees signals that arrive during the call; the count covers one that came before
        // it.
        QVERIFY(opened.wait(5000) || opened.count() == 1);
        // One answer from the keeper closed early and one from this keeper, which had to wait for
        // the opening.
        QCOMPARE(keeper.store()->answerCount(), 2);
        QCOMPARE(keeper.problem(), QString());

        // A bare connection under its own name plays the other program, so it does not share the
        // store's connection or its transactions.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        {
            // The query has a scope of its own because it must be gone before its connection can
            // be removed below.
            QSqlQuery q(other);
            // Holds the write lock until COMMIT, so the keeper cannot write its answers meanwhile.
            QVERIFY(q.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QVERIFY(q.exec(QStringLiteral("INSERT INTO settings(key, value) VALUES('x', 'y')")));
        }
        // The asked values serve as serial numbers, going on from 1 and 2 above, so the order can
        // be checked at the end.
        for (int asked : {3, 4, 5})
            keeper.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1, .asked = asked});
        QVERIFY2(keeper.problem().endsWith(QStringLiteral("3 odpowiedzi czekają na zapisanie.")),
                 qPrintable(keeper.problem()));
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("COMMIT")));
        // Nothing here asks the keeper to try again. QTRY_COMPARE runs the event loop while it
        // waits, and the keeper has to notice by itself that the lock is gone.
        QTRY_COMPARE(keeper.store()->answerCount(), 5);
        QCOMPARE(keeper.problem(), QString());
        const auto kept = keeper.store()->answers();
        // Row 0 must hold 1, row 1 must hold 2, and so on to 5: nothing lost, doubled or
        // overtaken, across two keepers and the lock.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(kept[static_cast<std::size_t>(i)].asked, i + 1);
        other.close();
        // The last handle to the connection has to go first; removeDatabase() warns about a
        // connection still in use.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }

    void answersKeptAtATerminationSignal_data()
    {
        // The signal travels as an int, which QFETCH reads back under the same column name.
        QTest::addColumn<int>("signal");
        QTest::newRow("logging out (SIGTERM)") << SIGTERM;
        QTest::newRow("Ctrl+C (SIGINT)") << SIGINT;
        QTest::newRow("the terminal closed (SIGHUP)") << SIGHUP;
    }

    // Answers waiting while another program holds the file are not lost when
    // the session ends the program: the signal ends the event loop, and the
    // keeper leaves them in the journal for the next start.
    void answersKeptAtATerminationSignal()
    {
        QFETCH(int, signal);
        // The number goes into the file name, so each row starts from a new file without the
        // answers of the row before.
        const QString path = dbPath(qPrintable(QStringLiteral("signal-%1.sqlite").arg(signal)));
        {
            Store store({path});
            QVERIFY(store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")));
        }
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        // The lock is held until the keeper below has been destroyed, so the keeper has no way to
        // write its answers into the database itself.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("INSERT INTO settings(key, value) VALUES('x', 'y')")));
        {
            ProgressKeeper keeper(Store::Options{path});
            keeper.open();
            for (int asked : {1, 2, 3})
                keeper.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1, .asked = asked});
            // Shows that the lock works: had the answers gone straight into the file, the rest of
            // the test would prove nothing.
            QCOMPARE(keeper.store()->pendingCount(), 3);
            // Must come before the signal is raised; the default action of all three signals is to
            // end the process, and the test with it.
            quitOnTerminationSignals();
            // Raised from a timer so that it arrives once exec() is running; before that there
            // would be no event loop to end.
            QTimer::singleShot(0, [signal] { std::raise(signal); });
            // If the signal does not end the loop, this does so after five seconds with code 1,
            // and the comparison fails where it would otherwise hang.
            QTimer::singleShot(5000, [] { QApplication::exit(1); });
            QCOMPARE(QApplication::exec(), 0);
        }
        // The lock is let go after the keeper is gone, so the three answers found below can have
        // come from nowhere but the journal.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("COMMIT")));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        Store next({path});
        // Moves the journal's answers into the database, which is why the count is taken after it.
        QVERIFY(next.flushPending());
        QCOMPARE(next.answerCount(), 3);
    }

    // A page the worker's check finds damaged: the window's own store, which
    // opens without checking again, does not take the file for whole.
    void damagedFileFoundOnTheWorker()
    {
        const QString path = dbPath("damaged-page.sqlite");
        {
            // Closed before the damage is done, so no open store can write over the damaged page
            // or go on reading a good copy from memory.
            Store store({path});
            const ChildId ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
            QVERIFY(store.addAnswers(std::vector<progress::Answer>(
                500, progress::Answer{.child = ola, .exercise = QStringLiteral("ktora_godzina"), .level = 1})));
        }
        // Checked, because without real damage the test would go on with a whole file.
        QVERIFY(test::damageAnswersPage(path));
        ProgressKeeper keeper(Store::Options{path});
        QSignalSpy opened(&keeper, &ProgressKeeper::opened);
        keeper.openInBackground();
        QVERIFY(opened.wait(5000));
        // The verdict reached on the worker has to be carried over to the store the window uses,
        // and the user has to be told why.
        QCOMPARE(keeper.store()->state(), Store::State::Unavailable);
        QVERIFY2(keeper.problem().contains(QStringLiteral("jest uszkodzony")), qPrintable(keeper.problem()));
    }

    // The menu's export runs on a worker behind a progress window: written
    // whole when let be, and cancelling it leaves no file, nor a temporary
    // one beside it.
    void exportCancelled()
    {
        // A folder apart from the databases, so the listing at the end shows what the export left
        // and nothing else.
        QTemporaryDir out;
        ProgressKeeper keeper(Store::Options{dbPath("export.sqlite")});
        keeper.open();
        const ChildId ola = keeper.store()->addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        // Added in one call. The number is large so that an export takes a while and there is
        // something to cancel.
        QVERIFY(keeper.store()->addAnswers(
            std::vector<progress::Answer>(50000,
                                          progress::Answer{.child = ola,
                                                           .exercise = QStringLiteral("ktora_godzina"),
                                                           .level = 1,
                                                           .at = QDateTime::currentDateTime()})));
        const std::vector<progress::Child> children{*keeper.store()->child(ola)};
        QWidget window;
        QString error;
        // Starts as true, so the check below proves that a finished export sets it to false.
        bool cancelled = true;
        const QString whole = out.filePath(QStringLiteral("calosc.csv"));
        QVERIFY2(exportReport(keeper, &window, children, whole, &error, &cancelled), qPrintable(error));
        QVERIFY(!cancelled);
        // At least 40 bytes for each answer on average, some two million in all: a file cut short
        // would not reach that.
        QVERIFY(QFileInfo(whole).size() > 50000 * 40);

        const QString file = out.filePath(QStringLiteral("postepy.csv"));
        // exportReport() does not return until it is done, so the click has to be queued first; it
        // happens in the event loop that runs behind the progress window.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QProgressDialog*>(w); dialog && dialog->objectName() == "FRaportPostep")
                    dialog->findChild<QPushButton*>()->click();  // "Anuluj"
        });
        QVERIFY(!exportReport(keeper, &window, children, file, &error, &cancelled));
        QVERIFY(cancelled);
        // Hidden files are listed too, so a temporary file whose name begins with a dot would be
        // caught. The complete export from before must still be there.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("calosc.csv")});
    }

    // A dozen drawn pictures, each its own.
    void picturesDiffer()
    {
        // Holds each picture's raw pixels. Two equal pictures count once, so the set would end up
        // smaller than the list of keys.
        QSet<QByteArray> seen;
        for (const QString& key : progress::animalKeys()) {
            const QImage image = animalPicture(key, 48).toImage();
            QVERIFY(!image.isNull());
            // This constructor copies the bytes, which is needed because the image is gone at the
            // end of each pass.
            seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
        }
        QCOMPARE(seen.size(), progress::animalKeys().size());
    }

    // An exercise's record as the store keeps it and gives it back: a 24-hour
    // answer with its option and its own times of the day, the others folded
    // to the dial's 0:00-11:59 as before.
    void recordKept_data()
    {
        using exercise::Mistake;
        using exercise::Task;
        // Both column types are usable here because of the metatype declarations at the top.
        QTest::addColumn<exercise::AnswerRecord>("record");
        QTest::addColumn<progress::Answer>("expected");
        // Builds what the exercise reports; the level and the 2.5 seconds are the same in each
        // row.
        auto record = [](Task task, DialTime asked, DialTime answered, Mistake mistake) {
            exercise::AnswerRecord r;
            r.task = task;
            r.level = 3;
            r.asked = asked;
            r.answered = answered;
            r.mistake = mistake;
            r.seconds = 2.5;
            return r;
        };
        // Fills both forms of the time: the dial's, which folds 19:50 and 7:50 together, and the
        // time of day, which keeps them apart.
        auto day = [&](Task task, TimeOfDay asked, TimeOfDay answered, Mistake mistake) {
            exercise::AnswerRecord r = record(task, asked.dial(), answered.dial(), mistake);
            r.clock24 = true;
            r.askedOfDay = asked;
            r.answeredOfDay = answered;
            return r;
        };
        // Builds what the store should give back, in its own units: times as minutes, the mistake
        // as a text key and 2.5 seconds as 2500 milliseconds.
        auto kept = [](const char* exercise, const char* options, int asked, int answered, const char* mistake) {
            progress::Answer a;
            a.exercise = QString::fromLatin1(exercise);
            a.level = 3;
            a.form = QStringLiteral("cyframi");
            a.options = QString::fromLatin1(options);
            a.asked = asked;
            a.answered = answered;
            a.mistake = QString::fromLatin1(mistake);
            a.millis = 2500;
            return a;
        };
        // On the dial 12 counts as 0, so 12:05 is kept as 5 minutes, and 1:05 as 60 + 5 = 65.
        QTest::newRow("12 hours: 12:05 is 0:05, no option")
            << record(Task::ReadClock, {12, 5}, {1, 5}, Mistake::HourOff)
            << kept("ktora_godzina", "", 5, 65, "godzina_obok");
        // 19:50 is 1190 minutes and 7:50 is 470. Folded to the dial both would be 470, and the
        // wrong answer would look right.
        QTest::newRow("24 hours: 19:50 asked, 7:50 answered")
            << day(Task::ReadClock, {19, 50}, {7, 50}, Mistake::HalfOfDay)
            << kept("ktora_godzina", "24h", 19 * 60 + 50, 7 * 60 + 50, "pora_dnia");
        // 12:30 is 750 minutes and 0:30 is 30, so the pair that looks the same on a dial stays
        // apart.
        QTest::newRow("24 hours: noon is not midnight") << day(Task::SetClock, {12, 30}, {0, 30}, Mistake::HalfOfDay)
                                                        << kept("ustaw_zegar", "24h", 12 * 60 + 30, 30, "pora_dnia");
        // 23:55 is 1435 minutes, close to the end of the day; a right answer has an empty mistake.
        QTest::newRow("Zegar elektroniczny, right at 23:55")
            << day(Task::ElectronicClock, {23, 55}, {23, 55}, Mistake::None)
            << kept("zegar_elektroniczny", "24h", 23 * 60 + 55, 23 * 60 + 55, "");
    }
    void recordKept()
    {
        QFETCH(exercise::AnswerRecord, record);
        QFETCH(progress::Answer, expected);
        // Static, so it goes on counting from one data row to the next and each row gets a new
        // file.
        static int row = 0;
        Store store({m_dir.filePath(QStringLiteral("record-%1.sqlite").arg(++row))});
        const ChildId ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        progress::Answer a = answerFromRecord(record);
        a.child = ola;
        // A fixed time in whole seconds, so the comparison after the round trip does not depend on
        // the clock.
        a.at = QDateTime(QDate(2026, 12, 1), QTime(18, 0));
        QVERIFY(store.addAnswer(a));
        const auto back = store.answers({ola});
        QCOMPARE(back.size(), 1u);
        // The expected answer was made before the child existed, so its id and the time are filled
        // in now.
        expected.child = ola;
        expected.at = a.at;
        // The fields most likely to differ come first, the times as text, to make a failure easy
        // to read; comparing the whole answer afterwards covers the rest, such as the form and the
        // milliseconds.
        QCOMPARE(back[0].options, expected.options);
        QCOMPARE(progress::timeText(back[0].asked), progress::timeText(expected.asked));
        QCOMPARE(progress::timeText(back[0].answered), progress::timeText(expected.answered));
        QCOMPARE(back[0].mistake, expected.mistake);
        QCOMPARE(back[0], expected);
        // The progress window's bar and the report name each mistake in Polish.
        if (!expected.mistake.isEmpty())
            QVERIFY(progress::mistakeName(expected.mistake) != expected.mistake);
    }

    // Every answer of a round goes into the store for the child shown in the
    // title; without a keeper, the window is as before.
    void exerciseAnswersKept()
    {
        // Declared before the window, which gets a plain pointer to it, so the keeper is destroyed
        // after the window.
        ProgressKeeper keeper(Store::Options{dbPath("answers.sqlite")});
        keeper.open();
        const ChildId ola = keeper.store()->addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        keeper.setCurrentChild(ola);

        ExerciseServices services;
        // A fixed seed gives the same questions on each run.
        services.random = exercise::seededRandom(7);
        services.settings = std::make_shared<Settings>(m_dir.filePath(QStringLiteral("stars.ini")));
        services.keeper = &keeper;
        ExerciseWindow window(std::move(services));
        window.openOn(exercise::Task::ReadClock, 2);
        QCOMPARE(window.windowTitle(), QStringLiteral("Tikotak – ćwiczenia – ćwiczy: Ola"));
        QCOMPARE(window.round()->level(), 2);
        QSignalSpy answered(&window, &ExerciseWindow::answered);
        // Picks answers 0, 1 and 2 in turn without looking which is right, so right and wrong ones
        // may both occur.
        for (int i = 0; i < 3 && !window.round()->finished(); ++i) {
            window.answerClicked(i % 4);
            if (test::control<QPushButton>(window, "BSprawdz")->isVisible() &&
                test::control<QPushButton>(window, "BSprawdz")->isEnabled())
                window.checkClicked();
            // Moves on when the window offers it; otherwise the next pass answers the same
            // question again.
            if (test::control<QPushButton>(window, "BDalej")->isVisible())
                window.nextClicked();
        }
        // Without this, the comparisons below could pass with an empty list.
        QVERIFY(answered.count() >= 2);
        const auto answers = keeper.store()->answers({ola});
        // One stored answer for each signal sent, neither fewer nor more.
        QCOMPARE(static_cast<int>(answers.size()), answered.count());
        for (const auto& a : answers) {
            QCOMPARE(a.exercise, QStringLiteral("ktora_godzina"));
            QCOMPARE(a.level, 2);
            QVERIFY(a.at.isValid());
        }

        // No keeper is given here, so the title has no child's name in it.
        ExerciseWindow plain({.random = exercise::seededRandom(7),
                              .settings = std::make_shared<Settings>(m_dir.filePath(QStringLiteral("s2.ini")))});
        QCOMPARE(plain.windowTitle(), QStringLiteral("Tikotak – ćwiczenia"));
    }

    // A file that cannot be used: answers are not kept, the exercise goes on
    // and its window says so in one line.
    void unusableFileShownInOneLine()
    {
        const QString damaged = dbPath("damaged.sqlite");
        QFile f(damaged);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 8192 equal bytes have no SQLite header, so the file cannot be opened as a database.
        f.write(QByteArray(8192, '\x5a'));
        f.close();
        ProgressKeeper keeper(Store::Options{damaged});
        keeper.open();
        QVERIFY(!keeper.problem().isEmpty());
        ExerciseWindow window({.random = exercise::seededRandom(3),
                               .settings = std::make_shared<Settings>(m_dir.filePath(QStringLiteral("s3.ini"))),
                               .keeper = &keeper});
        window.openOn(exercise::Task::ReadClock);
        window.answerClicked(0);
        if (test::control<QPushButton>(window, "BSprawdz")->isVisible())
            window.checkClicked();
        // isHidden() tells whether the label itself was hidden, whereas isVisible() would also
        // depend on its window being shown.
        QVERIFY(!test::control<QLabel>(window, "LPostepy")->isHidden());
        QCOMPARE(test::control<QLabel>(window, "LPostepy")->text(), keeper.problem());
        QVERIFY(!test::control<QLabel>(window, "LPostepy")->text().contains(QLatin1Char('\n')));
        // The size is unchanged, so the bad file was not replaced by a new empty database and can
        // still be examined.
        QCOMPARE(QFile(damaged).size(), 8192);
        QVERIFY(QFile(damaged).open(QIODevice::ReadOnly));
    }

    // The window's library is loaded when it first opens, not before; each
    // child's own answers in the table and the charts' accessible text.
    void progressWindowPerChild()
    {
        // A library once loaded shows up for the rest of the process, so this holds just as long
        // as no earlier test has opened the progress window.
        QVERIFY2(!chartsLoaded(), "Qt Charts loaded before the progress window opened");
        ProgressKeeper keeper(Store::Options{dbPath("window.sqlite")});
        keeper.open();
        Store& store = *keeper.store();
        const ChildId ola = store.addChild(QStringLiteral("Ola"), QStringLiteral("kot")).value();
        const ChildId kuba = store.addChild(QStringLiteral("Kuba"), QStringLiteral("pies")).value();
        const QDateTime now = QDateTime::currentDateTime();
        std::vector<progress::Answer> answers;
        // The first of Ola's four answers is wrong and three are right: 3 / 4 is the 75 % expected
        // in the table.
        for (int i = 0; i < 4; ++i)
            answers.push_back({.child = ola,
                               .exercise = QStringLiteral("ktora_godzina"),
                               .level = 3,
                               .mistake = i ? QString() : QStringLiteral("zamienione_wskazowki"),
                               .at = now});
        // Kuba's single answer is wrong, so his row must read 0 %, and the two children cannot be
        // taken for each other.
        answers.push_back({.child = kuba,
                           .exercise = QStringLiteral("ustaw_zegar"),
                           .level = 1,
                           .mistake = QStringLiteral("za_zamiast_po"),
                           .at = now});
        QVERIFY(store.addAnswers(answers));
        keeper.setCurrentChild(ola);

        // Empty until the callback runs, so the test can tell a button that did nothing from one
        // that passed on a value.
        std::optional<std::pair<QString, int>> practised;
        QString error;
        QDialog* window = openProgressWindow(
            keeper, nullptr,
            [&](const QString& exercise, int level) {
                practised = {exercise, level};
            },
            &error);
        QVERIFY2(window, qPrintable(error));
        std::unique_ptr<QDialog> owner(window);
        // The unique_ptr owns the window; if closing it deleted it as well, it would be deleted
        // twice.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        QVERIFY(chartsLoaded());
        QCOMPARE(window->accessibleName(), QStringLiteral("Tikotak – postępy"));

        auto* table = window->findChild<QTableWidget*>(QStringLiteral("TPostepy"));
        // The charts are looked up as plain widgets, so the test itself needs no type from Qt
        // Charts.
        auto* days = window->findChild<QWidget*>(QStringLiteral("WykresDni"));
        auto* bars = window->findChild<QWidget*>(QStringLiteral("WykresBledow"));
        auto* who = window->findChild<QComboBox*>(QStringLiteral("CBDziecko"));
        auto* next = window->findChild<QPushButton*>(QStringLiteral("BCwicz"));
        QVERIFY(table && days && bars && who && next);
        QCOMPARE(who->currentText(), QStringLiteral("Ola"));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Która godzina?"));
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("4"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("75 %"));
        QCOMPARE(bars->accessibleName(), QStringLiteral("Wykres: rodzaje błędów"));
        QCOMPARE(bars->accessibleDescription(), QStringLiteral("Zamienione wskazówki: 1"));
        // The text begins with a day that changes from run to run, so just its end is compared.
        QVERIFY(days->accessibleDescription().endsWith(QStringLiteral(": 75 %")));

        next->click();
        QVERIFY(practised);
        QCOMPARE(practised->first, QStringLiteral("ktora_godzina"));
        // The suggestion follows the child shown: Ola has answers in one exercise at level 3 and
        // is sent back there.
        QCOMPARE(practised->second, 3);

        // Changing the child in the open window has to refill both the table and the charts.
        who->setCurrentIndex(who->findText(QStringLiteral("Kuba")));
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Ustaw zegar"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("0 %"));
        QCOMPARE(bars->accessibleDescription(), QStringLiteral("Przed i po pomylone: 1"));
    }

    // The calculations window keeps its answers too, for the child chosen, and
    // "Co ćwiczyć dalej" can send the child back to it.
    void calculationAnswersKept()
    {
        ProgressKeeper keeper(Store::Options{dbPath("calculations.sqlite")});
        keeper.open();
        const ChildId kuba = keeper.store()->addChild(QStringLiteral("Kuba"), QStringLiteral("pies")).value();
        keeper.setCurrentChild(kuba);
        CalculationWindow window({.random = exercise::seededRandom(11),
                                  .settings = std::make_shared<Settings>(m_dir.filePath(QStringLiteral("c.ini"))),
                                  .keeper = &keeper});
        QCOMPARE(window.windowTitle(), QStringLiteral("Tikotak – obliczenia zegarowe – ćwiczy: Kuba"));
        window.openRound(4);
        QCOMPARE(window.round()->level(), 4);
        // Answers questions correctly until one asks for a duration. Each pass sets the time asked
        // for on the matching face, checks it and moves on; the guard fails the test if no such
        // question turns up.
        for (int guard = 0; window.round()->task().asked != exercise::Asked::Duration; ++guard) {
            QVERIFY(guard < 9);
            // A copy, because nextClicked() puts another task in its place.
            const exercise::CalculationTask t = window.round()->task();
            (t.asked == exercise::Asked::Start ? test::control<ClockFace>(window, "TPoczatek")
                                               : test::control<ClockFace>(window, "TKoniec"))
                ->setTime(t.askedTime());
            window.checkClicked();
            window.nextClicked();
        }
        // The questions answered in the loop are in the store already, so the two answers below
        // are counted from here.
        const qsizetype before = keeper.store()->answers({kuba}).size();
        const exercise::CalculationTask task = window.round()->task();
        const exercise::DurationChoices choices = window.round()->choices();
        // The next choice after the right one, going round at the end: right 3 gives wrong 0. It
        // can never be the right one.
        const int wrong = (choices.right + 1) % 4;
        window.answerClicked(wrong);
        window.answerClicked(choices.right);
        const auto answers = keeper.store()->answers({kuba});
        QCOMPARE(static_cast<qsizetype>(answers.size()), before + 2);
        // The last two answers are the two clicks above. These references point into the local
        // copy, so they stay good after the child is removed from the store.
        const progress::Answer& first = answers[answers.size() - 2];
        const progress::Answer& second = answers.back();
        QCOMPARE(first.exercise, progress::calculationsKey());
        QCOMPARE(first.level, 4);
        QCOMPARE(first.form, QStringLiteral("ile_minelo"));
        QCOMPARE(first.asked, task.minutes);
        QCOMPARE(first.answered, choices.answers[wrong].minutes);
        QCOMPARE(first.attempt, 1);
        QCOMPARE(first.mistake, progress::mistakeKey(choices.answers[wrong].kind));
        QVERIFY(progress::mistakeKeys().contains(first.mistake));
        QCOMPARE(second.attempt, 2);
        QVERIFY(second.right());

        // Only calculations practised, one of them wrong: that level is next.
        keeper.store()->removeChild(kuba);
        const ChildId ala = keeper.store()->addChild(QStringLiteral("Ala"), QStringLiteral("kot")).value();
        keeper.setCurrentChild(ala);
        // Takes over the level, the exercise and the mistake from Kuba's wrong answer; just the
        // child is changed, which makes it Ala's sole answer.
        progress::Answer a = first;
        a.child = ala;
        QVERIFY(keeper.store()->addAnswer(a));
        std::optional<std::pair<QString, int>> practised;
        QString error;
        std::unique_ptr<QDialog> progressWindow(openProgressWindow(
            keeper, nullptr,
            [&](const QString& exercise, int level) {
                practised = {exercise, level};
            },
            &error));
        QVERIFY2(progressWindow, qPrintable(error));
        // Closing must not delete the window, because the unique_ptr will.
        progressWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* table = progressWindow->findChild<QTableWidget*>(QStringLiteral("TPostepy"));
        QVERIFY(table);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Obliczenia zegarowe"));
        progressWindow->findChild<QPushButton*>(QStringLiteral("BCwicz"))->click();
        QVERIFY(practised);
        QCOMPARE(practised->first, progress::calculationsKey());
        QCOMPARE(practised->second, 4);
    }

    // A time set on a face of twelve hours is kept as the time of day nearer
    // to the one asked; a duration as minutes.
    void calculationAnswerAsKept_data()
    {
        // The enum is passed as a plain int and cast back in the test, which spares it a metatype
        // declaration.
        QTest::addColumn<int>("asked");  // Asked
        QTest::addColumn<int>("start");  // minutes of the day
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("setHour");  // the dial's time set, or the duration given
        QTest::addColumn<int>("setMinute");
        QTest::addColumn<int>("keptAsked");
        QTest::addColumn<int>("keptAnswered");
        using A = exercise::Asked;
        // The start plays no part here: 30 minutes were asked and 70 given, and both are kept as
        // they are.
        QTest::newRow("duration") << int(A::Duration) << 7 * 60 + 40 << 30 << 0 << 70 << 30 << 70;
        // 11:40 and 30 minutes make 12:10, which is 730. The dial's 12:10 could also mean 0:10,
        // but 730 is nearer.
        QTest::newRow("end after noon") << int(A::End) << 11 * 60 + 40 << 30 << 12 << 10 << 12 * 60 + 10
                                        << 12 * 60 + 10;
        // 11:50 may be 710 or 1430. The time asked is 730, 20 minutes from the first and 700 from
        // the second, so 710 is kept.
        QTest::newRow("end after noon, set before it")
            << int(A::End) << 11 * 60 + 40 << 30 << 11 << 50 << 12 * 60 + 10 << 11 * 60 + 50;
        // 11:50 on the dial may be 710 or 1430; the start asked for is 23:50, so 1430 fits
        // exactly.
        QTest::newRow("start before midnight")
            << int(A::Start) << 23 * 60 + 50 << 40 << 11 << 50 << 23 * 60 + 50 << 23 * 60 + 50;
        // The distance goes round midnight: from 0:10 it is 15 minutes back to 23:55 but 705 on to
        // 11:55, so 1435 is kept although 715 is the closer number.
        QTest::newRow("start just after midnight, set before it")
            << int(A::Start) << 10 << 40 << 11 << 55 << 10 << 23 * 60 + 55;
        // 15:00 and 75 minutes make 16:15, so 4:15 on the dial is kept as 975 and not as 255.
        QTest::newRow("afternoon") << int(A::End) << 15 * 60 << 75 << 4 << 15 << 16 * 60 + 15 << 16 * 60 + 15;
    }
    void calculationAnswerAsKept()
    {
        QFETCH(int, asked);
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(int, setHour);
        QFETCH(int, setMinute);
        QFETCH(int, keptAsked);
        QFETCH(int, keptAnswered);
        exercise::CalculationAnswer record;
        record.task.level = 5;
        record.task.asked = static_cast<exercise::Asked>(asked);
        record.task.startOfDay = start;
        record.task.minutes = minutes;
        if (record.task.asked == exercise::Asked::Duration)
            record.answeredMinutes = setMinute;
        else
            record.answeredTime = DialTime{setHour, setMinute};
        // The conversion is called directly; no store or window is needed to check it.
        const progress::Answer a = answerFromCalculation(record);
        QCOMPARE(a.asked, keptAsked);
        QCOMPARE(a.answered, keptAnswered);
    }
};

// Creates the QApplication that the widgets and event loops above need. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestProfiles)
#include "tst_profiles.moc"
