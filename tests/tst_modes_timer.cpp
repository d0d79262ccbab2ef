// The timer behind "animacja", the real-time clock and the announcement,
// driven by the event loop. Margins are wide: the machine may be loaded.
// Where a tick's timing is the point, the wait is read from the timer's
// remaining time instead of waited out.
#include "clock/timer.h"

#include <QTest>
#include <QThread>

using tikotak::Timer;

class TestModesTimer : public QObject {
    Q_OBJECT

private slots:
    void ticksWhileEnabledOnly();
    void changeWhileRunning_data();
    void changeWhileRunning();
    void missedTicksAreNotMadeUp();
    void handlerCanStopItsOwnTimer();
};

void TestModesTimer::ticksWhileEnabledOnly()
{
    Timer timer(30);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };

    QTest::qWait(100);
    QCOMPARE(ticks, 0);

    timer.setEnabled(true);
    QVERIFY(timer.enabled());
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);

    timer.setEnabled(false);
    QVERIFY(!timer.enabled());
    const int stoppedAt = ticks;
    QTest::qWait(150);
    QCOMPARE(ticks, stoppedAt);
}

enum class Change { EnableAgain, SameInterval, NewInterval, DisableAndEnable };
Q_DECLARE_METATYPE(Change)

void TestModesTimer::changeWhileRunning_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("restarts");

    QTest::newRow("enabling an enabled timer keeps its count") << Change::EnableAgain << false;
    QTest::newRow("setting the same interval keeps its count") << Change::SameInterval << false;
    QTest::newRow("a new interval starts the wait again") << Change::NewInterval << true;
    QTest::newRow("disabling and enabling starts the wait again") << Change::DisableAndEnable << true;
}

void TestModesTimer::changeWhileRunning()
{
    QFETCH(Change, change);
    QFETCH(bool, restarts);

    constexpr int interval = 600;
    constexpr int newInterval = 700;
    Timer timer(interval);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };

    // No event is processed from here on, so no tick can come between the
    // start and the change, however loaded the machine is.
    timer.setEnabled(true);
    QThread::msleep(100);
    const int remainingBefore = timer.remainingTime();
    QVERIFY2(remainingBefore >= 0 && remainingBefore <= interval - 100,
             QByteArray::number(remainingBefore).constData());

    int expectedWait = interval;
    switch (change) {
    case Change::EnableAgain:
        timer.setEnabled(true);
        break;
    case Change::SameInterval:
        timer.setInterval(interval);
        break;
    case Change::NewInterval:
        timer.setInterval(newInterval);
        expectedWait = newInterval;
        break;
    case Change::DisableAndEnable:
        timer.setEnabled(false);
        timer.setEnabled(true);
        break;
    }
    QVERIFY(timer.enabled());
    QCOMPARE(timer.interval(), expectedWait);

    // A restarted wait is a whole interval again, less the moment since the
    // change; a kept one goes on from where it was.
    const int remainingAfter = timer.remainingTime();
    const QByteArray times = QByteArray("remaining ") + QByteArray::number(remainingBefore) +
        " ms before the change, " + QByteArray::number(remainingAfter) + " ms after";
    if (restarts)
        QVERIFY2(remainingAfter > expectedWait - 50, times.constData());
    else
        QVERIFY2(remainingAfter <= remainingBefore, times.constData());
    QCOMPARE(ticks, 0);
}

void TestModesTimer::missedTicksAreNotMadeUp()
{
    Timer timer(40);
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };

    timer.setEnabled(true);
    // Ten intervals pass while the thread is busy.
    QThread::msleep(400);
    QCoreApplication::processEvents();
    QCOMPARE(ticks, 1);

    // A catching-up timer would now deliver the other nine at once.
    QTest::qWait(30);
    QVERIFY2(ticks <= 2, QByteArray::number(ticks).constData());
}

void TestModesTimer::handlerCanStopItsOwnTimer()
{
    // The announcement timer is one-shot by use: its handler disables it.
    Timer timer(30);
    int ticks = 0;
    timer.onTimer = [&] {
        ++ticks;
        timer.setEnabled(false);
    };
    timer.setEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 5000);
    QTest::qWait(150);
    QCOMPARE(ticks, 1);
    QVERIFY(!timer.enabled());
}

QTEST_GUILESS_MAIN(TestModesTimer)
#include "tst_modes_timer.moc"
