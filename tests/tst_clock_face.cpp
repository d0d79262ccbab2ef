// The face as a control in the main window: dragging the hands, the keys,
// bad input, the modes that lock the hands, the focus frame and what
// assistive technology reads.
#include "app/clock_face.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/u_operacje.h"
#include "render/canvas.h"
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
#include <QTest>

#include <cmath>
#include <memory>
#include <numbers>

using tikotak::ClockFace;
using tikotak::DialTime;
using tikotak::TFOperacje;

namespace {

// The hands can be taken in Manual only; the other two stand for a clock that runs by itself,
// where a drag must leave the time, the picture and the announcement untouched.
enum class Mode { Manual, Animation, RealTime };
// How a drag ends.
enum class Ending { Release, ReleaseOutside, SecondButton, FocusLost, Escape };

// A pointer whose angle, as the minute hand measures it, is that of
// `minute` (6 degrees a minute), about `reach` pixels out.
QPointF minuteAt(double minute, double reach = 150)
{
    // Minutes count clockwise from 12 while cos and sin start at 3 o'clock, hence the 90 degrees
    // taken off: minute 15 gives angle 0, minute 0 gives -90, which is upwards because y grows
    // downwards.
    const double a = (6.0 * minute - 90.0) * std::numbers::pi / 180.0;
    // The point lies on an ellipse 175 wide and 160 high, scaled by the reach. With the default
    // 150, minute 15 is 150 pixels right of the pivot, but minute 0 is only about 137 above it
    // (150 / 175 * 160).
    return QPointF(tikotak::face::pivot) + reach / 175.0 * QPointF(175 * std::cos(a), 160 * std::sin(a));
}

// A point on the minute hand as drawn for a whole minute.
QPointF onMinuteHand(int minute, double reach = 150)
{
    // The angle comes from the drawing code, not from 6 degrees a minute, so that the point hits
    // the painted hand. Dividing by 6 turns it into the minutes that minuteAt multiplies back.
    return minuteAt(tikotak::minuteHandDrawnAngle(minute) / 6.0, reach);
}

// A pointer over the hour hand's geared place for hour:minute.
QPointF hourPlace(int hour, int minute, double reach = 100)
{
    // The hour hand creeps half a degree a minute: 7:50 is 7 * 30 + 50 * 0.5 = 235 degrees from
    // 12, most of the way to 8. A press at the bare hour's angle of 210 would be 25 degrees off.
    const double a = (hour * 30.0 + minute * 0.5 - 90.0) * std::numbers::pi / 180.0;
    return QPointF(tikotak::face::pivot) + reach / 135.0 * QPointF(130 * std::cos(a), 135 * std::sin(a));
}

}  // namespace

// Both enums travel through the test tables as QVariants, which needs them known as metatypes. The
// macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Mode)
Q_DECLARE_METATYPE(Ending)

class TestClockFace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls init and cleanup around every test and every row of its table, so each row
    // gets a new window and no setting carries over to the next.
    void init();
    void cleanup();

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
    void setShown(DialTime t);
    void verifyDrawnFor(DialTime t);
    void enterMode(Mode mode);

    // The window holds a pointer to this player. Declared before w, it is destroyed after it, so
    // the pointer stays good even while the window is going down.
    tikotak::test::RecordingPlayer m_player;
    std::unique_ptr<TFOperacje> w;
    // Not owned: it points at the window's own face and is valid only between init and cleanup.
    ClockFace* face = nullptr;
};

void TestClockFace::initTestCase()
{
    // A dialog handed to the runner is dropped at once, so no test stands waiting for somebody to
    // close it.
    tikotak::setModalRunner([](QDialog&) {});
}

void TestClockFace::init()
{
    // The player outlives the windows, so what an earlier case recorded has to be wiped before a
    // new window starts using it.
    m_player.calls.clear();
    m_player.prepares = 0;
    tikotak::Services services;
    services.player = &m_player;
    // A fixed clock makes real time repeatable: the rows that switch it on expect exactly 10:15.
    services.localTime = [] { return QTime(10, 15); };
    w = std::make_unique<TFOperacje>(services);
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    // The canvas is read and compared pixel by pixel later, so the window's first painting must be
    // over before a case starts. The macro runs the event loop while it waits.
    QTRY_VERIFY(!w->FirstPaint);
    face = w->Tarcza;
    QVERIFY(face);
    // Every aid on, so that a drag has all of them to redraw.
    w->CBSuma->setChecked(true);
    // These three are expected to be on in a new window; they are checked here and not set, so a
    // changed default shows up at once.
    QVERIFY(w->CBWizKolory->isChecked() && w->CBPodp->isChecked() && w->CBGlos->isChecked());
    // Arming hides controls; start each case with none pending.
    w->Timer2->setEnabled(false);
    // Stopping the timer does not by itself bring the hidden controls back. Dragging later reads
    // the visibility of BLosowo as a sign of arming, so it must be visible at the start.
    w->ShowControls();
}

void TestClockFace::cleanup()
{
    w.reset();
    face = nullptr;
}

// The event goes straight to the face and is handled before the call returns, so points far
// outside the widget can be sent too. As usual in Qt, `button` is the one that changed and `held`
// is the state afterwards: a move has no button, and a release no longer lists its own.
void TestClockFace::mouse(QEvent::Type type, QPointF layout, Qt::MouseButton button, Qt::MouseButtons held)
{
    // The tests speak in the window's layout, the face in its own coordinates; the corner of its
    // layout rectangle is the difference between the two.
    const QPointF local = layout - QPointF(ClockFace::layoutRect().topLeft());
    QMouseEvent e(type, local, face->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(face, &e);
}

// Sets the time without arming an announcement, so that an enabled timer later in a case can only
// come from what the case did. The face must have taken the time over before the case goes on.
void TestClockFace::setShown(DialTime t)
{
    w->setTime({t.hour, t.minute}, tikotak::TFOperacje::Say::No);
    w->ShowChangedTime(false);
    QCOMPARE(face->time(), t);
}

// A failed check leaves this helper only, not the test that called it, so later failures in the
// same row may just be its echo.
void TestClockFace::verifyDrawnFor(DialTime t)
{
    // Everything the window shows was drawn for t: the face, its aids and the
    // minute on "1 min. >>"; drawing t once more changes no pixel.
    QCOMPARE((DialTime{w->Hour(), w->Minute()}), t);
    QCOMPARE(face->time(), t);
    QCOMPARE(w->BMinPlus->text(), QString::number(t.minute));
    // One pixel on the hand, 120 out from the pivot, is enough to tell that the hand was painted
    // at t and not left at an earlier minute.
    const QPoint onHand = onMinuteHand(t.minute, 120).toPoint();
    QCOMPARE(w->canvas().pixel(onHand.x(), onHand.y()), tikotak::colours::green);
    // A deep copy, because the redraw below paints the canvas again; the comparison needs the
    // pixels as they were before it.
    const QImage shown = w->canvas().image().copy();
    w->ShowChangedTime(false);
    QCOMPARE(w->canvas().image(), shown);
}

// Manual needs no action, as a new window is already in it. Call this after setShown, for the
// modes take over the time from then on.
void TestClockFace::enterMode(Mode mode)
{
    if (mode == Mode::Animation) {
        w->BAnimuj->click();
        QVERIFY(w->AnimationOn());
    } else if (mode == Mode::RealTime) {
        w->CBRealClock->setChecked(true);
        QVERIFY(w->RealClockOn());
    }
}

// The values of a row must follow the order of these columns. `result` is the time after the
// ending, and `armed` tells whether an announcement must be waiting then.
void TestClockFace::dragging_data()
{
    QTest::addColumn<Mode>("mode");
    QTest::addColumn<DialTime>("start");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QList<QPointF>>("moves");
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<QPointF>("endPoint");
    QTest::addColumn<DialTime>("result");
    QTest::addColumn<bool>("armed");

    const DialTime t750{7, 50};
    // The release counts as one more move: the last move was at 53.2, yet the result is 55, from
    // 55.1 rounded to the nearest minute.
    QTest::newRow("minute hand on")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(51), minuteAt(53.2)} << Ending::Release
        << minuteAt(55.1) << DialTime{7, 55} << true;
    QTest::newRow("minute hand back")
        << Mode::Manual << t750 << onMinuteHand(50, 60) << QList<QPointF>{minuteAt(45), minuteAt(40)} << Ending::Release
        << minuteAt(38) << DialTime{7, 38} << true;
    // Going from 59 to 0 is one minute forward, not 59 back, so the hour is carried: 12:59, 1:00,
    // 1:01, and 1:02 on release.
    QTest::newRow("clockwise past 12 is the next hour")
        << Mode::Manual << DialTime{12, 58} << onMinuteHand(58) << QList<QPointF>{minuteAt(59), minuteAt(0), minuteAt(1)}
        << Ending::Release << minuteAt(2) << DialTime{1, 2} << true;
    QTest::newRow("anticlockwise past 12 is the hour before")
        << Mode::Manual << DialTime{1, 2} << onMinuteHand(2) << QList<QPointF>{minuteAt(1), minuteAt(0), minuteAt(59)}
        << Ending::Release << minuteAt(57) << DialTime{12, 57} << true;
    // The carry has to undo itself: 58 to 0 goes on to 1:00, 3 makes 1:03, and the way back
    // through 0 to 58 returns to 12:58, not 1:58.
    QTest::newRow("there and back across 12")
        << Mode::Manual << DialTime{12, 58} << onMinuteHand(58) << QList<QPointF>{minuteAt(0), minuteAt(3), minuteAt(0)}
        << Ending::Release << minuteAt(58) << DialTime{12, 58} << true;
    // The pointer ends at 295 degrees, 9 * 30 + 25, much nearer to the figure 10 than to 9. Only
    // if the 50 minutes are allowed for does this give 9:50.
    QTest::newRow("hour hand to 9, the minutes stay")
        << Mode::Manual << t750 << hourPlace(7, 50) << QList<QPointF>{hourPlace(8, 50), hourPlace(9, 50)}
        << Ending::Release << hourPlace(9, 50, 60) << DialTime{9, 50} << true;
    // The hour wraps below 1 as well: from 35 degrees to 5 is 12:10, then to 335 is 11:10, with
    // the minutes kept at 10.
    QTest::newRow("hour hand across 12")
        << Mode::Manual << DialTime{1, 10} << hourPlace(1, 10) << QList<QPointF>{hourPlace(12, 10)}
        << Ending::Release << hourPlace(11, 10) << DialTime{11, 10} << true;
    // At the pivot itself the pointer has no direction, so the release adds nothing and the 52 of
    // the last move stands.
    QTest::newRow("release at the pivot keeps the last angle")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(52)} << Ending::Release
        << QPointF(tikotak::face::pivot) << DialTime{7, 52} << true;
    // Out of the window the pointer still points somewhere from the pivot.
    QTest::newRow("release outside the window")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(47), minuteAt(44, 600)}
        << Ending::ReleaseOutside << minuteAt(40, 2000) << DialTime{7, 40} << true;
    // In the two endings that cut a drag short, the end point at 58 is sent after the drag is
    // over; 53, the last minute reached, must stay and be announced.
    QTest::newRow("a second button ends it where it is")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(53)} << Ending::SecondButton
        << minuteAt(58) << DialTime{7, 53} << true;
    QTest::newRow("focus lost ends it where it is")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(53)} << Ending::FocusLost << minuteAt(58)
        << DialTime{7, 53} << true;
    // Escape goes back to the time at the press, though the live drag had already reached 57. As
    // nothing has changed in the end, nothing is announced.
    QTest::newRow("escape puts it back")
        << Mode::Manual << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(53), minuteAt(57)} << Ending::Escape
        << minuteAt(58) << t750 << false;
    QTest::newRow("animation: the hands are not taken")
        << Mode::Animation << t750 << onMinuteHand(50) << QList<QPointF>{minuteAt(53)} << Ending::Release << minuteAt(55)
        << t750 << false;
    // The start has to equal the fixed clock's 10:15, since switching real time on shows that time
    // whatever was set before.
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

    setShown(start);
    enterMode(mode);
    if (mode == Mode::RealTime)
        QCOMPARE(face->time(), start);
    // Both baselines are taken after the mode is entered, so drawing or preparing done by the
    // switch is not blamed on the drag.
    const QImage canvasBefore = w->canvas().image().copy();
    const int preparesBefore = m_player.prepares;

    mouse(QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    for (const QPointF& p : moves)
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton);
    switch (ending) {
    case Ending::Release:
    case Ending::ReleaseOutside:
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::LeftButton, Qt::NoButton);
        break;
    case Ending::SecondButton:
        mouse(QEvent::MouseButtonPress, endPoint, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
        // What follows belongs to no drag any more.
        mouse(QEvent::MouseMove, endPoint, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        // The buttons come up one after the other, and neither release may set a time: the left
        // one would otherwise look like the end of an ordinary drag.
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::LeftButton, Qt::RightButton);
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::RightButton, Qt::NoButton);
        break;
    case Ending::FocusLost: {
        // Activating a second window takes the focus from the face. It lives to the end of this
        // block, so the late move and release arrive while the face is still without focus.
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
        // The button is still down when Escape is pressed, so its release follows and must not
        // bring the dragged time back.
        mouse(QEvent::MouseButtonRelease, endPoint, Qt::LeftButton, Qt::NoButton);
        break;
    }

    QCOMPARE(face->draggedHand(), tikotak::Hand::None);
    QCOMPARE((DialTime{w->Hour(), w->Minute()}), result);
    QCOMPARE(face->time(), result);
    // Where the hands are locked, unchanged pixels, no new preparation and an idle timer are the
    // whole proof. The checks further down are for a finished change and do not apply.
    if (mode != Mode::Manual) {
        QCOMPARE(w->canvas().image(), canvasBefore);
        QCOMPARE(m_player.prepares, preparesBefore);
        QVERIFY(!w->Timer2->enabled());
        return;
    }
    // The end of a change is the stepping buttons' end: face and aids
    // redrawn, the minute on "1 min. >>", the announcement armed.
    verifyDrawnFor(result);
    QCOMPARE(w->Timer2->enabled(), armed);
    QCOMPARE(m_player.prepares, preparesBefore + (armed ? 1 : 0));
    // While an announcement is pending the controls are hidden, BLosowo among them; after Escape
    // it must still be visible.
    QCOMPARE(w->BLosowo->isVisible(), !armed);
    // Nothing stays grabbed: a later move without a button changes nothing.
    mouse(QEvent::MouseMove, minuteAt(20), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->time(), result);
    // A face that kept the mouse grabbed would swallow the clicks meant for the other controls.
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
}

void TestClockFace::dragFollowsLiveWithoutSpeaking()
{
    setShown({7, 50});
    // The two signals split the work: timeDragged reports each new minute on the way, timeSet the
    // finished change, and only the latter arms the announcement.
    QSignalSpy dragged(face, &ClockFace::timeDragged);
    QSignalSpy set(face, &ClockFace::timeSet);
    mouse(QEvent::MouseButtonPress, onMinuteHand(50), Qt::LeftButton, Qt::LeftButton);
    // Taking a hand takes the keyboard too, for the keys that follow.
    QVERIFY(face->hasFocus());
    for (int m : {51, 52, 53, 55, 58}) {
        mouse(QEvent::MouseMove, minuteAt(m), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(w->Minute(), m);
        QCOMPARE(w->BMinPlus->text(), QString::number(m));
        // The hand is drawn at the pointer's minute as the drag goes.
        const QPoint onHand = onMinuteHand(m, 120).toPoint();
        QCOMPARE(w->canvas().pixel(onHand.x(), onHand.y()), tikotak::colours::green);
        QVERIFY(!w->Timer2->enabled());
    }
    // A move within the same minute draws nothing new.
    mouse(QEvent::MouseMove, minuteAt(58.2), Qt::NoButton, Qt::LeftButton);
    // Five moves reached a new minute; the sixth, at 58.2, rounds to the 58 already shown and must
    // not be reported.
    QCOMPARE(dragged.size(), 5);
    QCOMPARE(set.size(), 0);
    QCOMPARE(face->draggedHand(), tikotak::Hand::Minute);
    mouse(QEvent::MouseButtonRelease, minuteAt(58.2), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(set.size(), 1);
    QCOMPARE(set.at(0).at(0).value<DialTime>(), (DialTime{7, 58}));
    QVERIFY(w->Timer2->enabled());
}

void TestClockFace::pressesThatTakeNothing_data()
{
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<Qt::MouseButton>("button");
    // At 7:50 the hands lie at about 300 and 235 degrees, while minute 20 is at 120, so this point
    // is clear of both.
    QTest::newRow("empty dial") << minuteAt(20, 150) << Qt::LeftButton;
    QTest::newRow("on the rim") << minuteAt(20, 240) << Qt::LeftButton;
    QTest::newRow("outside the dial, in the corner") << QPointF(40, 80) << Qt::LeftButton;
    QTest::newRow("right button on the minute hand") << onMinuteHand(50) << Qt::RightButton;
}

void TestClockFace::pressesThatTakeNothing()
{
    QFETCH(QPointF, press);
    QFETCH(Qt::MouseButton, button);
    setShown({7, 50});
    const QImage before = w->canvas().image().copy();
    mouse(QEvent::MouseButtonPress, press, button, button);
    QCOMPARE(face->draggedHand(), tikotak::Hand::None);
    // The move and release go on with the same button held, as they would in a real drag; had the
    // press taken a hand, the time would now turn to minute 10.
    mouse(QEvent::MouseMove, minuteAt(10), Qt::NoButton, button);
    mouse(QEvent::MouseButtonRelease, minuteAt(10), button, Qt::NoButton);
    QCOMPARE((DialTime{w->Hour(), w->Minute()}), (DialTime{7, 50}));
    QCOMPARE(w->canvas().image(), before);
    QVERIFY(!w->Timer2->enabled());
    // The keyboard stays where it was.
    QVERIFY(!face->hasFocus());
}

void TestClockFace::cursorShowsWhatCanBeTaken()
{
    setShown({7, 50});
    mouse(QEvent::MouseMove, minuteAt(20), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::ArrowCursor);
    mouse(QEvent::MouseMove, onMinuteHand(50), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::OpenHandCursor);
    mouse(QEvent::MouseButtonPress, onMinuteHand(50), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(face->cursor().shape(), Qt::ClosedHandCursor);
    mouse(QEvent::MouseButtonRelease, onMinuteHand(50), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::OpenHandCursor);
    // While the clock runs by itself the hands are not offered.
    w->BAnimuj->click();
    // The cursor changes with the mode itself, without waiting for the mouse to move; the move
    // that follows must not bring the open hand back.
    QCOMPARE(face->cursor().shape(), Qt::ArrowCursor);
    mouse(QEvent::MouseMove, onMinuteHand(50), Qt::NoButton, Qt::NoButton);
    QCOMPARE(face->cursor().shape(), Qt::ArrowCursor);
}

void TestClockFace::keys_data()
{
    QTest::addColumn<DialTime>("start");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<DialTime>("result");
    QTest::newRow("right: a minute on") << DialTime{7, 50} << Qt::Key_Right << DialTime{7, 51};
    QTest::newRow("right past 12") << DialTime{12, 59} << Qt::Key_Right << DialTime{1, 0};
    QTest::newRow("left: a minute back") << DialTime{7, 50} << Qt::Key_Left << DialTime{7, 49};
    QTest::newRow("left past 12") << DialTime{8, 0} << Qt::Key_Left << DialTime{7, 59};
    QTest::newRow("up: the next five") << DialTime{7, 52} << Qt::Key_Up << DialTime{7, 55};
    QTest::newRow("down: the previous five") << DialTime{7, 52} << Qt::Key_Down << DialTime{7, 50};
    // The step of five also borrows from the hour, and 1 goes back to 12: 1:00 less five minutes
    // is 12:55.
    QTest::newRow("down from a full hour") << DialTime{1, 0} << Qt::Key_Down << DialTime{12, 55};
    QTest::newRow("page up: an hour on") << DialTime{7, 52} << Qt::Key_PageUp << DialTime{8, 52};
    QTest::newRow("page down: an hour back") << DialTime{1, 52} << Qt::Key_PageDown << DialTime{12, 52};
    QTest::newRow("home: the hour begun") << DialTime{7, 52} << Qt::Key_Home << DialTime{7, 0};
    // The key is accepted but the time stays the same, so no announcement may be armed; the test
    // tells this by comparing start with result.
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
    QCOMPARE(w->Timer2->enabled(), !(start == result));
}

void TestClockFace::heldKeyArmsOneAnnouncement()
{
    setShown({7, 50});
    face->setFocus(Qt::TabFocusReason);
    // The key is pressed five times and never released, as when it is held down; -1 means no delay
    // between the presses.
    for (int i = 0; i < 5; ++i)
        QTest::keyPress(face, Qt::Key_Right, Qt::NoModifier, -1);
    QCOMPARE((DialTime{w->Hour(), w->Minute()}), (DialTime{7, 55}));
    QVERIFY(w->Timer2->enabled());
    // The one pending announcement says the time current at its tick.
    w->Timer2->fire();
    // The sounds are those of five to eight, the 7:55 of the last press. A time remembered at the
    // first press would have been 7:51.
    QCOMPARE(m_player.sounds(), (QStringList{"file Zasoby/za-05", "file Zasoby/h_08"}));
    QVERIFY(!w->Timer2->enabled());
}

void TestClockFace::keysAreRefusedWhileTheClockRuns()
{
    setShown({7, 50});
    face->setFocus(Qt::TabFocusReason);
    w->BAnimuj->click();
    QTest::keyClick(face, Qt::Key_Right);
    QCOMPARE(w->Minute(), 50);
    QVERIFY(!w->Timer2->enabled());
    // Stopped again, the keys work.
    w->BAnimuj->click();
    // The face was given the focus before the animation and the key is sent to it directly, so
    // only the end of the animation makes this press work: 50 becomes 51.
    QTest::keyClick(face, Qt::Key_Right);
    QCOMPARE(w->Minute(), 51);
}

void TestClockFace::faceIsLastInTheTabOrderAndFramedOnlyFromTheKeyboard()
{
    QCOMPARE(w->BPlus1->nextInFocusChain(), face);
    QVERIFY(face->focusPolicy() & Qt::TabFocus);
    // The focus ring runs through the window's colour just outside the dial's
    // outline; a dashed ring crosses some pixel of this stretch over 12.
    const QRect onRing(260, 69, 41, 3);
    const QColor window = w->canvas().windowColour();
    // Gives the first pixel of the stretch that is not the window's colour, or that colour if
    // there is none, so a result equal to `window` means no ring. The picture is taken anew on
    // each call, in device pixels.
    auto shown = [&] {
        const QImage image = w->clientArea()->grab().toImage();
        for (int y = onRing.top(); y <= onRing.bottom(); ++y)
            for (int x = onRing.left(); x <= onRing.right(); ++x)
                if (image.pixelColor(QPoint(x, y) * w->devicePixelRatio()) != window)
                    return image.pixelColor(QPoint(x, y) * w->devicePixelRatio());
        return window;
    };
    QCOMPARE(shown(), window);

    w->BPlus1->setFocus(Qt::TabFocusReason);
    // A real Tab press, so that the focus reaches the face by the tab order and with the reason
    // that shows the ring.
    QTest::keyClick(w->BPlus1, Qt::Key_Tab);
    QVERIFY(face->hasFocus());
    QVERIFY(shown() != window);

    // Focus by a click on a hand shows no ring until a key is used.
    w->BPlus1->setFocus(Qt::TabFocusReason);
    QCOMPARE(shown(), window);
    face->setFocus(Qt::MouseFocusReason);
    QCOMPARE(shown(), window);
    // The focus does not move here; using a key is enough to turn the ring on.
    QTest::keyClick(face, Qt::Key_Right);
    QVERIFY(shown() != window);
}

void TestClockFace::restingFaceLeavesTheWindowsPixelsAlone()
{
    // Over the dial the window shows exactly its canvas, but for the logo.
    const QImage shown = w->clientArea()->grab().toImage();
    const QImage& canvas = w->canvas().image();
    const QRect logo = w->QXLogoCircle->geometry();
    const QRect r = ClockFace::layoutRect();
    // The picture and the canvas are both read at the scaled point, so the comparison also holds
    // on a screen with more than one device pixel to a layout pixel.
    const qreal dpr = w->devicePixelRatio();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (!logo.contains(x, y) && shown.pixel(QPoint(x, y) * dpr) != canvas.pixel(QPoint(x, y) * dpr))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) differs").arg(x).arg(y)));
}

void TestClockFace::accessibleFace_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("description");
    // The description has three parts: the time in figures, the same in words, and the everyday
    // form that counts from or to a full hour. At 7:51 the last part says nine to eight, 60 - 51.
    QTest::newRow("shown by hand") << "manual" << "7:50; siódma pięćdziesiąt; za dziesięć ósma";
    QTest::newRow("an animation step") << "animation" << "7:51; siódma pięćdziesiąt jeden; za dziewięć ósma";
    QTest::newRow("real time") << "realtime" << "10:15; dziesiąta piętnaście; kwadrans po dziesiątej";
    QTest::newRow("a key") << "key" << "7:55; siódma pięćdziesiąt pięć; za pięć ósma";
}

void TestClockFace::accessibleFace()
{
    QFETCH(QString, how);
    QFETCH(QString, description);
    setShown({7, 50});
    if (how == "animation") {
        w->BAnimuj->click();
        // The timer is fired by hand, so the row sees exactly one step of a minute and does not
        // depend on waiting.
        w->TAnime->fire();
    } else if (how == "realtime") {
        w->CBRealClock->setChecked(true);
    } else if (how == "key") {
        face->setFocus(Qt::TabFocusReason);
        // Up from a time already on a five goes a whole step further, 7:50 to 7:55, and does not
        // stay.
        QTest::keyClick(face, Qt::Key_Up);
    }
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(face);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Tarcza zegara"));
    QCOMPARE(a->text(QAccessible::Description), description);
    QCOMPARE(a->role(), QAccessible::Dial);
}

void TestClockFace::otherControlsHavePolishNames()
{
    // Names are compared whole, so a changed wording has to be changed here too. The plain
    // literals are read as UTF-8, and the file must be saved in that encoding for the Polish
    // letters.
    const QList<std::pair<QObject*, QString>> named{
        {w->BGraj, "Odtwórz dźwięk"},     {w->BPlus, "szybciej"},           {w->BPlus1, "wolniej"},
        {w->BLosowo, "Losowo"},           {w->BGodziny, "Pełne godz. >>"},  {w->CBPodp, "Podpowiedź"},
        {w->CBGlos, "z Głosem"},          {w->RBKonw2, "Za 10 Ósma"},       {w->BAnimuj, "animacja"},
        {w->QXLogoCircle, "Logo programu"}, {w->CBSuma, "Suma do 60"},
    };
    for (const auto& [object, name] : named) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(object);
        QVERIFY(a);
        QCOMPARE(a->text(QAccessible::Name), name);
    }
    QVERIFY(!QAccessible::queryAccessibleInterface(w->ILogo)->text(QAccessible::Name).isEmpty());
}

void TestClockFace::fiveMinuteSnappingForExercises()
{
    setShown({7, 50});
    // Snapping applies to the finished change and to the keys, not to the drag on its way. It
    // needs no resetting, as the next case gets a new face.
    face->setSnapMinutes(5);
    QSignalSpy set(face, &ClockFace::timeSet);
    mouse(QEvent::MouseButtonPress, onMinuteHand(50), Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, minuteAt(52), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->Minute(), 52);  // the live drag follows every minute
    mouse(QEvent::MouseButtonRelease, minuteAt(53), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(set.size(), 1);
    // 53 is two minutes from 55 and three from 50, so the release settles on 55, and the signal
    // already carries the snapped time.
    QCOMPARE(set.at(0).at(0).value<DialTime>(), (DialTime{7, 55}));
    QCOMPARE((DialTime{w->Hour(), w->Minute()}), (DialTime{7, 55}));
    // The minute keys move by five then.
    face->setFocus(Qt::TabFocusReason);
    QTest::keyClick(face, Qt::Key_Right);
    // A step of five from 7:55 fills the hour and carries to 8:00; Left takes the same step back.
    QCOMPARE((DialTime{w->Hour(), w->Minute()}), (DialTime{8, 0}));
    QTest::keyClick(face, Qt::Key_Left);
    QCOMPARE((DialTime{w->Hour(), w->Minute()}), (DialTime{7, 55}));
}

void TestClockFace::ownFaceDrawsAndFollowsItself()
{
    // The exercise window's face: it draws itself, and may keep its time to itself.
    ClockFace own(ClockFace::Drawing::Own);
    own.setTime({3, 0});
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    const QPoint origin = ClockFace::layoutRect().topLeft();
    // Takes a new picture each time, so the same helper shows the face before and after the drag.
    // The point goes from layout to widget and then to device pixels.
    auto at = [&](QPointF layout) {
        return own.grab().toImage().pixelColor(((layout - QPointF(origin)) * own.devicePixelRatio()).toPoint());
    };
    QCOMPARE(at(onMinuteHand(0, 120)), tikotak::colours::green);
    QSignalSpy set(&own, &ClockFace::timeSet);
    // The `mouse` helper sends to the window's face only, so this face, which has no window to
    // follow it, gets its own.
    auto send = [&](QEvent::Type type, QPointF layout, Qt::MouseButton b, Qt::MouseButtons held) {
        const QPointF local = layout - QPointF(origin);
        QMouseEvent e(type, local, own.mapToGlobal(local), b, held, Qt::NoModifier);
        QApplication::sendEvent(&own, &e);
    };
    send(QEvent::MouseButtonPress, onMinuteHand(0), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, minuteAt(10), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, minuteAt(20), Qt::LeftButton, Qt::NoButton);
    // No one hands the time back to this face, so 3:20 shows that it keeps the dragged time by
    // itself.
    QCOMPARE(own.time(), (DialTime{3, 20}));
    QCOMPARE(set.size(), 1);
    QCOMPARE(at(onMinuteHand(20, 120)), tikotak::colours::green);
    // The old place must have lost the hand's colour as well, or the hand would merely have been
    // painted a second time.
    QVERIFY(at(onMinuteHand(0, 120)) != tikotak::colours::green);

    QCOMPARE(own.accessibleDescription(), QStringLiteral("3:20; trzecia dwadzieścia; dwadzieścia po trzeciej"));
    own.setRevealsTime(false);
    // Where the time is the question, a description read aloud would give the answer, so it must
    // be empty and not just shorter.
    QVERIFY(own.accessibleDescription().isEmpty());
}

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(TestClockFace)
#include "tst_clock_face.moc"
