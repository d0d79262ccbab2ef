// The main window's one setter of the shown time, reached every way the time
// can change: what the window then shows (the face, its aids, the face
// control, "1 min. >>") and whether the change is to be said.
#include "window_support.h"
#include "app/clock_face.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "render/face.h"
#include "render/hand_geometry.h"
#include "support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

using namespace tikotak;
using tikotak::test::child;
using tikotak::test::onScreen;
using tikotak::test::OnScreen;

namespace {

// Picks a branch of the switch in the test. Two groups need more than a click: the drags also read
// `turns`, and RealTimeTick is brought to its starting time through the real-time box instead of
// showTime().
enum class Way {
    FiveMinutes,
    FullHour,
    Random,
    OneMinute,
    MinuteHandDrag,  // `turns` tens of minutes on, released
    MinuteHandEscape,  // the same, then Escape
    PageUpKey,
    AnimationTick,
    RealTimeBox,
    RealTimeTick,
};

// Given to the window as its tick count and to the test's own generator, so that both draw the
// same times in the same order.
constexpr std::uint32_t seed = 20261215;

// A pointer at the minute hand's angle for `minute`, on the ellipse its tip runs on.
QPointF minuteAt(double minute, double reach = 150)
{
    // A minute is 6 degrees. Taking off 90 puts minute 0 at the top, and as y grows downwards the
    // angle runs clockwise: minute 15 gives 0 and points right. Minutes above 59 simply go round
    // again, which the drags rely on.
    const double a = (6.0 * minute - 90.0) * std::numbers::pi / 180.0;
    // The ellipse is scaled from 175 by 160. The usual reach of 150 gives 150 sideways and about
    // 137 up and down, a little short of the full size.
    return QPointF(face::pivot) + reach / 175.0 * QPointF(175 * std::cos(a), 160 * std::sin(a));
}

}  // namespace

// Lets the type be stored in a QVariant, which is how QTest::newRow() and QFETCH carry the values
// of a column.
Q_DECLARE_METATYPE(Way)

class TestWindowTime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void eachWayOfChangingTheTime_data();
    void eachWayOfChangingTheTime();

private:
    void mouse(QEvent::Type type, QPointF layout);

    QTemporaryDir m_dir;
    QString m_previous;
    test::RecordingPlayer m_player;
    // The window reads this through a lambda each time it asks for the local time, so assigning to
    // it moves the window's real time.
    QTime m_now;
    // Made anew for each row. It is declared after the player and the time it uses, so it is
    // destroyed before them.
    std::unique_ptr<MainWindow> w;
};

void TestWindowTime::initTestCase()
{
    QDir(m_dir.path()).mkdir(QStringLiteral("Zasoby"));
    m_previous = QDir::currentPath();
    // Relative paths now lead into a temporary folder with an empty Zasoby, so the sound files of
    // the source tree play no part.
    QDir::setCurrent(m_dir.path());
    // Dialogs return at once without being shown, so none can halt the test.
    setModalRunner([](QDialog&) {});
}

void TestWindowTime::init()
{
    m_player.calls.clear();
    Services services;
    services.player = &m_player;
    services.localTime = [this] { return m_now; };
    services.tickCount = [] { return seed; };
    w = std::make_unique<MainWindow>(services);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // The first frame draws a random time, so it has to be over before the test sets its own. The
    // "Losowo" row also counts on that one draw having been made.
    QTRY_VERIFY(w->painted());
}

void TestWindowTime::cleanup()
{
    w.reset();
}

// Sends one mouse event to the face. The point comes in the window's layout coordinates and is
// moved to the face's own by taking off its top left corner.
void TestWindowTime::mouse(QEvent::Type type, QPointF layout)
{
    ClockFace* face = w->face();
    const QPointF local = layout - QPointF(ClockFace::layoutRect().topLeft());
    // Qt names here the button that caused the event, so a move has none. The set of held buttons
    // describes the state after the event: still the left one for a press and a move, empty after
    // a release.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, face->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(face, &e);
}

void TestWindowTime::eachWayOfChangingTheTime_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<int>("turns");
    QTest::addColumn<TimeOfDay>("from");
    QTest::addColumn<TimeOfDay>("to");
    QTest::addColumn<bool>("said");

    // "Losowo" draws the generator's second time: the first frame drew the first.
    std::mt19937 generator(seed);
    randomTimeOfDay(generator);
    // The test's generator must be called just as often as the window's. One call more or less on
    // either side and the expected time would be wrong.
    const TimeOfDay drawn = randomTimeOfDay(generator);

    // On to the next multiple of five, so 12:57 becomes 13:00. A time already on a mark, as 23:55
    // in the next row, goes a full five minutes further.
    QTest::newRow("Pełne 5 min. past 12:59") << Way::FiveMinutes << 0 << TimeOfDay{12, 57} << TimeOfDay{13, 0} << true;
    QTest::newRow("Pełne 5 min. past midnight")
        << Way::FiveMinutes << 0 << TimeOfDay{23, 55} << TimeOfDay{0, 0} << true;
    QTest::newRow("Pełne godz. at noon") << Way::FullHour << 0 << TimeOfDay{12, 0} << TimeOfDay{13, 0} << true;
    QTest::newRow("Pełne godz. at night") << Way::FullHour << 0 << TimeOfDay{23, 20} << TimeOfDay{0, 0} << true;
    QTest::newRow("Losowo") << Way::Random << 0 << TimeOfDay{19, 50} << drawn << true;
    QTest::newRow("1 min. past 12:59") << Way::OneMinute << 0 << TimeOfDay{12, 59} << TimeOfDay{13, 0} << false;
    QTest::newRow("1 min. past 23:59") << Way::OneMinute << 0 << TimeOfDay{23, 59} << TimeOfDay{0, 0} << false;
    // Two tens of minutes on from 12:50 make 70 minutes, so the hour has to go up with the hand:
    // 13:10.
    QTest::newRow("minute hand past 12") << Way::MinuteHandDrag << 2 << TimeOfDay{12, 50} << TimeOfDay{13, 10} << true;
    // Eight tens from 11:50 are 80 minutes. The hand passes the top at 12:00 and again at 13:00,
    // and each passing has to count.
    QTest::newRow("minute hand past 12 twice")
        << Way::MinuteHandDrag << 8 << TimeOfDay{11, 50} << TimeOfDay{13, 10} << true;
    QTest::newRow("minute hand past 12 at night")
        << Way::MinuteHandDrag << 2 << TimeOfDay{23, 50} << TimeOfDay{0, 10} << true;
    // 42 tens are 420 minutes, seven full turns. Escape must bring back the hour as well as the
    // minute, although the hand alone ends where it began.
    QTest::newRow("Escape after seven hours round")
        << Way::MinuteHandEscape << 42 << TimeOfDay{11, 50} << TimeOfDay{11, 50} << false;
    QTest::newRow("Page Up into the afternoon")
        << Way::PageUpKey << 0 << TimeOfDay{12, 30} << TimeOfDay{13, 30} << true;
    QTest::newRow("Page Up past midnight") << Way::PageUpKey << 0 << TimeOfDay{23, 30} << TimeOfDay{0, 30} << true;
    QTest::newRow("animation tick past 12:59")
        << Way::AnimationTick << 0 << TimeOfDay{12, 59} << TimeOfDay{13, 0} << false;
    QTest::newRow("animation tick past 23:59")
        << Way::AnimationTick << 0 << TimeOfDay{23, 59} << TimeOfDay{0, 0} << false;
    QTest::newRow("real time ticked in the evening")
        << Way::RealTimeBox << 0 << TimeOfDay{7, 5} << TimeOfDay{19, 50} << false;
    QTest::newRow("real-time tick in the evening")
        << Way::RealTimeTick << 0 << TimeOfDay{19, 49} << TimeOfDay{19, 50} << false;
    QTest::newRow("real-time tick at midnight")
        << Way::RealTimeTick << 0 << TimeOfDay{23, 59} << TimeOfDay{0, 0} << false;
}

void TestWindowTime::eachWayOfChangingTheTime()
{
    QFETCH(Way, way);
    QFETCH(int, turns);
    QFETCH(TimeOfDay, from);
    QFETCH(TimeOfDay, to);
    QFETCH(bool, said);

    // In real time the window takes its time from m_now, so for this way the start is set there
    // and the box ticked. The tick then has something to change when m_now moves on.
    if (way == Way::RealTimeTick) {
        m_now = QTime(from.hour, from.minute);
        child<QCheckBox>(*w, "CBRealClock")->setChecked(true);
    } else {
        w->showTime(from, MainWindow::Say::No);
    }
    // Nothing may be waiting to be said yet, so that whatever is pending at the end comes from the
    // tested change alone.
    QVERIFY(!w->clock().announcer().pending());
    QCOMPARE(w->clock().time(), from);
    QCOMPARE(w->face()->time(), from.dial());
    // Only the real-time ways read this. It is set before the action because ticking the box takes
    // over the local time at once.
    m_now = QTime(to.hour, to.minute);

    switch (way) {
    case Way::FiveMinutes:
        QTest::mouseClick(child<QPushButton>(*w, "B5min"), Qt::LeftButton);
        break;
    case Way::FullHour:
        QTest::mouseClick(child<QPushButton>(*w, "BGodziny"), Qt::LeftButton);
        break;
    case Way::Random:
        QTest::mouseClick(child<QPushButton>(*w, "BLosowo"), Qt::LeftButton);
        break;
    case Way::OneMinute:
        QTest::mouseClick(child<QPushButton>(*w, "BMinPlus"), Qt::LeftButton);
        break;
    case Way::MinuteHandDrag:
    case Way::MinuteHandEscape: {
        // The press has to land on the hand as drawn, so its drawn angle is turned back into
        // minutes by dividing by 6.
        mouse(QEvent::MouseButtonPress, minuteAt(minuteHandDrawnAngle(from.minute) / 6.0));
        QCOMPARE(w->face()->draggedHand(), Hand::Minute);
        // Small steps are needed to show the direction and the number of turns. One jump from
        // minute 50 to minute 130 would point at 10 and look like 20 minutes instead of 80.
        for (int i = 1; i <= turns; ++i)
            mouse(QEvent::MouseMove, minuteAt(from.minute + 10 * i));
        if (way == Way::MinuteHandEscape) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(w->face(), &escape);
        } else {
            mouse(QEvent::MouseButtonRelease, minuteAt(from.minute + 10 * turns));
        }
        break;
    }
    case Way::PageUpKey: {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
        QApplication::sendEvent(w->face(), &key);
        break;
    }
    case Way::AnimationTick:
        QTest::mouseClick(child<QPushButton>(*w, "BAnimuj"), Qt::LeftButton);
        // The timer is fired by hand, after the button has started the animation, so the test does
        // not wait for real ticks.
        w->clock().modes().animationTimer().fire();
        break;
    case Way::RealTimeBox:
        child<QCheckBox>(*w, "CBRealClock")->setChecked(true);
        break;
    case Way::RealTimeTick:
        w->clock().modes().realTimeTimer().fire();
        break;
    }

    QCOMPARE(w->clock().time(), to);
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), to.dial());
    QCOMPARE(w->face()->time(), to.dial());
    QCOMPARE(child<QPushButton>(*w, "BMinPlus")->text(), QString::number(to.minute));
    QCOMPARE(w->clock().announcer().pending(), said);
    // Something pending needs a running timer to be said, and nothing pending must leave it
    // stopped, so the two always agree here.
    QCOMPARE(w->clock().announcer().timer().enabled(), said);
    // The window shows what it would draw for the new time: drawing it again
    // changes no pixel, and the minute hand is drawn at its minute.
    const QImage shown = onScreen(*w).image().copy();
    // Draws the same time once more without asking for speech. A part of the window left stale by
    // the change would now be drawn afresh and differ from the earlier picture.
    w->showTime(w->clock().time(), MainWindow::Say::No);
    QCOMPARE(onScreen(*w).image(), shown);
    // A shorter reach than the one used for dragging, so the point falls on the body of the hand
    // and not near its tip.
    const QPointF onHand = minuteAt(minuteHandDrawnAngle(to.minute) / 6.0, 120);
    QCOMPARE(onScreen(*w).pixel(qRound(onHand.x()), qRound(onHand.y())), colours::green);
}

QTEST_MAIN(TestWindowTime)
#include "tst_window_time.moc"
