// The clock calculations window on the offscreen platform: its controls, a
// task answered wrong then right by each way of answering, a whole round and
// its stars, the voice, and the arc aid on the end face.
#include "app/clock_face.h"
#include "app/progress_keeper.h"
#include "app/calculation_window.h"
#include "exercise/settings.h"
#include "exercise/round.h"
#include "lang/durations.h"
#include "render/face.h"
#include "render/swept_arc.h"
#include "support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace tikotak;
using exercise::Asked;
using exercise::CalcMistake;
using exercise::CalculationAnswer;

// Drives the calculations window through its named controls and compares what it shows with the
// round's own state and with the texts the exercise functions give for the same task. Every test
// gets its window from makeWindow, which wires in a recording player, a seeded random source and
// an ini file chosen by name, so a name used twice carries settings from one window to the next.
// The kind of task that comes up depends on the seed, so tests that need one kind first call
// answerUntil, which plays right answers through answerRight until it appears. Signal spies are
// attached after that, so the answers given on the way are not counted.
Q_DECLARE_METATYPE(tikotak::exercise::CalculationAnswer)

class TestCalculationWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this slot once before the first test and init() before each test function and
    // each data row; it recognises both by name, so neither can be renamed freely.
    void initTestCase();
    void init();
    void everyControlNamed();
    void spinBoxesStopAtTwelveHours();
    void durationChosenWrongThenRight();
    void durationTypedWrongTwiceShowsTheReason();
    void keysPickAnswersOnce();
    // Qt Test pairs a "_data" slot with the test of the same name and runs the test once per row.
    void timeSetOnTheAskedFace_data();
    void timeSetOnTheAskedFace();
    void fullRoundKeepsTheBestStars();
    void voiceSaysTheQuestion();
    void arcOnTheEndFace_data();
    void arcOnTheEndFace();
    void romanNumeralsOnBothFaces();

private:
    // The same `name` means the same settings file. `keeper` is passed on as a plain pointer, so
    // the caller has to keep it alive longer than the window.
    std::unique_ptr<CalculationWindow> makeWindow(const QString& name, bool sound = false, unsigned seed = 7,
                                                  ProgressKeeper* keeper = nullptr);
    // Moves on (with right answers) until the task asks what is wanted.
    void answerUntil(CalculationWindow& w, Asked asked);
    // Plays one open task to its end with a first-try right answer and moves on, whichever way the
    // task is to be answered.
    void answerRight(CalculationWindow& w);

    // Holds the settings files, the progress database and the config directory, and is removed
    // with the test object.
    QTemporaryDir m_dir;
    // Shared by the windows of all tests through a plain pointer. As a member it outlives the
    // windows, which are local to the tests.
    test::RecordingPlayer m_player;
};

void TestCalculationWindow::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, so the answer type has to be known to the
    // meta-type system before a spy on answered() can record it.
    qRegisterMetaType<CalculationAnswer>();
    // A failure here makes Qt Test skip the remaining tests, which could not keep their files
    // anywhere.
    QVERIFY(m_dir.isValid());
    // The progress store's first opening reads the settings file's old stars.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("config"))));
}

void TestCalculationWindow::init()
{
    // The player is shared, so without this a test would also see the recordings asked for by the
    // one before it.
    m_player.calls.clear();
}

std::unique_ptr<CalculationWindow> TestCalculationWindow::makeWindow(const QString& name, bool sound, unsigned seed,
                                                                     ProgressKeeper* keeper)
{
    ExerciseServices services;
    services.player = &m_player;
    // Captured by value: the function is kept in the services and may be called after makeWindow
    // has returned.
    services.soundAvailable = [sound] { return sound; };
    // A fixed seed makes the tasks repeat from run to run, so a failure can be reproduced. It also
    // lets two windows with the same seed be compared.
    services.random = exercise::seededRandom(seed);
    services.settings = std::make_shared<Settings>(m_dir.filePath(name + QStringLiteral(".ini")));
    services.keeper = keeper;
    auto w = std::make_unique<CalculationWindow>(std::move(services));
    return w;
}

void TestCalculationWindow::answerRight(CalculationWindow& w)
{
    // A copy taken before anything is answered, so the answer is worked out from the task as it
    // was asked.
    const exercise::CalculationTask t = w.round()->task();
    // A duration is answered by the index of the right choice. A start or an end is answered by
    // setting the face that stands for the asked time, then checking.
    if (t.asked == Asked::Duration) {
        w.answerClicked(w.round()->choices().right);
    } else {
        (t.asked == Asked::Start ? test::control<ClockFace>(w, "TPoczatek") : test::control<ClockFace>(w, "TKoniec"))
            ->setTime(t.askedTime());
        // The check judges the time on the face, so setTime has to come first.
        w.checkClicked();
    }
    // Also pressed after the last task. That is what finishes the round, and the loop in
    // fullRoundKeepsTheBestStars ends because of it.
    w.nextClicked();
}

// Leaves the window on an unanswered task of the wanted kind. The score may be above zero by then,
// so callers compare against a score they read themselves.
void TestCalculationWindow::answerUntil(CalculationWindow& w, Asked asked)
{
    for (int guard = 0; w.round()->task().asked != asked; ++guard) {
        // Allows 40 moves, guard 0 to 39, before giving up, so a level that does not ask the
        // wanted kind fails instead of looping forever. QVERIFY returns from this helper alone;
        // the calling test is marked failed but runs on.
        QVERIFY(guard < 40);
        // On the last task a new round is started instead of answering, as going on from there
        // would finish the round and leave no next task to look at. With a total of 10, index 9
        // restarts.
        if (w.round()->index() >= w.round()->total() - 1)
            w.startRound();
        else
            answerRight(w);
    }
}

void TestCalculationWindow::everyControlNamed()
{
    auto w = makeWindow(QStringLiteral("named"));
    w->openRound();
    // The window is held through its own class, so the cast confirms that it is still a dialog
    // underneath.
    QVERIFY(qobject_cast<QDialog*>(w.get()));
    QCOMPARE(w->windowTitle(), QStringLiteral("Tikotak – obliczenia zegarowe"));
    const QList<QWidget*> controls{test::control<QComboBox>(*w, "CBPoziom"),
                                   test::control<QCheckBox>(*w, "CBGlos"),
                                   test::control<QCheckBox>(*w, "CBLuk"),
                                   test::control<ClockFace>(*w, "TPoczatek"),
                                   test::control<ClockFace>(*w, "TKoniec"),
                                   test::control<QLabel>(*w, "LZadanie"),
                                   test::control<QPushButton>(*w, "BSprawdz"),
                                   test::control<QSpinBox>(*w, "SEGodziny"),
                                   test::control<QSpinBox>(*w, "SEMinuty"),
                                   test::control<QLabel>(*w, "LOcena"),
                                   test::control<QLabel>(*w, "LKropki"),
                                   test::control<QLabel>(*w, "LWynik"),
                                   test::control<QPushButton>(*w, "BDalej"),
                                   test::control<QPushButton>(*w, "BJeszczeRaz"),
                                   test::control<QPushButton>(*w, "BNastepnyPoziom"),
                                   test::control<QWidget>(*w, "OsCzasu")};
    // The accessible name is what a screen reader speaks. The object name goes into the failure
    // message to tell which control lacks one.
    for (QWidget* c : controls) {
        QVERIFY(!c->objectName().isEmpty());
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }
    QCOMPARE(test::control<QLabel>(*w, "LZadanie")->accessibleName(), QStringLiteral("Zadanie"));
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->accessibleName(), QStringLiteral("Ocena"));
    QCOMPARE(test::control<QLabel>(*w, "LWynik")->accessibleName(), QStringLiteral("Wynik"));
    QCOMPARE(test::control<QLabel>(*w, "LPoczatek")->text(), QStringLiteral("Początek"));
    QCOMPARE(test::control<QLabel>(*w, "LKoniec")->text(), QStringLiteral("Koniec"));
    QCOMPARE(test::control<QCheckBox>(*w, "CBLuk")->text(), QStringLiteral("Pokaż na tarczy"));
    // Five levels, numbered from 1 in the round but from 0 in the box: index 3 is level 4.
    QCOMPARE(test::control<QComboBox>(*w, "CBPoziom")->count(), 5);
    // The faces side by side, apart, each with the minute marks.
    QVERIFY(test::control<ClockFace>(*w, "TPoczatek")->geometry().right() <
            test::control<QLabel>(*w, "LZadanie")->geometry().left());
    // geometry() is relative to the parent widget, so comparing these edges makes sense while the
    // faces and the label share one parent.
    QVERIFY(test::control<QLabel>(*w, "LZadanie")->geometry().right() <
            test::control<ClockFace>(*w, "TKoniec")->geometry().left());
    QVERIFY(test::control<ClockFace>(*w, "TKoniec")->extraParts().testFlag(FacePart::MinuteMarks));
    QVERIFY(test::control<ClockFace>(*w, "TPoczatek")->extraParts().testFlag(FacePart::MinuteMarks));
    // The question is read out as the task's own text.
    QCOMPARE(test::control<QLabel>(*w, "LZadanie")->text(), exercise::questionText(w->round()->task()));
    // The description has to follow the visible text, or a screen reader would read out a question
    // other than the one shown.
    QCOMPARE(test::control<QLabel>(*w, "LZadanie")->accessibleDescription(),
             test::control<QLabel>(*w, "LZadanie")->text());
}

void TestCalculationWindow::spinBoxesStopAtTwelveHours()
{
    auto w = makeWindow(QStringLiteral("spin"));
    w->openRound();
    QCOMPARE(test::control<QSpinBox>(*w, "SEGodziny")->minimum(), 0);
    QCOMPARE(test::control<QSpinBox>(*w, "SEGodziny")->maximum(), 12);
    QCOMPARE(test::control<QSpinBox>(*w, "SEMinuty")->minimum(), 0);
    QCOMPARE(test::control<QSpinBox>(*w, "SEMinuty")->maximum(), 59);
    // Typed as a user types: beyond the range nothing is taken.
    test::control<QSpinBox>(*w, "SEGodziny")->setFocus();
    // With the old value selected the typed digits replace it instead of being added to it.
    test::control<QSpinBox>(*w, "SEGodziny")->selectAll();
    QTest::keyClicks(test::control<QSpinBox>(*w, "SEGodziny"), QStringLiteral("13"));
    // Only the upper bound is checked, because the first digit can be accepted on its own: "1" is
    // in range, and it is the "3" that would make 13.
    QVERIFY(test::control<QSpinBox>(*w, "SEGodziny")->value() <= 12);
    test::control<QSpinBox>(*w, "SEGodziny")->setValue(11);
    test::control<QSpinBox>(*w, "SEMinuty")->setValue(59);
    QCOMPARE(test::control<QSpinBox>(*w, "SEMinuty")->value(), 59);
    // 12 hours is the most: no minutes beyond it.
    test::control<QSpinBox>(*w, "SEGodziny")->setValue(12);
    // Choosing 12 hours narrows the minutes' range to 0–0, and the spin box pulls its value into
    // the new range, so the 59 set above becomes 0. Going back to 11 hours has to widen the range
    // again.
    QCOMPARE(test::control<QSpinBox>(*w, "SEMinuty")->maximum(), 0);
    QCOMPARE(test::control<QSpinBox>(*w, "SEMinuty")->value(), 0);
    test::control<QSpinBox>(*w, "SEGodziny")->setValue(11);
    QCOMPARE(test::control<QSpinBox>(*w, "SEMinuty")->maximum(), 59);
}

void TestCalculationWindow::durationChosenWrongThenRight()
{
    auto w = makeWindow(QStringLiteral("chosen"));
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(3);  // across a full hour
    w->openRound();
    // The level is chosen before the round opens, so the tasks searched here are already those of
    // that level.
    answerUntil(*w, Asked::Duration);
    QSignalSpy answers(w.get(), &CalculationWindow::answered);
    const exercise::CalculationTask task = w->round()->task();
    const exercise::DurationChoices choices = w->round()->choices();
    // The neighbour of the right answer, wrapping round the four buttons: right 1 gives wrong 2,
    // right 3 gives wrong 0.
    const int wrong = (choices.right + 1) % 4;
    const CalcMistake kind = choices.answers[wrong].kind;
    // Each wrong choice stands for a kind of mistake, and the hint is picked by it. With None the
    // hint comparison below would prove nothing.
    QVERIFY(kind != CalcMistake::None);
    for (QPushButton* b : test::row<QPushButton>(*w, "BOdp"))
        QVERIFY(b->isVisible());
    QCOMPARE(test::control<QPushButton>(*w, test::numbered("BOdp", choices.right))->text(),
             lang::durationWords(task.minutes));

    test::control<QPushButton>(*w, test::numbered("BOdp", wrong))->click();
    // The hint of the mistake's kind alone, the button struck out, the task still open.
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), exercise::hintText(task, kind));
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().size() < 80);
    QVERIFY(!test::control<QPushButton>(*w, test::numbered("BOdp", wrong))->isEnabled());
    QVERIFY(test::control<QPushButton>(*w, test::numbered("BOdp", wrong))->text().startsWith(QStringLiteral("✗ ")));
    QVERIFY(!test::control<QPushButton>(*w, "BDalej")->isVisible());
    // The round already waits for the second try, while the signal checked below carries the try
    // that was just judged, 1.
    QCOMPARE(w->round()->attempt(), 2);
    QCOMPARE(answers.size(), 1);
    // The first at() picks the emission, the second its argument; answered() carries the answer as
    // argument 0.
    const auto first = answers.at(0).at(0).value<CalculationAnswer>();
    QCOMPARE(first.attempt, 1);
    QCOMPARE(first.mistake, kind);
    QCOMPARE(first.answeredMinutes, choices.answers[wrong].minutes);
    QVERIFY(first.task == task);

    // Read here because answerUntil may have earned points on the way, so the second try is
    // measured as a difference.
    const int scoreBefore = w->round()->score();
    test::control<QPushButton>(*w, test::numbered("BOdp", choices.right))->click();
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Udało się!")));
    // Once the task is solved the reason is given in full. Before that the label held nothing but
    // the hint.
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().contains(exercise::reasonText(task)));
    QVERIFY(
        test::control<QPushButton>(*w, test::numbered("BOdp", choices.right))->text().startsWith(QStringLiteral("✓ ")));
    QVERIFY(test::control<QPushButton>(*w, "BDalej")->isVisible());
    QCOMPARE(w->round()->score(), scoreBefore + exercise::pointsSecondTry);
    QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(), exercise::scoreText(w->round()->score(), 20));
    QCOMPARE(answers.size(), 2);
    const auto second = answers.at(1).at(0).value<CalculationAnswer>();
    QCOMPARE(second.attempt, 2);
    QVERIFY(second.right());
    // The dot of a second try is amber.
    QVERIFY(test::control<QLabel>(*w, "LKropki")->text().contains(QStringLiteral("#c87800")));
}

// 1–4 press an answer and Return goes on, as in the exercise window; a
// struck-out answer's key does not count as another try, and Escape does not
// end the round.
void TestCalculationWindow::keysPickAnswersOnce()
{
    auto w = makeWindow(QStringLiteral("keys"));
    w->openRound();
    answerUntil(*w, Asked::Duration);
    QSignalSpy answers(w.get(), &CalculationWindow::answered);
    const exercise::DurationChoices choices = w->round()->choices();
    const int wrong = (choices.right + 1) % 4;
    // Qt's digit key codes follow one another, so Key_1 plus the index is the key of that button:
    // index 2 is pressed with "3".
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + wrong));
    QCOMPARE(answers.size(), 1);
    // The same key again: the spy still holds one answer and the round stays on its second try, so
    // the task can still be solved below.
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + wrong));
    QCOMPARE(answers.size(), 1);
    QCOMPARE(w->round()->attempt(), 2);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QTest::keyClick(w.get(), static_cast<Qt::Key>(Qt::Key_1 + choices.right));
    QCOMPARE(answers.size(), 2);
    QVERIFY(test::control<QPushButton>(*w, "BDalej")->isVisible());
    QTest::keyClick(w.get(), Qt::Key_Return);
    QVERIFY(!test::control<QPushButton>(*w, "BDalej")->isVisible());  // the next task is shown
}

void TestCalculationWindow::durationTypedWrongTwiceShowsTheReason()
{
    auto w = makeWindow(QStringLiteral("typed"));
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(1);
    w->openRound();
    answerUntil(*w, Asked::Duration);
    const exercise::CalculationTask task = w->round()->task();
    // Typed as hours and minutes: one hour more than the answer, twice.
    const int typed = task.minutes + 60;
    // A 45-minute task gives 105, entered as 1 hour 45. Hours go first because they set the
    // minutes' range. The sum fits the boxes as long as the task is no longer than 11 hours.
    test::control<QSpinBox>(*w, "SEGodziny")->setValue(typed / 60);
    test::control<QSpinBox>(*w, "SEMinuty")->setValue(typed % 60);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(),
             exercise::feedbackText(task, exercise::durationMistake(task, typed), false));
    QVERIFY(!test::control<QLabel>(*w, "LOcena")->text().contains(exercise::reasonText(task)));
    // The boxes are not filled in again: the second try relies on them still holding the first
    // one's value. The last argument of feedbackText changes from false to true, and with it the
    // reason appears.
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(),
             exercise::feedbackText(task, exercise::durationMistake(task, typed), true));
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().contains(exercise::reasonText(task)));
    // Two wrong tries close the task with no points, and its entry is the latest in the list.
    QCOMPARE(w->round()->points().back(), 0);
    QVERIFY(test::control<QLabel>(*w, "LKropki")->text().contains(QStringLiteral("#d70000")));
    // With the task closed the input is locked, so a third answer cannot be given.
    QVERIFY(!test::control<QPushButton>(*w, "BSprawdz")->isEnabled());
    QVERIFY(!test::control<QSpinBox>(*w, "SEGodziny")->isEnabled());
    // "Dalej" goes on to the next task with the answers cleared.
    test::control<QPushButton>(*w, "BDalej")->click();
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), QString());
    QCOMPARE(test::control<QSpinBox>(*w, "SEGodziny")->value(), 0);
}

void TestCalculationWindow::timeSetOnTheAskedFace_data()
{
    // The enum travels as an int, which QTest can store without a meta-type declaration. The level
    // column counts from 1, as the round does.
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("level");
    QTest::newRow("the end, across the hour") << int(Asked::End) << 4;
    QTest::newRow("the start, any minute") << int(Asked::Start) << 5;
}

void TestCalculationWindow::timeSetOnTheAskedFace()
{
    QFETCH(int, asked);
    QFETCH(int, level);
    // The row's kind is part of the name, so the two rows do not share a settings file.
    auto w = makeWindow(QStringLiteral("set%1").arg(asked));
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(level - 1);
    w->openRound();
    answerUntil(*w, Asked(asked));
    const exercise::CalculationTask task = w->round()->task();
    ClockFace* set = Asked(asked) == Asked::Start ? test::control<ClockFace>(*w, "TPoczatek")
                                                  : test::control<ClockFace>(*w, "TKoniec");
    // Whichever face is not the one to be set; it shows the known time and must not react to the
    // child's hand.
    ClockFace* given = set == test::control<ClockFace>(*w, "TKoniec") ? test::control<ClockFace>(*w, "TPoczatek")
                                                                      : test::control<ClockFace>(*w, "TKoniec");
    QVERIFY(set->isInteractive());
    QVERIFY(!given->isInteractive());
    QVERIFY(!test::control<QSpinBox>(*w, "SEGodziny")->isVisible());
    for (QPushButton* b : test::row<QPushButton>(*w, "BOdp"))
        QVERIFY(!b->isVisible());
    // The known time is the opposite of the asked one: when the start is asked the end is given,
    // and the other way round.
    QCOMPARE(given->time(), Asked(asked) == Asked::Start ? task.end() : task.start());

    // The hour hand left where it was: an hour missed.
    const DialTime right = task.askedTime();
    // Moves the hour by one within 1–12 and keeps the minute. For an asked end it goes back: 3
    // gives 13 % 12 + 1 = 2, and 1 gives 11 % 12 + 1 = 12. For an asked start it goes on: 3 gives
    // 4, and 12 gives 1.
    const DialTime wrong{Asked(asked) == Asked::End ? (right.hour + 10) % 12 + 1 : right.hour % 12 + 1, right.minute};
    set->setTime(wrong);
    QSignalSpy answers(w.get(), &CalculationWindow::answered);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.at(0).at(0).value<CalculationAnswer>().mistake, exercise::timeMistake(task, wrong));
    QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), exercise::hintText(task, exercise::timeMistake(task, wrong)));
    // After the first mistake the face has to stay movable, or the second try could not be made.
    QVERIFY(set->isInteractive());

    set->setTime(right);
    test::control<QPushButton>(*w, "BSprawdz")->click();
    QVERIFY(test::control<QLabel>(*w, "LOcena")->text().startsWith(QStringLiteral("Udało się!")));
    QVERIFY(!set->isInteractive());
    // Once solved, the two faces together show the whole task: the given time unchanged and the
    // asked one as it was set.
    QCOMPARE(test::control<ClockFace>(*w, "TPoczatek")->time(), task.start());
    QCOMPARE(test::control<ClockFace>(*w, "TKoniec")->time(), task.end());
    QCOMPARE(w->round()->points().back(), exercise::pointsSecondTry);
}

void TestCalculationWindow::fullRoundKeepsTheBestStars()
{
    const QString name = QStringLiteral("stars");
    const progress::Store::Options store{m_dir.filePath(QStringLiteral("stars.sqlite"))};
    {
        // The block ends the first run: window and keeper are gone before the store is opened
        // again. The keeper is declared first, so it is destroyed after the window that points to
        // it.
        ProgressKeeper keeper(store);
        keeper.open();
        auto w = makeWindow(name, false, 7, &keeper);
        test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(2);
        w->openRound();
        while (!w->round()->finished())
            answerRight(*w);
        // Every task was right at the first try, so the full 20 points and three stars are
        // expected.
        QCOMPARE(test::control<QLabel>(*w, "LWynik")->text(),
                 exercise::scoreText(20, 20) + QStringLiteral("  ") + exercise::starsText(3));
        QCOMPARE(test::control<QLabel>(*w, "LOcena")->text(), exercise::endOfRoundText(3));
        QVERIFY(test::control<QPushButton>(*w, "BJeszczeRaz")->isVisible());
        QVERIFY(test::control<QPushButton>(*w, "BNastepnyPoziom")->isVisible());
        QVERIFY(!test::control<QPushButton>(*w, "BSprawdz")->isVisible());
        QVERIFY(test::control<QComboBox>(*w, "CBPoziom")->itemText(2).contains(exercise::starsText(3)));
        // "Następny poziom" starts the next level's round.
        test::control<QPushButton>(*w, "BNastepnyPoziom")->click();
        // The round played was level 3, index 2 in the box, so the next is level 4, begun at its
        // first task.
        QCOMPARE(w->round()->level(), 4);
        QCOMPARE(w->round()->index(), 0);
    }
    // Kept in the progress store for the next run; other levels have none.
    ProgressKeeper keeper(store);
    keeper.open();
    auto again = makeWindow(name, false, 7, &keeper);
    QVERIFY(test::control<QComboBox>(*again, "CBPoziom")->itemText(2).contains(exercise::starsText(3)));
    // Level 1 was not played and has to show no stars, so the result was stored for its own level
    // and not for the whole box.
    QVERIFY(test::control<QComboBox>(*again, "CBPoziom")->itemText(0).contains(exercise::starsText(0)));
}

void TestCalculationWindow::voiceSaysTheQuestion()
{
    auto w = makeWindow(QStringLiteral("voice"), true);
    // The settings file is new, so this is the starting state when sound is available.
    QVERIFY(test::control<QCheckBox>(*w, "CBGlos")->isChecked());
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(1);
    w->openRound();
    answerUntil(*w, Asked::End);
    // Drops what was said on the way to the first end question; the new round below then has to
    // speak for itself.
    m_player.calls.clear();
    w->startRound();
    answerUntil(*w, Asked::End);
    // "Początek: …  Trwa: trzy kwadranse. O której się skończy?"
    QTRY_VERIFY(m_player.calls.contains(QStringLiteral("embedded EX_OBL_SKONCZY")));
    // Tasks passed on the way may have been spoken too, so the list is cut at the last opening
    // recording, leaving the final question alone.
    const QStringList calls =
        m_player.calls.mid(m_player.calls.lastIndexOf(QStringLiteral("embedded EX_OBL_POCZATEK")));
    QVERIFY2(calls.size() >= 4, qPrintable(calls.join(u',')));
    const int trwa = calls.indexOf(QStringLiteral("embedded EX_OBL_TRWA"));
    // Index 0 is the opening, and the start time needs at least one recording of its own, so
    // "Trwa" cannot come before index 2.
    QVERIFY2(trwa > 1, qPrintable(calls.join(u',')));
    QCOMPARE(calls.last(), QStringLiteral("embedded EX_OBL_SKONCZY"));
    // The duration's own recordings between "Trwa" and the question.
    const QList<lang::Recording> words =
        lang::durationRecordings(w->round()->task().minutes, lang::DurationCase::Accusative);
    // Subtracts what comes up to and including "Trwa" (trwa + 1) and the closing question (1).
    // With 7 calls and "Trwa" at index 3, 7 - 3 - 2 = 2 recordings are left for the duration.
    QCOMPARE(calls.size() - trwa - 2, int(words.size()));

    // Without the voice nothing is said.
    test::control<QCheckBox>(*w, "CBGlos")->setChecked(false);
    m_player.calls.clear();
    w->startRound();
    // The event loop runs during the wait, so speech started by a timer would still be caught.
    QTest::qWait(100);
    QVERIFY(m_player.calls.isEmpty());
}

void TestCalculationWindow::arcOnTheEndFace_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("within one hour") << 3;
    QTest::newRow("over several hours") << 5;
}

void TestCalculationWindow::arcOnTheEndFace()
{
    QFETCH(int, level);
    auto w = makeWindow(QStringLiteral("arc%1").arg(level), false, 11);
    test::control<QComboBox>(*w, "CBPoziom")->setCurrentIndex(level - 1);
    w->openRound();
    answerUntil(*w, Asked::Duration);
    const exercise::CalculationTask task = w->round()->task();
    // A point on the rim of the end face, in the widget's pixels, `minute` along.
    // The face's scale as drawn, the window's zoom included.
    const qreal s = qreal(test::control<ClockFace>(*w, "TKoniec")->width()) / ClockFace::layoutRect().width();
    // The dial's centre is given in layout coordinates. Taking off the layout rectangle's corner
    // makes it relative to the widget, and the scale turns it into pixels.
    const QPointF centre = (QPointF(face::dialCentre) - QPointF(ClockFace::layoutRect().topLeft())) * s;
    auto rim = [&](double minute) {
        // One minute is 6 degrees, π/30, clockwise from the top; the cosine is negated because y
        // grows downwards. Minute 15 lands 240 layout units straight to the right of the centre.
        const double a = minute * M_PI / 30;
        return (centre + QPointF(std::sin(a), -std::cos(a)) * 240 * s).toPoint();
    };
    // Recognises the arc by its blue within wide limits, so blending at its edges does not upset
    // the test.
    auto isArc = [](QColor c) { return c.blue() > 150 && c.red() < 80 && c.green() > 50 && c.green() < 140; };
    // The point is in widget units and is used directly as an image pixel, which holds at a device
    // pixel ratio of 1.
    auto arcAt = [&](const QImage& img, double minute) { return isArc(img.pixelColor(rim(minute))); };

    QVERIFY(!test::control<QCheckBox>(*w, "CBLuk")->isChecked());
    QVERIFY(!test::control<QWidget>(*w, "OsCzasu")->isVisible());
    // With the aid off no sampled point may pass for the arc. This also shows that the face's own
    // drawing is not mistaken for it in the checks below.
    const QImage off = test::control<ClockFace>(*w, "TKoniec")->grab().toImage();
    for (int m = 0; m < 60; ++m)
        QVERIFY2(!arcAt(off, m), qPrintable(QString::number(m)));

    test::control<QCheckBox>(*w, "CBLuk")->setChecked(true);
    QVERIFY(test::control<QWidget>(*w, "OsCzasu")->isVisible());
    QCOMPARE(w->shownMinutes(), task.minutes);
    const QImage on = test::control<ClockFace>(*w, "TKoniec")->grab().toImage();
    const int start = task.start().minute;
    // The arc shows just the part beyond full hours: 135 minutes leave 15. The full turns are told
    // by the text checked at the end.
    const int rest = task.minutes % 60;
    // Between the start's minute and the end's; none on the rest of the rim.
    for (double m = 0.5; m < 60; m += 1) {
        // Minutes past the start, wrapped at the hour; the added 60 keeps the value from going
        // negative. With start 50, m = 5.5 gives 15.5, which is on the arc if the rest is 20.
        const double along = std::fmod(m - start + 60, 60);
        // Samples lie half-way between minutes, so `along` ends in .5. The margins leave out the
        // sample just past the end (rest + 0.5) and the one just before the start (59.5), where
        // the arc's edge may reach. With a rest of 0 nothing is expected to be blue.
        if (along > 0.3 && along < rest - 0.3)
            QVERIFY2(arcAt(on, m), qPrintable(QStringLiteral("minute %1 of %2+%3").arg(m).arg(start).arg(rest)));
        else if (along > rest + 0.7 && along < 59.3)
            QVERIFY2(!arcAt(on, m), qPrintable(QStringLiteral("minute %1 of %2+%3").arg(m).arg(start).arg(rest)));
    }
    // The full hours beside the face; the start face stays bare.
    const QImage startFace = test::control<ClockFace>(*w, "TPoczatek")->grab().toImage();
    for (int m = 0; m < 60; ++m)
        QVERIFY(!arcAt(startFace, m));
    // Exactly the durations under an hour go without the text: 59 minutes has none, 60 has one.
    QCOMPARE(fullTurnsText(task.minutes).isEmpty(), task.minutes < 60);
}

// "Cyfry rzymskie": both faces with I–XII, the task as on the Arabic dial,
// and the choice kept for the next opening.
void TestCalculationWindow::romanNumeralsOnBothFaces()
{
    QString arabicTask;
    {
        // The block destroys the first window before the second is made, so the second has to get
        // the choice from the settings file and not from a live window.
        auto w = makeWindow(QStringLiteral("roman"));
        // Read before the numerals change, to be compared with the second window's question.
        arabicTask = test::control<QLabel>(*w, "LZadanie")->text();
        test::control<QCheckBox>(*w, "CBCyfryRzymskie")->setChecked(true);
        for (const char* face : {"TPoczatek", "TKoniec"})
            QVERIFY(test::control<ClockFace>(*w, face)->extraParts().testFlag(FacePart::RomanNumerals));
    }
    auto again = makeWindow(QStringLiteral("roman"));
    QVERIFY(test::control<QCheckBox>(*again, "CBCyfryRzymskie")->isChecked());
    for (const char* face : {"TPoczatek", "TKoniec"})
        QVERIFY(test::control<ClockFace>(*again, face)->extraParts().testFlag(FacePart::RomanNumerals));
    // Both windows use the default seed, so the questions can differ only if the numerals affect
    // the task, which they must not.
    QCOMPARE(test::control<QLabel>(*again, "LZadanie")->text(), arabicTask);
}

// Supplies main() with the application object that widgets need. The .moc include has to follow,
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCalculationWindow)
#include "tst_calculation_window.moc"
