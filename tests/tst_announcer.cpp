// The announcement's course without a window: arming, the timer's tick, the
// end of what is said, and the pending state the window's controls follow.
#include "support.h"
#include "voice/announcer.h"

#include <QSignalSpy>
#include <QTest>

using tikotak::Announcement;
using tikotak::Announcer;
using tikotak::SoundRequest;
using tikotak::test::RecordingPlayer;

namespace {

// Plays each started sound until told it has been heard, as a device does.
class DevicePlayer final : public tikotak::SoundPlayer {
public:
    QStringList started;
    // Set when a sound is started and cleared only by the test, which thereby decides when a sound
    // has been heard to its end.
    bool busy = false;
    int beeps = 0;
    void playEmbedded(const QString& name) override { started << name; }
    void playFile(const QString& path) override { started << path; }
    void beep() override { ++beeps; }
    void startEmbedded(const QString& name) override
    {
        started << name;
        busy = true;
    }
    void startFile(const QString& path) override { startEmbedded(path); }
    // Both answers come from the one flag, so this device is ready for the next sound exactly when
    // it has stopped playing.
    bool playing() override { return busy; }
    bool readyForNext() override { return !busy; }
};

const Announcement twoSounds{false,
                             {{SoundRequest::Source::Embedded, "h_07"}, {SoundRequest::Source::Embedded, "m_50"}}};
const Announcement beep{true, {}};

}  // namespace

class TestAnnouncer : public QObject {
    Q_OBJECT

private slots:
    void course_data();
    void course();
    void ticksWhileSpeakingBelongToTheSameAnnouncement();
    void timerTicksASecondAfterArming();
};

void TestAnnouncer::course_data()
{
    // Each letter is one call on the announcer, in order: "aft" arms, finishes and then ticks.
    QTest::addColumn<QString>("steps");  // a: arm, t: tick, f: finish
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<int>("prepares");
    QTest::addColumn<QList<bool>>("changes");

    const QStringList said{"embedded h_07", "embedded m_50"};
    QTest::newRow("armed: pending, timer on, device woken")
        << "a" << false << QStringList() << true << true << 1 << QList<bool>{true};
    QTest::newRow("tick says and ends") << "at" << false << said << false << false << 1 << QList<bool>{true, false};
    QTest::newRow("tick beeps and ends") << "at" << true << QStringList{"beep"} << false << false << 1
                                         << QList<bool>{true, false};
    // Arming again while pending wakes the device a second time and signals true again, but the
    // announcement is still said once: the first tick ends it and the second finds nothing
    // pending.
    QTest::newRow("armed twice, said once")
        << "aatt" << false << said << false << false << 2 << QList<bool>{true, true, false};
    QTest::newRow("a tick without arming says nothing")
        << "t" << false << QStringList() << false << false << 0 << QList<bool>{};
    // Finishing clears the pending state, so the tick that follows has nothing to say although the
    // device was already woken.
    QTest::newRow("finished before the tick says nothing")
        << "aft" << false << QStringList() << false << false << 1 << QList<bool>{true, false};
    QTest::newRow("armed again after the end, said again")
        << "atat" << false << (said + said) << false << false << 2 << QList<bool>{true, false, true, false};
}

void TestAnnouncer::course()
{
    QFETCH(QString, steps);
    QFETCH(bool, beeps);
    QFETCH(QStringList, calls);
    QFETCH(bool, pending);
    QFETCH(bool, timer);
    QFETCH(int, prepares);
    QFETCH(QList<bool>, changes);

    RecordingPlayer player;
    Announcer announcer(player);
    announcer.announcement = [&] { return beeps ? beep : twoSounds; };
    // Attached before the first step, since a spy records only signals emitted after it was
    // created.
    QSignalSpy spy(&announcer, &Announcer::pendingChanged);
    for (const QChar step : steps) {
        if (step == 'a')
            announcer.arm();
        else if (step == 't')
            announcer.timer().fire();
        else
            announcer.finish();
    }
    QCOMPARE(player.calls, calls);
    QCOMPARE(announcer.pending(), pending);
    QCOMPARE(announcer.timer().enabled(), timer);
    QCOMPARE(player.prepares, prepares);
    QList<bool> seen;
    for (const QList<QVariant>& args : spy)
        seen << args.at(0).toBool();
    QCOMPARE(seen, changes);
}

// With a device that takes its time, the announcement stays pending and its
// timer on until the last sound has been heard; ticks meanwhile start nothing.
void TestAnnouncer::ticksWhileSpeakingBelongToTheSameAnnouncement()
{
    DevicePlayer player;
    Announcer announcer(player);
    int asked = 0;
    announcer.announcement = [&] {
        ++asked;
        return twoSounds;
    };
    announcer.arm();
    announcer.timer().fire();
    // Only the first sound has started: the device reports itself busy, so the second has to wait.
    QCOMPARE(player.started, QStringList{"h_07"});
    QVERIFY(announcer.speaking());
    // These ticks come while h_07 is still playing. The count must stay at one, or the
    // announcement would have been fetched anew in the middle of being spoken.
    announcer.timer().fire();
    announcer.timer().fire();
    QCOMPARE(asked, 1);
    QVERIFY(announcer.pending());
    QVERIFY(announcer.timer().enabled());

    player.busy = false;
    // The test fires no tick here; the announcer has to notice by itself that the device is free.
    // QTRY_COMPARE keeps the event loop running until it does.
    QTRY_COMPARE(player.started, (QStringList{"h_07", "m_50"}));
    // Starting m_50 set the flag again, so it must be cleared a second time before the
    // announcement can end.
    player.busy = false;
    QTRY_VERIFY(!announcer.pending());
    QVERIFY(!announcer.timer().enabled());
    QCOMPARE(asked, 1);
}

void TestAnnouncer::timerTicksASecondAfterArming()
{
    RecordingPlayer player;
    Announcer announcer(player);
    announcer.announcement = [] { return twoSounds; };
    QCOMPARE(announcer.timer().interval(), 1000);
    announcer.arm();
    // Shows that arming starts a full interval: of 1000 ms more than 500 must be left, which
    // allows for a slow machine.
    QVERIFY(announcer.timer().remainingTime() > 500);
    // Here the real timer has to tick. Five seconds is only the limit for giving up; the wait ends
    // as soon as nothing is pending.
    QTRY_VERIFY_WITH_TIMEOUT(!announcer.pending(), 5000);
    QCOMPARE(player.sounds().size(), 2);
}

// Creates an application object, which the timers and the waiting macros need for their event
// loop.
QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
