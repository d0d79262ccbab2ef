#include "app/modal.h"
#include "app/u_operacje.h"
#include "support.h"
#include "voice/player.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <memory>

using tikotak::TFOperacje;

namespace {


QList<QWidget*> controlSet(const TFOperacje& f)
{
    return {f.B5min, f.BGodziny, f.BLosowo, f.CBPodp, f.CBRealClock, f.CBGlos, f.BGraj, f.RGKonwencja};
}

QList<QWidget*> alwaysShown(const TFOperacje& f)
{
    return {f.BMinPlus, f.BAnimuj, f.BPlus, f.BPlus1, f.CGWizualizacja};
}

QString hiddenNames(const QList<QWidget*>& widgets)
{
    QStringList names;
    for (QWidget* w : widgets)
        if (w->isHidden())
            names << w->objectName();
    return names.join(QLatin1Char(','));
}

using Action = std::function<void(TFOperacje&)>;

}  // namespace

Q_DECLARE_METATYPE(Action)

class TestSpeechEvents : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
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

private:
    void tick();
    std::unique_ptr<TFOperacje> m_form;
    tikotak::test::RecordingPlayer m_player;
    // Whether, at every sound, the announcement was still pending and the
    // controls still hidden.
    bool m_timerEnabledWhilePlaying = true;
    bool m_controlsHiddenWhilePlaying = true;
};

void TestSpeechEvents::initTestCase()
{
    tikotak::setModalRunner([](QDialog&) {});
}

void TestSpeechEvents::init()
{
    m_player.calls.clear();
    m_player.prepares = 0;
    m_timerEnabledWhilePlaying = m_controlsHiddenWhilePlaying = true;
    m_form = std::make_unique<TFOperacje>(tikotak::Services{.player = &m_player});
    m_player.onCall = [this] {
        m_timerEnabledWhilePlaying = m_timerEnabledWhilePlaying && m_form->Timer2->enabled();
        m_controlsHiddenWhilePlaying = m_controlsHiddenWhilePlaying && m_form->BLosowo->isHidden();
    };
    m_form->Hour = 7;
    m_form->Minute = 2;
}

void TestSpeechEvents::cleanup()
{
    m_form.reset();
}

void TestSpeechEvents::tick()
{
    QVERIFY(m_form->Timer2->enabled());
    m_form->Timer2->fire();
}

void TestSpeechEvents::arming_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("spoken");

    QTest::newRow("Losowo") << Action([](TFOperacje& f) { f.BLosowo->click(); })
                            << QStringList{};
    QTest::newRow("Pelne godz.") << Action([](TFOperacje& f) { f.BGodziny->click(); })
                                 << QStringList{"file Zasoby/h_08"};
    QTest::newRow("Pelne 5 min. from 7:02") << Action([](TFOperacje& f) {
        f.B5min->click();
    }) << QStringList{"file Zasoby/m_05", "file Zasoby/po-07"};
    QTest::newRow("replay at 7:02 beeps") << Action([](TFOperacje& f) {
        f.BGraj->click();
    }) << QStringList{"beep"};
    QTest::newRow("ticking z Glosem") << Action([](TFOperacje& f) {
        f.CBGlos->setChecked(false);
        f.Minute = 50;
        f.CBGlos->setChecked(true);
    }) << QStringList{"file Zasoby/za-10", "file Zasoby/h_08"};
}

// Arming hides exactly the eight controls, starts the timer and readies the
// player; the tick speaks with them hidden, then disables the timer and shows
// them again.
void TestSpeechEvents::arming()
{
    QFETCH(Action, action);
    QFETCH(QStringList, spoken);
    TFOperacje& f = *m_form;

    action(f);
    QVERIFY(f.Timer2->enabled());
    QCOMPARE(m_player.prepares, 1);
    for (QWidget* w : controlSet(f))
        QVERIFY2(w->isHidden(), qPrintable(w->objectName()));
    QCOMPARE(hiddenNames(alwaysShown(f)), QString());
    QVERIFY(m_player.calls.isEmpty());

    tick();
    if (!spoken.isEmpty())
        QCOMPARE(m_player.calls, spoken);
    else
        QCOMPARE(m_player.calls.size(), f.Minute == 0 || f.Minute == 30 ? 1 : 2);
    QVERIFY(m_timerEnabledWhilePlaying);
    QVERIFY(m_controlsHiddenWhilePlaying);
    QVERIFY(!f.Timer2->enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::oneMinuteNeverArms()
{
    TFOperacje& f = *m_form;
    f.Minute = 4;
    f.BMinPlus->click();
    QCOMPARE(f.Minute, 5);
    QVERIFY(!f.Timer2->enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::voiceOffChangesTimeSilently()
{
    TFOperacje& f = *m_form;
    f.CBGlos->setChecked(false);
    QVERIFY(f.RGKonwencja->isHidden());
    for (QPushButton* b : {f.BLosowo, f.BGodziny, f.B5min}) {
        b->click();
        QVERIFY2(!f.Timer2->enabled(), qPrintable(b->objectName()));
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
    QTest::newRow("animation started before the tick, beep") << false << true << 7 << 5 << QStringList{"beep"};
    QTest::newRow("colloquial 12:45") << false << false << 12 << 45
                                      << QStringList{"file Zasoby/za-15", "file Zasoby/h_01"};
    QTest::newRow("digital 1:05") << true << false << 1 << 5 << QStringList{"embedded h_01", "embedded m_05"};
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
    TFOperacje& f = *m_form;

    f.B5min->click();
    QCOMPARE(f.Minute, 5);
    if (digital)
        f.RBKonw1->setChecked(true);
    if (animation)
        f.BAnimuj->click();
    if (hourAtTick < 0) {
        QVERIFY(!f.BMinPlus->isHidden());
        f.BMinPlus->click();
        QVERIFY(f.Timer2->enabled());
        QCOMPARE(f.Minute, minuteAtTick);
    } else {
        f.Hour = hourAtTick;
        f.Minute = minuteAtTick;
    }

    tick();
    QCOMPARE(m_player.calls, spoken);
    QVERIFY(!f.Timer2->enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::conventionGroupFollowsVoiceOption()
{
    TFOperacje& f = *m_form;
    f.CBGlos->setChecked(false);
    QCOMPARE(hiddenNames(controlSet(f)), QStringLiteral("RGKonwencja"));
    QVERIFY(!f.Timer2->enabled());
    QVERIFY(m_player.calls.isEmpty());

    f.CBGlos->setChecked(true);
    QVERIFY(f.Timer2->enabled());
    tick();
    QCOMPARE(hiddenNames(controlSet(f)), QString());
}

void TestSpeechEvents::replayWithVoiceOffLeavesGroupHidden()
{
    TFOperacje& f = *m_form;
    f.CBGlos->setChecked(false);
    f.Minute = 30;
    f.BGraj->click();
    QVERIFY(f.Timer2->enabled());
    tick();
    QCOMPARE(m_player.calls, QStringList{"file Zasoby/07-30"});
    QVERIFY(!f.Timer2->enabled());
    QCOMPARE(hiddenNames(controlSet(f)), QStringLiteral("RGKonwencja"));
}

void TestSpeechEvents::theTickComesASecondLater()
{
    TFOperacje& f = *m_form;
    f.Minute = 0;
    QElapsedTimer clock;
    clock.start();
    f.BGraj->click();
    QTRY_VERIFY_WITH_TIMEOUT(!m_player.calls.isEmpty(), 3000);
    QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_player.calls, QStringList{"file Zasoby/h_07"});
    QVERIFY(!f.Timer2->enabled());
}

QTEST_MAIN(TestSpeechEvents)
#include "tst_speech_events.moc"
