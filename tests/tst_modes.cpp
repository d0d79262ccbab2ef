// Animation and real-time mode through the real main window: the mode flags,
// the timers and the controls after each transition, the speed buttons, the
// time shown from the local clock and the animation's steps.
#include "window_support.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "clock/clock_rules.h"
#include "support.h"
#include "voice/player.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <memory>

using tikotak::DialTime;
using tikotak::MainWindow;
using tikotak::test::child;

namespace {

// The expected mode of a test row, kept apart from tikotak::Mode, which verifyMode spells out in
// full. Unqualified Mode in these tests means this enum, so a "using tikotak::Mode" here would
// clash with it.
enum class Mode { Manual, Animation, RealTime };
// One value per user action, turned into a click by perform(). TickRealClock and UntickRealClock
// click the same box and differ only in the state they require beforehand.
enum class Event { Animacja, TickRealClock, UntickRealClock, Losowo, FullHour, FiveMinutes, OneMinute, Faster, Slower };

}  // namespace

// Data tables store their columns by meta type, so both enums are declared as such; declaring
// Event also covers the QList<Event> column.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Event)

class TestModes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Together with init() this runs around each data row, so every row begins with a fresh
    // window.
    void cleanup();

    void transitions_data();
    void transitions();
    void speedButtons_data();
    void speedButtons();
    void speedChosenWhileStoppedGivesWayTo200();
    void realTimeShowsTheDialHour_data();
    void realTimeShowsTheDialHour();
    void realTimeFollowsOnlyTheMinute();
    void leavingRealTimeWithOneMinute();
    void animationSteps_data();
    void animationSteps();

private:
    // The hour comes from dial() and the minute from time(), so expectations are written with the
    // hour as the dial shows it: 13:40 local time compares equal to {1, 40}.
    DialTime shown() const { return {w->clock().dial().hour, w->clock().time().minute}; }
    void click(QAbstractButton* button);
    void perform(Event event);
    void verifyMode(Mode mode);

    // Declared before the window, which gets a pointer to it through the services, so that it also
    // outlives the window when the members are destroyed in reverse order.
    tikotak::test::RecordingPlayer m_player;
    // The local time the window is given. A test moves the clock by assigning here.
    QTime m_now{10, 15};
    std::unique_ptr<MainWindow> w;
};

void TestModes::initTestCase()
{
    // The tests run away from the sound folder; its warning needs no answer.
    tikotak::setModalRunner([](QDialog&) {});
}

void TestModes::init()
{
    // Forgets the sounds and beeps of the row before. The object is assigned to, not replaced, so
    // its address stays the one handed to the services below.
    m_player = {};
    m_now = QTime(10, 15);
    tikotak::Services services;
    services.player = &m_player;
    // Reads m_now at each call instead of copying it, so a later change is seen by the next
    // reading of the clock.
    services.localTime = [this] { return m_now; };
    w = std::make_unique<MainWindow>(services);
    // Without the voice no announcement hides controls behind the modes' back.
    child<QCheckBox>(*w, "CBGlos")->setChecked(false);
    // Without this, isVisible() would be false for every child, and both click() and verifyMode()
    // depend on it.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QTRY_VERIFY(w->painted());
}

void TestModes::cleanup()
{
    // The window goes first, while the player it was given is still untouched; init() then resets
    // the player with no window using it.
    w.reset();
}

// A failed check returns from this function only, not from the test that called it. Callers that
// perform several steps have to ask QTest::currentTestFailed() themselves.
void TestModes::click(QAbstractButton* button)
{
    // A user can only click what is shown.
    QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
    button->click();
}

// Translates an event into a click on the matching control. The real-time box is a toggle, so its
// state is checked first: ticking a box already ticked would silently do the opposite and the row
// would test another transition.
void TestModes::perform(Event event)
{
    switch (event) {
    case Event::Animacja:
        click(child<QPushButton>(*w, "BAnimuj"));
        break;
    case Event::TickRealClock:
        QVERIFY(!child<QCheckBox>(*w, "CBRealClock")->isChecked());
        click(child<QCheckBox>(*w, "CBRealClock"));
        break;
    case Event::UntickRealClock:
        QVERIFY(child<QCheckBox>(*w, "CBRealClock")->isChecked());
        click(child<QCheckBox>(*w, "CBRealClock"));
        break;
    case Event::Losowo:
        click(child<QPushButton>(*w, "BLosowo"));
        break;
    case Event::FullHour:
        click(child<QPushButton>(*w, "BGodziny"));
        break;
    case Event::FiveMinutes:
        click(child<QPushButton>(*w, "B5min"));
        break;
    case Event::OneMinute:
        click(child<QPushButton>(*w, "BMinPlus"));
        break;
    case Event::Faster:
        click(child<QPushButton>(*w, "BPlus"));
        break;
    // BPlus1 is the slower button in spite of its name: one click takes the interval from 200 to
    // 240, while BPlus takes it to 160.
    case Event::Slower:
        click(child<QPushButton>(*w, "BPlus1"));
        break;
    }
}

// Checks flag, timers and controls against one expected mode. Both booleans are compared for
// equality, so each mode also proves the others absent: for Manual both are false, and both timers
// must be off.
void TestModes::verifyMode(Mode mode)
{
    const bool animation = mode == Mode::Animation;
    const bool realTime = mode == Mode::RealTime;
    QCOMPARE((w->clock().mode() == tikotak::Mode::Animation), animation);
    QCOMPARE(w->clock().modes().animationTimer().enabled(), animation);
    QCOMPARE((w->clock().mode() == tikotak::Mode::RealTime), realTime);
    // The box has to follow the mode even when real time was left by another button, as with a
    // tick followed by BMinPlus.
    QCOMPARE(child<QCheckBox>(*w, "CBRealClock")->isChecked(), realTime);
    QCOMPARE(w->clock().modes().realTimeTimer().enabled(), realTime);

    // These six are hidden in real time, so click() would fail on them there; Losowo, FullHour and
    // FiveMinutes therefore appear only in rows that are manual or animating.
    for (QWidget* control : QList<QWidget*>{child<QPushButton>(*w, "B5min"), child<QPushButton>(*w, "BGodziny"),
                                            child<QPushButton>(*w, "BLosowo"), child<QCheckBox>(*w, "CBPodp"),
                                            child<QCheckBox>(*w, "CBGlos"), child<QPushButton>(*w, "BGraj")})
        QVERIFY2(control->isVisible() == !realTime, qPrintable(control->objectName()));
    // The reverse of the group above: the logo and the link appear only in real time.
    for (QWidget* control :
         QList<QWidget*>{child<tikotak::LinkLabel>(*w, "ILogo"), child<tikotak::LinkLabel>(*w, "LWebLink")})
        QVERIFY2(control->isVisible() == realTime, qPrintable(control->objectName()));
    // Visible in each mode, which is what lets a row leave real time by BAnimuj or BMinPlus and
    // change the speed during it.
    for (QWidget* control : QList<QWidget*>{child<QCheckBox>(*w, "CBRealClock"), child<QPushButton>(*w, "BMinPlus"),
                                            child<QPushButton>(*w, "BAnimuj"), child<QPushButton>(*w, "BPlus"),
                                            child<QPushButton>(*w, "BPlus1")})
        QVERIFY2(control->isVisible(), qPrintable(control->objectName()));
}

void TestModes::transitions_data()
{
    // Events are performed in order on the window made by init(), which starts manual, at 200 ms
    // and with the hint ticked; the first row, with no events, pins that start.
    QTest::addColumn<QList<Event>>("events");
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<int>("interval");
    // Entering real time unticks CBPodp and leaving it does not tick it again, so each row
    // containing TickRealClock expects false.
    QTest::addColumn<bool>("hintTicked");

    using E = Event;
    QTest::newRow("start: manual") << QList<E>{} << Mode::Manual << 200 << true;
    QTest::newRow("manual, animacja: animation") << QList{E::Animacja} << Mode::Animation << 200 << true;
    QTest::newRow("animation, animacja: manual") << QList{E::Animacja, E::Animacja} << Mode::Manual << 200 << true;
    // Stopping also restores the speed: 200 at the start, 240 after the slower button, 200 again
    // once stopped.
    QTest::newRow("slower animation, animacja: manual at 200")
        << QList{E::Animacja, E::Slower, E::Animacja} << Mode::Manual << 200 << true;
    QTest::newRow("manual, tick real time: real time") << QList{E::TickRealClock} << Mode::RealTime << 200 << false;
    QTest::newRow("animation, tick real time: real time, animation stopped")
        << QList{E::Animacja, E::TickRealClock} << Mode::RealTime << 200 << false;
    QTest::newRow("real time, untick: manual, hint stays unticked")
        << QList{E::TickRealClock, E::UntickRealClock} << Mode::Manual << 200 << false;
    QTest::newRow("animation, real time, untick: manual, no animation")
        << QList{E::Animacja, E::TickRealClock, E::UntickRealClock} << Mode::Manual << 200 << false;
    QTest::newRow("real time, animacja: animation")
        << QList{E::TickRealClock, E::Animacja} << Mode::Animation << 200 << false;
    // One minute forward ends real time but leaves a running animation running, as the row
    // "animation, 1 min." shows.
    QTest::newRow("real time, 1 min.: manual") << QList{E::TickRealClock, E::OneMinute} << Mode::Manual << 200 << false;
    QTest::newRow("manual, 1 min.: manual") << QList{E::OneMinute} << Mode::Manual << 200 << true;
    QTest::newRow("animation, Losowo: animation") << QList{E::Animacja, E::Losowo} << Mode::Animation << 200 << true;
    QTest::newRow("animation, full hour: animation")
        << QList{E::Animacja, E::FullHour} << Mode::Animation << 200 << true;
    QTest::newRow("animation, five minutes: animation")
        << QList{E::Animacja, E::FiveMinutes} << Mode::Animation << 200 << true;
    QTest::newRow("animation, 1 min.: animation") << QList{E::Animacja, E::OneMinute} << Mode::Animation << 200 << true;
    QTest::newRow("manual, +: manual") << QList{E::Faster} << Mode::Manual << 160 << true;
    QTest::newRow("manual, -: manual") << QList{E::Slower} << Mode::Manual << 240 << true;
    QTest::newRow("animation, +: animation") << QList{E::Animacja, E::Faster} << Mode::Animation << 160 << true;
    QTest::newRow("animation, -: animation") << QList{E::Animacja, E::Slower} << Mode::Animation << 240 << true;
    QTest::newRow("real time, +: real time") << QList{E::TickRealClock, E::Faster} << Mode::RealTime << 160 << false;
    QTest::newRow("real time, -: real time") << QList{E::TickRealClock, E::Slower} << Mode::RealTime << 240 << false;
}

void TestModes::transitions()
{
    QFETCH(QList<Event>, events);
    QFETCH(Mode, mode);
    QFETCH(int, interval);
    QFETCH(bool, hintTicked);

    // A failure inside perform() ends only perform(), so the loop stops here rather than clicking
    // on from a wrong state.
    for (Event e : events) {
        perform(e);
        if (QTest::currentTestFailed())
            return;
    }
    verifyMode(mode);
    QCOMPARE(w->clock().modes().animationTimer().interval(), interval);
    QCOMPARE(child<QCheckBox>(*w, "CBPodp")->isChecked(), hintTicked);
    // A beep marks a refused speed change; these rows stay between 160 and 240 ms, far from either
    // bound.
    QCOMPARE(m_player.beeps(), 0);
}

void TestModes::speedButtons_data()
{
    QTest::addColumn<bool>("faster");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("beeps");

    // Each click moves the interval by 40 ms: 200, 160, 120, 80, 40. The fifth click is refused,
    // so it beeps and the interval stays at 40.
    QTest::newRow("four + reach 40") << true << 4 << false << 40 << 0;
    QTest::newRow("the fifth + beeps") << true << 5 << false << 40 << 1;
    // 21 steps of 40 are 840, and 200 + 840 = 1040, the longest interval. Of 23 clicks the last
    // two are refused, hence two beeps.
    QTest::newRow("twenty-one - reach 1040") << false << 21 << false << 1040 << 0;
    QTest::newRow("the twenty-second - beeps") << false << 22 << false << 1040 << 1;
    QTest::newRow("running, the fifth + beeps") << true << 5 << true << 40 << 1;
    QTest::newRow("running, twenty-three - beep twice") << false << 23 << true << 1040 << 2;
}

void TestModes::speedButtons()
{
    QFETCH(bool, faster);
    QFETCH(int, clicks);
    QFETCH(bool, running);
    QFETCH(int, interval);
    QFETCH(int, beeps);

    // The animation has to start before the speed clicks, because starting it sets the interval
    // back to 200.
    if (running)
        click(child<QPushButton>(*w, "BAnimuj"));
    for (int i = 0; i < clicks; ++i)
        click(faster ? child<QPushButton>(*w, "BPlus") : child<QPushButton>(*w, "BPlus1"));

    QCOMPARE(w->clock().modes().animationTimer().interval(), interval);
    QCOMPARE(m_player.beeps(), beeps);
    // The speed buttons neither start nor stop the animation.
    verifyMode(running ? Mode::Animation : Mode::Manual);
}

// Two clicks while stopped do change the interval, 200 to 160 to 120, but starting the animation
// discards that choice.
void TestModes::speedChosenWhileStoppedGivesWayTo200()
{
    click(child<QPushButton>(*w, "BPlus"));
    click(child<QPushButton>(*w, "BPlus"));
    QCOMPARE(w->clock().modes().animationTimer().interval(), 120);
    QVERIFY(!w->clock().modes().animationTimer().enabled());

    click(child<QPushButton>(*w, "BAnimuj"));
    QCOMPARE(w->clock().modes().animationTimer().interval(), 200);
    verifyMode(Mode::Animation);
}

void TestModes::realTimeShowsTheDialHour_data()
{
    QTest::addColumn<QTime>("local");
    QTest::addColumn<DialTime>("dial");

    // Hour 0 has no place on the dial and becomes 12; hours past noon lose 12, so 13:40 gives
    // 1:40.
    QTest::newRow("00:05 is five past twelve") << QTime(0, 5) << DialTime{12, 5};
    QTest::newRow("01:30") << QTime(1, 30) << DialTime{1, 30};
    QTest::newRow("11:59, seconds ignored") << QTime(11, 59, 59) << DialTime{11, 59};
    QTest::newRow("12:10 stays 12:10") << QTime(12, 10) << DialTime{12, 10};
    QTest::newRow("13:40 is 1:40") << QTime(13, 40) << DialTime{1, 40};
    QTest::newRow("23:00 is 11:00") << QTime(23, 0) << DialTime{11, 0};
}

void TestModes::realTimeShowsTheDialHour()
{
    QFETCH(QTime, local);
    QFETCH(DialTime, dial);

    m_now = local;
    // Ticking the box shows the local time at once, with no timer tick in between.
    click(child<QCheckBox>(*w, "CBRealClock"));
    QCOMPARE(shown(), dial);
    // The button carries the bare minute without a leading zero: "5" for 00:05 and "0" for 23:00.
    QCOMPARE(child<QPushButton>(*w, "BMinPlus")->text(), QString::number(dial.minute));
}

void TestModes::realTimeFollowsOnlyTheMinute()
{
    m_now = QTime(10, 15);
    click(child<QCheckBox>(*w, "CBRealClock"));
    QCOMPARE(shown(), (DialTime{10, 15}));

    // The clock is read every second.
    QVERIFY(w->clock().modes().realTimeTimer().enabled());
    QCOMPARE(w->clock().modes().realTimeTimer().interval(), 1000);

    // A jump by whole hours with the same minute waits for the next minute.
    m_now = QTime(23, 15, 30);
    // The tick is forced, so the test need not wait a second. Minute 15 equals the minute already
    // shown, and the new hour is not taken over.
    w->clock().modes().realTimeTimer().fire();
    QCOMPARE(shown(), (DialTime{10, 15}));

    m_now = QTime(23, 16);
    w->clock().modes().realTimeTimer().fire();
    // With the minute changed to 16 the whole time is read anew, so the hour catches up as well:
    // 23 becomes 11.
    QCOMPARE(shown(), (DialTime{11, 16}));
    QCOMPARE(child<QPushButton>(*w, "BMinPlus")->text(), QStringLiteral("16"));
    // Nothing in real time is written beside the clock or spoken.
    QVERIFY(!child<QCheckBox>(*w, "CBPodp")->isChecked());
    QVERIFY(m_player.sounds().isEmpty());
}

void TestModes::leavingRealTimeWithOneMinute()
{
    m_now = QTime(0, 20);
    click(child<QCheckBox>(*w, "CBRealClock"));
    QCOMPARE(shown(), (DialTime{12, 20}));

    // The step starts from the time shown, 12:20, and gives 12:21.
    click(child<QPushButton>(*w, "BMinPlus"));
    QCOMPARE(shown(), (DialTime{12, 21}));
    QCOMPARE(child<QPushButton>(*w, "BMinPlus")->text(), QStringLiteral("21"));
    verifyMode(Mode::Manual);

    // The next full hour after 12:21 is 1:00, as the hour wraps from 12 to 1. BGodziny is hidden
    // in real time, so this click also needs that mode to be over.
    click(child<QPushButton>(*w, "BGodziny"));
    QCOMPARE(shown(), (DialTime{1, 0}));
}

void TestModes::animationSteps_data()
{
    QTest::addColumn<bool>("fromRealTime");
    QTest::addColumn<QTime>("start");  // the shown time, or the local time in real time
    QTest::addColumn<QList<DialTime>>("ticks");

    QTest::newRow("12:59 to 1:00") << false << QTime(12, 58) << QList<DialTime>{{12, 59}, {1, 0}, {1, 1}};
    QTest::newRow("7:59 to 8:00") << false << QTime(7, 58) << QList<DialTime>{{7, 59}, {8, 0}, {8, 1}};
    // 23:59 is shown as 11:59, so the first animated minute is 12:00.
    QTest::newRow("from the last real time, 23:59")
        << true << QTime(23, 59) << QList<DialTime>{{12, 0}, {12, 1}, {12, 2}};
}

void TestModes::animationSteps()
{
    QFETCH(bool, fromRealTime);
    QFETCH(QTime, start);
    QFETCH(QList<DialTime>, ticks);

    if (fromRealTime) {
        m_now = start;
        click(child<QCheckBox>(*w, "CBRealClock"));
    } else {
        // Sets the starting time without announcing it.
        w->showTime({start.hour(), start.minute()}, tikotak::MainWindow::Say::No);
    }
    const DialTime before = shown();

    QList<DialTime> seen;
    // The window's own handler is kept and called first, so that each recorded time is the one
    // after the step. The wrapper refers to locals of this function, so the timer must be stopped
    // before they go.
    const std::function<void()> handler = w->clock().modes().animationTimer().onTimer;
    w->clock().modes().animationTimer().onTimer = [&] {
        handler();
        seen << shown();
    };

    click(child<QPushButton>(*w, "BAnimuj"));
    // The first minute comes one interval later, not on the click.
    QCOMPARE(shown(), before);
    QVERIFY(w->clock().modes().animationTimer().enabled());
    QCOMPARE(w->clock().modes().animationTimer().interval(), 200);
    // Close to the full 200 ms must be left, which shows that a fresh interval began with the
    // click; 50 ms are allowed for the code in between.
    QVERIFY2(w->clock().modes().animationTimer().remainingTime() > 150,
             QByteArray::number(w->clock().modes().animationTimer().remainingTime()).constData());
    // One forced tick for each expected time, with no waiting for the interval.
    for (qsizetype i = 0; i < ticks.size(); ++i)
        w->clock().modes().animationTimer().fire();
    click(child<QPushButton>(*w, "BAnimuj"));

    QCOMPARE(seen, ticks);
    const DialTime stopped = shown();
    QCOMPARE(child<QPushButton>(*w, "BMinPlus")->text(), QString::number(stopped.minute));
    // Stopped: the timer no longer runs, so the time stays.
    verifyMode(Mode::Manual);
    // A stopped timer reports -1, so nothing is still pending behind the disabled flag.
    QCOMPARE(w->clock().modes().animationTimer().remainingTime(), -1);
}

QTEST_MAIN(TestModes)
#include "tst_modes.moc"
