/*
 * Clicks through a MainWindow that plays into a fake sound player, and checks how an announcement
 * is armed, spoken and ended. A click on a speaking control, or switching the voice on, enables
 * the announcer's timer and hides the widgets of controlSet(). Most tests then fire that timer by
 * hand, through tick() or directly, and compare the calls the player recorded with the time shown.
 * Tests about a sentence still being heard build their own window on a HeldPlayer, whose sounds
 * last until the test releases them. The rest share m_form and m_player, renewed by init() and
 * cleanup().
 */
#include "window_support.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "app/about_window.h"
#include "support.h"
#include "voice/player.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using tikotak::MainWindow;
using tikotak::test::child;

namespace {

// The eight controls that go away while an announcement is pending. RGKonwencja is also hidden on
// its own while CBGlos is off, so after a tick the expected result is either no name or just that
// one. hiddenNames() reports in the order given here.
QList<QWidget*> controlSet(const MainWindow& f)
{
    return {child<QPushButton>(f, "B5min"), child<QPushButton>(f, "BGodziny"),  child<QPushButton>(f, "BLosowo"),
            child<QCheckBox>(f, "CBPodp"),  child<QCheckBox>(f, "CBRealClock"), child<QCheckBox>(f, "CBGlos"),
            child<QPushButton>(f, "BGraj"), child<QGroupBox>(f, "RGKonwencja")};
}

// Must stay on screen while an announcement is pending; arming() checks that none of these is
// hidden.
QList<QWidget*> alwaysShown(const MainWindow& f)
{
    return {child<QPushButton>(f, "BMinPlus"), child<QPushButton>(f, "BAnimuj"), child<QPushButton>(f, "BPlus"),
            child<QPushButton>(f, "BPlus1"), child<QGroupBox>(f, "CGWizualizacja")};
}

QString hiddenNames(const QList<QWidget*>& widgets)
{
    // isHidden() tells whether the widget itself was hidden, so it also works in a window that was
    // never shown. isVisible() would be false there for every child.
    QStringList names;
    for (QWidget* w : widgets)
        if (w->isHidden())
            names << w->objectName();
    return names.join(QLatin1Char(','));
}

using Action = std::function<void(MainWindow&)>;

// Records what it is asked to play, as RecordingPlayer does, but a started
// sound goes on being heard until the test lets it end; `onStart` runs at the
// start of each.
class HeldPlayer final : public tikotak::SoundPlayer {
public:
    QStringList calls;
    // One flag for all sounds: once false, the current sound counts as ended and so does each
    // later one, so the rest of a sentence runs through without more help.
    bool holding = true;
    bool stopped = false;
    std::function<void()> onStart;

    void playEmbedded(const QString& name) override { record(QStringLiteral("embedded ") + name); }
    void playFile(const QString& path) override { record(QStringLiteral("file ") + path); }
    // Appended directly, without record(), so onStart does not run for a beep.
    void beep() override { calls << QStringLiteral("beep"); }
    // False until something was asked for, so a new player counts as silent even though holding
    // starts out true.
    bool playing() override { return holding && !calls.isEmpty(); }
    // Only notes the request; playing() still answers by holding.
    void stop() override { stopped = true; }

private:
    void record(const QString& call)
    {
        // Added before the hook runs, so onStart already finds the new sound in calls.
        calls << call;
        if (onStart)
            onStart();
    }
};

// Counts the paint events of the widget it watches.
class PaintCounter final : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the watched widget still paints itself; true would swallow
        // the paint.
        return false;
    }
};

// Raised by the runner that initTestCase() installs, zeroed and reported by afterClick().
int modalsRun = 0;

}  // namespace

// Lets an Action travel through addColumn() and QFETCH. The macro specialises a global Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Action)

class TestSpeechEvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init() before and cleanup() after each test function and each data row, so
    // every row starts with a new window.
    void init();
    void cleanup();

    void arming_data();
    void arming();
    void oneMinuteNeverArms();
    void voiceOffChangesTimeSilently();
    void tickSpeaksTheTimeCurrentAtTheTick_data();
    void tickSpeaksTheTimeCurrentAtTheTick();
    void conventionGroupFollowsVoiceOption();
    void replayWithVoiceOffLeavesGroupHidden();
    void theTickComesASecondLater();
    void speakingHoldsTheTimerUntilTheLastSound();
    void clicksWhileSpeaking_data();
    void clicksWhileSpeaking();
    void paintsWhileSpeaking();
    void closingMidSentenceStopsTheSound();

private:
    // What the window shows and runs after `action`, done while idle or while
    // an announcement of 7:50 is being heard.
    QString afterClick(const Action& action, bool speaking);
    void tick();
    std::unique_ptr<MainWindow> m_form;
    // Declared after m_form and therefore destroyed before it. cleanup() drops the window first,
    // while the player it points to still exists.
    tikotak::test::RecordingPlayer m_player;
    // Whether, at every sound, the announcement was still pending and the
    // controls still hidden.
    bool m_timerEnabledWhilePlaying = true;
    bool m_controlsHiddenWhilePlaying = true;
};

void TestSpeechEvents::initTestCase()
{
    // Replaces the way dialogs are run for the whole test program: they are counted, and nothing
    // waits for a user to close them.
    tikotak::setModalRunner([](QDialog&) { ++modalsRun; });
}

void TestSpeechEvents::init()
{
    m_player.calls.clear();
    m_player.prepares = 0;
    m_timerEnabledWhilePlaying = m_controlsHiddenWhilePlaying = true;
    m_form = std::make_unique<MainWindow>(tikotak::Services{.player = &m_player});
    // Looks the window up through m_form at each call, so it examines the window of the test now
    // running.
    m_player.onCall = [this] {
        // And-ed with the old value: one sound played at the wrong moment keeps the flag false to
        // the end of the test.
        m_timerEnabledWhilePlaying = m_timerEnabledWhilePlaying && m_form->clock().announcer().timer().enabled();
        // BLosowo stands for the whole group here; arming() checks the eight one by one before the
        // tick.
        m_controlsHiddenWhilePlaying =
            m_controlsHiddenWhilePlaying && child<QPushButton>(*m_form, "BLosowo")->isHidden();
    };
    // The tests count on 7:02: B5min leads from it to 7:05, BGodziny to 8:00, and a replay of 7:02
    // itself only beeps. Say::No sets the time without arming an announcement.
    m_form->showTime({7, 2}, tikotak::MainWindow::Say::No);
}

void TestSpeechEvents::cleanup()
{
    m_form.reset();
}

void TestSpeechEvents::tick()
{
    // A failed QVERIFY returns from tick() only. The test is marked as failed, but its remaining
    // lines still run.
    QVERIFY(m_form->clock().announcer().timer().enabled());
    m_form->clock().announcer().timer().fire();
}

void TestSpeechEvents::arming_data()
{
    // An empty spoken list means the time is drawn at random; arming() then checks the number of
    // sounds instead of their names.
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("spoken");

    QTest::newRow("Losowo") << Action([](MainWindow& f) { child<QPushButton>(f, "BLosowo")->click(); })
                            << QStringList{};
    QTest::newRow("Pelne godz.") << Action([](MainWindow& f) { child<QPushButton>(f, "BGodziny")->click(); })
                                 << QStringList{"file Zasoby/h_08"};
    QTest::newRow("Pelne 5 min. from 7:02") << Action([](MainWindow& f) { child<QPushButton>(f, "B5min")->click(); })
                                            << QStringList{"file Zasoby/m_05", "file Zasoby/po-07"};
    QTest::newRow("replay at 7:02 beeps")
        << Action([](MainWindow& f) { child<QPushButton>(f, "BGraj")->click(); }) << QStringList{"beep"};
    // The change from off to on is what arms, so the voice is switched off first. Setting 7:50 in
    // between gives a time with recordings, said with the coming hour: za-10, then h_08.
    QTest::newRow("ticking z Glosem") << Action([](MainWindow& f) {
        child<QCheckBox>(f, "CBGlos")->setChecked(false);
        f.showTime({f.clock().time().hour, 50}, tikotak::MainWindow::Say::No);
        child<QCheckBox>(f, "CBGlos")->setChecked(true);
    }) << QStringList{"file Zasoby/za-10", "file Zasoby/h_08"};
}

// Arming hides exactly the eight controls, starts the timer and readies the
// player; the tick speaks with them hidden, then disables the timer and shows
// them again.
void TestSpeechEvents::arming()
{
    QFETCH(Action, action);
    QFETCH(QStringList, spoken);
    MainWindow& f = *m_form;

    action(f);
    QVERIFY(f.clock().announcer().timer().enabled());
    // The player is readied once, at the click, before any sound is asked for.
    QCOMPARE(m_player.prepares, 1);
    for (QWidget* w : controlSet(f))
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    QCOMPARE(hiddenNames(alwaysShown(f)), QString());
    QVERIFY(m_player.calls.isEmpty());

    tick();
    // For a random time only the count is known: one recording at minute 0 or 30, as in h_08 or
    // 07-30, and two at other minutes, as in m_05 and po-07. A lone beep at one of those other
    // minutes would fail here.
    if (!spoken.isEmpty())
        QCOMPARE(m_player.calls, spoken);
    else
        QCOMPARE(m_player.calls.size(), f.clock().time().minute == 0 || f.clock().time().minute == 30 ? 1 : 2);
    QVERIFY(m_timerEnabledWhilePlaying);
    QVERIFY(m_controlsHiddenWhilePlaying);
    QVERIFY(!f.clock().announcer().timer().enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::oneMinuteNeverArms()
{
    MainWindow& f = *m_form;
    // Starts at 7:04 so that the click lands on 7:05, a time that has recordings. The silence then
    // comes from the button and not from a time that can't be said.
    f.showTime({f.clock().time().hour, 4}, tikotak::MainWindow::Say::No);
    child<QPushButton>(f, "BMinPlus")->click();
    QCOMPARE(f.clock().time().minute, 5);
    QVERIFY(!f.clock().announcer().timer().enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::voiceOffChangesTimeSilently()
{
    MainWindow& f = *m_form;
    child<QCheckBox>(f, "CBGlos")->setChecked(false);
    QVERIFY(child<QGroupBox>(f, "RGKonwencja")->isHidden());
    for (QPushButton* b :
         {child<QPushButton>(f, "BLosowo"), child<QPushButton>(f, "BGodziny"), child<QPushButton>(f, "B5min")}) {
        b->click();
        QVERIFY2(!f.clock().announcer().timer().enabled(), qPrintable(b->objectName()));
        // The group is hidden by the voice option; had the click armed an announcement, all eight
        // names would be listed.
        QCOMPARE(hiddenNames(controlSet(f)), QStringLiteral("RGKonwencja"));
    }
    QVERIFY(m_player.calls.isEmpty());
}

void TestSpeechEvents::tickSpeaksTheTimeCurrentAtTheTick_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<int>("hourAtTick");
    QTest::addColumn<int>("minuteAtTick");
    QTest::addColumn<QStringList>("spoken");

    // Hour -1: "1 min. >>" is pressed in the pending second instead.
    QTest::newRow("1 min. before the tick makes 7:06, beep") << false << false << -1 << 6 << QStringList{"beep"};
    // The time stays 7:05, which has recordings; the running animation alone turns the
    // announcement into a beep.
    QTest::newRow("animation started before the tick, beep") << false << true << 7 << 5 << QStringList{"beep"};
    // A quarter to the next hour: after 12 the count starts again, so the second recording is h_01
    // and not h_13.
    QTest::newRow("colloquial 12:45") << false << false << 12 << 45
                                      << QStringList{"file Zasoby/za-15", "file Zasoby/h_01"};
    QTest::newRow("digital 1:05") << true << false << 1 << 5 << QStringList{"embedded h_01", "embedded m_05"};
    // The digital reading says the zero minutes too, while the colloquial one says a full hour
    // with a single recording.
    QTest::newRow("digital 12:00") << true << false << 12 << 0 << QStringList{"embedded h_12", "embedded m_00"};
}

// Armed for 7:05; whatever the clock shows when the tick comes is what is said.
void TestSpeechEvents::tickSpeaksTheTimeCurrentAtTheTick()
{
    QFETCH(bool, digital);
    QFETCH(bool, animation);
    QFETCH(int, hourAtTick);
    QFETCH(int, minuteAtTick);
    QFETCH(QStringList, spoken);
    MainWindow& f = *m_form;

    child<QPushButton>(f, "B5min")->click();
    QCOMPARE(f.clock().time().minute, 5);
    // Changed after the click that armed, so the row also proves that the convention is read at
    // the tick.
    if (digital)
        child<QRadioButton>(f, "RBKonw1")->setChecked(true);
    if (animation)
        child<QPushButton>(f, "BAnimuj")->click();
    // With a negative hour the button makes the time, 7:05 to 7:06, and minuteAtTick is only
    // compared. Otherwise both columns are set on the clock.
    if (hourAtTick < 0) {
        QVERIFY(!child<QPushButton>(f, "BMinPlus")->isHidden());
        child<QPushButton>(f, "BMinPlus")->click();
        // Moving the clock in the pending second neither cancels the announcement nor ends it
        // early.
        QVERIFY(f.clock().announcer().timer().enabled());
        QCOMPARE(f.clock().time().minute, minuteAtTick);
    } else {
        f.showTime({hourAtTick, minuteAtTick}, tikotak::MainWindow::Say::No);
    }

    tick();
    QCOMPARE(m_player.calls, spoken);
    QVERIFY(!f.clock().announcer().timer().enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::conventionGroupFollowsVoiceOption()
{
    MainWindow& f = *m_form;
    child<QCheckBox>(f, "CBGlos")->setChecked(false);
    QCOMPARE(hiddenNames(controlSet(f)), QStringLiteral("RGKonwencja"));
    QVERIFY(!f.clock().announcer().timer().enabled());
    QVERIFY(m_player.calls.isEmpty());

    child<QCheckBox>(f, "CBGlos")->setChecked(true);
    // Switching on hides the convention group again together with the other seven, until the tick
    // brings all eight back.
    QVERIFY(f.clock().announcer().timer().enabled());
    tick();
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::replayWithVoiceOffLeavesGroupHidden()
{
    MainWindow& f = *m_form;
    child<QCheckBox>(f, "CBGlos")->setChecked(false);
    f.showTime({f.clock().time().hour, 30}, tikotak::MainWindow::Say::No);
    child<QPushButton>(f, "BGraj")->click();
    // The replay button arms even with the voice off; the option only decides whether the group
    // returns afterwards.
    QVERIFY(f.clock().announcer().timer().enabled());
    tick();
    QCOMPARE(m_player.calls, QStringList{"file Zasoby/07-30"});
    QVERIFY(!f.clock().announcer().timer().enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QStringLiteral("RGKonwencja"));
}

void TestSpeechEvents::theTickComesASecondLater()
{
    MainWindow& f = *m_form;
    // A full hour is one recording, so the list is complete as soon as it is not empty.
    f.showTime({f.clock().time().hour, 0}, tikotak::MainWindow::Say::No);
    QElapsedTimer clock;
    // Started before the click, so the measured time can't come out shorter than the timer's own.
    // The limit of 950 ms leaves a little room for a timer that fires early.
    clock.start();
    child<QPushButton>(f, "BGraj")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_player.calls.isEmpty(), 3000);
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_player.calls, QStringList{"file Zasoby/h_07"});
    QVERIFY(!f.clock().announcer().timer().enabled());
}

// The announcement keeps its order while the window goes on: the timer
// stays enabled and the controls hidden until the last sound has been heard,
// a tick in the meantime says nothing more, and then the timer is disabled
// and the controls come back.
void TestSpeechEvents::speakingHoldsTheTimerUntilTheLastSound()
{
    // Declared before the window, so it is destroyed after it and the window can still call it
    // while closing.
    HeldPlayer held;
    MainWindow f(tikotak::Services{.player = &held});
    f.showTime({7, 50}, tikotak::MainWindow::Say::No);
    bool pendingAtEachStart = true;
    held.onStart = [&] {
        // Eight names joined by commas contain seven of them, so this demands that the whole set
        // is hidden at each start.
        pendingAtEachStart = pendingAtEachStart && f.clock().announcer().timer().enabled() &&
            hiddenNames(controlSet(f)).count(QLatin1Char(',')) == 7;
    };
    child<QPushButton>(f, "BGraj")->click();
    f.clock().announcer().timer().fire();
    QCOMPARE(held.calls, QStringList{"file Zasoby/za-10"});
    QVERIFY(f.clock().announcer().timer().enabled());
    for (QWidget* w : controlSet(f))
        QVERIFY2(w->isHidden(), w->metaObject()->className());

    f.clock().announcer().timer().fire();
    // Runs the event loop for a moment, so a sound queued by the second tick would show up in
    // calls.
    QTest::qWait(20);
    QCOMPARE(held.calls, QStringList{"file Zasoby/za-10"});
    QVERIFY(f.clock().announcer().timer().enabled());

    held.holding = false;
    QTRY_VERIFY_WITH_TIMEOUT(!f.clock().announcer().timer().enabled(), 2000);
    QCOMPARE(held.calls, (QStringList{"file Zasoby/za-10", "file Zasoby/h_08"}));
    QVERIFY(pendingAtEachStart);
    QCOMPARE(hiddenNames(controlSet(f)), QString());
    // The sentence ran to its end by itself; stop() is left for a window that closes.
    QVERIFY(!held.stopped);
}

QString TestSpeechEvents::afterClick(const Action& action, bool speaking)
{
    modalsRun = 0;
    // Destroyed in reverse order: the about window, then the main window, then the player.
    HeldPlayer held;
    auto f = std::make_unique<MainWindow>(tikotak::Services{.player = &held});
    tikotak::AboutWindow about(f.get());
    f->setAboutWindow(&about);
    f->showTime({7, 50}, tikotak::MainWindow::Say::No);
    if (speaking) {
        child<QPushButton>(*f, "BGraj")->click();
        f->clock().announcer().timer().fire();
        // QVERIFY can't be used in a function that returns a value, so a failed start comes back
        // as a text that never equals the idle description.
        if (!f->clock().announcer().timer().enabled() || held.calls.size() != 1)
            return QStringLiteral("not speaking");
    }
    action(*f);
    // Taken before the sentence is released, so it shows the effect of the click while the sound
    // is still heard. After "1 min. >>" it begins with 7:51 in both runs.
    QString shown =
        QStringLiteral("%1:%2, animation %3 every %4 ms, aids %5%6%7, \"%8\", %9 beeps, %10 modals")
            .arg(f->clock().dial().hour)
            .arg(f->clock().time().minute)
            .arg((f->clock().mode() == tikotak::Mode::Animation) && f->clock().modes().animationTimer().enabled())
            .arg(f->clock().modes().animationTimer().interval())
            .arg(child<QCheckBox>(*f, "CBWizKolory")->isChecked())
            .arg(child<QCheckBox>(*f, "CBSuma")->isChecked())
            .arg(child<QCheckBox>(*f, "CBPodp")->isChecked())
            .arg(child<QPushButton>(*f, "BMinPlus")->text())
            .arg(held.calls.count(QStringLiteral("beep")))
            .arg(modalsRun);
    if (speaking) {
        // The announcement still ends as it would have.
        held.holding = false;
        // The parts added from here on appear only when something went wrong, so any of them makes
        // the result differ from the idle one.
        if (!QTest::qWaitFor([&] { return !f->clock().announcer().timer().enabled(); }, 2000))
            shown += QStringLiteral(", never ended");
        if (!hiddenNames(controlSet(*f)).isEmpty())
            shown += QStringLiteral(", hidden after it: ") + hiddenNames(controlSet(*f));
        // Beeps are left out, as the action may cause them itself. The sentence has to stay that
        // of 7:50 even if the action moved the clock, as "1 min. >>" does.
        if (held.calls.filter(QStringLiteral("file")) != QStringList{"file Zasoby/za-10", "file Zasoby/h_08"})
            shown += QStringLiteral(", said ") + held.calls.join(QLatin1Char(','));
    }
    return shown;
}

void TestSpeechEvents::clicksWhileSpeaking_data()
{
    QTest::addColumn<Action>("action");
    QTest::newRow("1 min. >>") << Action([](MainWindow& f) { child<QPushButton>(f, "BMinPlus")->click(); });
    QTest::newRow("animacja, one step") << Action([](MainWindow& f) {
        child<QPushButton>(f, "BAnimuj")->click();
        // Fires the animation timer by hand, so exactly one step happens without waiting for its
        // interval.
        f.clock().modes().animationTimer().fire();
    });
    QTest::newRow("animacja twice") << Action([](MainWindow& f) {
        child<QPushButton>(f, "BAnimuj")->click();
        child<QPushButton>(f, "BAnimuj")->click();
    });
    QTest::newRow("+") << Action([](MainWindow& f) { child<QPushButton>(f, "BPlus")->click(); });
    QTest::newRow("- at its limit") << Action([](MainWindow& f) {
        for (int i = 0; i < 12; ++i)
            child<QPushButton>(f, "BPlus1")->click();
    });
    QTest::newRow("2 kolory na obrysie tarczy")
        << Action([](MainWindow& f) { child<QCheckBox>(f, "CBWizKolory")->click(); });
    QTest::newRow("Suma do 60") << Action([](MainWindow& f) { child<QCheckBox>(f, "CBSuma")->click(); });
    QTest::newRow("about window from the menu")
        << Action([](MainWindow& f) { child<QAction>(f, "MenuItem1")->trigger(); });
}

// What stays shown while an announcement is heard behaves as it does between
// announcements, and the announcement ends as it would have.
void TestSpeechEvents::clicksWhileSpeaking()
{
    QFETCH(Action, action);
    // The idle run is the reference. Each call builds its own window, so the first run leaves
    // nothing behind for the second.
    const QString idle = afterClick(action, false);
    const QString speaking = afterClick(action, true);
    QCOMPARE(speaking, idle);
}

void TestSpeechEvents::paintsWhileSpeaking()
{
    HeldPlayer held;
    MainWindow f(tikotak::Services{.player = &held});
    PaintCounter counter;
    f.clientArea()->installEventFilter(&counter);
    // This window is really shown, because a widget gets paint events only while it is visible.
    f.show();
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > 0, 5000);
    f.showTime({f.clock().time().hour, 50}, tikotak::MainWindow::Say::No);
    child<QPushButton>(f, "BGraj")->click();
    f.clock().announcer().timer().fire();
    QVERIFY(f.clock().announcer().timer().enabled());
    // Read after the sentence has begun, so only repaints made while the sound is held can pass
    // the check below.
    const int before = counter.paints;

    child<QPushButton>(f, "BMinPlus")->click();
    QTRY_VERIFY_WITH_TIMEOUT(counter.paints > before, 2000);
    QVERIFY(f.clock().announcer().timer().enabled());
    QCOMPARE(held.calls.size(), 1);
}

void TestSpeechEvents::closingMidSentenceStopsTheSound()
{
    HeldPlayer held;
    auto f = std::make_unique<MainWindow>(tikotak::Services{.player = &held});
    f->showTime({f->clock().time().hour, 50}, tikotak::MainWindow::Say::No);
    child<QPushButton>(*f, "BGraj")->click();
    f->clock().announcer().timer().fire();
    QVERIFY(f->clock().announcer().timer().enabled());
    // Destroys the window while the first of two sounds is still held. The player must be told to
    // stop, and the second sound must not start.
    f.reset();
    QVERIFY(held.stopped);
    QCOMPARE(held.calls.size(), 1);
}

// Creates a QApplication, which widgets need.
QTEST_MAIN(TestSpeechEvents)
#include "tst_speech_events.moc"
