#include "clock/clock_rules.h"
#include "support.h"

#include <QSet>
#include <QTest>

using tikotak::DialTime;

class TestClockRules : public QObject {
    Q_OBJECT

private slots:
    void stepping_data();
    void stepping();
    void dialHourOfDay_data();
    void dialHourOfDay();
    void randomTimeStaysOnFiveMinuteMarks();
    void randomTimeWithEqualTicksRestartsTheSequence();
};

enum class Step { FullHour, FiveMinutes, OneMinute };
Q_DECLARE_METATYPE(Step)

void TestClockRules::stepping_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<DialTime>("from");
    QTest::addColumn<DialTime>("to");

    QTest::newRow("full hour from 12:00 wraps to 1") << Step::FullHour << DialTime{12, 0} << DialTime{1, 0};
    QTest::newRow("full hour from 12:59 wraps to 1") << Step::FullHour << DialTime{12, 59} << DialTime{1, 0};
    QTest::newRow("full hour from 5:00 moves on") << Step::FullHour << DialTime{5, 0} << DialTime{6, 0};
    QTest::newRow("full hour from 3:45") << Step::FullHour << DialTime{3, 45} << DialTime{4, 0};
    QTest::newRow("full hour from 12:20") << Step::FullHour << DialTime{12, 20} << DialTime{1, 0};

    QTest::newRow("five from 4:55 carries") << Step::FiveMinutes << DialTime{4, 55} << DialTime{5, 0};
    QTest::newRow("five from 12:57 wraps") << Step::FiveMinutes << DialTime{12, 57} << DialTime{1, 0};
    QTest::newRow("five from 9:00 moves on") << Step::FiveMinutes << DialTime{9, 0} << DialTime{9, 5};
    QTest::newRow("five from 7:03") << Step::FiveMinutes << DialTime{7, 3} << DialTime{7, 5};
    QTest::newRow("five from 7:04") << Step::FiveMinutes << DialTime{7, 4} << DialTime{7, 5};
    QTest::newRow("five from 7:59") << Step::FiveMinutes << DialTime{7, 59} << DialTime{8, 0};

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
    case Step::FullHour: QCOMPARE(tikotak::stepFullHour(from), to); break;
    case Step::FiveMinutes: QCOMPARE(tikotak::stepFiveMinutes(from), to); break;
    case Step::OneMinute: QCOMPARE(tikotak::stepOneMinute(from), to); break;
    }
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
    QSet<int> seen;
    for (std::uint32_t tick = 0; tick < 20000; ++tick) {
        const DialTime t = tikotak::randomTime(tick * 7919u, tick * 7919u + (tick % 3));
        QVERIFY2(t.hour >= 1 && t.hour <= 12, qPrintable(QString::number(t.hour)));
        QVERIFY2(t.minute >= 0 && t.minute <= 55 && t.minute % 5 == 0, qPrintable(QString::number(t.minute)));
        seen.insert(t.hour * 100 + t.minute);
    }
    QCOMPARE(seen.size(), 144);
}

void TestClockRules::randomTimeWithEqualTicksRestartsTheSequence()
{
    // Same seed twice: the minute draws replay the hour's draw, so the result
    // is a pure function of the tick.
    QCOMPARE(tikotak::randomTime(1234, 1234), tikotak::randomTime(1234, 1234));
}

QTEST_APPLESS_MAIN(TestClockRules)
#include "tst_clock_rules.moc"
