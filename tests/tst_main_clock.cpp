// The main window's state without its widgets: each change emits its own
// signal once, a change to the same value none, and the announcement follows
// the state at the moment it is asked for.
#include "app/main_clock.h"
#include "clock/mode_controller.h"
#include "voice/announcement.h"
#include "voice/player.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace tikotak;

namespace {

using Action = std::function<void(MainClock&)>;

// Every signal of the state, by name, in the order they came.
class SignalLog {
public:
    // The connections have no receiver object and capture `this`, so they last as long as the
    // clock does. The log must stay where it is and be alive whenever the clock emits. Signals
    // sent before it was made are not in it.
    explicit SignalLog(MainClock& c)
    {
        QObject::connect(&c, &MainClock::timeChanged, [this] { names << QStringLiteral("time"); });
        QObject::connect(&c, &MainClock::modeChanged, [this] { names << QStringLiteral("mode"); });
        QObject::connect(&c, &MainClock::dayClockChanged, [this] { names << QStringLiteral("dayClock"); });
        QObject::connect(&c, &MainClock::voiceChanged, [this] { names << QStringLiteral("voice"); });
        QObject::connect(&c, &MainClock::conventionChanged, [this] { names << QStringLiteral("convention"); });
        QObject::connect(&c, &MainClock::everyMinuteChanged, [this] { names << QStringLiteral("everyMinute"); });
        // The aid is written as its enum number and the state as 1 or 0, so switching Aid::Hint
        // off reads "aid 1 0". Reordering the enum changes the strings the rows expect.
        QObject::connect(&c, &MainClock::aidChanged,
                         [this](Aid a, bool on) { names << QStringLiteral("aid %1 %2").arg(int(a)).arg(on); });
        QObject::connect(&c, &MainClock::faceRedrawnChanged, [this] { names << QStringLiteral("faceRedrawn"); });
    }
    QStringList names;
};

QStringList said(const Announcement& a)
{
    // A beep stands for the whole announcement here: the sounds are not looked at, and the rows
    // expect the single word "beep".
    if (a.beep)
        return {QStringLiteral("beep")};
    QStringList out;
    for (const SoundRequest& s : a.sounds)
        out << s.name;
    return out;
}

}  // namespace

Q_DECLARE_METATYPE(Action)

class TestMainClock : public QObject {
    Q_OBJECT
private slots:
    void startsAsTheWindowDoes();
    void changesAndSignals_data();
    void changesAndSignals();
    void announcementFollowsTheState_data();
    void announcementFollowsTheState();
};

void TestMainClock::startsAsTheWindowDoes()
{
    // The clock takes the player by reference, so the player is declared first and thereby
    // destroyed last.
    SilentPlayer player;
    MainClock c(player);
    QCOMPARE(c.mode(), Mode::Manual);
    QVERIFY(!c.dayClock());
    QVERIFY(c.voice());
    QCOMPARE(c.convention(), lang::Convention::Colloquial);
    QVERIFY(!c.everyMinute());
    // These two aids start on and the other three off. The rows of changesAndSignals_data lean on
    // it: turning Hint off emits a signal, turning Words off does not.
    QVERIFY(c.aid(Aid::RimColours));
    QVERIFY(c.aid(Aid::Hint));
    QVERIFY(!c.aid(Aid::SumTo60));
    QVERIFY(!c.aid(Aid::Words));
    QVERIFY(!c.aid(Aid::MinuteMarks));
    QVERIFY(!c.faceRedrawn());
}

void TestMainClock::changesAndSignals_data()
{
    // Each row carries code: `action` drives the clock and `check` looks at it afterwards. The
    // lambdas are wrapped in Action because the column's type must match exactly, and a bare
    // lambda has a type of its own.
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<Action>("check");

    // For rows where the list of signals says enough.
    const Action none = [](MainClock&) {};
    QTest::newRow("a new time") << Action([](MainClock& c) {
        c.setTime({19, 50});
    }) << QStringList{"time"} << Action([](MainClock& c) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(c.time(), (TimeOfDay{19, 50}));
        QCOMPARE(c.dial(), (DialTime{7, 50}));
    });
    // One signal from two calls also needs the clock to start at some time other than 7:05.
    QTest::newRow("the same time twice") << Action([](MainClock& c) {
        c.setTime({7, 5});
        c.setTime({7, 5});
    }) << QStringList{"time"} << none;
    // The hour 0 has no place on the dial and shows as 12, while the time itself stays on the
    // 24-hour count.
    QTest::newRow("midnight on the dial") << Action([](MainClock& c) {
        c.setTime({0, 15});
    }) << QStringList{"time"} << Action([](MainClock& c) {
        QCOMPARE(c.dial(), (DialTime{12, 15}));
    });
    QTest::newRow("24-hour clock on, then on again") << Action([](MainClock& c) {
        c.setDayClock(true);
        c.setDayClock(true);
    }) << QStringList{"dayClock"} << Action([](MainClock& c) { QVERIFY(c.dayClock()); });
    QTest::newRow("voice off") << Action([](MainClock& c) { c.setVoice(false); }) << QStringList{"voice"}
                               << Action([](MainClock& c) { QVERIFY(!c.voice()); });
    QTest::newRow("the convention it has")
        << Action([](MainClock& c) { c.setConvention(lang::Convention::Colloquial); }) << QStringList{} << none;
    QTest::newRow("the digital convention") << Action([](MainClock& c) { c.setConvention(lang::Convention::Digital); })
                                            << QStringList{"convention"} << none;
    QTest::newRow("every minute") << Action([](MainClock& c) { c.setEveryMinute(true); }) << QStringList{"everyMinute"}
                                  << none;
    // Three calls give two signals, in the order of the calls, as the last one changes nothing.
    // The check on RimColours shows that the other aids are left alone.
    QTest::newRow("hint off, sum on, sum on again") << Action([](MainClock& c) {
        c.setAid(Aid::Hint, false);
        c.setAid(Aid::SumTo60, true);
        c.setAid(Aid::SumTo60, true);
    }) << QStringList{"aid 1 0", "aid 2 1"} << Action([](MainClock& c) {
        QVERIFY(!c.aid(Aid::Hint));
        QVERIFY(c.aid(Aid::SumTo60));
        QVERIFY(c.aid(Aid::RimColours));
    });
    QTest::newRow("an aid off that is off")
        << Action([](MainClock& c) { c.setAid(Aid::Words, false); }) << QStringList{} << none;
    // The first face's numbers change once, and never back.
    QTest::newRow("face drawn again twice") << Action([](MainClock& c) {
        c.setFaceRedrawn();
        c.setFaceRedrawn();
    }) << QStringList{"faceRedrawn"} << Action([](MainClock& c) { QVERIFY(c.faceRedrawn()); });
    // The mode is changed through the controller that modes() returns, not by a setter of the
    // clock, and the clock must still pass the change on as its own signal.
    QTest::newRow("animation") << Action([](MainClock& c) { c.modes().handle(ModeEvent::AnimationButton); })
                               << QStringList{"mode"}
                               << Action([](MainClock& c) { QCOMPARE(c.mode(), Mode::Animation); });
}

void TestMainClock::changesAndSignals()
{
    QFETCH(Action, action);
    QFETCH(QStringList, emitted);
    QFETCH(Action, check);
    SilentPlayer player;
    MainClock c(player);
    SignalLog log(c);
    action(c);
    // The whole list is compared, so a signal too many, one missing or a wrong order fails, not
    // just the absence of the expected name.
    QCOMPARE(log.names, emitted);
    // A failed QCOMPARE inside the lambda returns only from the lambda, though the failure is
    // recorded. Being the last statement, the check has nothing after it that would run on.
    check(c);
}

void TestMainClock::announcementFollowsTheState_data()
{
    QTest::addColumn<Action>("state");
    QTest::addColumn<QStringList>("sounds");
    // Words name the hour to come, ten to eight, while digits name the hour that has begun, 7 and
    // 50. This row sets no convention and so relies on the clock starting with the colloquial one.
    QTest::newRow("7:50 said in words") << Action([](MainClock& c) {
        c.setTime({19, 50});
    }) << QStringList{"Zasoby/za-10", "Zasoby/h_08"};
    QTest::newRow("7:50 said in digits") << Action([](MainClock& c) {
        c.setTime({19, 50});
        c.setConvention(lang::Convention::Digital);
    }) << QStringList{"h_07", "m_50"};
    QTest::newRow("19:50 of the day in digits") << Action([](MainClock& c) {
        c.setTime({19, 50});
        c.setDayClock(true);
        c.setConvention(lang::Convention::Digital);
    }) << QStringList{"h_19", "m_50"};
    // In words the 24-hour clock keeps the dial's hour, 8, and adds the part of the day; in digits
    // it changes the hour itself to 19.
    QTest::newRow("19:50 of the day in words") << Action([](MainClock& c) {
        c.setTime({19, 50});
        c.setDayClock(true);
    }) << QStringList{"Zasoby/za-10", "Zasoby/h_08", "Zasoby/wieczorem"};
    // Speaking every minute is off at the start, so only times on the five-minute marks are
    // spoken. In the next row the same 7:52 is spoken once it is switched on.
    QTest::newRow("off the marks: a beep") << Action([](MainClock& c) { c.setTime({7, 52}); }) << QStringList{"beep"};
    QTest::newRow("off the marks, every minute") << Action([](MainClock& c) {
        c.setTime({7, 52});
        c.setEveryMinute(true);
        c.setConvention(lang::Convention::Digital);
    }) << QStringList{"h_07", "m_52"};
    // 7:50 lies on a mark and would be spoken in manual mode, so the beep comes from the mode
    // alone.
    QTest::newRow("animation: a beep") << Action([](MainClock& c) {
        c.setTime({7, 50});
        c.modes().handle(ModeEvent::AnimationButton);
    }) << QStringList{"beep"};
}

void TestMainClock::announcementFollowsTheState()
{
    QFETCH(Action, state);
    QFETCH(QStringList, sounds);
    SilentPlayer player;
    MainClock c(player);
    state(c);
    // The announcement is asked for after the changes, so it must be worked out from the state at
    // that moment, whatever order the setters ran in.
    QCOMPARE(said(c.announcement()), sounds);
}

// The state has no widgets, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestMainClock)
#include "tst_main_clock.moc"
