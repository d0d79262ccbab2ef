#include "clock/clock_rules.h"
#include "support.h"

#include <QSet>
#include <QTest>

#include <array>
#include <cstdlib>
#include <random>

using tikotak::DialTime;

class TestClockRules : public QObject {
    Q_OBJECT

private slots:
    void stepping_data();
    void stepping();
    void dialHourOfDay_data();
    void dialHourOfDay();
    void randomTimeStaysOnFiveMinuteMarks();
    void randomTimeIsFair_data();
    void randomTimeIsFair();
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
    std::mt19937 generator(7919);
    QSet<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const DialTime t = tikotak::randomTime(generator);
        QVERIFY2(t.hour >= 1 && t.hour <= 12, qPrintable(QString::number(t.hour)));
        QVERIFY2(t.minute >= 0 && t.minute <= 55 && t.minute % 5 == 0, qPrintable(QString::number(t.minute)));
        seen.insert(t.hour * 100 + t.minute);
    }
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
    std::mt19937 generator(tikotak::tickCount());
    for (int i = 0; i < draws; ++i) {
        if (seedEachDraw)
            generator.seed(std::uint32_t(1000 + i));
        const DialTime t = tikotak::randomTime(generator);
        const int hour = t.hour % 12;  // 12 counts as 0
        const int slot = t.minute / 5;
        ++marks[std::size_t(hour * 12 + slot)];
        ++families[std::size_t((slot - hour + 12) % 12)];
    }
    // About seven standard deviations of a fair count either side.
    for (int m = 0; m < 144; ++m) {
        const QString at = QStringLiteral("%1:%2 came up %3 times of %4")
                               .arg(m / 12 == 0 ? 12 : m / 12)
                               .arg(m % 12 * 5, 2, 10, QLatin1Char('0'))
                               .arg(marks[std::size_t(m)])
                               .arg(draws);
        QVERIFY2(std::abs(marks[std::size_t(m)] - perMark) <= perMark * 15 / 100, qPrintable(at));
    }
    for (int k = 0; k < 12; ++k) {
        const double share = double(families[std::size_t(k)]) / draws;
        QVERIFY2(std::abs(share - 1.0 / 12) < 0.004,
                 qPrintable(QStringLiteral("times H:5(H%1%2) came up %3 %")
                                .arg(k > 6 ? '-' : '+')
                                .arg(k > 6 ? 12 - k : k)
                                .arg(share * 100, 0, 'f', 1)));
    }
}

QTEST_APPLESS_MAIN(TestClockRules)
#include "tst_clock_rules.moc"
