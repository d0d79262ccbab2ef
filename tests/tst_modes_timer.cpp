// The timer behind "animacja", the real-time clock and the announcement,
// driven by the event loop. Margins are wide: the machine may be loaded.
#include "clock/timer.h"

#include <QElapsedTimer>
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
    QElapsedTimer clock;
    qint64 firstTick = -1;
    timer.onTimer = [&] {
        if (firstTick < 0)
            firstTick = clock.elapsed();
    };

    clock.start();
    timer.setEnabled(true);
    QTest::qWait(250);
    if (firstTick >= 0)
        QSKIP("the machine is too loaded to place the change before the first tick");

    const qint64 changedAt = clock.elapsed();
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

    QTRY_VERIFY_WITH_TIMEOUT(firstTick >= 0, 5000);
    const QByteArray times = QByteArray("changed at ") + QByteArray::number(changedAt) + " ms, first tick at "
                             + QByteArray::number(firstTick) + " ms";
    if (restarts)
        QVERIFY2(firstTick >= changedAt + expectedWait - 2, times.constData());
    else
        QVERIFY2(firstTick < changedAt + expectedWait, times.constData());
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
