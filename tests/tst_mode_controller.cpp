// The mode and its two timers without a window: each event's mode, which
// timer runs, and the animation's speed.
#include "clock/animation_rules.h"
#include "clock/mode_controller.h"

#include <QSignalSpy>
#include <QTest>

using tikotak::Mode;
using tikotak::ModeController;
using tikotak::ModeEvent;

// QVariant has to know Mode both for the mode column that QFETCH reads and for value<Mode>() on
// the argument recorded by the signal spy.
Q_DECLARE_METATYPE(Mode)

class TestModeController : public QObject {
    Q_OBJECT

private slots:
    void events_data();
    void events();
    void speedLimits_data();
    void speedLimits();
};

void TestModeController::events_data()
{
    QTest::addColumn<QString>("events");  // A: "animacja", R: the real-time box, +/-: speed
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<int>("interval");
    QTest::addColumn<bool>("realTime");

    QTest::newRow("at start") << "" << Mode::Manual << false << 200 << false;
    QTest::newRow("animacja starts") << "A" << Mode::Animation << true << 200 << false;
    QTest::newRow("animacja stops") << "AA" << Mode::Manual << false << 200 << false;
    // Each + takes 40 ms off the interval: 200, 160, 120.
    QTest::newRow("faster while running") << "A++" << Mode::Animation << true << 120 << false;
    // The + brings the interval to 160 and the second A puts it back to 200, so a chosen speed
    // does not outlive the run it was chosen in.
    QTest::newRow("stopping is back at the starting speed") << "A+A" << Mode::Manual << false << 200 << false;
    // The - is accepted while stopped and gives 240, but the start that follows sets 200 again.
    QTest::newRow("a start is at the starting speed") << "-A" << Mode::Animation << true << 200 << false;
    QTest::newRow("slower before starting") << "-" << Mode::Manual << false << 240 << false;
    QTest::newRow("real time on") << "R" << Mode::RealTime << false << 200 << true;
    QTest::newRow("real time off") << "RR" << Mode::Manual << false << 200 << false;
    QTest::newRow("real time stops the animation") << "AR" << Mode::RealTime << false << 200 << true;
    QTest::newRow("animacja from real time stops its clock") << "RA" << Mode::Animation << true << 200 << false;
}

// Plays the row's letters into a fresh controller, then compares the end state. The signal is also
// checked after each mode event, so a row fails at the first step that goes wrong.
void TestModeController::events()
{
    QFETCH(QString, events);
    QFETCH(Mode, mode);
    QFETCH(bool, animation);
    QFETCH(int, interval);
    QFETCH(bool, realTime);

    ModeController modes;
    QSignalSpy changes(&modes, &ModeController::modeChanged);
    int modeEvents = 0;
    for (const QChar e : events) {
        if (e == 'A' || e == 'R') {
            modes.handle(e == 'A' ? ModeEvent::AnimationButton : ModeEvent::RealClockBox);
            ++modeEvents;
            // The spy must already hold an emission here, so the signal has to come during
            // handle(), carrying the same mode that mode() now returns.
            QCOMPARE(changes.last().at(0).value<Mode>(), modes.mode());
        } else {
            // Any letter other than A, R or + counts as slower. The step must be accepted, so rows
            // have to stay within the limits.
            QVERIFY(e == '+' ? modes.faster() : modes.slower());
        }
    }
    // One signal for each A or R and none for a speed step.
    QCOMPARE(changes.size(), modeEvents);
    QCOMPARE(modes.mode(), mode);
    QCOMPARE(modes.animationTimer().enabled(), animation);
    QCOMPARE(modes.animationTimer().interval(), interval);
    QCOMPARE(modes.realTimeTimer().enabled(), realTime);
    // The speed steps change the animation's interval and leave this one at 1000 ms.
    QCOMPARE(modes.realTimeTimer().interval(), 1000);
}

void TestModeController::speedLimits_data()
{
    QTest::addColumn<bool>("faster");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("limit");
    // From 200 down to 40 is 160 ms, four steps of 40.
    QTest::newRow("fastest") << true << 4 << 40;
    // From 200 up to 1040 is 840 ms, twenty-one steps of 40.
    QTest::newRow("slowest") << false << 21 << 1040;
}

// At either end the step is refused (the window beeps) and the speed stays.
void TestModeController::speedLimits()
{
    QFETCH(bool, faster);
    QFETCH(int, steps);
    QFETCH(int, limit);
    ModeController modes;
    // Starting first sets the interval to 200, which the step counts rely on, and lets the last
    // check show that a refused step does not stop the timer.
    modes.handle(ModeEvent::AnimationButton);
    for (int i = 0; i < steps; ++i)
        QVERIFY(faster ? modes.faster() : modes.slower());
    QCOMPARE(modes.animationTimer().interval(), limit);
    QVERIFY(!(faster ? modes.faster() : modes.slower()));
    QCOMPARE(modes.animationTimer().interval(), limit);
    QVERIFY(modes.animationTimer().enabled());
}

QTEST_MAIN(TestModeController)
#include "tst_mode_controller.moc"
