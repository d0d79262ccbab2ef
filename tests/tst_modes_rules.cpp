/*
 * Checks the rules behind the modes as plain functions, without a window: the step of the
 * animation interval, the next mode after an event and the set of controls to show. Each rule gets
 * its input from a data table and its result is compared with the expected value, and one test
 * walks through the whole range of speeds. No state is shared between the tests, so they can run
 * in any order.
 */
#include "clock/animation_rules.h"
#include "clock/mode.h"

#include <QSet>
#include <QTest>

using tikotak::Control;
using tikotak::Controls;
using tikotak::fasterInterval;
using tikotak::Mode;
using tikotak::ModeEvent;
using tikotak::slowerInterval;

Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(ModeEvent)

namespace QTest {
// QCOMPARE calls this to print both sides when two sets differ, so the specialisation has to stand
// before the first comparison of Controls. The result is allocated with qstrdup because QTest
// frees it with delete[].
template <> char* toString(const Controls& controls)
{
    // A control left out of this table would be missing from the failure text, and two different
    // sets could then print alike.
    static const std::pair<Control, const char*> names[] = {
        {Control::B5min, "B5min"},       {Control::BGodziny, "BGodziny"},       {Control::BLosowo, "BLosowo"},
        {Control::CBPodp, "CBPodp"},     {Control::CBRealClock, "CBRealClock"}, {Control::CBGlos, "CBGlos"},
        {Control::BGraj, "BGraj"},       {Control::RGKonwencja, "RGKonwencja"}, {Control::ILogo, "ILogo"},
        {Control::LWebLink, "LWebLink"},
    };
    QByteArrayList shown;
    for (const auto& [control, name] : names)
        if (controls.testFlag(control))
            shown << name;
    // ILogo and LWebLink give "{ILogo,LWebLink}", and no control at all gives "{}".
    return qstrdup('{' + shown.join(',') + '}');
}
}  // namespace QTest

class TestModesRules : public QObject {
    Q_OBJECT

private slots:
    void speedStep_data();
    void speedStep();
    void speedsFromTheStartStayOnTheGrid();
    void modeTransition_data();
    void modeTransition();
    void visibleControls_data();
    void visibleControls();
};

enum class Speed { Faster, Slower };
Q_DECLARE_METATYPE(Speed)

void TestModesRules::speedStep_data()
{
    // The button chooses the function under test: fasterInterval shortens the interval,
    // slowerInterval lengthens it.
    QTest::addColumn<Speed>("button");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");  // 0: refused, the interval stays

    QTest::newRow("faster from the start") << Speed::Faster << 200 << 160;
    QTest::newRow("faster to the shortest") << Speed::Faster << 80 << 40;
    // A step past either bound yields no value instead of one clamped to the bound.
    QTest::newRow("faster at the shortest is refused") << Speed::Faster << 40 << 0;
    QTest::newRow("faster from the longest") << Speed::Faster << 1040 << 1000;
    QTest::newRow("slower from the start") << Speed::Slower << 200 << 240;
    QTest::newRow("slower to the longest") << Speed::Slower << 1000 << 1040;
    QTest::newRow("slower at the longest is refused") << Speed::Slower << 1040 << 0;
    QTest::newRow("slower from the shortest") << Speed::Slower << 40 << 80;
}

void TestModesRules::speedStep()
{
    QFETCH(Speed, button);
    QFETCH(int, from);
    QFETCH(int, to);

    const std::optional<int> result = button == Speed::Faster ? fasterInterval(from) : slowerInterval(from);
    // 0 can stand for a refusal because real intervals run from 40 to 1040. If a step is refused
    // where one was expected, value_or turns it into -1 and the comparison fails with readable
    // numbers.
    if (to == 0)
        QVERIFY(!result.has_value());
    else
        QCOMPARE(result.value_or(-1), to);
}

void TestModesRules::speedsFromTheStartStayOnTheGrid()
{
    // Walk to either bound and back: exactly the 26 values 40, 80, ..., 1040.
    QSet<int> reached{tikotak::animationStartInterval};
    int ms = tikotak::animationStartInterval;
    // Each walk ends only when the function refuses a further step. The first goes from 200 down
    // to 40, the second from 40 up to 1040, passing the start again; the set ignores the repeats.
    while (const auto next = fasterInterval(ms))
        reached.insert(ms = *next);
    while (const auto next = slowerInterval(ms))
        reached.insert(ms = *next);

    QSet<int> grid;
    for (int v = 40; v <= 1040; v += 40)
        grid.insert(v);
    // Equality works both ways: no grid value is skipped and none off the grid is reached.
    QCOMPARE(reached, grid);
}

void TestModesRules::modeTransition_data()
{
    QTest::addColumn<Mode>("from");
    QTest::addColumn<ModeEvent>("event");
    QTest::addColumn<Mode>("to");

    QTest::newRow("animacja starts the animation") << Mode::Manual << ModeEvent::AnimationButton << Mode::Animation;
    QTest::newRow("animacja stops the animation") << Mode::Animation << ModeEvent::AnimationButton << Mode::Manual;
    // The button does not simply toggle: from real time it leads to the animation, not back to
    // manual. The six rows pair each of the three modes with both events.
    QTest::newRow("animacja leaves real time animating")
        << Mode::RealTime << ModeEvent::AnimationButton << Mode::Animation;
    QTest::newRow("box ticked by hand") << Mode::Manual << ModeEvent::RealClockBox << Mode::RealTime;
    QTest::newRow("box ticked stops the animation") << Mode::Animation << ModeEvent::RealClockBox << Mode::RealTime;
    QTest::newRow("box unticked") << Mode::RealTime << ModeEvent::RealClockBox << Mode::Manual;
}

void TestModesRules::modeTransition()
{
    QFETCH(Mode, from);
    QFETCH(ModeEvent, event);
    QFETCH(Mode, to);
    QCOMPARE(tikotak::nextMode(from, event), to);
}

void TestModesRules::visibleControls_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("voiceOn");
    QTest::addColumn<Controls>("shown");

    // Shown in manual mode and during the animation alike, whether the voice is on or off, and
    // hidden in real time.
    const Controls stepping = Controls(Control::B5min) | Control::BGodziny | Control::BLosowo | Control::CBPodp |
        Control::CBGlos | Control::BGraj;
    const Controls link = Controls(Control::ILogo) | Control::LWebLink;
    // Both modes share one set of expectations, so the rows are generated and the mode's name is
    // put into each title.
    for (const Mode mode : {Mode::Manual, Mode::Animation}) {
        const char* name = mode == Mode::Manual ? "manual" : "animation";
        QTest::addRow("%s, voice on", name)
            << mode << false << true << (stepping | Control::CBRealClock | Control::RGKonwencja);
        QTest::addRow("%s, voice off", name) << mode << false << false << (stepping | Control::CBRealClock);
        // A pending announcement hides every control here, whereas in real time the logo and the
        // link stay.
        QTest::addRow("%s, announcement pending", name) << mode << true << true << Controls();
    }
    // RGKonwencja depends on the voice alone, not on the mode, as long as no announcement is
    // pending.
    QTest::newRow("real time, voice on") << Mode::RealTime << false << true
                                         << (link | Control::CBRealClock | Control::RGKonwencja);
    QTest::newRow("real time, voice off") << Mode::RealTime << false << false << (link | Control::CBRealClock);
    QTest::newRow("real time, announcement pending") << Mode::RealTime << true << true << link;
}

void TestModesRules::visibleControls()
{
    QFETCH(Mode, mode);
    QFETCH(bool, pending);
    QFETCH(bool, voiceOn);
    QFETCH(Controls, shown);
    QCOMPARE(tikotak::visibleControls(mode, pending, voiceOn), shown);
}

// The functions under test need neither widgets nor an event loop, so no application object is
// created.
QTEST_APPLESS_MAIN(TestModesRules)
#include "tst_modes_rules.moc"
