// The face as a control in the main window: dragging the hands, the keys,
// bad input, the modes that lock the hands, the focus frame and what
// assistive technology reads.
#include "window_support.h"
#include "app/clock_face.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "render/face.h"
#include "render/hand_geometry.h"
#include "support.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

using tikotak::ClockFace;
using tikotak::DialTime;
using tikotak::MainWindow;
using tikotak::test::child;
using tikotak::test::onScreen;
using tikotak::test::OnScreen;

namespace {

// Used for the data rows and distinct from tikotak::Mode, which enterMode() checks the window
// against. Manual is the mode a new window is taken to be in, so enterMode() does nothing for it.
enum class Mode { Manual, Animation, RealTime };
// How a drag ends.
enum class Ending { Release, ReleaseOutside, SecondButton, FocusLost, Escape };

// A pointer whose angle, as the minute hand measures it, is that of
// `minute` (6 degrees a minute), about `reach` pixels out.
QPointF minuteAt(double minute, double reach = 150)
{
    // Minute 0 points to 12, while cosine and sine count from 3 o'clock, hence the 90 degrees
    // taken off. As y grows downwards, larger angles run clockwise: minute 15 gives 0 degrees,
    // straight right, and minute 50 gives 210 degrees, up and to the left.
    const double a = (6.0 * minute - 90.0) * std::numbers::pi / 180.0;
    // The points lie on an ellipse 175 wide and 160 high, scaled by reach, so reach is exact along
    // the horizontal: with 150, minute 15 lies 150 pixels right of the pivot but minute 0 about
    // 137 above it.
    return QPointF(tikotak::face::pivot) + reach / 175.0 * QPointF(175 * std::cos(a), 160 * std::sin(a));
}

// A point on the minute hand as drawn for a whole minute.
QPointF onMinuteHand(int minute, double reach = 150)
{
    // The drawn angle is in degrees; dividing by 6 turns it into the unit minuteAt() multiplies by
    // 6 again. A press aimed this way meets the hand where it is painted, even if that is not
    // exactly 6 degrees a minute.
    return minuteAt(tikotak::minuteHandDrawnAngle(minute) / 6.0, reach);
}

// A pointer over the hour hand's geared place for hour:minute.
QPointF hourPlace(int hour, int minute, double reach = 100)
{
    // The hour hand moves 30 degrees an hour and half a degree a minute: 7:50 is 210 + 25 = 235
    // degrees clockwise from 12. Hour 12 gives a full turn, the same place as 0, so it needs no
    // case of its own.
    const double a = (hour * 30.0 + minute * 0.5 - 90.0) * std::numbers::pi / 180.0;
    // This ellipse is 130 wide and 135 high, so here reach is exact along the vertical.
    return QPointF(tikotak::face::pivot) + reach / 135.0 * QPointF(130 * std::cos(a), 135 * std::sin(a));
}

}  // namespace

// Lets the test tables carry the two enums as columns. The macro specialises a Qt template, so it
// stands outside any namespace and before the first addColumn() or QFETCH that names the types.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Ending)

class TestClockFace : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() round every test and every data
    // row, so each row starts with a window of its own.
    void initTestCase();
    void init();
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row. The pairing is by name alone: rename both together.
    void dragging_data();
    void dragging();
    void dragFollowsLiveWithoutSpeaking();
    void pressesThatTakeNothing_data();
    void pressesThatTakeNothing();
    void cursorShowsWhatCanBeTaken();
    void keys_data();
    void keys();
    void heldKeyArmsOneAnnouncement();
    void keysAreRefusedWhileTheClockRuns();
    void faceIsLastInTheTabOrderAndFramedOnlyFromTheKeyboard();
    void restingFaceLeavesTheWindowsPixelsAlone();
    void accessibleFace_data();
    void accessibleFace();
    void otherControlsHavePolishNames();
    void fiveMinuteSnappingForExercises();
    void ownFaceDrawsAndFollowsItself();

private:
    // Sends a mouse event to the face at a point of the window's layout.
    void mouse(QEvent::Type type, QPointF layout, Qt::MouseButton button, Qt::MouseButtons held);
    // Puts the window at t without an announcement and checks that the face took it over.
    void setShown(DialTime t);
    void verifyDrawnFor(DialTime t);
    void enterMode(Mode mode);

    // Shared by the windows of all tests, which get its address in init(). It is declared before w
    // and so destroyed after it.
    tikotak::test::RecordingPlayer m_player;
    // One folder for the whole run: a tick that a test leaves changed is read by the next test's
    // window.
    QTemporaryDir m_settings;
    std::unique_ptr<MainWindow> w;
    // Belongs to the window in w and is valid from init() to cleanup().
    ClockFace* face = nullptr;
};

void TestClockFace::initTestCase()
{
    // The window remembers the menu's ticks: in a folder of the test's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_settings.path()));
    // Replaces the running of modal dialogs by a function that returns at once, so that none waits
    // for an answer during the tests.
    tikotak::setModalRunner([](QDialog&) {});
}

void TestClockFace::init()
{
    // The player outlives the window, so what an earlier test recorded has to go before sounds()
    // or prepares is compared.
    m_player.calls.clear();
    m_player.prepares = 0;
    tikotak::Services services;
    services.player = &m_player;
    // A fixed time of day: the real-time rows below expect exactly 10:15.
    services.localTime = [] { return QTime(10, 15); };
    w = std::make_unique<MainWindow>(services);
    w->show();
    w->activateWindow();
    // Keyboard focus counts only in an active window, and several tests check hasFocus() or send
    // keys.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    QTRY_VERIFY(w->painted());
    face = w->face();
    QVERIFY(face);
    // Every aid on, so that a drag has all of them to redraw.
    child<QCheckBox>(*w, "CBSuma")->setChecked(true);
    // These three are expected to be on from the start and are not set here; a tick remembered as
    // off would stop the test at this point.
    QVERIFY(child<QCheckBox>(*w, "CBWizKolory")->isChecked() && child<QCheckBox>(*w, "CBPodp")->isChecked() &&
            child<QCheckBox>(*w, "CBGlos")->isChecked());
    // Arming hides controls; start each case with none pending.
    w->clock().announcer().timer().setEnabled(false);
    w->clock().announcer().finish();
}

void TestClockFace::cleanup()
{
    // The window goes first, taking the face with it; the pointer is then cleared so that it does
    // not dangle until the next init().
    w.reset();
    face = nullptr;
}

void TestClockFace::mouse(QEvent::Type type, QPointF layout, Qt::MouseButton button, Qt::MouseButtons held)
{
    // Tests give points in the window's layout, the face wants them from its own corner. This
    // takes one layout unit as one logical pixel.
    const QPointF local = layout - QPointF(ClockFace::layoutRect().topLeft());
    // button is the one that changed, held the state after the change: a press has its button in
    // both, a move has NoButton with the buttons still down, a release no longer has its button in
    // held.
    QMouseEvent e(type, local, face->mapToGlobal(local), button, held, Qt::NoModifier);
    // Sent straight to the face and handled before the call returns. The face gets the event even
    // for a point outside its rectangle, which the drag out of the window relies on.
    QApplication::sendEvent(face, &e);
}

void TestClockFace::setShown(DialTime t)
{
    // The dial hour is passed on as the hour of the day, so tests that start here work within
    // hours 1 to 12.
    w->showTime({t.hour, t.minute}, tikotak::MainWindow::Say::No);
    // Shows the clock's own time once more, the same call verifyDrawnFor() uses for its
    // comparison.
    w->showTime(w->clock().time(), MainWindow::Say::No);
    QCOMPARE(face->time(), t);
}

void TestClockFace::verifyDrawnFor(DialTime t)
{
    // Everything the window shows was drawn for t: the face, its aids and the
    // minute on "1 min. >>"; drawing t once more changes no pixel.
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), t);
    QCOMPARE(face->time(), t);
    QCOMPARE(child<QPushButton>(*w, "BMinPlus")->text(), QString::number(t.minute));
    // A point 120 pixels out along the drawn minute hand, which must have the hand's green.
    const QPoint onHand = onMinuteHand(t.minute, 120).toPoint();
    QCOMPARE(onScreen(*w).pixel(onHand.x(), onHand.y()), tikotak::colours::green);
    // A copy of the pixels as they are now. The redraw below then shows any part that was still
    // drawn for an earlier time, for instance an aid a drag forgot to update.
    const QImage shown = onScreen(*w).image().copy();
    w->showTime(w->clock().time(), MainWindow::Say::No);
    QCOMPARE(onScreen(*w).image(), shown);
}

void TestClockFace::enterMode(Mode mode)
{
    // The modes are entered through the window's own controls, as a user would, and the clock is
    // asked whether it followed. Manual falls through both branches.
    if (mode == Mode::Animation) {
        child<QPushButton>(*w, "BAnimuj")->click();
        QVERIFY((w->clock().mode() == tikotak::Mode::Animation));
    } else if (mode == Mode::RealTime) {
        child<QCheckBox>(*w, "CBRealClock")->setChecked(true);
        QVERIFY((w->clock().mode() == tikotak::Mode::RealTime));
    }
}

void TestClockFace::dragging_data()
{
    // press is where the left button goes down, moves are made with it held, and endPoint is where
    // the ending takes place. armed tells whether an announcement is pending afterwards.
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<DialTime>("start");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QPointF>("endPoint");
    QTest::addColumn<DialTime>("result");
    QTest::addColumn<bool>("armed");

    const DialTime t750{7, 50};
    QTest::newRow("minute hand on") << Mode::Manual << t750 << onMinuteHand(50)
                                    << QList<QPointF>{minuteAt(51), minuteAt(53.2)} << Ending::Release << minuteAt(55.1)
                                    << DialTime{7, 55} << true;
    // The press is just 60 pixels from the pivot: the minute hand can be taken near its root too.
    QTest::newRow("minute hand back") << Mode::Manual << t750 << onMinuteHand(50, 60)
                                      << QList<QPointF>{minuteAt(45), minuteAt(40)} << Ending::Release << minuteAt(38)
                                      << DialTime{7, 38} << true;
    // The step from minute 59 to 0 carries the hour on, and on a dial the hour after 12 is 1:
    // 12:58 ends as 1:02.
    QTest::newRow("clockwise past 12 is the next hour") << Mode::Manual << DialTime{12, 58} << onMinuteHand(58)
                                                        << QList<QPointF>{minuteAt(59), minuteAt(0), minuteAt(1)}
                                                        << Ending::Release << minuteAt(2) << DialTime{1, 2} << true;
    QTest::newRow("anticlockwise past 12 is the hour before")
        << Mode::Manual << DialTime{1, 2} << onMinuteHand(2) << QList<QPointF>{minuteAt(1), minuteAt(0), minuteAt(59)}
        << Ending::Release << minuteAt(57) << DialTime{12, 57} << true;
    // The hour follows each crossing: 12:58, 1:00, 1:03, 1:00 and back to 12:58. A drag that only
    // ever carried forward would end at 1:58.
    QTest::newRow("there and back across 12")
        << Mode::Manual << DialTime{12, 58} << onMinuteHand(58) << QList<QPointF>{minuteAt(0), minuteAt(3), minuteAt(0)}
        << Ending::Release << minuteAt(58) << DialTime{12, 58} << true;
    // At 9:50 the hour hand's place is 295 degrees, close to the minute hand near 300, so this
    // also checks that the hand first taken is kept. The release nearer the pivot changes nothing,
    // as the angle is the same.
    QTest::newRow("hour hand to 9, the minutes stay")
        << Mode::Manual << t750 << hourPlace(7, 50) << QList<QPointF>{hourPlace(8, 50), hourPlace(9, 50)}
        << Ending::Release << hourPlace(9, 50, 60) << DialTime{9, 50} << true;
    // The hour goes 1, 12, 11: from 1 backwards the dial continues with 12, not 0.
    QTest::newRow("hour hand across 12") << Mode::Manual << DialTime{1, 10} << hourPlace(1, 10)
                                         << QList<QPointF>{hourPlace(12, 10)} << Ending::Release << hourPlace(11, 10)
                                         << DialTime{11, 10} << true;
    // At the pivot itself there is no direction to read, so the 52 of the last move has to stand.
    QTest::newRow("release at the pivot keeps the last angle")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(52)} << Ending::Release
        << QPointF(tikotak::face::pivot) << DialTime{7, 52} << true;
    // Out of the window the pointer still points somewhere from the pivot.
    QTest::newRow("release outside the window")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(47), minuteAt(44, 600)}
        << Ending::ReleaseOutside << minuteAt(40, 2000) << DialTime{7, 40} << true;
    // In this row and the next the ending comes at minute 58, five past the last move; a result of
    // 53 shows that the ending's own position is not used.
    QTest::newRow("a second button ends it where it is")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(53)} << Ending::SecondButton
        << minuteAt(58) << DialTime{7, 53} << true;
    QTest::newRow("focus lost ends it where it is")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(53)} << Ending::FocusLost << minuteAt(58)
        << DialTime{7, 53} << true;
    // The drag had already shown 53 and 57, so Escape has to bring the start time back to clock
    // and face, with nothing left to announce.
    QTest::newRow("escape puts it back") << Mode::Manual << t750 << onMinuteHand(50)
                                         << QList<QPointF>{minuteAt(53), minuteAt(57)} << Ending::Escape << minuteAt(58)
                                         << t750 << false;
    // In these two rows the press lies exactly on the minute hand, so it is the mode and not a
    // miss that keeps the hand from being taken.
    QTest::newRow("animation: the hands are not taken")
        << Mode::Animation << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(53)} << Ending::Release
        << minuteAt(55) << t750 << false;
    QTest::newRow("real time: the hands are not taken")
        << Mode::RealTime << DialTime{10, 15} << onMinuteHand(15) << QList<QPointF>{minuteAt(20)} << Ending::Release
        << minuteAt(25) << DialTime{10, 15} << false;
}

void TestClockFace::dragging()
{
    QFETCH(Mode, mode);
    QFETCH(DialTime, start);
    QFETCH(QPointF, press);
    QFETCH(QList<QPointF>, moves);
    QFETCH(Ending, ending);
    QFETCH(QPointF, endPoint);
    QFETCH(DialTime, result);
    QFETCH(bool, armed);

    // Shown before the mode is entered, so that the animation row begins from 7:50.
    setShown(start);
    enterMode(mode);
    // Real time replaces the time just shown by the fixed 10:15; the row's start must agree with
    // it, since its press point is computed from that.
    if (mode == Mode::RealTime)
        QCOMPARE(face->time(), start);
    // Taken after enterMode(), because entering a mode may itself redraw the window or use the
    // player. What differs later comes from the mouse alone.
    const QImage canvasBefore = onScreen(*w).image().copy();
    const int preparesBefore = m_player.prepares;

    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (const QPointF& p : moves)
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    switch (ending) {
    case Ending::Release:
    case Ending::ReleaseOutside:
        // Both endings are the same event; outside the window just the point differs, 2000 pixels
        // out.
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::LeftButton, Qt::NoButton);
        break;
    case Ending::SecondButton:
        // The right button goes down while the left is still held, so both are in the held set.
        mouse(QEvent::MouseButtonPress, endPoint, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        // What follows belongs to no drag any more.
        mouse(QEvent::MouseMove, endPoint, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        // The left button comes up first and leaves the right one held, then that comes up too.
        // Neither release may set the time to endPoint's 58.
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::LeftButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::RightButton, Qt::NoButton);
        break;
    // A second real window takes the activation, so the face loses focus through the window
    // system. It lives to the end of this block, past the late mouse events.
    case Ending::FocusLost: {
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // The pointer goes on moving, the button comes up elsewhere.
        mouse(QEvent::MouseMove, endPoint, Qt::NoButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::LeftButton, Qt::NoButton);
        break;
    }
    case Ending::Escape:
        QTest::keyClick(face, Qt::Key_Escape);
        // The button is still down when Escape is pressed; its release at 58 must not bring the
        // cancelled drag back.
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::LeftButton, Qt::NoButton);
        break;
    }

    QCOMPARE(face->draggedHand(), tikotak::Hand::None);
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), result);
    QCOMPARE(face->time(), result);
    // Where the hands are locked, the whole gesture must leave no trace: same pixels, no sound
    // prepared, no announcement pending.
    if (mode != Mode::Manual) {
        QCOMPARE(onScreen(*w).image(), canvasBefore);
        QCOMPARE(m_player.prepares, preparesBefore);
        QVERIFY(!w->clock().announcer().timer().enabled());
        return;
    }
    // The end of a change is the stepping buttons' end: face and aids
    // redrawn, the minute on "1 min. >>", the announcement armed.
    verifyDrawnFor(result);
    QCOMPARE(w->clock().announcer().timer().enabled(), armed);
    // One preparation for the whole drag, however many moves it had, and none after Escape.
    QCOMPARE(m_player.prepares, preparesBefore + (armed ? 1 : 0));
    // While an announcement is pending this button is hidden, so its visibility is the opposite of
    // armed.
    QCOMPARE(child<QPushButton>(*w, "BLosowo")->isVisible(), !armed);
    // Nothing stays grabbed: a later move without a button changes nothing.
    mouse(QEvent::MouseMove, minuteAt(20), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->time(), result);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestClockFace::dragFollowsLiveWithoutSpeaking()
{
    setShown({7, 50});
    // The spies must be connected before the press, so that a signal sent by the press itself
    // would be counted too.
    QSignalSpy dragged(face, &ClockFace::timeDragged);
    QSignalSpy set(face, &ClockFace::timeSet);
    mouse(QEvent::MouseButtonPress, onMinuteHand(50), Qt::LeftButton, Qt::LeftButton);
    // Taking a hand takes the keyboard too, for the keys that follow.
    QVERIFY(face->hasFocus());
    // Minutes are also skipped, 53 to 55 to 58, as in a fast drag; each stop counts as one change.
    for (int m : {51, 52, 53, 55, 58}) {
        mouse(QEvent::MouseMove, minuteAt(m), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w->clock().time().minute, m);
        QCOMPARE(child<QPushButton>(*w, "BMinPlus")->text(), QString::number(m));
        // The hand is drawn at the pointer's minute as the drag goes.
        const QPoint onHand = onMinuteHand(m, 120).toPoint();
        QCOMPARE(onScreen(*w).pixel(onHand.x(), onHand.y()), tikotak::colours::green);
        QVERIFY(!w->clock().announcer().timer().enabled());
    }
    // A move within the same minute draws nothing new.
    mouse(QEvent::MouseMove, minuteAt(58.2), Qt::NoButton, Qt::LeftButton);
    // Five moves changed the minute; the sixth, from 58 to 58.2, did not and must send no signal.
    // timeSet waits for the release.
    QCOMPARE(dragged.size(), 5);
    QCOMPARE(set.size(), 0);
    QCOMPARE(face->draggedHand(), tikotak::Hand::Minute);
    mouse(QEvent::MouseButtonRelease, minuteAt(58.2), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.at(0).at(0).value<DialTime>(), (DialTime{7, 58}));
    QVERIFY(w->clock().announcer().timer().enabled());
}

void TestClockFace::pressesThatTakeNothing_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<Qt::MouseButton>("button");
    // Minute 20 is 120 degrees clockwise from 12, while at 7:50 the hands stand near 235 and 300,
    // so there is no hand close to this point.
    QTest::newRow("empty dial") << minuteAt(20, 150) << Qt::LeftButton;
    QTest::newRow("on the rim") << minuteAt(20, 240) << Qt::LeftButton;
    QTest::newRow("outside the dial, in the corner") << QPointF(40, 80) << Qt::LeftButton;
    // The right place with the wrong button.
    QTest::newRow("right button on the minute hand") << onMinuteHand(50) << Qt::RightButton;
}

void TestClockFace::pressesThatTakeNothing()
{
    QFETCH(QPointF, press);
    QFETCH(Qt::MouseButton, button);
    setShown({7, 50});
    const QImage before = onScreen(*w).image().copy();
    mouse(QEvent::MouseButtonPress, press, button, button);
    QCOMPARE(face->draggedHand(), tikotak::Hand::None);
    // Goes on as a drag to minute 10 would; had the press taken a hand after all, the time and the
    // picture compared below would change.
    mouse(QEvent::MouseMove, minuteAt(10), Qt::NoButton, button);
    mouse(QEvent::MouseButtonRelease, minuteAt(10), button, Qt::NoButton);
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), (DialTime{7, 50}));
    QCOMPARE(onScreen(*w).image(), before);
    QVERIFY(!w->clock().announcer().timer().enabled());
    // The keyboard stays where it was.
    QVERIFY(!face->hasFocus());
}

void TestClockFace::cursorShowsWhatCanBeTaken()
{
    setShown({7, 50});
    // Moves without a button are plain hovering; over an empty part of the dial the arrow stays.
    mouse(QEvent::MouseMove, minuteAt(20), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::ArrowCursor);
    mouse(QEvent::MouseMove, onMinuteHand(50), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::OpenHandCursor);
    mouse(QEvent::MouseButtonPress, onMinuteHand(50), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(face->cursor().shape(), Qt::ClosedHandCursor);
    // Released on the hand, the pointer still hovers over it, so the open hand returns without
    // another move.
    mouse(QEvent::MouseButtonRelease, onMinuteHand(50), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::OpenHandCursor);
    // While the clock runs by itself the hands are not offered.
    child<QPushButton>(*w, "BAnimuj")->click();
    // Checked before any further mouse event: starting the animation must itself take the open
    // hand away from a resting pointer.
    QCOMPARE(face->cursor().shape(), Qt::ArrowCursor);
    mouse(QEvent::MouseMove, onMinuteHand(50), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::ArrowCursor);
}

void TestClockFace::keys_data()
{
    QTest::addColumn<DialTime>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<DialTime>("result");
    // The left and right keys go by one minute and carry the hour both ways, 12:59 to 1:00 and
    // 8:00 to 7:59.
    QTest::newRow("right: a minute on") << DialTime{7, 50} << Qt::Key_Right << DialTime{7, 51};
    QTest::newRow("right past 12") << DialTime{12, 59} << Qt::Key_Right << DialTime{1, 0};
    QTest::newRow("left: a minute back") << DialTime{7, 50} << Qt::Key_Left << DialTime{7, 49};
    QTest::newRow("left past 12") << DialTime{8, 0} << Qt::Key_Left << DialTime{7, 59};
    // Up and down go to the neighbouring multiple of five, so 52 becomes 55 or 50. From a multiple
    // they go a full five, as 1:00 to 12:55 shows.
    QTest::newRow("up: the next five") << DialTime{7, 52} << Qt::Key_Up << DialTime{7, 55};
    QTest::newRow("down: the previous five") << DialTime{7, 52} << Qt::Key_Down << DialTime{7, 50};
    QTest::newRow("down from a full hour") << DialTime{1, 0} << Qt::Key_Down << DialTime{12, 55};
    // The hour keys leave the minute alone and wrap between 12 and 1.
    QTest::newRow("page up: an hour on") << DialTime{7, 52} << Qt::Key_PageUp << DialTime{8, 52};
    QTest::newRow("page down: an hour back") << DialTime{1, 52} << Qt::Key_PageDown << DialTime{12, 52};
    QTest::newRow("home: the hour begun") << DialTime{7, 52} << Qt::Key_Home << DialTime{7, 0};
    // In this row and the next start equals result, from which keys() concludes that nothing may
    // be armed.
    QTest::newRow("home on the hour changes nothing") << DialTime{7, 0} << Qt::Key_Home << DialTime{7, 0};
    QTest::newRow("other keys are not the face's") << DialTime{7, 52} << Qt::Key_A << DialTime{7, 52};
}

void TestClockFace::keys()
{
    QFETCH(DialTime, start);
    QFETCH(Qt::Key, key);
    QFETCH(DialTime, result);
    setShown(start);
    face->setFocus(Qt::TabFocusReason);
    QTest::keyClick(face, key);
    verifyDrawnFor(result);
    // An announcement is armed exactly when the key changed the time; pressing Home on the hour
    // stays silent.
    QCOMPARE(w->clock().announcer().timer().enabled(), !(start == result));
}

void TestClockFace::heldKeyArmsOneAnnouncement()
{
    setShown({7, 50});
    face->setFocus(Qt::TabFocusReason);
    // Five presses with no release between them, as a key held down sends them.
    for (int i = 0; i < 5; ++i)
        QTest::keyPress(face, Qt::Key_Right, Qt::NoModifier, -1);
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), (DialTime{7, 55}));
    QVERIFY(w->clock().announcer().timer().enabled());
    // The one pending announcement says the time current at its tick.
    w->clock().announcer().timer().fire();
    // 7:55 is spoken as five to eight, in two sounds. Announcing each press would have left more
    // in the list, which init() had emptied.
    QCOMPARE(m_player.sounds(), (QStringList{"file Zasoby/za-05", "file Zasoby/h_08"}));
    QVERIFY(!w->clock().announcer().timer().enabled());
}

void TestClockFace::keysAreRefusedWhileTheClockRuns()
{
    setShown({7, 50});
    face->setFocus(Qt::TabFocusReason);
    // This button starts the animation and, clicked again below, stops it.
    child<QPushButton>(*w, "BAnimuj")->click();
    QTest::keyClick(face, Qt::Key_Right);
    QCOMPARE(w->clock().time().minute, 50);
    QVERIFY(!w->clock().announcer().timer().enabled());
    // Stopped again, the keys work.
    child<QPushButton>(*w, "BAnimuj")->click();
    QTest::keyClick(face, Qt::Key_Right);
    QCOMPARE(w->clock().time().minute, 51);
}

void TestClockFace::faceIsLastInTheTabOrderAndFramedOnlyFromTheKeyboard()
{
    // The Tab key press further down starts from this button and depends on the face coming next.
    QCOMPARE(child<QPushButton>(*w, "BPlus1")->nextInFocusChain(), face);
    QVERIFY(face->focusPolicy() & Qt::TabFocus);
    // The focus ring runs through the window's colour just outside the dial's
    // outline; a dashed ring crosses some pixel of this stretch over 12.
    const QRect onRing(260, 69, 41, 3);
    const QColor window = onScreen(*w).windowColour();
    // Gives the first colour in the strip that differs from the window's, or the window's own if
    // there is none; so a result equal to window means that no ring is drawn. The grabbed image is
    // in device pixels, hence the factor.
    auto shown = [&] {
        const QImage image = w->clientArea()->grab().toImage();
        for (int y = onRing.top(); y <= onRing.bottom(); ++y)
            for (int x = onRing.left(); x <= onRing.right(); ++x)
                if (image.pixelColor(QPoint(x, y) * w->devicePixelRatio()) != window)
                    return image.pixelColor(QPoint(x, y) * w->devicePixelRatio());
        return window;
    };
    QCOMPARE(shown(), window);

    child<QPushButton>(*w, "BPlus1")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(child<QPushButton>(*w, "BPlus1"), Qt::Key_Tab);
    QVERIFY(face->hasFocus());
    QVERIFY(shown() != window);

    // Focus by a click on a hand shows no ring until a key is used.
    child<QPushButton>(*w, "BPlus1")->setFocus(Qt::TabFocusReason);
    QCOMPARE(shown(), window);
    // Focus is given with the reason a click would have, without sending one.
    face->setFocus(Qt::MouseFocusReason);
    QCOMPARE(shown(), window);
    // The face already has the focus here, so it is the key press alone that brings out the ring.
    QTest::keyClick(face, Qt::Key_Right);
    QVERIFY(shown() != window);
}

void TestClockFace::restingFaceLeavesTheWindowsPixelsAlone()
{
    // The main window's face paints the dial's disc only: round it, the aids
    // the client area paints close to the dial (the hint, the time-of-day
    // picture) show through, pixel for pixel as without the face.
    child<QAction>(*w, "MenuZegar24")->setChecked(true);
    // An evening hour, which the dial alone cannot tell from 7:50 in the morning.
    w->showTime({19, 50}, MainWindow::Say::No);
    // One picture with the face and one with it hidden: where they differ, the face has painted.
    const QImage with = onScreen(*w).image();
    face->hide();
    const QImage without = onScreen(*w).image();
    face->show();
    child<QAction>(*w, "MenuZegar24")->setChecked(false);  // remembered: off again for the next test
    const QRect r = ClockFace::layoutRect();
    // The dial's box, widened by 8 pixels at the left and top and 9 at the right and bottom.
    // Pixels within the ellipse in it may differ and are skipped.
    const QRect disc = tikotak::face::dialBox.adjusted(-8, -8, 9, 9);
    const QRegion dial(disc, QRegion::Ellipse);
    const qreal dpr = w->devicePixelRatio();
    int outside = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            if (dial.contains(QPoint(x, y)))
                continue;
            ++outside;
            if (with.pixel(QPoint(x, y) * dpr) != without.pixel(QPoint(x, y) * dpr))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) differs").arg(x).arg(y)));
        }
    // Guards against a test that compares nothing: if the ellipse covered the whole face, the loop
    // would pass without looking at a pixel.
    QVERIFY(outside > 0);
}

void TestClockFace::accessibleFace_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("description");
    // A description has three parts: the time in digits, the time read out number by number, and
    // the everyday phrase. A change in the wording of any of them has to be repeated here.
    QTest::newRow("shown by hand") << "manual"
                                   << "7:50; siódma pięćdziesiąt; za dziesięć ósma";
    QTest::newRow("an animation step") << "animation"
                                       << "7:51; siódma pięćdziesiąt jeden; za dziewięć ósma";
    QTest::newRow("real time") << "realtime"
                               << "10:15; dziesiąta piętnaście; kwadrans po dziesiątej";
    QTest::newRow("a key") << "key"
                           << "7:55; siódma pięćdziesiąt pięć; za pięć ósma";
}

void TestClockFace::accessibleFace()
{
    QFETCH(QString, how);
    QFETCH(QString, description);
    setShown({7, 50});
    if (how == "animation") {
        child<QPushButton>(*w, "BAnimuj")->click();
        // One tick set off by hand moves the animation from 7:50 to 7:51.
        w->clock().modes().animationTimer().fire();
    } else if (how == "realtime") {
        child<QCheckBox>(*w, "CBRealClock")->setChecked(true);
    } else if (how == "key") {
        face->setFocus(Qt::TabFocusReason);
        // 50 is already a multiple of five, so Up goes on to 55.
        QTest::keyClick(face, Qt::Key_Up);
    }
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(face);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Tarcza zegara"));
    QCOMPARE(a->text(QAccessible::Description), description);
    QCOMPARE(a->role(), QAccessible::Dial);
}

void TestClockFace::otherControlsHavePolishNames()
{
    // The names are looked up through the same interface a screen reader uses, not from the
    // widgets' text, so controls without a caption of their own are covered too.
    const QList<std::pair<QObject*, QString>> named{
        {child<QPushButton>(*w, "BGraj"), "Odtwórz dźwięk"},    {child<QPushButton>(*w, "BPlus"), "szybciej"},
        {child<QPushButton>(*w, "BPlus1"), "wolniej"},          {child<QPushButton>(*w, "BLosowo"), "Losowo"},
        {child<QPushButton>(*w, "BGodziny"), "Pełne godz. >>"}, {child<QCheckBox>(*w, "CBPodp"), "Podpowiedź"},
        {child<QCheckBox>(*w, "CBGlos"), "z Głosem"},           {child<QRadioButton>(*w, "RBKonw2"), "Za 10 Ósma"},
        {child<QPushButton>(*w, "BAnimuj"), "animacja"},        {child<QLabel>(*w, "QXLogoCircle"), "Logo programu"},
        {child<QCheckBox>(*w, "CBSuma"), "Suma do 60"},
    };
    for (const auto& [object, name] : named) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }
    // For this link just having some name is required, not a certain wording.
    QVERIFY(!QAccessible::queryAccessibleInterface(child<tikotak::LinkLabel>(*w, "ILogo"))
                 ->text(QAccessible::Name)
                 .isEmpty());
}

void TestClockFace::fiveMinuteSnappingForExercises()
{
    setShown({7, 50});
    // Set on the face of this test's window, which cleanup() destroys, so other tests keep the
    // default steps.
    face->setSnapMinutes(5);
    QSignalSpy set(face, &ClockFace::timeSet);
    mouse(QEvent::MouseButtonPress, onMinuteHand(50), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, minuteAt(52), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->clock().time().minute, 52);  // the live drag follows every minute
    mouse(QEvent::MouseButtonRelease, minuteAt(53), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(set.size(), 1);
    // The release at 53 snaps to the nearest multiple of five, 55. The signal must already have
    // the snapped time, and the clock must show the same.
    QCOMPARE(set.at(0).at(0).value<DialTime>(), (DialTime{7, 55}));
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), (DialTime{7, 55}));
    // The minute keys move by five then.
    face->setFocus(Qt::TabFocusReason);
    QTest::keyClick(face, Qt::Key_Right);
    // With snapping at five, one step from 7:55 reaches 8:00 and carries the hour; the next key
    // takes it back.
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), (DialTime{8, 0}));
    QTest::keyClick(face, Qt::Key_Left);
    QCOMPARE((DialTime{w->clock().dial().hour, w->clock().time().minute}), (DialTime{7, 55}));
}

void TestClockFace::ownFaceDrawsAndFollowsItself()
{
    // The exercise window's face: it draws itself, and may keep its time to itself.
    ClockFace own;
    own.setTime({3, 0});
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    const QPoint origin = ClockFace::layoutRect().topLeft();
    // Paints the face afresh at each call and reads one pixel, turning a layout point first into
    // the face's own coordinates and then into device pixels.
    auto at = [&](QPointF layout) {
        return own.grab().toImage().pixelColor(((layout - QPointF(origin)) * own.devicePixelRatio()).toPoint());
    };
    QCOMPARE(at(onMinuteHand(0, 120)), tikotak::colours::green);
    QSignalSpy set(&own, &ClockFace::timeSet);
    // The counterpart of mouse(), which sends to the main window's face and so cannot be used
    // here.
    auto send = [&](QEvent::Type type, QPointF layout, Qt::MouseButton b, Qt::MouseButtons held) {
        const QPointF local = layout - QPointF(origin);
        QMouseEvent e(type, local, own.mapToGlobal(local), b, held, Qt::NoModifier);
        QApplication::sendEvent(&own, &e);
    };
    send(QEvent::MouseButtonPress, onMinuteHand(0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, minuteAt(10), Qt::NoButton, Qt::LeftButton);
    // The last move was at 10 and the release comes at 20: the release position counts as a final
    // move, giving 3:20.
    send(QEvent::MouseButtonRelease, minuteAt(20), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(own.time(), (DialTime{3, 20}));
    QCOMPARE(set.size(), 1);
    QCOMPARE(at(onMinuteHand(20, 120)), tikotak::colours::green);
    // The hand must also be gone from its old place at 12, not just added at the new one.
    QVERIFY(at(onMinuteHand(0, 120)) != tikotak::colours::green);

    QCOMPARE(own.accessibleDescription(), QStringLiteral("3:20; trzecia dwadzieścia; dwadzieścia po trzeciej"));
    // Once the time is kept back, the description is empty, so a screen reader cannot give away
    // what the face shows.
    own.setRevealsTime(false);
    QVERIFY(own.accessibleDescription().isEmpty());
}

// Supplies main() with the application object the widgets need. The moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestClockFace)
#include "tst_clock_face.moc"
