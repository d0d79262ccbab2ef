/*
 * Checks the clock arithmetic: stepping a time on by a minute, five minutes or an hour, turning a
 * time of day into a 12-hour dial reading, finding the time of day that moved hands mean, and
 * drawing random times. The rules with fixed answers are written as rows: Qt Test runs the body
 * once for each row its _data function adds. Steps on the day are also compared with the same step
 * on the dial, so the two types have to agree. The random tests build their own generators, so no
 * state passes from one test to another.
 */
#include "clock/clock_rules.h"
#include "support.h"

#include <QSet>
#include <QTest>

#include <array>
#include <cstdlib>
#include <random>

using tikotak::DialTime;
using tikotak::TimeOfDay;

class TestClockRules : public QObject {
    Q_OBJECT

private slots:
    void stepping_data();
    void stepping();
    void steppingThroughTheDay_data();
    void steppingThroughTheDay();
    void dialOfTimeOfDay_data();
    void dialOfTimeOfDay();
    void handsMoveTheTimeOfDay_data();
    void handsMoveTheTimeOfDay();
    void randomTimeOfDayDrawsAsTheDial();
    void dialHourOfDay_data();
    void dialHourOfDay();
    void randomTimeStaysOnFiveMinuteMarks();
    void randomTimeIsFair_data();
    void randomTimeIsFair();
};

// Lets a row name the function under test, so one table and one body serve all three steps. Both
// stepping tests switch on it without a default, so a new value needs a case in each; without one,
// stepping() would compare nothing for its rows.
enum class Step { FullHour, FiveMinutes, OneMinute };
// Registers Step with Qt's meta-type system, through which addColumn and QFETCH pass the values of
// a row.
Q_DECLARE_METATYPE(Step)

void TestClockRules::stepping_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<DialTime>("from");
    QTest::addColumn<DialTime>("to");

    // A full-hour step drops the minutes instead of keeping them: 3:45 goes to 4:00, not 4:45.
    // Dial hours run from 1 to 12, so the hour after 12 is 1.
    QTest::newRow("full hour from 12:00 wraps to 1") << Step::FullHour << DialTime{12, 0} << DialTime{1, 0};
    QTest::newRow("full hour from 12:59 wraps to 1") << Step::FullHour << DialTime{12, 59} << DialTime{1, 0};
    QTest::newRow("full hour from 5:00 moves on") << Step::FullHour << DialTime{5, 0} << DialTime{6, 0};
    QTest::newRow("full hour from 3:45") << Step::FullHour << DialTime{3, 45} << DialTime{4, 0};
    QTest::newRow("full hour from 12:20") << Step::FullHour << DialTime{12, 20} << DialTime{1, 0};

    // The step goes to the next five-minute mark, not five minutes on: 7:03 gives 7:05, not 7:08.
    // A time already on a mark still moves, as 9:00 to 9:05.
    QTest::newRow("five from 4:55 carries") << Step::FiveMinutes << DialTime{4, 55} << DialTime{5, 0};
    QTest::newRow("five from 12:57 wraps") << Step::FiveMinutes << DialTime{12, 57} << DialTime{1, 0};
    QTest::newRow("five from 9:00 moves on") << Step::FiveMinutes << DialTime{9, 0} << DialTime{9, 5};
    QTest::newRow("five from 7:03") << Step::FiveMinutes << DialTime{7, 3} << DialTime{7, 5};
    QTest::newRow("five from 7:04") << Step::FiveMinutes << DialTime{7, 4} << DialTime{7, 5};
    QTest::newRow("five from 7:59") << Step::FiveMinutes << DialTime{7, 59} << DialTime{8, 0};

    // From 12:59 the minute carries into the hour and the hour wraps to 1 in the same step.
    QTest::newRow("minute from 12:59 wraps") << Step::OneMinute << DialTime{12, 59} << DialTime{1, 0};
    QTest::newRow("minute from 6:59 carries") << Step::OneMinute << DialTime{6, 59} << DialTime{7, 0};
    QTest::newRow("minute from 6:04") << Step::OneMinute << DialTime{6, 4} << DialTime{6, 5};
}

void TestClockRules::stepping()
{
    QFETCH(Step, step);
    QFETCH(DialTime, from);
    QFETCH(DialTime, to);
    switch (step) {
    case Step::FullHour:
        QCOMPARE(tikotak::stepFullHour(from), to);
        break;
    case Step::FiveMinutes:
        QCOMPARE(tikotak::stepFiveMinutes(from), to);
        break;
    case Step::OneMinute:
        QCOMPARE(tikotak::stepOneMinute(from), to);
        break;
    }
}

void TestClockRules::steppingThroughTheDay_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<TimeOfDay>("from");
    QTest::addColumn<TimeOfDay>("to");

    // The day keeps its halves apart where the dial cannot: 12:59 leads to 13:00, and only 23:59
    // returns to 0:00.
    QTest::newRow("minute 12:59 to 13:00") << Step::OneMinute << TimeOfDay{12, 59} << TimeOfDay{13, 0};
    QTest::newRow("minute 23:59 to 0:00") << Step::OneMinute << TimeOfDay{23, 59} << TimeOfDay{0, 0};
    QTest::newRow("minute 0:59 to 1:00") << Step::OneMinute << TimeOfDay{0, 59} << TimeOfDay{1, 0};
    QTest::newRow("minute 11:59 to noon") << Step::OneMinute << TimeOfDay{11, 59} << TimeOfDay{12, 0};
    QTest::newRow("minute 19:49") << Step::OneMinute << TimeOfDay{19, 49} << TimeOfDay{19, 50};

    QTest::newRow("full hour 12:00 to 13:00") << Step::FullHour << TimeOfDay{12, 0} << TimeOfDay{13, 0};
    QTest::newRow("full hour 12:59 to 13:00") << Step::FullHour << TimeOfDay{12, 59} << TimeOfDay{13, 0};
    QTest::newRow("full hour 23:00 to 0:00") << Step::FullHour << TimeOfDay{23, 0} << TimeOfDay{0, 0};
    QTest::newRow("full hour 23:30 to 0:00") << Step::FullHour << TimeOfDay{23, 30} << TimeOfDay{0, 0};
    QTest::newRow("full hour 0:00 to 1:00") << Step::FullHour << TimeOfDay{0, 0} << TimeOfDay{1, 0};
    QTest::newRow("full hour 11:45 to noon") << Step::FullHour << TimeOfDay{11, 45} << TimeOfDay{12, 0};

    // A start on the last mark of the hour and one beyond it, 12:55 and 12:57, both end at 13:00.
    QTest::newRow("five 12:57 to 13:00") << Step::FiveMinutes << TimeOfDay{12, 57} << TimeOfDay{13, 0};
    QTest::newRow("five 12:55 to 13:00") << Step::FiveMinutes << TimeOfDay{12, 55} << TimeOfDay{13, 0};
    QTest::newRow("five 23:55 to 0:00") << Step::FiveMinutes << TimeOfDay{23, 55} << TimeOfDay{0, 0};
    QTest::newRow("five 23:59 to 0:00") << Step::FiveMinutes << TimeOfDay{23, 59} << TimeOfDay{0, 0};
    QTest::newRow("five 15:00 moves on") << Step::FiveMinutes << TimeOfDay{15, 0} << TimeOfDay{15, 5};
    QTest::newRow("five 15:03") << Step::FiveMinutes << TimeOfDay{15, 3} << TimeOfDay{15, 5};
}

// Each step of the day agrees with the same step on the dial, and moves the
// hour of the day on where the dial's hour moves on.
void TestClockRules::steppingThroughTheDay()
{
    QFETCH(Step, step);
    QFETCH(TimeOfDay, from);
    QFETCH(TimeOfDay, to);
    TimeOfDay got;
    DialTime onDial;
    switch (step) {
    case Step::FullHour:
        // The argument's type picks the overload: a TimeOfDay is stepped on the day here, and its
        // dial reading on the dial below.
        got = tikotak::stepFullHour(from);
        onDial = tikotak::stepFullHour(from.dial());
        break;
    case Step::FiveMinutes:
        got = tikotak::stepFiveMinutes(from);
        onDial = tikotak::stepFiveMinutes(from.dial());
        break;
    case Step::OneMinute:
        got = tikotak::stepOneMinute(from);
        onDial = tikotak::stepOneMinute(from.dial());
        break;
    }
    QCOMPARE(got, to);
    // Stepping and then reading the dial must equal reading the dial and then stepping. A minute
    // from 23:59 gives 0:00, which reads 12:00, and the dial's own step from 11:59 gives 12:00
    // too.
    QCOMPARE(got.dial(), onDial);
}

void TestClockRules::dialOfTimeOfDay_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<TimeOfDay>("time");
    QTest::addColumn<DialTime>("dial");
    // Minutes count from midnight, so 470 is 7 * 60 + 50. Hours 0 and 12 both read 12 on the dial.
    QTest::newRow("midnight") << 0 << TimeOfDay{0, 0} << DialTime{12, 0};
    QTest::newRow("0:05") << 5 << TimeOfDay{0, 5} << DialTime{12, 5};
    QTest::newRow("7:50") << 470 << TimeOfDay{7, 50} << DialTime{7, 50};
    QTest::newRow("noon") << 720 << TimeOfDay{12, 0} << DialTime{12, 0};
    QTest::newRow("19:50") << 1190 << TimeOfDay{19, 50} << DialTime{7, 50};
    QTest::newRow("23:59") << 1439 << TimeOfDay{23, 59} << DialTime{11, 59};
    // Counts outside 0 to 1439 fold back into the day at both ends. The negative row matters
    // because % in C++ keeps the sign: -1 % 1440 is -1, not 1439.
    QTest::newRow("a day on wraps") << 1440 << TimeOfDay{0, 0} << DialTime{12, 0};
    QTest::newRow("a minute before midnight") << -1 << TimeOfDay{23, 59} << DialTime{11, 59};
}

void TestClockRules::dialOfTimeOfDay()
{
    QFETCH(int, minutes);
    QFETCH(TimeOfDay, time);
    QFETCH(DialTime, dial);
    QCOMPARE(TimeOfDay::fromMinutes(minutes), time);
    QCOMPARE(time.dial(), dial);
}

void TestClockRules::handsMoveTheTimeOfDay_data()
{
    QTest::addColumn<TimeOfDay>("from");
    QTest::addColumn<DialTime>("dial");
    QTest::addColumn<TimeOfDay>("to");
    // A dial reading fits two times of day twelve hours apart, and the one nearer to the old time
    // wins. From 19:49 the dial's 7:50 means 19:50, a minute away, not 7:50 in the morning.
    QTest::newRow("a minute on") << TimeOfDay{19, 49} << DialTime{7, 50} << TimeOfDay{19, 50};
    QTest::newRow("past 12 to noon") << TimeOfDay{11, 59} << DialTime{12, 0} << TimeOfDay{12, 0};
    QTest::newRow("past 12 again, the afternoon") << TimeOfDay{12, 59} << DialTime{1, 0} << TimeOfDay{13, 0};
    // Nearness is measured around midnight: from 23:59, 0:00 is one minute on, while noon is 11 h
    // 59 min back.
    QTest::newRow("past 12 at night, midnight") << TimeOfDay{23, 59} << DialTime{12, 0} << TimeOfDay{0, 0};
    QTest::newRow("past 12 after midnight") << TimeOfDay{0, 59} << DialTime{1, 0} << TimeOfDay{1, 0};
    QTest::newRow("back from midnight") << TimeOfDay{0, 0} << DialTime{11, 59} << TimeOfDay{23, 59};
    QTest::newRow("back from 13:00") << TimeOfDay{13, 0} << DialTime{12, 59} << TimeOfDay{12, 59};
    // 18:15 lies 30 minutes ahead and 6:15 lies 11 h 30 min behind, so the hands are taken to have
    // moved forward.
    QTest::newRow("half an hour on, the shorter way") << TimeOfDay{17, 45} << DialTime{6, 15} << TimeOfDay{18, 15};
    QTest::newRow("hour hand on in the evening") << TimeOfDay{20, 10} << DialTime{9, 10} << TimeOfDay{21, 10};
    QTest::newRow("hour hand back in the morning") << TimeOfDay{8, 10} << DialTime{7, 10} << TimeOfDay{7, 10};
    QTest::newRow("unchanged") << TimeOfDay{14, 30} << DialTime{2, 30} << TimeOfDay{14, 30};
}

void TestClockRules::handsMoveTheTimeOfDay()
{
    QFETCH(TimeOfDay, from);
    QFETCH(DialTime, dial);
    QFETCH(TimeOfDay, to);
    QCOMPARE(tikotak::nearestTimeOfDay(from, dial), to);
}

// The main window's "Losowo" keeps its draws: the same generator state gives
// the same time, and the generator is left where the dial's draw leaves it.
void TestClockRules::randomTimeOfDayDrawsAsTheDial()
{
    // Equal seeds put both generators in the same state; they stay level only while both functions
    // take the same numbers.
    std::mt19937 dial(4242);
    std::mt19937 day(4242);
    for (int i = 0; i < 1000; ++i) {
        const DialTime d = tikotak::randomTime(dial);
        const TimeOfDay t = tikotak::randomTimeOfDay(day);
        // The dial hour is taken unchanged as the hour of the day, so a drawn 12:05 is just after
        // noon, not 0:05. The extra parentheses stop the macro from splitting its arguments at the
        // comma inside the braces.
        QCOMPARE((TimeOfDay{d.hour, d.minute}), t);
    }
    // The next raw number from each generator shows whether one function has used up more draws
    // than the other.
    QCOMPARE(dial(), day());
}

void TestClockRules::dialHourOfDay_data()
{
    QTest::addColumn<int>("hourOfDay");
    QTest::addColumn<int>("dial");
    QTest::newRow("midnight") << 0 << 12;
    QTest::newRow("one at night") << 1 << 1;
    QTest::newRow("eleven") << 11 << 11;
    QTest::newRow("noon") << 12 << 12;
    QTest::newRow("one in the afternoon") << 13 << 1;
    QTest::newRow("eleven at night") << 23 << 11;
}

void TestClockRules::dialHourOfDay()
{
    QFETCH(int, hourOfDay);
    QFETCH(int, dial);
    QCOMPARE(tikotak::dialHour(hourOfDay), dial);
}

void TestClockRules::randomTimeStaysOnFiveMinuteMarks()
{
    // A fixed seed makes each run check the same sequence.
    std::mt19937 generator(7919);
    QSet<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const DialTime t = tikotak::randomTime(generator);
        QVERIFY2(t.hour >= 1 && t.hour <= 12, qPrintable(QString::number(t.hour)));
        QVERIFY2(t.minute >= 0 && t.minute <= 55 && t.minute % 5 == 0, qPrintable(QString::number(t.minute)));
        // Minutes stay below 100, so each time has its own key: 7:05 becomes 705.
        seen.insert(t.hour * 100 + t.minute);
    }
    // 12 hours by 12 marks. With 20000 draws each mark is expected about 139 times, so a fair draw
    // practically cannot miss one.
    QCOMPARE(seen.size(), 144);
}

void TestClockRules::randomTimeIsFair_data()
{
    QTest::addColumn<bool>("seedEachDraw");
    // The button: one generator, seeded once, drawn from on every click.
    QTest::newRow("clicks on one generator") << false;
    // The first face of each start: a generator freshly seeded from the next tick.
    QTest::newRow("first draw of each start") << true;
}

// Every one of the 144 marks comes up about 1/144 of the time, and no family
// H:5(H+k) of one mark per hour is favoured (reseeding for the minute from
// the hour's tick made H:5(H-1) come up 27 % of the time instead of 8 %).
void TestClockRules::randomTimeIsFair()
{
    QFETCH(bool, seedEachDraw);
    constexpr int perMark = 2000;
    constexpr int draws = 144 * perMark;
    std::array<int, 144> marks{};
    std::array<int, 12> families{};
    // This seed matters only to the row with one generator, whose draws therefore vary between
    // runs. The other row replaces it before its first draw.
    std::mt19937 generator(tikotak::tickCount());
    for (int i = 0; i < draws; ++i) {
        if (seedEachDraw)
            generator.seed(std::uint32_t(1000 + i));
        const DialTime t = tikotak::randomTime(generator);
        const int hour = t.hour % 12;  // 12 counts as 0
        const int slot = t.minute / 5;
        // Twelve slots per hour: 7:35 is hour 7, slot 7, and lands in 7 * 12 + 7 = 91.
        ++marks[std::size_t(hour * 12 + slot)];
        // The family is how far the minute mark lies ahead of the hour, modulo 12. Adding 12 keeps
        // the remainder from going negative, as slot - hour can be as low as -11. For 7:30 it is
        // (6 - 7 + 12) % 12 = 11, the family H:5(H-1).
        ++families[std::size_t((slot - hour + 12) % 12)];
    }
    // About seven standard deviations of a fair count either side.
    for (int m = 0; m < 144; ++m) {
        // Undoes the index for the message: 91 gives hour 7 and minute 35, and hour 0 is shown as
        // 12.
        const QString at = QStringLiteral("%1:%2 came up %3 times of %4")
                               .arg(m / 12 == 0 ? 12 : m / 12)
                               .arg(m % 12 * 5, 2, 10, QLatin1Char('0'))
                               .arg(marks[std::size_t(m)])
                               .arg(draws);
        // Allows 300 either way, so 1700 to 2300 per mark. Multiplying before dividing matters in
        // integers, as 15 / 100 alone would be 0.
        QVERIFY2(std::abs(marks[std::size_t(m)] - perMark) <= perMark * 15 / 100, qPrintable(at));
    }
    for (int k = 0; k < 12; ++k) {
        const double share = double(families[std::size_t(k)]) / draws;
        // A fair share is about 0.0833, so 0.0793 to 0.0873 passes. The message writes families
        // above 6 as negative offsets: k = 11 appears as H-1.
        QVERIFY2(std::abs(share - 1.0 / 12) < 0.004,
                 qPrintable(QStringLiteral("times H:5(H%1%2) came up %3 %")
                                .arg(k > 6 ? '-' : '+')
                                .arg(k > 6 ? 12 - k : k)
                                .arg(share * 100, 0, 'f', 1)));
    }
}

// Runs the tests without creating an application object, so nothing here may depend on an event
// loop. The class is declared in a .cpp file, which is why its moc output is included at the end.
QTEST_APPLESS_MAIN(TestClockRules)
#include "tst_clock_rules.moc"
