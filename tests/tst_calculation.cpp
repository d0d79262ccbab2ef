// The clock calculations' rules: tasks of each level over many seeds, the
// four durations offered, the mistake kinds, the reasons and every text a
// child reads in them.
#include "exercise/calculation.h"
#include "exercise/calculation_round.h"
#include "exercise/round.h"
#include "exercise/stories.h"
#include "lang/durations.h"
#include "lang/texts.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace tikotak::exercise;
namespace lang = tikotak::lang;
using tikotak::DialTime;

// Makes the enum known to Qt's meta-type system, so that it can be a data column read back with
// QFETCH, as in durationMistakes and timeMistakes. The macro has to stand outside every namespace,
// hence the full names.
Q_DECLARE_METATYPE(tikotak::exercise::CalcMistake)
Q_DECLARE_METATYPE(tikotak::exercise::Asked)

namespace {

// Upper bound of the seed loops, which run from 1 to 300. The seeds are fixed, so a failing run
// can be repeated from the seed in its message.
constexpr int seeds = 300;

// Minutes since midnight, the unit of startOfDay: at(7, 40) is 460. The parts aren't checked, so
// an hour past 23 or a minute past 59 would simply be added up.
int at(int hour, int minute)
{
    return hour * 60 + minute;
}

// Builds a task by hand, past the generator and its level rules, so a row may hold a length no
// level allows, such as 700 minutes. The story keeps the struct's default; tests that need a
// certain one set it afterwards.
CalculationTask bare(int level, int startOfDay, int minutes, Asked asked = Asked::Duration)
{
    CalculationTask t;
    t.level = level;
    t.startOfDay = startOfDay;
    t.minutes = minutes;
    t.asked = asked;
    return t;
}

// Text for a failed check: the seed and level are what it takes to draw the same task again. Each
// arg() fills the lowest marker still open, so the order of the calls must follow the order in the
// string.
QString describe(unsigned seed, const CalculationTask& t)
{
    return QStringLiteral("seed %1, level %2: start %3, %4 min, story %5, asked %6")
        .arg(seed)
        .arg(t.level)
        .arg(t.startOfDay)
        .arg(t.minutes)
        .arg(t.story)
        .arg(static_cast<int>(t.asked));
}

// Counts a mark only when white space or the end of the text follows, so the dot in "1.5" is no
// sentence end and "?!" counts once. A text without a closing mark counts 0 for its last sentence.
int sentences(const QString& s)
{
    return static_cast<int>(s.count(QRegularExpression(QStringLiteral("[.!?](\\s|$)"))));
}

}  // namespace

// Qt runs each private slot as a test of its own. A slot whose name ends in _data is not a test:
// it fills the table for the slot of the same name, which then runs once per row and reads the row
// with QFETCH. Column names there and the names in QFETCH must match exactly.
class CalculationTest : public QObject {
    Q_OBJECT

private slots:
    // A round's tries and points: a first wrong answer leaves the task open
    // with only its kind, the second ends it; 2, 1 or 0 points.
    void roundTries_data()
    {
        QTest::addColumn<QString>("answers");  // r right, w wrong, x an answer of the other kind
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("tries");
        QTest::newRow("right at once") << "r" << pointsFirstTry << 1;
        QTest::newRow("wrong, then right") << "wr" << pointsSecondTry << 2;
        QTest::newRow("wrong twice") << "ww" << 0 << 2;
        // The other kind of answer costs a try like a wrong one does, so the right answer after it
        // earns the second try's points.
        QTest::newRow("the other kind of answer, then right") << "xr" << pointsSecondTry << 2;
    }
    void roundTries()
    {
        QFETCH(QString, answers);
        QFETCH(int, points);
        QFETCH(int, tries);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            // Whether a task asks for a duration or a time depends on the draw; several seeds give
            // both ways of answering a chance to be tested.
            CalculationRound round(4, seededRandom(seed));
            QCOMPARE(round.total(), roundLength);
            QCOMPARE(round.maxScore(), 20);
            // A copy, because the answer that ends the task moves the round on: after the loop
            // round.task() is already the next task.
            const CalculationTask task = round.task();
            const bool duration = task.asked == Asked::Duration;
            // The offered durations are compared only when the task asks for one; for a start or
            // an end the child sets a time instead.
            if (duration)
                QCOMPARE(round.choices().answers[std::size_t(round.choices().right)].minutes, task.minutes);
            CalculationRound::Outcome last;
            for (int i = 0; i < answers.size(); ++i) {
                const QChar a = answers[i];
                // An 'x' swaps the kind: a time task gets a duration and a duration task gets a
                // time.
                const bool asDuration = a == u'x' ? !duration : duration;
                // Five minutes off for 'x' too, so that answer is wrong in its value as well as in
                // its kind.
                const int offMinutes = a == u'r' ? 0 : 5;
                if (asDuration) {
                    last = round.answerDuration(task.minutes + offMinutes);
                } else {
                    const DialTime t = task.askedTime();
                    // The modulo keeps the minute on the dial without carrying into the hour: 58
                    // becomes 3 in the same hour. Adding 5 modulo 60 never gives the same minute,
                    // so the answer stays wrong.
                    last = round.answerTime({t.hour, (t.minute + offMinutes) % 60});
                }
                // The record counts tries from 1, and it still belongs to the task just answered
                // even when that answer ended it.
                QCOMPARE(last.record.attempt, i + 1);
                QVERIFY(last.record.task == task);
                QCOMPARE(last.record.right(), a == u'r');
                if (a == u'x')
                    QCOMPARE(last.record.mistake, CalcMistake::Other);
                // Over exactly at the expected try: for "wr" false after the first answer and true
                // after the second, for "r" true at once.
                QCOMPARE(last.taskOver, i + 1 == tries);
            }
            // One entry per finished task, so a task failed twice leaves a 0 in the list rather
            // than no entry.
            QCOMPARE(round.points(), std::vector<int>{points});
            QCOMPARE(round.score(), points);
            // The index counts from 0, so 1 is the second task. The round got there through the
            // last answer alone, and its try counter is back at 1.
            QCOMPARE(round.index(), 1);
            QCOMPARE(round.attempt(), 1);
            // The next task's durations are its own.
            if (round.task().asked == Asked::Duration)
                QCOMPARE(round.choices().answers[std::size_t(round.choices().right)].minutes, round.task().minutes);
        }
    }

    // The level rules on their edges.
    void fitsLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("1: full hours") << 1 << at(3, 0) << 120 << true;
        QTest::newRow("1: three hours at most") << 1 << at(3, 0) << 180 << true;
        QTest::newRow("1: four hours is past grade 3") << 1 << at(3, 0) << 240 << false;
        QTest::newRow("1: start off the hour") << 1 << at(3, 30) << 120 << false;
        // 3:00 plus 90 minutes is 4:30: the start is fine and only the end breaks the rule.
        QTest::newRow("1: end off the hour") << 1 << at(3, 0) << 90 << false;
        QTest::newRow("2: quarter to the full hour") << 2 << at(7, 45) << 15 << true;
        QTest::newRow("2: half hour") << 2 << at(7, 0) << 30 << true;
        // 7:45 plus 30 is 8:15. Start, end and length are all on quarters, so it is crossing 8:00
        // that rules this out.
        QTest::newRow("2: past the full hour") << 2 << at(7, 45) << 30 << false;
        QTest::newRow("2: not a quarter") << 2 << at(7, 0) << 20 << false;
        // 7:00 to 8:00 is on the quarters and doesn't go past the full hour; only the length of 60
        // minutes excludes it.
        QTest::newRow("2: a full hour is not level 2") << 2 << at(7, 0) << 60 << false;
        QTest::newRow("3: fives within the hour") << 3 << at(7, 10) << 35 << true;
        QTest::newRow("3: to the full hour") << 3 << at(7, 40) << 20 << true;
        // The same times are accepted at level 4 below: 7:40 to 8:10 crosses 8:00, which level 3
        // forbids and level 4 demands.
        QTest::newRow("3: across the hour") << 3 << at(7, 40) << 30 << false;
        QTest::newRow("3: off the fives") << 3 << at(7, 12) << 20 << false;
        QTest::newRow("4: 7:40 to 8:10") << 4 << at(7, 40) << 30 << true;
        // 7:40 plus 20 is 8:00. Reaching the full hour isn't crossing it, so this belongs to level
        // 3, where the same times fit.
        QTest::newRow("4: ends on the full hour") << 4 << at(7, 40) << 20 << false;
        QTest::newRow("4: within the hour") << 4 << at(7, 10) << 20 << false;
        // 7:40 to 8:40 crosses just one full hour with both ends off it, so the length alone is
        // what fails here.
        QTest::newRow("4: an hour or more") << 4 << at(7, 40) << 60 << false;
        QTest::newRow("5: any minute") << 5 << at(7, 13) << 137 << true;
        QTest::newRow("5: three hours") << 5 << at(7, 13) << 180 << true;
        QTest::newRow("5: a minute over three hours") << 5 << at(7, 13) << 181 << false;
        QTest::newRow("5: twelve hours") << 5 << at(7, 13) << 720 << false;
        QTest::newRow("5: no time at all") << 5 << at(7, 13) << 0 << false;
        // A level outside the known ones fits nothing, even with times as plain as 7:00 to 8:00.
        QTest::newRow("no level 6") << 6 << at(7, 0) << 60 << false;
    }

    void fitsLevel()
    {
        QFETCH(int, level);
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(bool, fits);
        // The full name is needed: inside the class plain fitsLevel means this test slot, which
        // hides the function under test.
        QCOMPARE(tikotak::exercise::fitsLevel(level, start, minutes), fits);
    }

    // Every task of every level over many seeds keeps its level's rules, its
    // story's times and a duration of at most three hours; level 4 crosses
    // exactly one full hour.
    void tasksKeepTheirLevel_data()
    {
        QTest::addColumn<int>("level");
        for (int level = firstCalculationLevel; level <= lastCalculationLevel; ++level)
            QTest::addRow("level %d", level) << level;
    }

    void tasksKeepTheirLevel()
    {
        QFETCH(int, level);
        // Collected over all seeds and checked after the loops: the rules hold for each task,
        // while variety can only be judged over many.
        QSet<int> storiesSeen;
        QSet<int> askedSeen;
        int bareSeen = 0;
        for (unsigned seed = 1; seed <= seeds; ++seed) {
            const Random random = seededRandom(seed);
            for (const CalculationTask& t : calculationRound(level, random)) {
                const QByteArray what = describe(seed, t).toUtf8();
                QVERIFY2(t.level == level, what);
                QVERIFY2(t.minutes >= 1 && t.minutes <= longestTaskDuration, what);
                QVERIFY2(t.startOfDay >= 0 && t.startOfDay < minutesPerDay, what);
                QVERIFY2(tikotak::exercise::fitsLevel(level, t.startOfDay, t.minutes), what);
                askedSeen << static_cast<int>(t.asked);
                // With both minutes off zero, an end in the hour after the start's means one full
                // hour was crossed, as 8:00 is from 7:40 to 8:10. nextHour is used instead of
                // adding 1 because the dial's hours start again after twelve.
                if (level == 4) {
                    const DialTime s = t.start();
                    const DialTime e = t.end();
                    QVERIFY2(s.minute != 0 && e.minute != 0 && e.hour == tikotak::nextHour(s.hour), what);
                }
                // A negative story marks a bare task. Its start lies from 1:00 to 12:59, so each
                // hour of the dial occurs once and no afternoon hours come up.
                if (t.story < 0) {
                    ++bareSeen;
                    QVERIFY2(t.startOfDay >= 60 && t.startOfDay < 13 * 60, what);
                    continue;
                }
                // Level 1 has bare tasks only, which is also why the count of stories at the end
                // leaves it out.
                QVERIFY2(level >= 2, what);
                QVERIFY2(t.story < static_cast<int>(stories().size()), what);
                const Story& story = stories()[static_cast<std::size_t>(t.story)];
                storiesSeen << t.story;
                QVERIFY2(story.asks(t.asked), what);
                QVERIFY2(t.startOfDay >= story.earliestStart && t.startOfDay <= story.latestStart, what);
                // Starts lie on the story's own grid, counted from its earliest start and not from
                // midnight: with an earliest start of 8:00 and a step of 15, 8:10 would fail.
                QVERIFY2((t.startOfDay - story.earliestStart) % story.startStep == 0, what);
                // Exactly 1 checks two things: the length is one of the story's, and the story
                // doesn't list it twice.
                QVERIFY2(std::count(story.durations.begin(), story.durations.end(), t.minutes) == 1, what);
            }
        }
        // Each level has to ask for the duration, the start and the end at some point, level 1
        // included.
        QCOMPARE(askedSeen.size(), 3);
        QVERIFY(bareSeen > 0);
        if (level >= 2)
            QVERIFY2(storiesSeen.size() >= 3, qPrintable(QString::number(storiesSeen.size())));
    }

    // Seeded rounds repeat; the window's own random source makes them vary.
    void sameSeedSameRound()
    {
        // Each call gets a freshly seeded source. Sharing one would let the second round go on
        // from where the first stopped drawing.
        QCOMPARE(calculationRound(4, seededRandom(7)), calculationRound(4, seededRandom(7)));
        // Different seeds could by chance draw equal rounds; the check rests on these two fixed
        // seeds giving different ones.
        QVERIFY(calculationRound(4, seededRandom(7)) != calculationRound(4, seededRandom(8)));
    }

    // The four durations: distinct, the answer where `right` says, each wrong
    // one with its mistake named and recognised again as that mistake.
    void choicesAreDistinctAndNamed()
    {
        for (int level = firstCalculationLevel; level <= lastCalculationLevel; ++level) {
            for (unsigned seed = 1; seed <= seeds; ++seed) {
                const Random random = seededRandom(seed);
                const CalculationTask t = calculationTask(level, random);
                // Goes on with the source that drew the task, so one seed settles the task, the
                // wrong answers and their places.
                const DurationChoices c = durationChoices(t, random);
                const QByteArray what = describe(seed, t).toUtf8();
                QSet<int> seen;
                for (int i = 0; i < 4; ++i) {
                    const DurationChoice& a = c.answers[static_cast<std::size_t>(i)];
                    // Wrong answers may be longer than a task is allowed to be: 150 minutes from
                    // 7:40 gives 270 as a typical mistake. The limit is therefore the longest
                    // duration the language part covers, not longestTaskDuration.
                    QVERIFY2(a.minutes >= 1 && a.minutes <= lang::longestDuration, what);
                    seen << a.minutes;
                    if (i == c.right) {
                        QVERIFY2(a.minutes == t.minutes && a.kind == CalcMistake::None, what);
                    } else {
                        // Other is ruled out because it has no hint of its own: a child who picks
                        // an offered answer should learn something about the mistake behind it.
                        QVERIFY2(a.kind != CalcMistake::None && a.kind != CalcMistake::Other, what);
                        // The kind stored with the choice and the kind worked out from the bare
                        // number must agree, so that a chosen and a typed 70 get the same hint.
                        QVERIFY2(durationMistake(t, a.minutes) == a.kind, what);
                    }
                }
                QVERIFY2(seen.size() == 4, what);
            }
        }
    }

    // Which typical mistakes a task offers, most telling first.
    void typicalMistakes_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QList<int>>("durations");
        QTest::addColumn<QList<int>>("kinds");
        // Kinds are kept as int so that both lists are plain QList<int> columns.
        const auto k = [](CalcMistake m) { return static_cast<int>(m); };
        // 8:10 minus 7:40 read as 810 - 740 gives 70, the hour taken as 100 minutes. An hour too
        // many gives 30 + 60 = 90, and counting the dial's numbers instead of minutes gives 30 / 5
        // = 6.
        QTest::newRow("7:40 to 8:10") << 4 << at(7, 40) << 30 << QList<int>{70, 90, 6}
                                      << QList<int>{k(CalcMistake::HundredMinutes), k(CalcMistake::HourAdded),
                                                    k(CalcMistake::NumbersForMinutes)};
        // To go instead of gone is 60 - 15 = 45, one quarter taken as one hour is 60, and the
        // dial's numbers give 15 / 5 = 3.
        QTest::newRow("a quarter: to go and as an hour")
            << 2 << at(7, 0) << 15 << QList<int>{45, 60, 3}
            << QList<int>{k(CalcMistake::ToGoForGone), k(CalcMistake::QuarterAsHour),
                          k(CalcMistake::NumbersForMinutes)};
        // To go would be 60 - 30 = 30, and 730 - 700 is 30 as well. Both equal the right answer,
        // so they must drop out and 6 comes first.
        QTest::newRow("half an hour: its own rest is itself")
            << 2 << at(7, 0) << 30 << QList<int>{6} << QList<int>{k(CalcMistake::NumbersForMinutes)};
        // 500 - 300 = 200 and 120 - 60 = 60. With full hours the rest is taken from the whole
        // dial, not from one hour: 720 - 120 = 600.
        QTest::newRow("full hours: the hour hand's rest, 100 a hour")
            << 1 << at(3, 0) << 120 << QList<int>{200, 60, 600}
            << QList<int>{k(CalcMistake::HundredMinutes), k(CalcMistake::HourMissed), k(CalcMistake::ToGoForGone)};
        // The end is 10:10, and 1010 - 740 = 270: each of the three hours crossed adds 40 to the
        // true 150. An hour too many is 210, one too few is 90.
        QTest::newRow("over several hours: three hours crossed")
            << 5 << at(7, 40) << 150 << QList<int>{270, 210, 90}
            << QList<int>{k(CalcMistake::HundredMinutes), k(CalcMistake::HourAdded), k(CalcMistake::HourMissed)};
        // The end is 12:40, so the first kinds would give 1240 - 100 = 1140 and 700 + 60 = 760.
        // Both lie past 720 and are left out, which puts 700 - 60 = 640 first.
        QTest::newRow("near twelve hours: nothing beyond 720")
            << 5 << at(1, 0) << 700 << QList<int>{640} << QList<int>{k(CalcMistake::HourMissed)};
    }

    void typicalMistakes()
    {
        QFETCH(int, level);
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(QList<int>, durations);
        QFETCH(QList<int>, kinds);
        const std::vector<DurationChoice> got = typicalDurationMistakes(bare(level, start, minutes));
        QList<int> gotDurations;
        QList<int> gotKinds;
        for (const DurationChoice& c : got) {
            gotDurations << c.minutes;
            gotKinds << static_cast<int>(c.kind);
        }
        // Only the beginning of the list is compared, so a row fixes the order of the most telling
        // mistakes while further ones may follow unchecked.
        QCOMPARE(gotDurations.mid(0, durations.size()), durations);
        QCOMPARE(gotKinds.mid(0, kinds.size()), kinds);
    }

    // An answered duration (typed or chosen) and the mistake it shows.
    void durationMistakes_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("answered");
        QTest::addColumn<CalcMistake>("kind");
        QTest::newRow("right") << 4 << at(7, 40) << 30 << 30 << CalcMistake::None;
        QTest::newRow("60 as 100") << 4 << at(7, 40) << 30 << 70 << CalcMistake::HundredMinutes;
        QTest::newRow("hour crossed counted whole") << 4 << at(7, 40) << 30 << 90 << CalcMistake::HourAdded;
        // 60 - 20 = 40, the minutes from 7:30 on to the full hour.
        QTest::newRow("minutes to go") << 3 << at(7, 10) << 20 << 40 << CalcMistake::ToGoForGone;
        QTest::newRow("numbers on the dial") << 3 << at(7, 10) << 20 << 4 << CalcMistake::NumbersForMinutes;
        QTest::newRow("quarter as an hour") << 2 << at(7, 0) << 15 << 60 << CalcMistake::QuarterAsHour;
        // Quarters are counted as hours: 45 minutes are three quarters, so the mistaken answer is
        // 3 * 60 = 180.
        QTest::newRow("three quarters as three hours") << 2 << at(7, 0) << 45 << 180 << CalcMistake::QuarterAsHour;
        // 90 - 60 = 30: the rest is right and a whole hour was left out.
        QTest::newRow("an hour missed") << 5 << at(7, 40) << 90 << 30 << CalcMistake::HourMissed;
        QTest::newRow("five off") << 3 << at(7, 10) << 20 << 25 << CalcMistake::StepOff;
        // How far off still counts as one step depends on the level: 15 minutes at level 2, where
        // times lie on quarters, and 5 in the row above.
        QTest::newRow("a quarter off at level 2") << 2 << at(7, 0) << 30 << 45 << CalcMistake::StepOff;
        // 720 - 120 = 600, the rest of the whole dial, as in the typical mistakes for full hours.
        QTest::newRow("full hours to go") << 1 << at(3, 0) << 120 << 600 << CalcMistake::ToGoForGone;
        QTest::newRow("far off") << 3 << at(7, 10) << 20 << 300 << CalcMistake::Other;
        // 0 is no duration a task can have, so it gets the general kind instead of being measured
        // against the right answer.
        QTest::newRow("nothing typed") << 3 << at(7, 10) << 20 << 0 << CalcMistake::Other;
    }

    void durationMistakes()
    {
        QFETCH(int, level);
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(int, answered);
        QFETCH(CalcMistake, kind);
        QCOMPARE(durationMistake(bare(level, start, minutes), answered), kind);
    }

    // A time set on the asked face and the mistake it shows.
    void timeMistakes_data()
    {
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<CalcMistake>("kind");
        QTest::newRow("end right") << Asked::End << at(7, 40) << 30 << 8 << 10 << CalcMistake::None;
        // The right end is 8:10. The minute hand is right and the hour is one too few.
        QTest::newRow("end: hour hand not moved on")
            << Asked::End << at(7, 40) << 30 << 7 << 10 << CalcMistake::HourMissed;
        QTest::newRow("end: an hour too far") << Asked::End << at(7, 40) << 30 << 9 << 10 << CalcMistake::HourAdded;
        // 7:40 - 15 = 7:25: the duration was counted back from the start instead of on.
        QTest::newRow("end before the start") << Asked::End << at(7, 40) << 15 << 7 << 25 << CalcMistake::WrongWay;
        QTest::newRow("end five off") << Asked::End << at(7, 40) << 30 << 8 << 15 << CalcMistake::StepOff;
        QTest::newRow("start right") << Asked::Start << at(7, 40) << 30 << 7 << 40 << CalcMistake::None;
        // The end is 7:55, and 7:55 + 15 = 8:10: counted on from the end instead of back.
        QTest::newRow("start after the end") << Asked::Start << at(7, 40) << 15 << 8 << 10 << CalcMistake::WrongWay;
        // Counting on from the end 8:10 gives 8:40, which is also the right start plus one hour.
        // Both kinds fit, and the missed hour must win.
        QTest::newRow("half an hour: an hour late, not the wrong way")
            << Asked::Start << at(7, 40) << 30 << 8 << 40 << CalcMistake::HourMissed;
        // For a start the hour kinds run the other way than for an end: 8:40 is an hour later than
        // 7:40, so too little was counted back from 8:25. Counting on would have given 9:10, so no
        // other kind competes here.
        QTest::newRow("start: an hour too few counted back")
            << Asked::Start << at(7, 40) << 45 << 8 << 40 << CalcMistake::HourMissed;
        QTest::newRow("start: an hour too many")
            << Asked::Start << at(7, 40) << 45 << 6 << 40 << CalcMistake::HourAdded;
        // 11:40 + 30 is 12:10. An answer with hour 12 has to count as right even though the dial's
        // twelve is hour 0 in the calculation.
        QTest::newRow("twelve: the dial's 12 is 0") << Asked::End << at(11, 40) << 30 << 12 << 10 << CalcMistake::None;
        QTest::newRow("far off") << Asked::End << at(7, 40) << 30 << 3 << 23 << CalcMistake::Other;
    }

    void timeMistakes()
    {
        QFETCH(Asked, asked);
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(CalcMistake, kind);
        // Level 5 throughout, since it takes any minute; the kinds tested here are to come from
        // the times and what was asked.
        QCOMPARE(timeMistake(bare(5, start, minutes, asked), DialTime{hour, minute}), kind);
    }

    // The reason, in the words children use, one sentence.
    void reasons_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("story");
        QTest::addColumn<QString>("reason");
        // The names and reasons are passed as plain C strings; fromUtf8 is what keeps the Polish
        // letters intact.
        const auto row = [](const char* name, int s, int m, int story, const char* r) {
            QTest::newRow(name) << s << m << story << QString::fromUtf8(r);
        };
        // Under an hour the way is split at the full hour: 20 minutes to 8:00 and 10 after it. The
        // words after "czyli" appear only for lengths that have another name, so the 25 minutes in
        // the next row end without them.
        row("across the hour", at(7, 40), 30, -1,
            "Od 7:40 do 8:00 to 20 minut, od 8:00 do 8:10 jeszcze 10 minut: razem 30 minut, czyli pół godziny.");
        row("across the hour, no other words", at(7, 40), 25, -1,
            "Od 7:40 do 8:00 to 20 minut, od 8:00 do 8:05 jeszcze 5 minut: razem 25 minut.");
        row("within the hour", at(7, 10), 20, -1, "Od 7:10 do 7:30 to 20 minut.");
        row("a quarter", at(7, 0), 15, -1, "Od 7:00 do 7:15 to 15 minut, czyli kwadrans.");
        row("to the full hour", at(7, 15), 45, -1, "Od 7:15 do 8:00 to 45 minut, czyli trzy kwadranse.");
        row("full hours", at(3, 0), 120, -1, "Od 3:00 do 5:00 to 2 godziny.");
        // From an hour on, the full hours come first and are not cut at a full hour: 7:40 + 120 =
        // 9:40, then 30 more to 10:10.
        row("hours and a rest", at(7, 40), 150, -1,
            "Od 7:40 do 9:40 to 2 godziny, od 9:40 do 10:10 jeszcze 30 minut: razem 2 i pół godziny.");
        row("past noon on the dial", at(11, 50), 20, -1,
            "Od 11:50 do 12:00 to 10 minut, od 12:00 do 12:10 jeszcze 10 minut: razem 20 minut.");
        // 12:50 + 10 is 13:00 of the day, but a bare task writes the dial's hours, so it must read
        // 1:00.
        row("past 12:59 on the dial", at(12, 50), 20, -1,
            "Od 12:50 do 1:00 to 10 minut, od 1:00 do 1:10 jeszcze 10 minut: razem 20 minut.");
        // With a story the hours stay those of the day: 15:15 isn't turned into 3:15.
        row("a story writes the day's hours", at(15, 15), 45, 0,
            "Od 15:15 do 16:00 to 45 minut, czyli trzy kwadranse.");
        row("a nap after lunch", at(13, 30), 90, 10,
            "Od 13:30 do 14:30 to godzina, od 14:30 do 15:00 jeszcze 30 minut: razem półtorej godziny.");
    }

    void reasons()
    {
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(int, story);
        QFETCH(QString, reason);
        CalculationTask t = bare(5, start, minutes);
        t.story = story;
        QCOMPARE(reasonText(t), reason);
    }

    // The question with its times and the duration after "trwa".
    void questions_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("story");
        QTest::addColumn<Asked>("asked");
        QTest::addColumn<QString>("question");
        const auto row = [](const char* name, int s, int m, int story, Asked a, const char* q) {
            QTest::newRow(name) << s << m << story << a << QString::fromUtf8(q);
        };
        row("bare duration", at(7, 40), 30, -1, Asked::Duration, "Ile czasu minęło od 7:40 do 8:10?");
        // After "trwa" the duration needs the accusative, "godzinę", whereas the reason for the
        // nap above uses "godzina".
        row("bare end, accusative", at(7, 40), 60, -1, Asked::End,
            "Zaczyna się o 7:40 i trwa godzinę. O której się skończy?");
        row("bare start", at(7, 40), 75, -1, Asked::Start,
            "Skończyło się o 8:55 i trwało godzinę i kwadrans. O której się zaczęło?");
        // The story column is an index into stories(). Inserting a story ahead of the lesson, the
        // match or the nap shifts 0, 5 and 10 and breaks these rows and those of the reasons.
        row("lesson end", at(8, 0), 45, 0, Asked::End,
            "Lekcja zaczyna się o 8:00 i trwa trzy kwadranse. O której się skończy?");
        row("match start, afternoon", at(17, 0), 90, 5, Asked::Start,
            "Mecz skończył się o 18:30. Trwał półtorej godziny. O której się zaczął?");
    }

    void questions()
    {
        QFETCH(int, start);
        QFETCH(int, minutes);
        QFETCH(int, story);
        QFETCH(Asked, asked);
        QFETCH(QString, question);
        CalculationTask t = bare(5, start, minutes, asked);
        t.story = story;
        QCOMPARE(questionText(t), question);
    }

    // Feedback: right, a hint on the first try, the hint and the reason once
    // the answer is shown; never more than two sentences.
    void feedback_data()
    {
        QTest::addColumn<CalcMistake>("kind");
        QTest::addColumn<bool>("showAnswer");
        QTest::addColumn<QString>("text");
        const QString reason = QStringLiteral(
            "Od 7:40 do 8:00 to 20 minut, od 8:00 do 8:10 jeszcze 10 minut: razem 30 minut, czyli pół godziny.");
        // A right answer gets its reason without showAnswer, since the answer is no longer a
        // secret.
        QTest::newRow("right") << CalcMistake::None << false << QStringLiteral("Udało się! ") + reason;
        // The reason contains the result, so while a second try is open it must not appear.
        QTest::newRow("first try: the hint only")
            << CalcMistake::HundredMinutes << false << QStringLiteral("Godzina ma 60 minut, a nie 100.");
        QTest::newRow("answer shown: hint and reason")
            << CalcMistake::HundredMinutes << true << QStringLiteral("Godzina ma 60 minut, a nie 100. ") + reason;
        // Other has no hint, so the reason stands alone; on the first try, where it can't be given
        // away, a plain call to try again takes its place.
        QTest::newRow("other, answer shown: the reason only") << CalcMistake::Other << true << reason;
        QTest::newRow("other, first try") << CalcMistake::Other << false << QStringLiteral("Spróbuj jeszcze raz.");
    }

    void feedback()
    {
        QFETCH(CalcMistake, kind);
        QFETCH(bool, showAnswer);
        QFETCH(QString, text);
        QCOMPARE(feedbackText(bare(4, at(7, 40), 30), kind, showAnswer), text);
    }

    // Over many tasks: every question and every feedback is filled in (no %
    // left), the feedback short and at most two sentences.
    void filledTextsStayShort()
    {
        for (int level = firstCalculationLevel; level <= lastCalculationLevel; ++level) {
            for (unsigned seed = 1; seed <= 100; ++seed) {
                const Random random = seededRandom(seed);
                for (const CalculationTask& t : calculationRound(level, random)) {
                    const QByteArray what = describe(seed, t).toUtf8();
                    const QString q = questionText(t);
                    QVERIFY2(!q.contains(QLatin1Char('%')) && !q.isEmpty(), what + " " + q.toUtf8());
                    // A kind is tried even where it can't arise, such as WrongWay for an asked
                    // duration: the text still has to come out filled in and short.
                    for (CalcMistake kind : {CalcMistake::None, CalcMistake::HundredMinutes, CalcMistake::WrongWay,
                                             CalcMistake::StepOff, CalcMistake::Other}) {
                        for (bool shown : {false, true}) {
                            const QString f = feedbackText(t, kind, shown);
                            QVERIFY2(!f.contains(QLatin1Char('%')), what + " " + f.toUtf8());
                            QVERIFY2(sentences(f) <= 2, what + " " + f.toUtf8());
                            QVERIFY2(f.size() <= 150, what + " " + f.toUtf8());
                        }
                    }
                }
            }
        }
    }

    // The stories: enough of them, each with sensible times, sentences with
    // the times their question needs, and each useful at some level from 2.
    void storyTable_data()
    {
        QTest::addColumn<int>("index");
        // The story's name goes in through "%s" because addRow reads its first argument as a
        // format string.
        for (std::size_t i = 0; i < tikotak::exercise::stories().size(); ++i)
            QTest::addRow("%s", tikotak::exercise::stories()[i].name) << static_cast<int>(i);
    }

    void storyTable()
    {
        QFETCH(int, index);
        const Story& s = tikotak::exercise::stories()[static_cast<std::size_t>(index)];
        QVERIFY(tikotak::exercise::stories().size() >= 20);
        // Has to come before the loop over the starts below: a failed QVERIFY leaves the test, and
        // with a step of 0 that loop would never end.
        QVERIFY(s.startStep > 0 && s.earliestStart <= s.latestStart);
        QVERIFY(s.earliestStart >= 0 && s.latestStart < minutesPerDay);
        QVERIFY(!s.durations.empty());
        bool asksSomething = false;
        for (Asked a : allAsked) {
            if (!s.asks(a))
                continue;
            asksSomething = true;
            // The text is dereferenced only after asks(a) has said yes for this question.
            const QString text = lang::text(*s.texts[static_cast<std::size_t>(a)]);
            QVERIFY2(!text.isEmpty(), s.name);
            // Duration: start and end; end: start and duration; start: end and duration.
            const QStringList needs = a == Asked::Duration ? QStringList{"%1", "%2"}
                : a == Asked::End                          ? QStringList{"%1", "%3"}
                                                           : QStringList{"%2", "%3"};
            for (const QString& n : needs)
                QVERIFY2(text.contains(n), qPrintable(text));
            QVERIFY2(text.endsWith(QLatin1Char('?')), qPrintable(text));
        }
        QVERIFY(asksSomething);
        // One match is enough for the whole story, over all its lengths, starts and levels; a
        // single length may fit no level.
        bool anyLevel = false;
        for (int d : s.durations) {
            QVERIFY2(d >= 1 && d <= longestTaskDuration, s.name);
            // Awake things happen between 6:00 and 22:00.
            QVERIFY2(s.earliestStart >= 6 * 60 && s.latestStart + d <= 22 * 60, s.name);
            for (int start = s.earliestStart; start <= s.latestStart; start += s.startStep)
                for (int level = 2; level <= lastCalculationLevel; ++level)
                    anyLevel = anyLevel || tikotak::exercise::fitsLevel(level, start, d);
        }
        QVERIFY(anyLevel);
    }

    // The teacher's facts the stories rest on.
    void storyFacts()
    {
        // Returns a reference into the table, which the explicit return type is needed for: a
        // deduced one would copy the story. The names are compared through QByteArray so that
        // their letters count and not their addresses. qFatal ends the program, so a missing name
        // never runs off the end.
        const auto find = [](const char* name) -> const Story& {
            for (const Story& s : tikotak::exercise::stories())
                if (QByteArray(s.name) == name)
                    return s;
            qFatal("no story %s", name);
        };
        const Story& lesson = find("lesson");
        // Compared as a whole list: 45 minutes must be the only length, not just one among others.
        QCOMPARE(lesson.durations, std::vector<int>{45});
        QVERIFY(lesson.earliestStart >= 8 * 60 && lesson.latestStart <= 14 * 60);
        QCOMPARE(find("match").durations, std::vector<int>{90});
        const Story& cake = find("cake");
        QVERIFY(cake.earliestStart >= 8 * 60 && cake.latestStart <= 20 * 60);
    }

    // Every text of the calculations a child reads: short, no multiplication
    // sign, no past tense that assumes the child's gender, no harsh words.
    void textSweep()
    {
        const QRegularExpression gendered(QStringLiteral("\\w+(łeś|łaś|łem|łam|liście|łyście)\\b"));
        const QRegularExpression harsh(QStringLiteral("\\b(źle|błąd|błędnie|głupi|zły|zła|niestety|porażka)\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        int count = 0;
        for (lang::Text key : lang::allTexts()) {
            const int k = static_cast<int>(key);
            // Picks the texts by their place in the enum, strictly between the two section
            // markers. A calculation text added outside this range isn't checked here.
            if (k <= static_cast<int>(lang::Text::CalculationSection) || k >= static_cast<int>(lang::Text::DaySection))
                continue;
            ++count;
            const QString t = lang::text(key);
            const QByteArray what = QByteArray::number(k) + ": " + t.toUtf8();
            // Measured on the raw text with its markers still in it. The length after filling in
            // is limited separately in filledTextsStayShort.
            QVERIFY2(!t.isEmpty() && t.size() <= 100, what);
            // A sign counts only beside a digit, with or without a space, so the letter x inside a
            // word passes. A marker such as %1 ends in a digit and counts too.
            QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("[×*·x]\\s*\\d|\\d\\s*[×*·x]"))), what);
            QVERIFY2(!gendered.match(t).hasMatch(), what);
            QVERIFY2(!harsh.match(t).hasMatch(), what);
            QVERIFY2(sentences(t) <= 3, what);
            // Texts are joined with a single space, as in the feedback before its reason, so a
            // space of their own at either end would show up doubled.
            QVERIFY2(t == t.trimmed() && !t.contains(QStringLiteral("  ")), what);
        }
        // Fails if the two markers enclose nothing, for instance after the enum was reordered;
        // otherwise the loop would pass without checking a text.
        QVERIFY(count > 0);
    }
};

// Runs without a GUI application, so no display is needed. The moc file has to be included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(CalculationTest)
#include "tst_calculation.moc"
