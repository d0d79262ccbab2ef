// The exercise window on the offscreen platform: the menu that opens it, a
// round of each task answered through the controls and keys, the feedback,
// the score and the record of the best stars.
#include "window_support.h"
#include "app/clock_face.h"
#include "app/modal.h"
#include "app/progress_keeper.h"
#include "app/exercise_window.h"
#include "app/main_window.h"
#include "exercise/levels.h"
#include "exercise/settings.h"
#include "render/day_picture.h"
#include "render/face.h"
#include "render/hint_marks.h"
#include "support.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

using namespace tikotak;
using exercise::Task;
using tikotak::test::child;

// Qt Test runs the private slots one by one on a single object of this class, so the members below
// are shared by all the tests. A test builds its own window through makeWindow, works it by
// control names, keys or direct calls, and reads the result from the labels and from round(). A
// failed QVERIFY or QCOMPARE returns from the function it stands in, which is why a check often
// guards the lines after it.
class TestExerciseWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup by name around each test function, and for a data-driven test
    // around each row as well, so what init resets is fresh for a row too.
    void init();
    void cleanup();
    void menuOpensTheOneWindow();
    void everyControlNamed();
    // A slot whose name ends in _data fills the table for the test of the same name, which then
    // runs once per row and reads the columns with QFETCH. The two names have to stay in step, or
    // the test runs without its rows.
    void tabReachesEverything_data();
    void tabReachesEverything();
    void setClockRightAndSwapped();
    void readClockByKeys();
    void hintShowsOnTheFace_data();
    void hintShowsOnTheFace();
    void listenSpeaksAndSaysWhenSilent();
    void fullRoundKeepsTheBestStars();
    void unwritableProgressSaysSoInOneLine();
    void choiceStartsNewRound();
    void optionsPerLevelAndForm();
    void clock24Option_data();
    void clock24Option();
    void clock24ReadsTheHalfOfTheDay();
    void romanNumerals();
    void clock24TimeOfDayButtons();
    void electronicClockTakesTurns();

private:
    // Two windows made on the same settingsPath share what was saved there, which is how the tests
    // check that a choice is remembered; a test that wants defaults needs a path no other test has
    // used. The keeper is passed as a raw pointer and may be null. The callers declare it before
    // the window, so it is destroyed after it.
    std::unique_ptr<ExerciseWindow> makeWindow(const QString& settingsPath, bool sound = true,
                                               ProgressKeeper* keeper = nullptr);
    // The answer button that carries the right time.
    int rightButton(const ExerciseWindow& w) const { return w.round()->choices().right; }

    // One directory for the whole run, removed when the test object is destroyed. Files left by
    // one test are still there for the next, hence a different file name in each test.
    QTemporaryDir m_dir;
    // Stands in for real playback and notes each request as a line of text. The windows get a
    // pointer to this one object, so the calls of a second window in the same test are added to
    // those of the first unless the list is cleared.
    test::RecordingPlayer m_player;
    // Numbers the settings files of clock24Option. Its rows turn the option over and leave it
    // saved, so a row that reused the file of the one before would start from the wrong value.
    int m_files = 0;
};

std::unique_ptr<ExerciseWindow> TestExerciseWindow::makeWindow(const QString& settingsPath, bool sound,
                                                               ProgressKeeper* keeper)
{
    ExerciseServices services;
    services.player = &m_player;
    // The flag is captured by value because the function is kept in the services and may be called
    // after makeWindow has returned.
    services.soundAvailable = [sound] { return sound; };
    // Each window gets its own generator started from the same seed, so two windows taken through
    // the same choices ask the same times and offer the same answers. romanNumerals depends on
    // this to compare two rounds word for word.
    services.random = exercise::seededRandom(42);
    services.settings = std::make_shared<Settings>(settingsPath);
    services.keeper = keeper;
    return std::make_unique<ExerciseWindow>(std::move(services));
}

void TestExerciseWindow::init()
{
    // Never the user's own settings: the store's first opening reads them.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    // The player outlives the single test, and listenSpeaksAndSaysWhenSilent compares its whole
    // list of calls, so nothing may be left over from the test before.
    m_player.calls.clear();
}

void TestExerciseWindow::cleanup() { }

void TestExerciseWindow::menuOpensTheOneWindow()
{
    // The main window warns about a missing sound folder; nothing waits on it here.
    setModalRunner([](QDialog&) {});
    MainWindow form;
    setModalRunner({});
    // After the menus the main window had before it: "O programie" and "Widok".
    const QList<QAction*> bar = child<QMenuBar>(form, "MainMenu1")->actions();
    // Guards the index below: with fewer than three menus bar[2] would be out of range and end the
    // whole program instead of failing this one test.
    QVERIFY(bar.size() >= 3);
    QCOMPARE(bar[2]->text(), QStringLiteral("Ćwiczenia"));
    QMenu* menu = bar[2]->menu();
    QVERIFY(menu);
    // A separator is an action with empty text, so it shows up in this list as "". That lets one
    // comparison check the order of the items and the places of the dividing lines together.
    QStringList items;
    for (QAction* a : menu->actions())
        items << a->text();
    // The four exercises, then, apart, the clock calculations in a window of
    // their own, then, apart, the adults' items.
    QCOMPARE(items,
             (QStringList{"Która godzina?", "Ustaw zegar", "Posłuchaj i ustaw", "Zegar elektroniczny", "",
                          "Obliczenia zegarowe", "", "Kto ćwiczy?…", "Postępy…", "Zapisz raport PDF…", "Eksportuj CSV…",
                          "Ustawienia szkoły…", "Nagraj głos…"}));

    // Index 1 is "Ustaw zegar", which has to open the window on Task::SetClock, as checked below.
    // The window is then looked up among the children of the main window, so it is found only if
    // it was given that parent.
    menu->actions().at(1)->trigger();
    auto* window = form.findChild<ExerciseWindow*>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tikotak – ćwiczenia"));
    // A frame to assistive technology, as the main window is, not a dialog.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Window);
    QCOMPARE(accessible->text(QAccessible::Name), window->windowTitle());
    QCOMPARE(window->size(), QSize(850, 690));
    QCOMPARE(window->round()->task(), Task::SetClock);
    // The face stands where the main window's dial is, with room around it
    // for the minute figures.
    QCOMPARE(test::control<ClockFace>(*window, "Tarcza")->geometry(), ClockFace::layoutRect(FacePart::MinuteFigures));
    QVERIFY(test::control<ClockFace>(*window, "Tarcza")->geometry().contains(ClockFace::layoutRect()));

    // Another item raises the same window on its task; the same task goes on.
    const DialTime asked = window->round()->asked();
    menu->actions().at(1)->trigger();
    QCOMPARE(form.findChildren<ExerciseWindow*>().size(), 1);
    QCOMPARE(window->round()->asked(), asked);
    menu->actions().at(0)->trigger();
    QCOMPARE(form.findChildren<ExerciseWindow*>().size(), 1);
    QCOMPARE(window->round()->task(), Task::ReadClock);

    // Closing ends the round; the main window goes on.
    window->close();
    // After closing, round() is null, so nothing past this point may read the task or the asked
    // time through it.
    QVERIFY(!window->round());
}

// Walks the widgets of the window and demands an object name and an accessible name from those a
// user can focus and from the labels. Controls added later are caught without touching this test,
// as they are found by search and not from a list.
void TestExerciseWindow::everyControlNamed()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("named.ini")));
    w->openOn(Task::ReadClock);
    const QStringList expected{"Zadanie", "Ocena", "Wynik"};
    QStringList names;
    for (QWidget* child : w->findChildren<QWidget*>()) {
        // Labels are kept even when they take no focus, because a screen reader can still read
        // them. Other widgets that cannot be focused are passed over.
        if (child->focusPolicy() == Qt::NoFocus && !qobject_cast<QLabel*>(child))
            continue;
        // A label is excused only when it has neither name. One with an object name but no
        // accessible name goes on and fails below, so giving a caption an object name obliges it
        // to have an accessible name too.
        if (qobject_cast<QLabel*>(child) && child->accessibleName().isEmpty() && child->objectName().isEmpty())
            continue;  // the captions of the choices
        // findChildren searches the whole tree, so it also returns the inner widgets Qt creates
        // for a combo box. Only the direct children of the window are under test.
        if (child->parentWidget() != w.get())
            continue;  // parts of a combo box
        QVERIFY2(!child->objectName().isEmpty(), child->metaObject()->className());
        // The clock face is the one type let off here; an empty accessible name on it does not
        // fail the test.
        QVERIFY2(!child->accessibleName().isEmpty() || qobject_cast<ClockFace*>(child),
                 qPrintable(child->objectName()));
        names << child->accessibleName();
    }
    // The loop above would pass even if these labels were gone altogether, so their names are
    // asked for separately.
    for (const QString& name : expected)
        QVERIFY2(names.contains(name), qPrintable(names.join(u',')));
    // The answer buttons are named by their answers.
    for (QPushButton* b : test::row<QPushButton>(*w, "BOdp"))
        QCOMPARE(b->accessibleName(), b->text());
}

void TestExerciseWindow::tabReachesEverything_data()
{
    // One row per task, named by the task's own name. A task added to exercise::allTasks gets a
    // row by itself, but the controls expected for it are decided in the test, where anything
    // other than ReadClock is taken to have "BSprawdz".
    QTest::addColumn<Task>("task");
    for (Task t : exercise::allTasks)
        QTest::addRow("%s", qPrintable(exercise::taskName(t))) << t;
}

void TestExerciseWindow::tabReachesEverything()
{
    QFETCH(Task, task);
    auto w = makeWindow(m_dir.filePath(QStringLiteral("tab.ini")));
    w->openOn(task);
    // Keyboard focus exists only in the active window. Without this and the wait, setFocus would
    // not take effect at once and focusWidget() could be null.
    QApplication::setActiveWindow(w.get());
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    test::control<QComboBox>(*w, "CBCwiczenie")->setFocus();
    QSet<QWidget*> reached;
    // The widget is noted before Tab is pressed, so the combo box the walk starts from counts as
    // reached. Forty steps are well over the fifteen controls asked for at most (eleven common
    // ones and four answers), and the focus chain is a ring, so extra steps just go round again.
    for (int i = 0; i < 40; ++i) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The labels are in the list on purpose: task, feedback, score and dots have to be reachable
    // by Tab so that they can be read from the keyboard. The order of the list does not matter,
    // since only membership in the set is tested.
    QList<QWidget*> controls{test::control<QComboBox>(*w, "CBCwiczenie"), test::control<QComboBox>(*w, "CBPoziom"),
                             test::control<QComboBox>(*w, "CBZapis"),     test::control<QCheckBox>(*w, "CBKolory"),
                             test::control<QCheckBox>(*w, "CBMinuty"),    test::control<QCheckBox>(*w, "CBGlos"),
                             test::control<QLabel>(*w, "LZadanie"),       test::control<QLabel>(*w, "LOcena"),
                             test::control<QLabel>(*w, "LWynik"),         test::control<QLabel>(*w, "LKropki"),
                             test::control<ClockFace>(*w, "Tarcza")};
    // ReadClock is answered with four buttons and the other tasks by setting the hands and
    // pressing "BSprawdz". ElectronicClock belongs with the latter here, because its first turn is
    // to set the face.
    if (task == Task::ReadClock)
        controls << test::control<QPushButton>(*w, test::numbered("BOdp", 0))
                 << test::control<QPushButton>(*w, test::numbered("BOdp", 1))
                 << test::control<QPushButton>(*w, test::numbered("BOdp", 2))
                 << test::control<QPushButton>(*w, test::numbered("BOdp", 3));
    else
        controls << test::control<QPushButton>(*w, "BSprawdz");
    if (task == Task::ListenAndSet)
        controls << test::control<QPushButton>(*w, "BPosluchaj");
    for (QWidget* c : controls)
        QVERIFY2(reached.contains(c), qPrintable(c->objectName()));
}

// Plays three tasks of one round: right at once, right at the second try, and wrong twice. That
// gives 2, 1 and 0 points. The steps build on each other, so the score texts further down hold
// only if the earlier tasks ended as they did.
void TestExerciseWindow::setClockRightAndSwapped()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("set.ini")));
    // Chosen before the round opens, so the task is worded in digits from the start and can be
    // compared with digitsText. Changing it during a round would start a new one.
    test::control<QComboBox>(*w, "CBZapis")->setCurrentIndex(static_cast<int>(exercise::Form::Digits));
    w->openOn(Task::SetClock);
    DialTime asked = w->round()->asked();
    QCOMPARE(test::control<QLabel>(*w, "LZadanie")->text(),
             QStringLiteral("Ustaw na zegarze godzinę: ") + lang::digitsText(asked.hour, asked.minute));
    // The face must not open on the answer, or pressing Enter without touching the hands would
    // count as right.
    QVERIFY(test::control<ClockFace>(*w, "Tarcza")->time() != asked);
    QVERIFY(test::control<ClockFace>(*w, "Tarcza")->isInteractive());
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->snapMinutes(), 5);

    // The child's hands, then Enter for "Sprawdź".
    test::control<ClockFace>(*w, "Tarcza")->setTime(asked);
    // The key goes to the window and not to a button, so this checks that Enter works wherever the
    // child last clicked. The same key means "Sprawdź" before the answer and "Dalej" after it.
    QTest::keyClick(w.get(), Qt::Key_Return);
    QVERIFY2(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Brawo!")),
             qPrintable(test::control<QLabel>(*w, "LOcena")->text()));
    QVERIFY(!test::control<ClockFace>(*w, "Tarcza")->isInteractive());
    QCOMPARE(test::control<QLabel>(*w, "LPodpowiedz")->text(), lang::digitsText(asked.hour, asked.minute));
    QVERIFY(test::control<QPushButton>(*w, "BDalej")->isVisible());
    // A round has ten tasks worth up to two points each, hence the 20; a right answer at the first
    // try earns both.
    QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), QStringLiteral("2 z 20"));

    // Enter is "Dalej" now.
    QTest::keyClick(w.get(), Qt::Key_Enter);
    QVERIFY(!test::control<QPushButton>(*w, "BDalej")->isVisible());
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().isEmpty());
    asked = w->round()->asked();
    // The time shown when the two hands are exchanged. The number under the minute hand becomes
    // the hour, with 12 for minutes below 5, and the hour times five becomes the minutes. So 3:40
    // turns into 8:15, and 12:20 into 4:00, as 60 wraps to 0. A time such as 3:15 gives itself
    // back, which the check below rules out.
    const DialTime swapped{asked.minute < 5 ? 12 : asked.minute / 5, asked.hour * 5 % 60};
    // The window's rounds are seeded with 42; a seed whose second time reads
    // the same with the hands swapped would leave nothing to check here.
    QVERIFY2(swapped != asked,
             qPrintable(QStringLiteral("seed 42 asks %1, whose hands cannot be swapped: pick another seed")
                            .arg(lang::digitsText(asked.hour, asked.minute))));

    // The first wrong answer: only the hint, and the same task again.
    test::control<ClockFace>(*w, "Tarcza")->setTime(swapped);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(),
             QStringLiteral("Krótką wskazówkę ustaw na godzinę, a długą na minuty. Spróbuj jeszcze raz."));
    // The index counts from zero, so 1 is still the second task: a first mistake uses up an
    // attempt but does not move the round on.
    QCOMPARE(w->round()->index(), 1);
    QCOMPARE(w->round()->attempt(), 2);
    QVERIFY(test::control<ClockFace>(*w, "Tarcza")->isInteractive());
    QVERIFY(!test::control<QPushButton>(*w, "BDalej")->isVisible());
    QVERIFY(test::control<QLabel>(*w, "LPodpowiedz")->text().isEmpty());

    // The second try right earns one point.
    test::control<ClockFace>(*w, "Tarcza")->setTime(asked);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QVERIFY2(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Udało się!")),
             qPrintable(test::control<QLabel>(*w, "LOcena")->text()));
    QCOMPARE(w->round()->points(), (std::vector<int>{2, 1}));
    QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), QStringLiteral("3 z 20"));
    // A task solved at the second try leaves no trace of the first one on the face: the faded
    // hands and the legend that explains them belong to a task that was lost.
    QVERIFY(!test::control<ClockFace>(*w, "Tarcza")->childTime());
    QVERIFY(!test::control<QLabel>(*w, "LLegenda")->isVisible());

    // Two wrong answers: the child's hands stay, faded, with the right ones
    // over them, and the feedback starts from what the child set.
    test::control<QPushButton>(*w, "BDalej")->click();
    asked = w->round()->asked();
    // Both hands are off whatever is asked: the hour moves on by one, from 12 to 1, and the
    // minutes by twenty within the hour. For 11:50 this gives 12:10. Twenty minutes is a multiple
    // of five, so the time also fits a face that snaps to five minutes.
    const DialTime wrong{asked.hour % 12 + 1, (asked.minute + 20) % 60};
    test::control<ClockFace>(*w, "Tarcza")->setTime(wrong);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    // The hands are put to the wrong time again before the second check, so the test itself
    // decides what the last answer is and does not lean on where the hint left them.
    test::control<ClockFace>(*w, "Tarcza")->setTime(wrong);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    const QString feedback = test::control<QLabel>(*w, "LOcena")->text();
    QVERIFY2(feedback.startsWith(QStringLiteral("Twój zegar pokazuje ") + lang::digitsText(wrong.hour, wrong.minute)),
             qPrintable(feedback));
    QVERIFY2(feedback.endsWith(QStringLiteral(" to ") + lang::digitsText(asked.hour, asked.minute) + u'.'),
             qPrintable(feedback));
    // time() and childTime() part here: the first now holds the right answer, the second keeps
    // what the child set. The second is empty unless there is something to show faded.
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->time(), asked);
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->childTime(), std::optional<DialTime>(wrong));
    QVERIFY(test::control<QLabel>(*w, "LLegenda")->isVisible());
    QCOMPARE(w->round()->points(), (std::vector<int>{2, 1, 0}));
    QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), QStringLiteral("3 z 20"));

    // The faded hands are on the screen: the face differs from one without them.
    const QImage withChild = test::control<ClockFace>(*w, "Tarcza")->grab().toImage();
    test::control<ClockFace>(*w, "Tarcza")->setChildTime(std::nullopt);
    QVERIFY(test::control<ClockFace>(*w, "Tarcza")->grab().toImage() != withChild);
}

void TestExerciseWindow::hintShowsOnTheFace_data()
{
    // The mistake travels as an int, and the test compares it with the kinds of the offered
    // answers after the same cast.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("countsFives");
    QTest::newRow("hour off: the hour hand outlined") << int(exercise::Mistake::HourOff) << false;
    QTest::newRow("minute as number: outlined, then the fives") << int(exercise::Mistake::MinuteAsNumber) << true;
}

// A wrong answer's hint shows on the face: the hand outlined for a second,
// and for the minutes read off the numbers the fives counted one by one.
void TestExerciseWindow::hintShowsOnTheFace()
{
    QFETCH(int, kind);
    QFETCH(bool, countsFives);
    auto w = makeWindow(m_dir.filePath(QStringLiteral("marks%1.ini").arg(kind)), false);
    // The levels are listed from 1, so index 4 is level 5, the one of single minutes.
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(4);
    w->openOn(Task::ReadClock);
    // The window has to be on the screen before its face is grabbed, as the pixel counts below are
    // compared with each other and with zero.
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    auto* face = test::control<ClockFace>(*w, "Tarcza");
    // Measures how much of the hint is drawn by counting the pixels that have exactly the outline
    // colour. Smoothed edges blend with what is under them and are not counted, so the number is a
    // measure and not an area; the checks use it as none, many, or more than before.
    const auto marked = [face] {
        const QImage image = face->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == hint_marks::outlineColour ? 1 : 0;
        return n;
    };
    // Which mistakes are offered depends on the time asked, so the round is searched for a task
    // with a wrong answer of the wanted kind. A task without one is answered rightly and left
    // behind, for at most the ten tasks of a round. The choices are fetched again on each pass, as
    // they belong to the task at hand.
    int button = -1;
    for (int task = 0; task < 10 && button < 0; ++task) {
        const exercise::Choices& c = w->round()->choices();
        for (int i = 0; i < 4; ++i)
            if (int(c.kinds[std::size_t(i)]) == kind && i != c.right)
                button = i;
        if (button < 0) {
            w->answerClicked(c.right);
            w->nextClicked();
        }
    }
    QVERIFY2(button >= 0, "no task offered that mistake");
    // Zero before the answer shows that nothing else on the face uses this colour. Without that
    // the later counts would prove nothing.
    QCOMPARE(marked(), 0);
    w->answerClicked(button);
    QVERIFY(marked() > 50);
    if (countsFives) {
        const int outlined = marked();
        // The fives come one after another on a timer, so the check is repeated while events are
        // processed until the count has grown past the outline alone.
        QTRY_VERIFY(marked() > outlined);  // the first five has come
    }
    // Longer than the second the outline lasts, so it is gone by the next count. What is still
    // marked then can only be the fives, and for the other mistake nothing may be left.
    QTest::qWait(1200);
    const int after = marked();
    QCOMPARE(after > 0, countsFives);  // the outline gone, the fives stay
}

void TestExerciseWindow::readClockByKeys()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("read.ini")));
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(4);
    w->openOn(Task::ReadClock);
    // Until the task is over the face must not give the time away. The flag stays off through the
    // first wrong answer as well and turns on once the right answer has been given.
    QVERIFY(!test::control<ClockFace>(*w, "Tarcza")->revealsTime());
    QVERIFY(!test::control<ClockFace>(*w, "Tarcza")->isInteractive());
    QVERIFY(test::control<QLabel>(*w, "LPodpowiedz")->text().isEmpty());
    const DialTime asked = w->round()->asked();
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->time(), asked);
    // No form is chosen in this test and its settings file is new, so the comparison also fixes
    // the colloquial form as the one a new user starts with.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(test::control<QPushButton>(*w, test::numbered("BOdp", i))->text(),
                 lang::writtenTime(w->round()->choices().answers[i].hour, w->round()->choices().answers[i].minute,
                                   lang::Form::Colloquial));

    // A wrong key first: the hint, the chosen answer crossed out.
    const int wrong = (rightButton(*w) + 1) % 4;
    const QString wrongText = test::control<QPushButton>(*w, test::numbered("BOdp", wrong))->text();
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + wrong));
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().endsWith(QStringLiteral("Spróbuj jeszcze raz.")));
    // A first mistake earns a hint and not the solution, so the asked time may not appear in the
    // feedback in digits either.
    QVERIFY(!test::control<QLabel>(*w, "LOcena")->text().contains(lang::digitsText(asked.hour, asked.minute)));
    QCOMPARE(test::control<QPushButton>(*w, test::numbered("BOdp", wrong))->text(), QStringLiteral("✗ ") + wrongText);
    QVERIFY(!test::control<QPushButton>(*w, test::numbered("BOdp", wrong))->isEnabled());
    QVERIFY(!test::control<ClockFace>(*w, "Tarcza")->revealsTime());
    // Its key does nothing now; the right one is the second try.
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + wrong));
    // Had the repeated key counted, it would have been the second wrong answer and the task would
    // be over. The attempt staying at 2 shows that the key respects the disabled button.
    QCOMPARE(w->round()->attempt(), 2);
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + rightButton(*w)));
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Udało się!")));
    QCOMPARE(w->round()->points(), std::vector<int>{1});
    QVERIFY(test::control<ClockFace>(*w, "Tarcza")->revealsTime());

    QTest::keyClick(w.get(), Qt::Key_Return);
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + rightButton(*w)));
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Brawo!")));
    QCOMPARE(w->round()->points(), (std::vector<int>{1, 2}));

    // Two wrong answers: the last chosen ✗, the right one ✓, the rest greyed.
    QTest::keyClick(w.get(), Qt::Key_Return);
    const int right = rightButton(*w);
    const DialTime next = w->round()->asked();
    // The three wrong buttons in order after the right one, so they are distinct: with the right
    // answer at 2 they are 3, 0 and 1. Two are pressed, and the last is left to check how an
    // answer nobody chose is shown.
    const int first = (right + 1) % 4, second = (right + 2) % 4, other = (right + 3) % 4;
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + first));
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + second));
    QVERIFY2(test::control<QLabel>(*w, "LOcena")->text().contains(QStringLiteral("Prawidłowa odpowiedź: ")),
             qPrintable(test::control<QLabel>(*w, "LOcena")->text()));
    QVERIFY(test::control<QPushButton>(*w, test::numbered("BOdp", first))->text().startsWith(QStringLiteral("✗ ")));
    QVERIFY(test::control<QPushButton>(*w, test::numbered("BOdp", second))->text().startsWith(QStringLiteral("✗ ")));
    QCOMPARE(test::control<QPushButton>(*w, test::numbered("BOdp", right))->text(),
             QStringLiteral("✓ ") + lang::exerciseWrittenTime(next.hour, next.minute, lang::Form::Colloquial));
    // The answer that was never chosen carries no cross, only the grey text colour from its style
    // sheet, so a child can tell the mistakes made from the answers left alone.
    QVERIFY(!test::control<QPushButton>(*w, test::numbered("BOdp", other))->text().startsWith(QStringLiteral("✗")));
    QVERIFY(test::control<QPushButton>(*w, test::numbered("BOdp", other))
                ->styleSheet()
                .contains(QStringLiteral("#a0a0a0")));
    QCOMPARE(w->round()->points(), (std::vector<int>{1, 2, 0}));
}

void TestExerciseWindow::listenSpeaksAndSaysWhenSilent()
{
    {
        auto w = makeWindow(m_dir.filePath(QStringLiteral("listen.ini")));
        w->openOn(Task::ListenAndSet);
        const DialTime asked = w->round()->asked();
        // The reading of the time must stay out of the task's text, or the exercise could be
        // solved without listening.
        QVERIFY(
            !test::control<QLabel>(*w, "LZadanie")->text().contains(lang::colloquialReading(asked.hour, asked.minute)));
        QVERIFY(test::control<QPushButton>(*w, "BPosluchaj")->isVisible());
        // With the voice on, the instruction, then the time.
        QVERIFY(test::control<QCheckBox>(*w, "CBGlos")->isChecked());
        QCOMPARE(test::control<QLabel>(*w, "LZadanie")->text(), QStringLiteral("Ustaw zegar tak, jak usłyszysz."));
        // Speech at opening may start only once the event loop runs, hence the repeated check. It
        // waits for more than one call, because the instruction alone would be one and the time
        // has to follow it.
        QTRY_VERIFY(m_player.calls.size() > 1);
        const QStringList first = m_player.calls;
        QCOMPARE(first.first(), QStringLiteral("embedded EX_USTAW"));
        QVERIFY2(first.at(1).startsWith(QStringLiteral("file Zasoby/")), qPrintable(first.join(u',')));
        test::control<QPushButton>(*w, "BPosluchaj")->click();
        // Pressing the button repeats the whole message, instruction included, and the calls are
        // there as soon as the click returns. The copy in first is needed because the player's
        // list keeps growing.
        QCOMPARE(m_player.calls, first + first);
    }
    m_player.calls.clear();
    auto silent = makeWindow(m_dir.filePath(QStringLiteral("silent.ini")), false);
    silent->openOn(Task::ListenAndSet);
    QVERIFY(!test::control<QCheckBox>(*silent, "CBGlos")->isChecked());
    QVERIFY(test::control<QLabel>(*silent, "LZadanie")->text().startsWith(QStringLiteral("Nie słychać głosu.")));
    QVERIFY(!test::control<QPushButton>(*silent, "BPosluchaj")->isVisible());
    // The first half showed that speech may come a little after opening, so an empty list right
    // away would prove little. The pause gives a late call the chance to appear.
    QTest::qWait(100);
    QVERIFY(m_player.calls.isEmpty());
}

void TestExerciseWindow::fullRoundKeepsTheBestStars()
{
    const QString path = m_dir.filePath(QStringLiteral("full.ini"));
    // The stars live in this store and the choices in the .ini file. Both runs below use the same
    // pair, as two starts of the program would.
    const progress::Store::Options store{m_dir.filePath(QStringLiteral("full.sqlite"))};
    {
        ProgressKeeper keeper(store);
        keeper.open();
        auto w = makeWindow(path, true, &keeper);
        w->openOn(Task::ReadClock);
        // Ten right answers at the first try make the full 20 points. The last press of "BDalej"
        // does not lead to another task but closes the round, which brings up the summary, the
        // table and the two buttons for going on.
        for (int i = 0; i < 10; ++i) {
            test::control<QPushButton>(*w, test::numbered("BOdp", rightButton(*w)))->click();
            test::control<QPushButton>(*w, "BDalej")->click();
        }
        QVERIFY(w->round()->finished());
        QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), QStringLiteral("20 z 20  ★★★"));
        QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), QStringLiteral("Wspaniale! Trzy gwiazdki!"));
        QVERIFY(test::control<QLabel>(*w, "LTabela")->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BJeszczeRaz")->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BNastepnyPoziom")->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BNastepnyPoziom")->isDefault());
        // Item 0 is level 1, the level just played, and its stars are updated while the window is
        // open. The label about progress that cannot be kept stays hidden, since the store works.
        QVERIFY(test::control<QComboBox>(*w, "CBPoziom")->itemText(0).endsWith(QStringLiteral("★★★")));
        QVERIFY(!test::control<QLabel>(*w, "LPostepy")->isVisible());
        test::control<QPushButton>(*w, "BNastepnyPoziom")->click();
        QCOMPARE(w->round()->level(), 2);
        QCOMPARE(w->round()->index(), 0);
    }
    // Kept in the progress store between runs, per task.
    ProgressKeeper keeper(store);
    keeper.open();
    auto again = makeWindow(path, true, &keeper);
    again->openOn(Task::ReadClock);
    QVERIFY(test::control<QComboBox>(*again, "CBPoziom")->itemText(0).endsWith(QStringLiteral("★★★")));
    // The same level of a task never played still shows empty stars: the record is kept for a task
    // and a level together, not for the level alone.
    again->openOn(Task::SetClock);
    QVERIFY(test::control<QComboBox>(*again, "CBPoziom")->itemText(0).endsWith(QStringLiteral("☆☆☆")));
}

void TestExerciseWindow::unwritableProgressSaysSoInOneLine()
{
    // A progress file that cannot be used: the stars of the round are
    // shown for this run, one line says why they are not kept, and the
    // exercises go on.
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.sqlite"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file exists and has content, but a run of one repeated byte has no database header. It
    // is closed before the keeper opens it, so that the bytes have really been written by then.
    file.write(QByteArray(8192, '\x5a'));
    file.close();
    ProgressKeeper keeper(progress::Store::Options{damaged});
    // Opening has to survive the damaged file. The trouble is kept as a text in problem(), which
    // the window shows word for word further down.
    keeper.open();
    auto w = makeWindow(m_dir.filePath(QStringLiteral("unwritable.ini")), true, &keeper);
    w->openOn(Task::ReadClock);
    for (int i = 0; i < 10; ++i) {
        test::control<QPushButton>(*w, test::numbered("BOdp", rightButton(*w)))->click();
        test::control<QPushButton>(*w, "BDalej")->click();
    }
    QVERIFY(test::control<QLabel>(*w, "LPostepy")->isVisible());
    QCOMPARE(test::control<QLabel>(*w, "LPostepy")->text(), keeper.problem());
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), QStringLiteral("Wspaniale! Trzy gwiazdki!"));
    // The stars appear in the list of levels although the file cannot take them, so the window
    // must be showing a result held in memory for this run.
    QVERIFY(test::control<QComboBox>(*w, "CBPoziom")->itemText(0).endsWith(QStringLiteral("★★★")));
    // The exercises go on.
    test::control<QPushButton>(*w, "BJeszczeRaz")->click();
    QCOMPARE(w->round()->index(), 0);
    QVERIFY(test::control<QPushButton>(*w, test::numbered("BOdp", 0))->isVisible());
}

void TestExerciseWindow::choiceStartsNewRound()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("choice.ini")));
    w->openOn(Task::ReadClock);
    test::control<QPushButton>(*w, test::numbered("BOdp", rightButton(*w)))->click();
    // The index moves on with the answer itself, before "Dalej" is pressed. One finished task is
    // needed here, because in an untouched round a restart could not be told from no change at
    // all.
    QCOMPARE(w->round()->index(), 1);
    test::control<QComboBox>(*w, "CBZapis")->setCurrentIndex(0);
    QCOMPARE(w->round()->index(), 0);
    // Said in one line, so the dots starting again are no surprise.
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), QStringLiteral("Nowy zapis, więc zaczynamy nową rundę."));
    QCOMPARE(w->round()->form(), exercise::Form::Digits);
    // The lists count from 0 and the levels from 1, so index 2 is level 3, where the hands still
    // move by five minutes. At index 4, level 5, they move by one.
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(2);
    QCOMPARE(w->round()->level(), 3);
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->snapMinutes(), 5);
    test::control<QComboBox>(*w, "CBCwiczenie")->setCurrentIndex(1);
    QCOMPARE(w->round()->task(), Task::SetClock);
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(4);
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->snapMinutes(), 1);
}

void TestExerciseWindow::optionsPerLevelAndForm()
{
    const QString path = m_dir.filePath(QStringLiteral("options.ini"));
    {
        auto w = makeWindow(path);
        w->openOn(Task::SetClock);
        // The minute figures: off below the level of single minutes, on there.
        QVERIFY(!test::control<QCheckBox>(*w, "CBMinuty")->isChecked());
        QVERIFY(test::control<ClockFace>(*w, "Tarcza")->extraParts().testFlag(FacePart::MinuteMarks));
        QVERIFY(!test::control<ClockFace>(*w, "Tarcza")->extraParts().testFlag(FacePart::MinuteFigures));
        test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(4);
        QVERIFY(test::control<QCheckBox>(*w, "CBMinuty")->isChecked());
        QVERIFY(test::control<ClockFace>(*w, "Tarcza")->extraParts().testFlag(FacePart::MinuteFigures));
        // Both levels are set against their defaults: the figures off at level 5, where they start
        // on, and on at level 1, where they start off. Otherwise the second window could pass on
        // defaults alone, without anything having been saved.
        test::control<QCheckBox>(*w, "CBMinuty")->setChecked(false);
        test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(0);
        test::control<QCheckBox>(*w, "CBMinuty")->setChecked(true);
    }
    // Remembered per level.
    auto w = makeWindow(path);
    w->openOn(Task::SetClock);
    QVERIFY(test::control<QCheckBox>(*w, "CBMinuty")->isChecked());
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(4);
    QVERIFY(!test::control<QCheckBox>(*w, "CBMinuty")->isChecked());

    // Listening offers the two spoken forms only.
    test::control<QComboBox>(*w, "CBZapis")->setCurrentIndex(static_cast<int>(exercise::Form::Digits));
    w->openOn(Task::ListenAndSet);
    QCOMPARE(w->round()->form(), exercise::Form::Digital);
    // Whether a single entry can be chosen is known to the model and not to the combo box, and
    // QStandardItemModel is the model a combo box has by default. The cast yields null for another
    // model, which the check catches.
    auto* model = qobject_cast<QStandardItemModel*>(test::control<QComboBox>(*w, "CBZapis")->model());
    QVERIFY(model);
    QVERIFY(!model->item(static_cast<int>(exercise::Form::Digits))->isEnabled());
    // The feedback is read-only, large, with no text cursor.
    QVERIFY(test::control<QLabel>(*w, "LOcena")->font().pixelSize() >= 20);
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->textInteractionFlags(), Qt::NoTextInteraction);
    // Every answer is handed on as one record.
    QList<exercise::AnswerRecord> records;
    // Connected after openOn and before the answer, so the list starts empty and the one check
    // pressed below accounts for the one record.
    connect(w.get(), &ExerciseWindow::answered, this, [&](const exercise::AnswerRecord& r) { records << r; });
    const DialTime asked = w->round()->asked();
    test::control<ClockFace>(*w, "Tarcza")->setTime(asked);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].task, Task::ListenAndSet);
    // Level 5 comes from index 4 chosen earlier in this test; opening another task keeps the
    // level.
    QCOMPARE(records[0].level, 5);
    QCOMPARE(records[0].asked, asked);
    QCOMPARE(records[0].attempt, 1);
    QCOMPARE(records[0].mistake, exercise::Mistake::None);
    QVERIFY(records[0].seconds >= 0);
}

void TestExerciseWindow::clock24Option_data()
{
    QTest::addColumn<QByteArray>("kept");  // the settings file's line, none for a fresh file
    QTest::addColumn<bool>("on");
    QTest::newRow("fresh file: off") << QByteArray() << false;
    QTest::newRow("kept on") << QByteArray("[Cwiczenia]\n24godziny=true\n") << true;
    QTest::newRow("kept off") << QByteArray("[Cwiczenia]\n24godziny=false\n") << false;
    // QVariant would turn both of these damaged values into true, as it takes any text other than
    // empty, "0" and "false" for a yes. The rows therefore require the setting to be read more
    // strictly than with a plain toBool().
    QTest::newRow("damaged: off") << QByteArray("[Cwiczenia]\n24godziny=banana\n") << false;
    QTest::newRow("damaged number: off") << QByteArray("[Cwiczenia]\n24godziny=7\n") << false;
}

// "24 godziny" is remembered, a damaged value is off, and it counts from
// level 2 only: at level 1 the box is disabled and the round is on the dial.
void TestExerciseWindow::clock24Option()
{
    QFETCH(QByteArray, kept);
    QFETCH(bool, on);
    const QString path = m_dir.filePath(QStringLiteral("clock24-%1.ini").arg(++m_files));
    // For the row of the fresh file nothing is written at all, so the window meets a path that
    // does not exist. In the other rows the file object ends with the block, which puts the text
    // on disk before the window reads it.
    if (!kept.isEmpty()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kept);
    }
    {
        auto w = makeWindow(path);
        QCOMPARE(test::control<QCheckBox>(*w, "CB24")->isChecked(), on);
        QCOMPARE(test::control<QCheckBox>(*w, "CB24")->accessibleName(), QStringLiteral("24 godziny"));
        // At level 1 the option rests without being forgotten: the box is disabled and the round
        // uses the dial, yet moving to level 2 brings the kept value back into force. Clearing the
        // tick at level 1 would break the row that is kept on.
        test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(0);
        w->openOn(Task::ReadClock);
        QVERIFY(!test::control<QCheckBox>(*w, "CB24")->isEnabled());
        QVERIFY(!w->round()->clock24());
        QVERIFY(!test::control<QLabel>(*w, "LPoraDnia")->isVisible());
        test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(1);
        QVERIFY(test::control<QCheckBox>(*w, "CB24")->isEnabled());
        QCOMPARE(w->round()->clock24(), on);
        // Turned the other way: a new round, and the choice kept.
        test::control<QCheckBox>(*w, "CB24")->setChecked(!on);
        QCOMPARE(w->round()->clock24(), !on);
    }
    auto again = makeWindow(path);
    // In the damaged rows the option was off and has just been turned on, so this also shows that
    // the bad value in the file was replaced by a proper one.
    QCOMPARE(test::control<QCheckBox>(*again, "CB24")->isChecked(), !on);
}

// "Która godzina?" of the whole day: the face's time-of-day picture, the
// answers in 24-hour form with the other half of the day among them, and
// that answer taken as the wrong half of the day.
// "Cyfry rzymskie": remembered, I–XII on the face from level 1, and a round
// word for word the one of the Arabic dial: the same task, the same four
// answers, the same explanation of the same wrong answer.
void TestExerciseWindow::romanNumerals()
{
    const QString path = m_dir.filePath(QStringLiteral("roman.ini"));
    // What a child gets to see in one round, gathered so that the two rounds can be compared after
    // their windows are gone. The parts of the face are the one field expected to differ.
    struct Seen {
        QString task;
        QStringList answers;
        QString feedback;
        FaceParts parts;
    };
    // Plays the start of a round with one kind of numerals. Both calls use the same settings file,
    // so the second would inherit the choices of the first; numerals, level and form are therefore
    // set each time. The same seed then gives the same task, and any difference in wording has to
    // come from the numerals.
    auto play = [&](bool roman) {
        auto w = makeWindow(path);
        test::control<QCheckBox>(*w, "CBCyfryRzymskie")->setChecked(roman);
        test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(0);
        test::control<QComboBox>(*w, "CBZapis")->setCurrentIndex(static_cast<int>(lang::Form::Colloquial));
        w->openOn(Task::ReadClock);
        Seen seen;
        seen.task = test::control<QLabel>(*w, "LZadanie")->text();
        // A copy, because the buttons are clicked while its indices are still in use. The loop
        // leaves wrong at the last button that is not right: 3, or 2 when the right answer is at
        // 3.
        const exercise::Choices c = w->round()->choices();
        int wrong = 0;
        for (int i = 0; i < 4; ++i) {
            seen.answers << test::control<QPushButton>(*w, test::numbered("BOdp", std::size_t(i)))->text();
            if (i != c.right)
                wrong = i;
        }
        test::control<QPushButton>(*w, test::numbered("BOdp", std::size_t(wrong)))->click();
        test::control<QPushButton>(*w, test::numbered("BOdp", std::size_t(wrong)))->click();
        seen.feedback = test::control<QLabel>(*w, "LOcena")->text();
        seen.parts = test::control<ClockFace>(*w, "Tarcza")->extraParts();
        return seen;
    };
    // The order matters for the end of the test: the Roman round is played last, so the setting it
    // leaves in the file is the one the next window has to find switched on.
    const Seen arabic = play(false);
    const Seen roman = play(true);
    QVERIFY(!arabic.parts.testFlag(FacePart::RomanNumerals));
    QVERIFY(roman.parts.testFlag(FacePart::RomanNumerals));
    QCOMPARE(roman.task, arabic.task);
    QCOMPARE(roman.answers, arabic.answers);
    // Two empty texts would be equal as well, so the comparison below means something only once
    // there is feedback at all.
    QVERIFY(!roman.feedback.isEmpty());
    QCOMPARE(roman.feedback, arabic.feedback);
    // Kept for the next opening.
    auto again = makeWindow(path);
    QVERIFY(test::control<QCheckBox>(*again, "CBCyfryRzymskie")->isChecked());
    QVERIFY(test::control<ClockFace>(*again, "Tarcza")->extraParts().testFlag(FacePart::RomanNumerals));
}

// Reads the whole-day clock by giving the answer from the other half of the day first and the
// right one second. Both answers look the same on the dial, so only the time-of-day picture tells
// them apart, and the records have to keep the full time for that to be seen.
void TestExerciseWindow::clock24ReadsTheHalfOfTheDay()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("clock24-read.ini")));
    // Index 3 is level 4. The option has effect only from level 2, so the level is raised before
    // the box is ticked.
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(3);
    test::control<QCheckBox>(*w, "CB24")->setChecked(true);
    test::control<QComboBox>(*w, "CBZapis")->setCurrentIndex(static_cast<int>(lang::Form::Digits));
    w->openOn(Task::ReadClock);
    QList<exercise::AnswerRecord> records;
    connect(w.get(), &ExerciseWindow::answered, this, [&](const exercise::AnswerRecord& r) { records << r; });
    const TimeOfDay asked = w->round()->askedOfDay();
    QVERIFY(test::control<QLabel>(*w, "LPoraDnia")->isVisible());
    QCOMPARE(test::control<QLabel>(*w, "LPoraDnia")->accessibleDescription(),
             lang::dayTimeWords(lang::dayTime(asked.hour, asked.minute)));
    // A TimeOfDay runs through the whole day, while the face knows only twelve hours; dial() gives
    // the position of the hands for it. The half of the day is lost on that step, which is why the
    // picture has to be shown beside the face.
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->time(), asked.dial());
    const exercise::DayChoices c = w->round()->dayChoices();
    // The answers stand in no order the test could rely on, so the one from the other half of the
    // day is found by its kind. The check after the loop demands that such an answer is among the
    // four, as the key code is worked out from its index.
    int half = -1;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(test::control<QPushButton>(*w, test::numbered("BOdp", i))->text(),
                 exercise::electronicText(c.answers[std::size_t(i)]));
        if (c.kinds[std::size_t(i)] == exercise::Mistake::HalfOfDay)
            half = i;
    }
    QVERIFY(half >= 0);
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + half));
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), exercise::hintText(exercise::Mistake::HalfOfDay));
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + c.right));
    // Each try is a record of its own, so a task solved at the second attempt leaves two, the
    // first of them with the mistake.
    QCOMPARE(records.size(), 2);
    QVERIFY(records[0].clock24);
    QCOMPARE(records[0].mistake, exercise::Mistake::HalfOfDay);
    QCOMPARE(records[0].askedOfDay, asked);
    QCOMPARE(records[0].answeredOfDay, exercise::otherHalfOfDay(asked));
    QCOMPARE(test::control<QLabel>(*w, "LPodpowiedz")->text(), exercise::electronicText(asked));
    QVERIFY2(test::control<QLabel>(*w, "LOcena")->text().contains(exercise::electronicText(asked)),
             qPrintable(test::control<QLabel>(*w, "LOcena")->text()));
}

// "Ustaw zegar" of the whole day: a picture button for each time of day with
// its Polish name; the
// dial alone is not yet an answer, the wrong button is the wrong half of the
// day, the right one with the right dial is right.
void TestExerciseWindow::clock24TimeOfDayButtons()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("clock24-set.ini")));
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(2);
    test::control<QCheckBox>(*w, "CB24")->setChecked(true);
    w->openOn(Task::SetClock);
    QVERIFY(!test::control<QLabel>(*w, "LPoraDnia")->isVisible());
    QStringList names;
    // The number of buttons is taken from the window, so the loop follows the row as it is; the
    // list of names after it then fixes how many there are and in what order.
    for (qsizetype i = 0; i < test::row<QPushButton>(*w, "BPora").size(); ++i) {
        QPushButton* b = test::control<QPushButton>(*w, test::numbered("BPora", i));
        QVERIFY(b->isVisible());
        QVERIFY(!b->objectName().isEmpty());
        QVERIFY(!b->icon().isNull());
        names << b->accessibleName();
        // Each button shows the picture of its own time of day, as a face of that time does.
        const QImage icon = b->icon().pixmap(96, 96).toImage();
        // The pixel lies near the corner, where the picture is plain sky, and the colour of the
        // sky goes with the time of day. This is how two pictures in each other's places would be
        // noticed without comparing them whole.
        QCOMPARE(icon.pixelColor(4, 4),
                 dayPictureSky(dayPictureOf(exercise::dayButtonTime(exercise::allDayButtons[i]))));
    }
    QCOMPARE(names, (QStringList{"rano", "przed południem", "w południe", "po południu", "wieczorem", "w nocy"}));
    const TimeOfDay asked = w->round()->askedOfDay();
    QCOMPARE(test::control<QLabel>(*w, "LZadanie")->text(),
             exercise::dayTaskText(Task::SetClock, asked, w->round()->form()));
    test::control<ClockFace>(*w, "Tarcza")->setTime(asked.dial());
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), lang::text(lang::Text::DayPickButton));
    // An incomplete answer is turned back with a request and costs nothing: the attempt is still
    // the first, so forgetting the button does not lose a point.
    QCOMPARE(w->round()->attempt(), 1);

    // The value from dayButtonOf serves as the index of a button, so the row has to stand in the
    // order of that enumeration. The wrong button is the next one, wrapping round: after the last,
    // 5, comes 0.
    const int right = static_cast<int>(exercise::dayButtonOf(asked));
    const std::size_t other = (std::size_t(right) + 1) % std::size_t(test::row<QPushButton>(*w, "BPora").size());
    test::control<QPushButton>(*w, test::numbered("BPora", other))->click();
    test::control<QPushButton>(*w, "BSprawdz")->click();
    // The dial was right and only the button was not, and this is reported as HalfOfDay, whichever
    // of the other buttons was pressed.
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(),
             exercise::hintText(exercise::Mistake::HalfOfDay, Task::SetClock));
    QCOMPARE(w->round()->attempt(), 2);
    test::control<QPushButton>(*w, test::numbered("BPora", std::size_t(right)))->click();
    QVERIFY(test::control<QPushButton>(*w, test::numbered("BPora", std::size_t(right)))->isChecked());
    // The buttons exclude one another: pressing the right one has released the wrong one, so there
    // is never a doubt about which time of day is being answered.
    QVERIFY(!test::control<QPushButton>(*w, test::numbered("BPora", other))->isChecked());
    // The hands have not been set again since the first try, so this passes only if the window
    // leaves the child's dial alone after a wrong time of day.
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QVERIFY2(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Udało się!")),
             qPrintable(test::control<QLabel>(*w, "LOcena")->text()));
    QCOMPARE(w->round()->points(), std::vector<int>{1});
    for (QPushButton* b : test::row<QPushButton>(*w, "BPora"))
        QVERIFY(!b->isEnabled());
}

// "Zegar elektroniczny": first the display and a face to set, then the face
// with its time-of-day picture and four displays to pick from.
void TestExerciseWindow::electronicClockTakesTurns()
{
    auto w = makeWindow(m_dir.filePath(QStringLiteral("electronic.ini")));
    QList<exercise::AnswerRecord> records;
    connect(w.get(), &ExerciseWindow::answered, this, [&](const exercise::AnswerRecord& r) { records << r; });
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(3);
    w->openOn(Task::ElectronicClock);
    QCOMPARE(test::control<QComboBox>(*w, "CBCwiczenie")->currentText(), QStringLiteral("Zegar elektroniczny"));
    const TimeOfDay first = w->round()->askedOfDay();
    QVERIFY(test::control<QLabel>(*w, "LElektroniczny")->isVisible());
    QCOMPARE(test::control<QLabel>(*w, "LElektroniczny")->text(), exercise::electronicText(first));
    QCOMPARE(test::control<QLabel>(*w, "LElektroniczny")->accessibleName(), QStringLiteral("zegar elektroniczny"));
    QCOMPARE(test::control<QLabel>(*w, "LZadanie")->text(), lang::text(lang::Text::ElectronicSetFace));
    QVERIFY(test::control<ClockFace>(*w, "Tarcza")->isInteractive());
    // A face cannot tell the halves of the day apart, and this turn does not ask for them: the
    // buttons are hidden, and setting the dial position alone is accepted as a full answer.
    for (QPushButton* b : test::row<QPushButton>(*w, "BPora"))
        QVERIFY(!b->isVisible());
    test::control<ClockFace>(*w, "Tarcza")->setTime(first.dial());
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QVERIFY2(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Brawo!")),
             qPrintable(test::control<QLabel>(*w, "LOcena")->text()));

    QTest::keyClick(w.get(), Qt::Key_Return);
    // Read again after Enter, as the round has moved to its second task; first is kept for the
    // comparison with the records at the end.
    const TimeOfDay second = w->round()->askedOfDay();
    QVERIFY(!test::control<QLabel>(*w, "LElektroniczny")->isVisible());
    QVERIFY(test::control<QLabel>(*w, "LPoraDnia")->isVisible());
    QCOMPARE(test::control<QLabel>(*w, "LZadanie")->text(), lang::text(lang::Text::ElectronicPickDisplay));
    QCOMPARE(test::control<ClockFace>(*w, "Tarcza")->time(), second.dial());
    const exercise::DayChoices c = w->round()->dayChoices();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(test::control<QPushButton>(*w, test::numbered("BOdp", i))->text(),
                 exercise::electronicText(c.answers[std::size_t(i)]));
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + c.right));
    QVERIFY2(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Brawo!")),
             qPrintable(test::control<QLabel>(*w, "LOcena")->text()));
    QCOMPARE(records.size(), 2);
    for (const exercise::AnswerRecord& r : records) {
        QCOMPARE(r.task, Task::ElectronicClock);
        // The "24 godziny" box was not ticked in this test and is off in a fresh file, so the
        // electronic clock counts in whole days by itself, whatever that option says.
        QVERIFY(r.clock24);
        QCOMPARE(r.mistake, exercise::Mistake::None);
    }
    QCOMPARE(records[0].askedOfDay, first);
    QCOMPARE(records[1].askedOfDay, second);
}

// Supplies main() with a QApplication, which the widgets need, and runs the class. As the class is
// declared in a .cpp, its moc file has to be included after it; without that the signals and slots
// would have no definitions to link to.
QTEST_MAIN(TestExerciseWindow)
#include "tst_exercise_window.moc"
