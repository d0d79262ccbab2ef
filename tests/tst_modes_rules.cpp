#include "clock/animation_rules.h"

#include <QSet>
#include <QTest>

using tikotak::fasterInterval;
using tikotak::slowerInterval;

class TestModesRules : public QObject {
    Q_OBJECT

private slots:
    void speedStep_data();
    void speedStep();
    void speedsFromTheStartStayOnTheGrid();
};

enum class Speed { Faster, Slower };
Q_DECLARE_METATYPE(Speed)

void TestModesRules::speedStep_data()
{
    QTest::addColumn<Speed>("button");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");  // 0: refused, the interval stays

    QTest::newRow("faster from the start") << Speed::Faster << 200 << 160;
    QTest::newRow("faster to the shortest") << Speed::Faster << 80 << 40;
    QTest::newRow("faster at the shortest is refused") << Speed::Faster << 40 << 0;
    QTest::newRow("faster from the longest") << Speed::Faster << 1040 << 1000;
    QTest::newRow("slower from the start") << Speed::Slower << 200 << 240;
    QTest::newRow("slower to the longest") << Speed::Slower << 1000 << 1040;
    QTest::newRow("slower at the longest is refused") << Speed::Slower << 1040 << 0;
    QTest::newRow("slower from the shortest") << Speed::Slower << 40 << 80;
}

void TestModesRules::speedStep()
{
    QFETCH(Speed, button);
    QFETCH(int, from);
    QFETCH(int, to);

    const std::optional<int> result = button == Speed::Faster ? fasterInterval(from) : slowerInterval(from);
    if (to == 0)
        QVERIFY(!result.has_value());
    else
        QCOMPARE(result.value_or(-1), to);
}

void TestModesRules::speedsFromTheStartStayOnTheGrid()
{
    // Walk to either bound and back: exactly the 26 values 40, 80, ..., 1040.
    QSet<int> reached{tikotak::animationStartInterval};
    int ms = tikotak::animationStartInterval;
    while (const auto next = fasterInterval(ms))
        reached.insert(ms = *next);
    while (const auto next = slowerInterval(ms))
        reached.insert(ms = *next);

    QSet<int> grid;
    for (int v = 40; v <= 1040; v += 40)
        grid.insert(v);
    QCOMPARE(reached, grid);
}

QTEST_APPLESS_MAIN(TestModesRules)
#include "tst_modes_rules.moc"
