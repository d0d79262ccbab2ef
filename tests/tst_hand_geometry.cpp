// Taking the hands: which hand a point lies on, which time a pointer's angle
// means, the hour across 12, snapping and the keyboard's steps.
#include "render/face.h"
#include "render/hand_geometry.h"
#include "support.h"

#include <QLineF>
#include <QTest>

#include <cmath>
#include <numbers>

using tikotak::DialTime;
using tikotak::FaceStep;
using tikotak::Hand;

// Test data columns hold their values through Qt's metatype system, so the two types used as
// columns below, in whichHandIsTaken_data and keySteps_data, are declared to it. The macro
// specialises a template of Qt's own and has to stand at global scope, so it cannot move into the
// namespace below.
Q_DECLARE_METATYPE(Hand)
Q_DECLARE_METATYPE(FaceStep)

namespace {

// The point at `reach` pixels from the pivot towards angle (clockwise from 12),
// on a circle: a pointer held that far out.
QPointF atAngle(double angle, double reach)
{
    // Screen y grows downwards and cos/sin start at 3 o'clock, so taking off 90 degrees puts 0 at
    // the top and keeps the turn clockwise. Angle 90 gives a = 0 and a point straight right of the
    // pivot; angle 0 gives a = -pi/2 and a point straight above it.
    const double a = (angle - 90.0) * std::numbers::pi / 180.0;
    return QPointF(tikotak::face::pivot) + QPointF(reach * std::cos(a), reach * std::sin(a));
}

// The point a fraction of the way from the pivot to tip, pushed `aside`
// pixels square to the hand (positive: to the hand's left as seen from the pivot).
QPointF alongHand(QPointF tip, double fraction, double aside)
{
    const QPointF pivot = tikotak::face::pivot;
    const QLineF hand(pivot, tip);
    // The division needs a tip that is not the pivot itself, or the length is zero.
    const QPointF unit = (tip - pivot) / hand.length();
    // For a hand pointing up, unit is (0, -1) and the normal becomes (-1, 0), which is left on the
    // screen. Having length 1, it makes `aside` a distance in plain pixels however long the hand
    // is, while `fraction` scales with the hand.
    const QPointF normal(unit.y(), -unit.x());
    return pivot + fraction * (tip - pivot) + aside * normal;
}

}  // namespace

// Slots ending in _data fill the table of rows for the slot of the same name, and QTest runs that
// slot once for each row. The column names and types given there must match the QFETCH lines,
// which look them up while the test runs. The slots without a table loop over the dial themselves
// or check a few fixed points.
class TestHandGeometry : public QObject {
    Q_OBJECT
private slots:
    void everyMinutesTipMapsBackToItsMinute();
    void everyHoursTipMapsBackToItsHour();
    void pointerAngleToMinute_data();
    void pointerAngleToMinute();
    void thePivotHasNoAngle();
    void hourHandUnderThePointer_data();
    void hourHandUnderThePointer();
    void turningTheMinuteHand_data();
    void turningTheMinuteHand();
    void whichHandIsTaken_data();
    void whichHandIsTaken();
    void pointsAlongEachHandTakeThatHand();
    void snapping_data();
    void snapping();
    void keySteps_data();
    void keySteps();
};

void TestHandGeometry::everyMinutesTipMapsBackToItsMinute()
{
    // The drawn tips are truncated to whole pixels and a few marks are nudged;
    // each must still read back as its own minute, for every hour.
    for (int minute = 0; minute < 60; ++minute) {
        const auto angle = tikotak::minuteHandAngleAt(tikotak::minuteHandEnd(minute));
        // A failed QVERIFY leaves the slot, so the dereference below is reached only when there is
        // an angle; at the pivot there would be none.
        QVERIFY(angle);
        QCOMPARE(tikotak::minuteAtAngle(*angle), minute);
    }
}

void TestHandGeometry::everyHoursTipMapsBackToItsHour()
{
    // All 720 places of the hour hand are tried. The minute has to be handed to hourAtAngle as
    // well, because the hand creeps half a degree a minute: the same angle can belong to one hour
    // at :00 and to another at :50.
    for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            const auto angle = tikotak::hourHandAngleAt(tikotak::hourHandEnd(hour, minute));
            QVERIFY(angle);
            // A bare comparison with QFAIL instead of QCOMPARE, so that a failure names the time
            // it happened at; a plain mismatch of hours would not tell which of the 720 it was.
            if (tikotak::hourAtAngle(*angle, minute) != hour)
                QFAIL(qPrintable(QStringLiteral("%1:%2 reads back as hour %3")
                                     .arg(hour)
                                     .arg(minute)
                                     .arg(tikotak::hourAtAngle(*angle, minute))));
        }
    }
}

void TestHandGeometry::pointerAngleToMinute_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("minute");
    // A minute is 6 degrees, and a tie between two minutes goes clockwise. So 3.0, halfway between
    // 0 and 1, gives 1, and 357.0, halfway between 59 and 60, gives 60, which wraps to 0. The rows
    // at 2.99 and 356.99 pin the other side of each tie.
    QTest::newRow("exactly at 12") << 0.0 << 0;
    QTest::newRow("a hair after 12") << 0.01 << 0;
    QTest::newRow("a hair before 12") << 359.99 << 0;
    QTest::newRow("just short of halfway to 1 min") << 2.99 << 0;
    QTest::newRow("halfway to 1 min goes on") << 3.0 << 1;
    QTest::newRow("halfway back from 12 goes to 12") << 357.0 << 0;
    QTest::newRow("just past halfway back from 12") << 356.99 << 59;
    QTest::newRow("quarter past") << 90.0 << 15;
    QTest::newRow("half past") << 180.0 << 30;
    QTest::newRow("quarter to") << 270.0 << 45;
    // The 10-minute hand is drawn at 9.5 minutes: the pointer there is 10.
    QTest::newRow("nudged 10 at its drawn place") << 57.0 << 10;
    // The border between two minutes lies halfway between their drawn places. With 9 at 54 degrees
    // and 10 drawn at 57 it is 55.5, so 55.4 is still 9; between 57 and 11 at 66 it is 61.5, so
    // 61.4 is still 10.
    QTest::newRow("between 9 and the nudged 10") << 55.4 << 9;
    QTest::newRow("between the nudged 10 and 11") << 61.4 << 10;
    // Plain rounding would fail here: 304.2 / 6 is 50.7, which rounds to 51, yet the drawn 50 lies
    // exactly there. The border to 51, at 306 degrees, is then 305.1, so the next row's 305.2 is
    // already 51.
    QTest::newRow("nudged 50 at its drawn place") << 304.2 << 50;
    QTest::newRow("between the nudged 50 and 51") << 305.2 << 51;
    // Angles outside 0 to 360 are brought back into the turn first: 450 becomes 90, minute 15, and
    // -90 becomes 270, minute 45.
    QTest::newRow("a full turn on is the same") << 450.0 << 15;
    QTest::newRow("negative angle") << -90.0 << 45;
}

void TestHandGeometry::pointerAngleToMinute()
{
    QFETCH(double, angle);
    QFETCH(int, minute);
    QCOMPARE(tikotak::minuteAtAngle(angle), minute);
}

void TestHandGeometry::thePivotHasNoAngle()
{
    // The pivot has no direction, so both functions return an empty result there instead of some
    // default angle that would read as a real time.
    QVERIFY(!tikotak::minuteHandAngleAt(tikotak::face::pivot));
    QVERIFY(!tikotak::hourHandAngleAt(tikotak::face::pivot));
    // One pixel off it points somewhere.
    QCOMPARE(*tikotak::minuteHandAngleAt(tikotak::face::pivot + QPoint(1, 0)), 90.0);
    // Straight up must come out as 0 and not as 360. Together with the point to the right giving
    // 90, this fixes both where the angle starts and that it runs clockwise.
    QCOMPARE(*tikotak::minuteHandAngleAt(tikotak::face::pivot + QPoint(0, -1)), 0.0);
}

void TestHandGeometry::hourHandUnderThePointer_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("minute");
    QTest::addColumn<int>("hour");
    // The hour hand stands at 30 degrees for each hour past 12 plus half a degree for each minute.
    // The hour chosen is the one whose place at the given minute is nearest, going round the
    // circle, so 359.9 at :00 is 12 and not 11.
    QTest::newRow("3 o'clock") << 90.0 << 0 << 3;
    QTest::newRow("at 12") << 0.0 << 0 << 12;
    QTest::newRow("a hair before 12") << 359.9 << 0 << 12;
    // At :50 the hand is 25 degrees past its hour: 7:50 sits at 235.
    QTest::newRow("7:50 place") << 235.0 << 50 << 7;
    // At :50 hour 7 stands at 235 degrees and hour 8 at 265, with the border at 250. So 242 still
    // belongs to 7 although the 8 mark, at 240, is closest, and 251 belongs to 8.
    QTest::newRow("near 8 at :50 is still 7") << 242.0 << 50 << 7;
    QTest::newRow("past halfway to 8:50") << 251.0 << 50 << 8;
    QTest::newRow("12:30 place") << 15.0 << 30 << 12;
    QTest::newRow("11:30 place") << 345.0 << 30 << 11;
    QTest::newRow("12:59 place just before 1") << 29.5 << 59 << 12;
}

void TestHandGeometry::hourHandUnderThePointer()
{
    QFETCH(double, angle);
    QFETCH(int, minute);
    QFETCH(int, hour);
    QCOMPARE(tikotak::hourAtAngle(angle, minute), hour);
}

void TestHandGeometry::turningTheMinuteHand_data()
{
    QTest::addColumn<DialTime>("from");
    QTest::addColumn<int>("minute");
    QTest::addColumn<DialTime>("to");
    // The hand is taken to have turned the shorter way round, and the hour changes only when that
    // way crosses 12. From :58 to :02 is 4 minutes on, so 12:58 becomes 1:02; from :02 to :57 is 5
    // back, so 1:02 becomes 12:57.
    QTest::newRow("on within the hour") << DialTime{7, 10} << 12 << DialTime{7, 12};
    QTest::newRow("back within the hour") << DialTime{7, 10} << 8 << DialTime{7, 8};
    QTest::newRow("clockwise past 12") << DialTime{12, 58} << 2 << DialTime{1, 2};
    QTest::newRow("clockwise onto 12") << DialTime{7, 59} << 0 << DialTime{8, 0};
    QTest::newRow("anticlockwise past 12") << DialTime{1, 2} << 57 << DialTime{12, 57};
    QTest::newRow("anticlockwise off 12") << DialTime{8, 0} << 59 << DialTime{7, 59};
    QTest::newRow("leaving 12 clockwise") << DialTime{8, 0} << 1 << DialTime{8, 1};
    QTest::newRow("11 to 12 o'clock") << DialTime{11, 55} << 3 << DialTime{12, 3};
    // From :10 to :45 is 35 minutes on but 25 back, so the hand went back over 12 and the hour
    // drops to 6. In the next row :40 to :05 is 25 on against 35 back, and the hour rises to 8.
    QTest::newRow("far jump back across 12, the shorter way") << DialTime{7, 10} << 45 << DialTime{6, 45};
    QTest::newRow("far jump across 12 forward") << DialTime{7, 40} << 5 << DialTime{8, 5};
}

void TestHandGeometry::turningTheMinuteHand()
{
    QFETCH(DialTime, from);
    QFETCH(int, minute);
    QFETCH(DialTime, to);
    QCOMPARE(tikotak::turnMinuteHand(from, minute), to);
}

void TestHandGeometry::whichHandIsTaken_data()
{
    using tikotak::hourHandEnd;
    using tikotak::minuteHandEnd;
    QTest::addColumn<DialTime>("time");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<Hand>("hand");

    // 3:00: the hour hand points right, the minute hand up.
    const DialTime three{3, 0};
    // At 3:00 the hands stand at right angles, so a point on one of them, away from the pivot, is
    // far from the other and the answer rests on one hand alone.
    QTest::newRow("minute hand tip") << three << QPointF(minuteHandEnd(0)) << Hand::Minute;
    QTest::newRow("minute hand middle") << three << alongHand(minuteHandEnd(0), 0.5, 0) << Hand::Minute;
    QTest::newRow("hour hand tip") << three << QPointF(hourHandEnd(3, 0)) << Hand::Hour;
    QTest::newRow("hour hand middle") << three << alongHand(hourHandEnd(3, 0), 0.5, 0) << Hand::Hour;
    // The tolerance counts from the painted edge: half the pen plus 12 px.
    QTest::newRow("minute hand, at the tolerance edge")
        << three << alongHand(minuteHandEnd(0), 0.6, 5 + 11.9) << Hand::Minute;
    QTest::newRow("minute hand, other side at the edge")
        << three << alongHand(minuteHandEnd(0), 0.6, -(5 + 11.9)) << Hand::Minute;
    // The minute hand's reach is 5 + 12 = 17 px from its middle line, so 16.9 hits and 17.5
    // misses. For the hour hand it is 12.5 + 12 = 24.5 px, so 24.4 hits and 25 misses. The points
    // lie at 0.6 of the hand so that neither its end nor the pivot comes into it.
    QTest::newRow("minute hand, just beyond the edge")
        << three << alongHand(minuteHandEnd(0), 0.6, 5 + 12.5) << Hand::None;
    QTest::newRow("hour hand, at the tolerance edge")
        << three << alongHand(hourHandEnd(3, 0), 0.6, 12.5 + 11.9) << Hand::Hour;
    QTest::newRow("hour hand, just beyond the edge")
        << three << alongHand(hourHandEnd(3, 0), 0.6, 12.5 + 12.5) << Hand::None;
    // The reach holds past the tip too. The hand points up, so a smaller y lies beyond its end: 18
    // px out is more than 17 and misses, 16 px in the row below hits.
    QTest::newRow("beyond the minute tip")
        << three << alongHand(minuteHandEnd(0), 1.0, 0) + QPointF(0, -(5 + 13)) << Hand::None;
    QTest::newRow("within reach of the minute tip")
        << three << QPointF(minuteHandEnd(0)) + QPointF(0, -(5 + 11)) << Hand::Minute;
    // At 45 degrees and 120 px out, the point is about 85 px from the line of either hand, well
    // past both reaches.
    QTest::newRow("empty dial between the hands") << three << atAngle(45, 120) << Hand::None;
    QTest::newRow("outside the dial") << three << QPointF(20, 20) << Hand::None;

    // 12:00: both hands point up and lie on one another.
    const DialTime twelve{12, 0};
    // Where both hands are hit, the hour hand wins as far as its own tip and the minute hand
    // beyond it. Otherwise the shorter hand could not be taken while the longer one covers it. At
    // the pivot the distance to both is zero, and the hour hand wins there as well.
    QTest::newRow("overlap, inside the hour tip") << twelve << alongHand(hourHandEnd(12, 0), 0.8, 0) << Hand::Hour;
    QTest::newRow("overlap, beyond the hour tip") << twelve << alongHand(hourHandEnd(12, 0), 1.05, 0) << Hand::Minute;
    QTest::newRow("overlap, at the pivot") << twelve << QPointF(tikotak::face::pivot) << Hand::Hour;
    // 3:15: the hour hand lies 7.5 degrees past the minute hand, close
    // enough for both to be hit along most of the hour hand.
    QTest::newRow("near overlap, inside the hour tip")
        << DialTime{3, 15} << alongHand(minuteHandEnd(15), 0.7, 0) << Hand::Hour;
    QTest::newRow("near overlap, minute tip") << DialTime{3, 15} << QPointF(minuteHandEnd(15)) << Hand::Minute;
}

void TestHandGeometry::whichHandIsTaken()
{
    QFETCH(DialTime, time);
    QFETCH(QPointF, point);
    QFETCH(Hand, hand);
    QCOMPARE(tikotak::handAt(point, time), hand);
}

void TestHandGeometry::pointsAlongEachHandTakeThatHand()
{
    // At 6:15 the hands are a quarter apart; every point along either hand,
    // past the pivot disc, takes that hand.
    const DialTime t{6, 15};
    for (double f = 0.15; f <= 1.0; f += 0.05) {
        // Ten pixels to the side is inside both reaches, 17 px for the minute hand and 24.5 px for
        // the hour hand, so the answer must be the same on the middle line and on either side of
        // it.
        for (double aside : {-10.0, 0.0, 10.0}) {
            QCOMPARE(tikotak::handAt(alongHand(tikotak::minuteHandEnd(15), f, aside), t), Hand::Minute);
            QCOMPARE(tikotak::handAt(alongHand(tikotak::hourHandEnd(6, 15), f, aside), t), Hand::Hour);
        }
    }
    // The teaching hands: the long minute hand is taken out to its tip, the
    // short hour hand not beyond its own.
    tikotak::FaceStyle teaching;
    teaching.teachingHands = true;
    const QPointF pivot = tikotak::face::pivot;
    // The tips and the hit test must be given the same style. handAt without a style argument, as
    // used above, answers for the default hands, whose tips may lie elsewhere.
    const tikotak::HandTips tips = tikotak::handTips(t, teaching);
    for (double f = 0.2; f <= 1.0; f += 0.05) {
        QCOMPARE(tikotak::handAt(pivot + f * (tips.minute - pivot), t, teaching), Hand::Minute);
        QCOMPARE(tikotak::handAt(pivot + f * (tips.hour - pivot), t, teaching), Hand::Hour);
    }
    // The point is 40% of the hour hand's length past its tip, in line with it, and at 6:15 the
    // minute hand is about 98 degrees away, so nothing is there to take.
    QCOMPARE(tikotak::handAt(pivot + 1.4 * (tips.hour - pivot), t, teaching), Hand::None);
}

void TestHandGeometry::snapping_data()
{
    QTest::addColumn<DialTime>("time");
    QTest::addColumn<int>("step");
    QTest::addColumn<DialTime>("snapped");
    // The time goes to the nearest multiple of the step, with the hour following: 52 is 2 from 50
    // and 3 from 55, so it goes down, and 53 goes up. 12:58 rounds to minute 60, which becomes
    // 1:00 and not 12:00 or 13:00.
    QTest::newRow("one minute keeps it") << DialTime{7, 52} << 1 << DialTime{7, 52};
    QTest::newRow("fives, down") << DialTime{7, 52} << 5 << DialTime{7, 50};
    QTest::newRow("fives, up") << DialTime{7, 53} << 5 << DialTime{7, 55};
    QTest::newRow("fives, on a mark") << DialTime{7, 45} << 5 << DialTime{7, 45};
    QTest::newRow("fives, into the next hour") << DialTime{12, 58} << 5 << DialTime{1, 0};
    QTest::newRow("fives, just after 12") << DialTime{8, 2} << 5 << DialTime{8, 0};
}

void TestHandGeometry::snapping()
{
    QFETCH(DialTime, time);
    QFETCH(int, step);
    QFETCH(DialTime, snapped);
    QCOMPARE(tikotak::snapTime(time, step), snapped);
}

void TestHandGeometry::keySteps_data()
{
    QTest::addColumn<DialTime>("time");
    QTest::addColumn<FaceStep>("step");
    QTest::addColumn<DialTime>("after");
    // Single minutes carry into the hour on the twelve-hour dial, so 12:59 goes on to 1:00 and
    // 1:00 back to 12:59.
    QTest::newRow("minute on") << DialTime{7, 50} << FaceStep::MinuteOn << DialTime{7, 51};
    QTest::newRow("minute on into the next hour") << DialTime{12, 59} << FaceStep::MinuteOn << DialTime{1, 0};
    QTest::newRow("minute back") << DialTime{7, 50} << FaceStep::MinuteBack << DialTime{7, 49};
    QTest::newRow("minute back into the hour before") << DialTime{1, 0} << FaceStep::MinuteBack << DialTime{12, 59};
    QTest::newRow("five on from a mark") << DialTime{7, 50} << FaceStep::FiveOn << DialTime{7, 55};
    // The five-minute steps go to a neighbouring mark and do not add or take off a fixed 5: from
    // 7:52 forward is 7:55, not 7:57, and back is 7:50, not 7:47. Only a time already on a mark
    // moves by the full five.
    QTest::newRow("five on to the next mark") << DialTime{7, 52} << FaceStep::FiveOn << DialTime{7, 55};
    QTest::newRow("five on into the next hour") << DialTime{7, 57} << FaceStep::FiveOn << DialTime{8, 0};
    QTest::newRow("five back from a mark") << DialTime{7, 50} << FaceStep::FiveBack << DialTime{7, 45};
    QTest::newRow("five back to the previous mark") << DialTime{7, 52} << FaceStep::FiveBack << DialTime{7, 50};
    QTest::newRow("five back into the hour before") << DialTime{1, 0} << FaceStep::FiveBack << DialTime{12, 55};
    QTest::newRow("five back from :03") << DialTime{8, 3} << FaceStep::FiveBack << DialTime{8, 0};
    QTest::newRow("hour on keeps the minutes") << DialTime{7, 50} << FaceStep::HourOn << DialTime{8, 50};
    QTest::newRow("hour on past 12") << DialTime{12, 10} << FaceStep::HourOn << DialTime{1, 10};
    QTest::newRow("hour back past 12") << DialTime{1, 10} << FaceStep::HourBack << DialTime{12, 10};
    // HourStart sets the minutes to 0 and keeps the hour, even at :50 where the next full hour is
    // nearer. That sets it apart from snapping.
    QTest::newRow("home: the hour that has begun") << DialTime{7, 50} << FaceStep::HourStart << DialTime{7, 0};
    QTest::newRow("home on a full hour stays") << DialTime{7, 0} << FaceStep::HourStart << DialTime{7, 0};
}

void TestHandGeometry::keySteps()
{
    QFETCH(DialTime, time);
    QFETCH(FaceStep, step);
    QFETCH(DialTime, after);
    QCOMPARE(tikotak::stepTime(time, step), after);
}

// The geometry needs no application object or event loop, so the test's main creates none. The
// .moc file has to be included after the class, as Q_OBJECT stands in a .cpp file.
QTEST_APPLESS_MAIN(TestHandGeometry)
#include "tst_hand_geometry.moc"
