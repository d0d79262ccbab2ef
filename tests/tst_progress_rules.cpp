// The progress rules over small fixtures of answers: the table per exercise
// and level, the share per day, the mistake kinds, "Co ćwiczyć dalej" and the
// class overview.
#include "progress/rules.h"

#include <QTest>

using namespace tikotak::progress;

using Answers = std::vector<Answer>;
using Summaries = std::vector<LevelSummary>;
// QTest passes the columns of a data table through QVariant, which needs these list types declared
// as metatypes before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Answers)
Q_DECLARE_METATYPE(Summaries)
using MaybeSuggestion = std::optional<Suggestion>;
Q_DECLARE_METATYPE(MaybeSuggestion)

namespace QTest {
// Lets a failed QCOMPARE in nextPractice() print a suggestion such as ktora_godzina 2, or none.
// QTest frees the text with delete[], hence the copy made by qstrdup.
template <> inline char* toString(const std::optional<Suggestion>& s)
{
    return qstrdup(s ? qPrintable(QStringLiteral("%1 %2").arg(s->exercise).arg(s->level)) : "none");
}
}  // namespace QTest

namespace {

// Listed in the order in which nextPractice is expected to go through the exercises once the
// earlier ones are mastered.
const QString readKey = QStringLiteral("ktora_godzina");
const QString setKey = QStringLiteral("ustaw_zegar");
const QString listenKey = QStringLiteral("posluchaj_i_ustaw");
const QString electronicKey = QStringLiteral("zegar_elektroniczny");
const QString calcKey = QStringLiteral("obliczenia_zegarowe");

QDateTime day(int d, int hour = 10)
{
    return QDateTime(QDate(2026, 12, d), QTime(hour, 0));
}

// With the defaults alone this is a right first try by child 1 on 1 December at 10:00; a test
// names just what differs from that.
Answer answer(const QString& exercise, int level, const QString& mistake = {}, int attempt = 1, QDateTime at = day(1),
              ChildId child = 1)
{
    Answer a;
    a.child = child;
    a.exercise = exercise;
    a.level = level;
    a.attempt = attempt;
    a.mistake = mistake;
    a.at = at;
    return a;
}

// `right` right first tries then `wrong` wrong ones, in that order.
std::vector<Answer> run(const QString& exercise, int level, int right, int wrong)
{
    // The answers of a run all carry the same time, so their place in the list is what says which
    // came last. The rows about the last 20 answers rely on it.
    std::vector<Answer> list;
    for (int i = 0; i < right; ++i)
        list.push_back(answer(exercise, level));
    for (int i = 0; i < wrong; ++i)
        list.push_back(answer(exercise, level, QStringLiteral("inny")));
    return list;
}

// Joins fixtures with the left operand first, which makes it the older practice. It takes a by
// value, so the operands are left as they were.
std::vector<Answer> operator+(std::vector<Answer> a, const std::vector<Answer>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

class TestProgressRules : public QObject {
    Q_OBJECT
private slots:
    void levelSummaries_data();
    void levelSummaries();
    void sharePerDay();
    void mistakes_data();
    void mistakes();
    void nextPractice_data();
    void nextPractice();
    void classOverview();
};

void TestProgressRules::levelSummaries_data()
{
    // In the row on second tries there are three first tries, two of them right, so the share is
    // 2/3. The second try of day 3 adds nothing to these counts, yet it does set the day last
    // practised.
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<Stars>("stars");
    QTest::addColumn<Summaries>("expected");
    QTest::newRow("nothing") << Answers{} << Stars{} << Summaries{};
    // A second try is the same task again: not an answer more, not a right first try.
    QTest::newRow("second tries are not counted")
        << Answers{answer(setKey, 2), answer(setKey, 2, QStringLiteral("prawie")), answer(setKey, 2, {}, 2, day(3)),
                   answer(setKey, 2, {}, 1, day(2))}
        << Stars{{{setKey, 2}, 2}} << Summaries{{setKey, 2, 3, 2, 2.0 / 3, 2, day(3)}};
    // The input is out of order on purpose of the row: the summaries come by exercise, then by
    // level, whatever the order or the dates of the answers.
    QTest::newRow("levels apart, in order")
        << Answers{answer(setKey, 3, {}, 1, day(5)), answer(readKey, 1, QStringLiteral("inny"), 1, day(4)),
                   answer(setKey, 1, {}, 1, day(2))}
        << Stars{}
        << Summaries{{readKey, 1, 1, 0, 0.0, 0, day(4)},
                     {setKey, 1, 1, 1, 1.0, 0, day(2)},
                     {setKey, 3, 1, 1, 1.0, 0, day(5)}};
    // Stars alone are enough for a row. With no answers the share is 0.0, not a division by zero,
    // and the date is invalid.
    QTest::newRow("stars without answers (imported)")
        << Answers{} << Stars{{{listenKey, 4}, 3}} << Summaries{{listenKey, 4, 0, 0, 0.0, 3, QDateTime()}};
}

void TestProgressRules::levelSummaries()
{
    QFETCH(Answers, answers);
    QFETCH(Stars, stars);
    QFETCH(Summaries, expected);
    // The full name is needed: inside the class the test method of the same name hides the
    // function.
    const auto got = tikotak::progress::levelSummaries(answers, stars);
    // A failed QCOMPARE leaves the method, so the loop below cannot run past the end of the
    // shorter list.
    QCOMPARE(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        QCOMPARE(got[i].exercise, expected[i].exercise);
        QCOMPARE(got[i].level, expected[i].level);
        QCOMPARE(got[i].answers, expected[i].answers);
        QCOMPARE(got[i].rightFirstTry, expected[i].rightFirstTry);
        QCOMPARE(got[i].share, expected[i].share);
        QCOMPARE(got[i].stars, expected[i].stars);
        QCOMPARE(got[i].lastPractised, expected[i].lastPractised);
    }
}

void TestProgressRules::sharePerDay()
{
    const std::vector<Answer> answers{
        answer(readKey, 1, {}, 1, QDateTime(QDate(2026, 11, 1), QTime(9, 0))),  // before the four weeks
        answer(readKey, 1, {}, 1, day(2, 8)),
        answer(readKey, 1, QStringLiteral("inny"), 1, day(2, 9)),
        answer(readKey, 1, {}, 2, day(2, 9)),  // a second try: not in the share
        answer(setKey, 3, {}, 1, day(2, 23)),
        answer(setKey, 3, QStringLiteral("prawie"), 1, day(9, 7)),
        answer(setKey, 3, {}, 1, day(16, 7)),  // after "today"
    };
    // On 2 December there are three first tries over two exercises, two of them right: 2/3. On 9
    // December there is one, wrong: 0.0. Days without a first try get no entry at all.
    const auto got = tikotak::progress::sharePerDay(answers, QDate(2026, 12, 10), 4);
    const std::vector<DayShare> expected{{QDate(2026, 12, 2), 3, 2.0 / 3}, {QDate(2026, 12, 9), 1, 0.0}};
    QCOMPARE(got, expected);
    QVERIFY(tikotak::progress::sharePerDay({}, QDate(2026, 12, 10)).empty());
}

void TestProgressRules::mistakes_data()
{
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<QString>("weakest");
    QTest::addColumn<int>("kinds");
    const QString swapped = QStringLiteral("zamienione_wskazowki");
    const QString toGo = QStringLiteral("za_zamiast_po");
    const QString close = QStringLiteral("prawie");
    QTest::newRow("all right") << run(readKey, 1, 5, 0) << QString() << 0;
    // za_zamiast_po wins by 2 to 1, and one of its two is a second try: unlike the shares, the
    // mistake counts take in every attempt.
    QTest::newRow("most often") << Answers{answer(readKey, 1, swapped), answer(readKey, 1, toGo),
                                           answer(setKey, 2, toGo, 2), answer(readKey, 1)}
                                << toGo << 2;
    // One of each kind. prawie comes first in the list and still loses, so the tie is settled by
    // the kind and not by the order.
    QTest::newRow("tie: the more telling kind")
        << Answers{answer(readKey, 1, close), answer(readKey, 1, swapped)} << swapped << 2;
    // A key the rules do not know is counted under its own name and can be the weakest; it is
    // neither dropped nor merged into inny.
    QTest::newRow("a kind a later version wrote")
        << Answers{answer(readKey, 1, QStringLiteral("am_pm")), answer(readKey, 1, QStringLiteral("am_pm"))}
        << QStringLiteral("am_pm") << 1;
}

void TestProgressRules::mistakes()
{
    QFETCH(Answers, answers);
    QFETCH(QString, weakest);
    QFETCH(int, kinds);
    QCOMPARE(weakestMistake(answers), weakest);
    const auto counts = mistakeCounts(answers);
    QCOMPARE(static_cast<int>(counts.size()), kinds);
    int total = 0;
    for (const auto& [key, n] : counts)
        total += n;
    // No mistake may be lost or counted twice: the counts add up to the number of answers that are
    // not right, first tries or not.
    QCOMPARE(total, static_cast<int>(std::count_if(answers.begin(), answers.end(), [](const Answer& a) {
                 return !a.right();
             })));
}

void TestProgressRules::nextPractice_data()
{
    // The rows fix when a level is mastered: at least 10 first tries, with 80 % right among the
    // latest 20. Nine right out of nine are too few, and 8 of 10 are just enough.
    QTest::addColumn<Answers>("answers");
    QTest::addColumn<MaybeSuggestion>("expected");
    using S = std::optional<Suggestion>;  // nothing left to practise when empty
    QTest::newRow("nothing yet: the first level") << Answers{} << S(Suggestion{readKey, 1});
    QTest::newRow("mastered: the next level") << run(readKey, 1, 10, 0) << S(Suggestion{readKey, 2});
    QTest::newRow("exactly 80 %") << run(readKey, 1, 8, 2) << S(Suggestion{readKey, 2});
    QTest::newRow("below 80 %: the same level") << run(readKey, 1, 7, 3) << S(Suggestion{readKey, 1});
    QTest::newRow("too few to be mastered") << run(readKey, 1, 9, 0) << S(Suggestion{readKey, 1});
    // Over all 40 answers the share is 50 %, but the latest 20 are all right, so the level counts
    // as mastered.
    QTest::newRow("only the last 20 count, good now")
        << run(readKey, 2, 0, 20) + run(readKey, 2, 20, 0) << S(Suggestion{readKey, 3});
    // Over all 50 answers the share is 40/50, which would pass; the latest 20 have 10 right and do
    // not.
    QTest::newRow("only the last 20 count, worse now")
        << run(readKey, 2, 30, 0) + run(readKey, 2, 10, 10) << S(Suggestion{readKey, 2});
    // Levels are compared across exercises: level 2 of setting goes before level 3 of reading,
    // though reading comes first in the exercise order.
    QTest::newRow("the lowest weak level first")
        << run(readKey, 3, 0, 10) + run(setKey, 2, 5, 5) + run(readKey, 4, 0, 3) << S(Suggestion{setKey, 2});
    // Level 4 has 2 of 10 right. A level already tried and weak goes before level 2, which has not
    // been tried.
    QTest::newRow("weak level before a next level")
        << run(readKey, 1, 10, 0) + run(readKey, 4, 2, 8) << S(Suggestion{readKey, 4});
    // Level 2 was skipped and is not gone back to: the suggestion follows the highest mastered
    // level.
    QTest::newRow("after the highest mastered")
        << run(readKey, 1, 10, 0) + run(readKey, 3, 10, 0) << S(Suggestion{readKey, 4});
    QTest::newRow("an exercise done: the next one") << run(readKey, 5, 10, 0) << S(Suggestion{setKey, 1});
    // Were the five wrong second tries counted, the share would be 8/15 and the level would be
    // suggested again.
    QTest::newRow("second tries do not count")
        << run(readKey, 1, 8, 2) + Answers(5, answer(readKey, 1, QStringLiteral("inny"), 2))
        << S(Suggestion{readKey, 2});
    // The electronic clock's 24-hour times come after the dial is mastered,
    // and the calculations after all the reading.
    QTest::newRow("the dial mastered: the electronic clock")
        << run(readKey, 5, 10, 0) + run(setKey, 5, 10, 0) + run(listenKey, 5, 20, 0) << S(Suggestion{electronicKey, 1});
    // Setting is mastered up to level 3 of 5, so its level 4 comes before the electronic clock.
    QTest::newRow("the electronic clock not before the dial")
        << run(readKey, 5, 10, 0) + run(setKey, 3, 10, 0) << S(Suggestion{setKey, 4});
    QTest::newRow("reading mastered: calculating next")
        << run(readKey, 5, 10, 0) + run(setKey, 5, 10, 0) + run(listenKey, 5, 20, 0) + run(electronicKey, 5, 10, 0)
        << S(Suggestion{calcKey, 1});
    QTest::newRow("a calculation level not mastered comes before a higher reading one")
        << run(readKey, 3, 10, 0) + run(calcKey, 2, 6, 6) << S(Suggestion{calcKey, 2});
    // Level 5 is the last one of an exercise. With it mastered in all five there is nothing to
    // suggest.
    QTest::newRow("everything mastered") << run(readKey, 5, 10, 0) + run(setKey, 5, 10, 0) + run(listenKey, 5, 20, 0) +
            run(electronicKey, 5, 10, 0) +
            run(calcKey, 5, 10, 0) << S();
}

void TestProgressRules::nextPractice()
{
    QFETCH(Answers, answers);
    QFETCH(MaybeSuggestion, expected);
    QCOMPARE(tikotak::progress::nextPractice(answers), expected);
}

void TestProgressRules::classOverview()
{
    const std::vector<Child> children{{7, QStringLiteral("Ola"), QStringLiteral("kot")},
                                      {3, QStringLiteral("Kuba"), QStringLiteral("pies")},
                                      {9, QStringLiteral("Ela"), QStringLiteral("lis")}};
    const std::vector<Answer> answers{
        answer(readKey, 3, QStringLiteral("zamienione_wskazowki"), 1, day(1), 7),
        answer(readKey, 3, QStringLiteral("zamienione_wskazowki"), 2, day(1), 7),
        answer(readKey, 3, {}, 1, day(4), 7),
        answer(setKey, 2, QStringLiteral("za_zamiast_po"), 1, day(2), 3),
        answer(setKey, 2, {}, 1, day(3), 3),
        answer(setKey, 2, {}, 1, day(5), 3),
        answer(setKey, 2, {}, 1, day(6), 5),  // a child not chosen
    };
    // The rows follow the order of the children given, here neither by id nor by name. Child 5 is
    // not among them, so that answer makes no row.
    const auto rows = tikotak::progress::classOverview(children, answers);
    QCOMPARE(rows.size(), 3u);
    QCOMPARE(rows[0].child.name, QStringLiteral("Ola"));
    // Ola has three answers, one of them a second try: two count, one of these is right, and the
    // share is 0.5.
    QCOMPARE(rows[0].answers, 2);
    QCOMPARE(rows[0].share, 0.5);
    QCOMPARE(rows[0].weakestMistake, QStringLiteral("zamienione_wskazowki"));
    QCOMPARE(rows[0].lastPractised, day(4));
    QCOMPARE(rows[1].child.name, QStringLiteral("Kuba"));
    QCOMPARE(rows[1].answers, 3);
    QCOMPARE(rows[1].share, 2.0 / 3);
    QCOMPARE(rows[1].weakestMistake, QStringLiteral("za_zamiast_po"));
    QCOMPARE(rows[1].lastPractised, day(5));
    // A child without answers still has a row, with a zero count, no mistake and an invalid date.
    QCOMPARE(rows[2].answers, 0);
    QCOMPARE(rows[2].weakestMistake, QString());
    QVERIFY(!rows[2].lastPractised.isValid());
}

QTEST_GUILESS_MAIN(TestProgressRules)
#include "tst_progress_rules.moc"
