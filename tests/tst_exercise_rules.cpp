// The rules of the exercises: the Polish count of minutes, the mistakes and
// what the child is told about them, the tasks of a round and the stars.
#include "exercise/levels.h"
#include "exercise/mistakes.h"
#include "exercise/round.h"
#include "exercise/tasks.h"
#include "lang/plural.h"
#include "lang/readings.h"
#include "support.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <set>

using namespace tikotak;
using namespace tikotak::exercise;

Q_DECLARE_METATYPE(tikotak::exercise::Task)
Q_DECLARE_METATYPE(tikotak::lang::Form)
Q_DECLARE_METATYPE(tikotak::exercise::Mistake)

namespace {

bool validDialTime(DialTime t)
{
    return t.hour >= 1 && t.hour <= 12 && t.minute >= 0 && t.minute < 60;
}

int key(DialTime t)
{
    return t.hour * 60 + t.minute;
}

// Every count of minutes written in a text, with the noun written after it.
QList<std::pair<int, QString>> minuteCounts(const QString& text)
{
    static const QRegularExpression count(QStringLiteral("(\\d+) (minut[ay]?)\\b"));
    QList<std::pair<int, QString>> found;
    for (auto it = count.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        found.append({match.captured(1).toInt(), match.captured(2)});
    }
    return found;
}

}  // namespace

class TestExerciseRules : public QObject {
    Q_OBJECT
private slots:
    void minuteWord_data();
    void minuteWord();
    void mistakeKind_data();
    void mistakeKind();
    void feedback_data();
    void feedback();
    void feedbackEveryAnswerOfLevel_data();
    void feedbackEveryAnswerOfLevel();
    void roundTimes_data();
    void roundTimes();
    void answerChoices_data();
    void answerChoices();
    void startTime();
    void taskText();
    void stars_data();
    void stars();
    void round();
};

void TestExerciseRules::minuteWord_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "0 minut";
    QTest::newRow("1") << 1 << "1 minuta";
    QTest::newRow("2") << 2 << "2 minuty";
    QTest::newRow("4") << 4 << "4 minuty";
    QTest::newRow("5") << 5 << "5 minut";
    QTest::newRow("11") << 11 << "11 minut";
    QTest::newRow("12 ends in 2 yet many") << 12 << "12 minut";
    QTest::newRow("14") << 14 << "14 minut";
    QTest::newRow("21 ends in 1 yet many") << 21 << "21 minut";
    QTest::newRow("22") << 22 << "22 minuty";
    QTest::newRow("24") << 24 << "24 minuty";
    QTest::newRow("25") << 25 << "25 minut";
    QTest::newRow("31") << 31 << "31 minut";
    QTest::newRow("53") << 53 << "53 minuty";
    QTest::newRow("112") << 112 << "112 minut";
    QTest::newRow("122") << 122 << "122 minuty";
}

void TestExerciseRules::minuteWord()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(lang::minutesCount(count), text);
}

void TestExerciseRules::mistakeKind_data()
{
    QTest::addColumn<DialTime>("asked");
    QTest::addColumn<DialTime>("answered");
    QTest::addColumn<Task>("task");
    QTest::addColumn<Mistake>("kind");
    const auto read = Task::ReadClock;
    const auto set = Task::SetClock;
    auto row = [](const char* name, DialTime asked, DialTime answered, Task task, Mistake kind) {
        QTest::newRow(name) << asked << answered << task << kind;
    };
    row("right", {7, 50}, {7, 50}, read, Mistake::None);
    row("right at noon", {12, 0}, {12, 0}, set, Mistake::None);

    row("swapped 7:50 read as 10:35", {7, 50}, {10, 35}, read, Mistake::SwappedHands);
    row("swapped 7:50 set with the hour hand where it stands", {7, 50}, {10, 39}, set, Mistake::SwappedHands);
    row("swapped across noon 1:00 as 12:05", {1, 0}, {12, 5}, read, Mistake::SwappedHands);
    row("swapped across noon 12:05 as 1:00", {12, 5}, {1, 0}, set, Mistake::SwappedHands);
    row("swapped half past 6:30 is itself", {6, 30}, {6, 30}, read, Mistake::None);
    row("swapped 3:15 is itself", {3, 15}, {3, 15}, set, Mistake::None);
    row("swapped 4:25 as 5:20", {4, 25}, {5, 20}, read, Mistake::SwappedHands);
    row("overlapping hands 2:10 a minute off is close", {2, 10}, {2, 11}, set, Mistake::Close);
    row("swapped level 5 7:52 as 10:35", {7, 52}, {10, 35}, set, Mistake::SwappedHands);
    row("swapped level 5 7:58 as 12:35", {7, 58}, {12, 35}, set, Mistake::SwappedHands);

    row("coming hour: za dziesięć ósma set as 8:50", {7, 50}, {8, 50}, set, Mistake::HourOff);
    row("coming hour: wpół do ósmej set as 8:30", {7, 30}, {8, 30}, set, Mistake::HourOff);
    row("one hour too few 7:50 as 6:50", {7, 50}, {6, 50}, read, Mistake::HourOff);
    row("full hour 7:00 as 8:00", {7, 0}, {8, 0}, read, Mistake::HourOff);
    row("coming hour across noon 12:45 as 1:45", {12, 45}, {1, 45}, set, Mistake::HourOff);
    row("too few across noon 1:15 as 12:15", {1, 15}, {12, 15}, read, Mistake::HourOff);
    row("two hours off is not one", {7, 50}, {9, 50}, set, Mistake::Other);

    row("number: 7:50 read as 7:10", {7, 50}, {7, 10}, read, Mistake::MinuteAsNumber);
    row("number: 7:05 read as 7:01", {7, 5}, {7, 1}, read, Mistake::MinuteAsNumber);
    row("number level 5: 7:52 read as 7:10", {7, 52}, {7, 10}, read, Mistake::MinuteAsNumber);
    row("number: 7:10 set with the minute hand on 10", {7, 10}, {7, 50}, set, Mistake::MinuteAsNumber);
    row("number: 7:07 set with the minute hand on 7", {7, 7}, {7, 35}, set, Mistake::MinuteAsNumber);
    row("number: 7:00 read with the hand on 12 is no mistake of numbers", {7, 0}, {7, 12}, read, Mistake::Other);

    row("to go: za dziesięć ósma set as 8:10", {7, 50}, {8, 10}, set, Mistake::ToGoAsGone);
    row("to go: za dziesięć ósma set as 7:10", {7, 50}, {7, 10}, set, Mistake::ToGoAsGone);
    row("to go across noon: za kwadrans pierwsza as 1:15", {12, 45}, {1, 15}, Task::ListenAndSet,
        Mistake::ToGoAsGone);
    row("gone: dziesięć po siódmej set as 6:50", {7, 10}, {6, 50}, set, Mistake::ToGoAsGone);
    row("gone: 7:10 read as 7:50", {7, 10}, {7, 50}, read, Mistake::ToGoAsGone);
    row("half past set as the full hour", {7, 30}, {7, 0}, set, Mistake::Other);

    row("close 7:52 as 7:50", {7, 52}, {7, 50}, set, Mistake::Close);
    row("close across the hour 7:59 as 8:01", {7, 59}, {8, 1}, set, Mistake::Close);
    row("close across noon 12:59 as 1:00", {12, 59}, {1, 0}, set, Mistake::Close);
    row("three minutes off is not close", {7, 52}, {7, 55}, set, Mistake::Other);

    row("anything else", {7, 50}, {3, 20}, read, Mistake::Other);
}

void TestExerciseRules::mistakeKind()
{
    QFETCH(DialTime, asked);
    QFETCH(DialTime, answered);
    QFETCH(Task, task);
    QFETCH(Mistake, kind);
    QCOMPARE(exercise::mistakeKind(asked, answered, task), kind);
}

void TestExerciseRules::feedback_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<DialTime>("asked");
    QTest::addColumn<DialTime>("answered");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QStringList>("fragments");
    const auto read = Task::ReadClock;
    const auto set = Task::SetClock;
    auto row = [](const char* name, Task task, DialTime asked, DialTime answered, Form form, QStringList fragments) {
        QTest::newRow(name) << task << asked << answered << form << fragments;
    };
    row("right", read, {7, 50}, {7, 50}, Form::Colloquial, {"Brawo! To 7:50, czyli za dziesięć ósma."});
    row("right in digits says the words too", set, {12, 0}, {12, 0}, Form::Digits,
        {"Brawo! To 12:00, czyli dwunasta zero zero."});
    row("swapped", set, {7, 50}, {10, 35}, Form::Colloquial,
        {"Wskazówki zostały zamienione", "krótka jest między 7 a 8, a długa wskazuje 10",
         "Dobra odpowiedź: 7:50, czyli za dziesięć ósma."});
    row("swapped at a full hour", read, {3, 0}, {12, 15}, Form::Digital,
        {"krótka wskazuje 3, a długa wskazuje 12", "Dobra odpowiedź: 3:00, czyli trzecia zero zero."});
    row("swapped off the marks", set, {7, 52}, {10, 35}, Form::Digits, {"a długa jest między 10 a 11", "7:52"});
    row("coming hour in colloquial words", set, {7, 50}, {8, 50}, Form::Colloquial,
        {"To o godzinę za dużo", "jeszcze nie doszła do 8", "to jeszcze przed ósmą",
         "„Za dziesięć ósma” to 10 minut przed ósmą.", "Dobra odpowiedź: 7:50, czyli za dziesięć ósma."});
    row("wpół do", set, {7, 30}, {8, 30}, Form::Colloquial,
        {"„Wpół do ósmej” to 30 minut przed ósmą.", "Dobra odpowiedź: 7:30, czyli wpół do ósmej."});
    row("za minutę", set, {7, 59}, {8, 59}, Form::Colloquial, {"„Za minutę ósma” to 1 minuta przed ósmą."});
    row("coming hour across noon", read, {12, 40}, {1, 40}, Form::Digits,
        {"między 12 a 1", "przed pierwszą", "Dobra odpowiedź: 12:40, czyli dwunasta czterdzieści."});
    row("coming hour at a full hour", read, {7, 0}, {8, 0}, Form::Digits, {"krótka wskazówka wskazuje 7, nie 8"});
    row("one hour too few", read, {1, 20}, {12, 20}, Form::Colloquial,
        {"To o godzinę za mało", "między 1 a 2", "minęła już 1", "to już po pierwszej",
         "Dobra odpowiedź: 1:20, czyli dwadzieścia po pierwszej."});
    row("number read", read, {7, 50}, {7, 10}, Form::Digits,
        {"wskazuje liczbę 10, ale to nie 10 minut", "każda liczba na tarczy to 5 minut", "10 × 5 = 50 minut"});
    row("number read off the marks", read, {7, 52}, {7, 10}, Form::Digits,
        {"za liczbą 10", "10 × 5 = 50 i jeszcze 2 minuty, razem 52 minuty"});
    row("number read at five past", read, {7, 5}, {7, 1}, Form::Digits, {"ale to nie 1 minuta", "1 × 5 = 5 minut"});
    row("number set", set, {7, 10}, {7, 50}, Form::Colloquial,
        {"wskazuje liczbę 10, a to 50 minut, nie 10 minut", "10 minut to liczba 2",
         "Dobra odpowiedź: 7:10, czyli dziesięć po siódmej."});
    row("number set off the marks", set, {7, 3}, {7, 15}, Form::Digits,
        {"wskazuje liczbę 3, a to 15 minut, nie 3 minuty", "3 minuty to 3 kreski za liczbą 12"});
    row("to go", set, {7, 50}, {8, 10}, Form::Colloquial,
        {"„Za dziesięć ósma” to 10 minut przed ósmą, a nie po pełnej godzinie", "po lewej stronie",
         "ile minut zostało do ósmej"});
    row("to go in digits", set, {7, 38}, {7, 22}, Form::Digits, {"7:38 to 22 minuty przed ósmą"});
    row("gone", read, {7, 10}, {7, 50}, Form::Colloquial,
        {"„Dziesięć po siódmej” to 10 minut po siódmej, a nie przed pełną godziną", "po prawej stronie",
         "ile minut minęło od siódmej"});
    row("close by one", set, {7, 52}, {7, 51}, Form::Digital,
        {"Blisko! Różnica to tylko 1 minuta", "Dobra odpowiedź: 7:52, czyli siódma pięćdziesiąt dwie."});
    row("close by two", set, {7, 59}, {8, 1}, Form::Colloquial,
        {"Różnica to tylko 2 minuty", "Dobra odpowiedź: 7:59, czyli za minutę ósma."});
    row("other", read, {7, 50}, {3, 20}, Form::Digits,
        {"To nie ta godzina", "Dobra odpowiedź: 7:50, czyli siódma pięćdziesiąt."});
}

void TestExerciseRules::feedback()
{
    QFETCH(Task, task);
    QFETCH(DialTime, asked);
    QFETCH(DialTime, answered);
    QFETCH(Form, form);
    QFETCH(QStringList, fragments);
    const QString text = feedbackText(task, asked, answered, form);
    for (const QString& fragment : fragments)
        QVERIFY2(text.contains(fragment), qPrintable(text));
}

void TestExerciseRules::feedbackEveryAnswerOfLevel_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<Form>("form");
    for (Task task : {Task::ReadClock, Task::SetClock})
        for (Form form : allForms)
            QTest::addRow("%s, %s", qPrintable(taskName(task)), qPrintable(lang::formLabel(form))) << task << form;
}

// Every asked time of the finest level against its typical misreadings, a
// few minutes either side and an hour on: the words of every explanation.
void TestExerciseRules::feedbackEveryAnswerOfLevel()
{
    QFETCH(Task, task);
    QFETCH(Form, form);
    for (DialTime asked : levelTimes(lastLevel)) {
        std::vector<DialTime> answers = typicalMisreadings(asked);
        for (int d : {-3, -2, -1, 0, 1, 2, 3, 60, 7 * 60}) {
            const int m = ((asked.hour % 12) * 60 + asked.minute + d + 720) % 720;
            answers.push_back({m / 60 == 0 ? 12 : m / 60, m % 60});
        }
        for (DialTime answered : answers) {
            const QString text = feedbackText(task, asked, answered, form);
            const QString context = text + QStringLiteral(" [") + lang::digitsText(answered.hour, answered.minute) +
                                    QLatin1Char(']');
            const bool right = answered == asked;
            QCOMPARE(text.startsWith(QStringLiteral("Brawo!")), right);
            QVERIFY2(text.contains(lang::digitsText(asked.hour, asked.minute)), qPrintable(context));
            QVERIFY2(text.contains(lang::reading(asked.hour, asked.minute, lang::spokenConvention(form))), qPrintable(context));
            QVERIFY2(!text.contains(QStringLiteral("  ")), qPrintable(context));
            // Gender-neutral: no past tense of the second person.
            for (const QString& word : text.split(QRegularExpression(QStringLiteral("[\\s.,:;!?„”]+"))))
                QVERIFY2(!word.endsWith(QStringLiteral("łeś")) && !word.endsWith(QStringLiteral("łaś")),
                         qPrintable(context));
            for (const auto& [count, noun] : minuteCounts(text))
                QVERIFY2(noun == lang::minuteWord(count), qPrintable(context));
        }
    }
}

void TestExerciseRules::roundTimes_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("seeds");
    QTest::newRow("full hours") << 1 << 100;
    QTest::newRow("half hours") << 2 << 100;
    QTest::newRow("quarters") << 3 << 200;
    QTest::newRow("five minutes") << 4 << 500;
    QTest::newRow("every minute") << 5 << 3000;
}

void TestExerciseRules::roundTimes()
{
    QFETCH(int, level);
    QFETCH(int, seeds);
    std::set<int> seen;
    for (int seed = 0; seed < seeds; ++seed) {
        const auto report = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                qInfo("failed with seed %d", seed);
        });
        const auto times = exercise::roundTimes(level, seededRandom(static_cast<unsigned>(seed)));
        QCOMPARE(times.size(), std::size_t(roundLength));
        std::set<int> inRound;
        for (DialTime t : times) {
            QVERIFY(inLevel(level, t));
            inRound.insert(key(t));
        }
        QCOMPARE(inRound.size(), times.size());
        seen.insert(inRound.begin(), inRound.end());
    }
    QCOMPARE(seen.size(), levelTimes(level).size());
}

void TestExerciseRules::answerChoices_data()
{
    QTest::addColumn<int>("level");
    for (int level = firstLevel; level <= lastLevel; ++level)
        QTest::addRow("%s", qPrintable(levelName(level))) << level;
}

void TestExerciseRules::answerChoices()
{
    QFETCH(int, level);
    std::set<int> rightPlaces;
    unsigned seed = 0;
    for (DialTime asked : levelTimes(level))
        for (int i = 0; i < 8; ++i) {
            const auto report = qScopeGuard([&] {
                if (QTest::currentTestFailed())
                    qInfo("failed with seed %u", seed);
            });
            const Choices c = exercise::answerChoices(level, asked, seededRandom(++seed));
            QVERIFY(c.right >= 0 && c.right < 4);
            QCOMPARE(c.answers[c.right], asked);
            rightPlaces.insert(c.right);
            std::set<int> distinct;
            std::set<QString> texts;
            for (DialTime t : c.answers) {
                QVERIFY2(validDialTime(t), QTest::toString(t));
                distinct.insert(key(t));
                texts.insert(lang::writtenTime(t.hour, t.minute, Form::Colloquial));
            }
            QCOMPARE(distinct.size(), std::size_t(4));
            QCOMPARE(texts.size(), std::size_t(4));
            // The typical misreadings come first, other times of the level after.
            const auto typical = typicalMisreadings(asked);
            for (std::size_t k = 0; k < std::min<std::size_t>(3, typical.size()); ++k)
                QVERIFY2(distinct.count(key(typical[k])), QTest::toString(asked));
            for (DialTime t : c.answers)
                QVERIFY(t == asked || std::find(typical.begin(), typical.end(), t) != typical.end() ||
                        inLevel(level, t));
        }
    QCOMPARE(rightPlaces.size(), std::size_t(4));
}

void TestExerciseRules::startTime()
{
    for (int level = firstLevel; level <= lastLevel; ++level)
        for (unsigned seed = 0; seed < 50; ++seed) {
            const DialTime asked = levelTimes(level).front();
            const auto report = qScopeGuard([&] {
                if (QTest::currentTestFailed())
                    qInfo("failed with seed %u", seed);
            });
            const DialTime start = exercise::startTime(level, asked, seededRandom(seed));
            QVERIFY(start != asked);
            QVERIFY(inLevel(level, start));
        }
}

void TestExerciseRules::taskText()
{
    QCOMPARE(exercise::taskText(Task::SetClock, {7, 50}, Form::Colloquial),
             QStringLiteral("Ustaw zegar na: za dziesięć ósma"));
    QCOMPARE(exercise::taskText(Task::SetClock, {7, 50}, Form::Digits), QStringLiteral("Ustaw zegar na: 7:50"));
    // The listening task gives the time away only when it cannot be heard.
    const QString listening = exercise::taskText(Task::ListenAndSet, {7, 50}, Form::Digital);
    QVERIFY(!listening.contains(QStringLiteral("siódma")));
    const QString silent = exercise::taskText(Task::ListenAndSet, {7, 50}, Form::Digital, false);
    QVERIFY(silent.contains(QStringLiteral("brak urządzenia dźwiękowego")));
    QVERIFY(silent.contains(QStringLiteral("siódma pięćdziesiąt")));
}

void TestExerciseRules::stars_data()
{
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("stars");
    const int expected[] = {0, 0, 0, 0, 0, 0, 1, 1, 2, 2, 3};
    for (int score = 0; score <= 10; ++score)
        QTest::addRow("%d of 10", score) << score << expected[score];
}

void TestExerciseRules::stars()
{
    QFETCH(int, score);
    QFETCH(int, stars);
    QCOMPARE(starsForScore(score), stars);
    QCOMPARE(starsText(stars).size(), 3);
    QCOMPARE(starsText(stars).count(QChar(u'★')), stars);
}

void TestExerciseRules::round()
{
    Round r(Task::ReadClock, 4, Form::Colloquial, seededRandom(7));
    QCOMPARE(r.total(), 10);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(r.index(), i);
        QCOMPARE(r.choices().answers[r.choices().right], r.asked());
        // Right on the even tasks, the hands swapped on the odd ones.
        const DialTime asked = r.asked();
        const DialTime swapped{asked.minute < 5 ? 12 : asked.minute / 5, asked.hour * 5 % 60};
        const Mistake kind = r.answer(i % 2 == 0 ? asked : swapped);
        if (i % 2 == 0)
            QCOMPARE(kind, Mistake::None);
        else
            QVERIFY(kind != Mistake::None || swapped == asked);
    }
    QVERIFY(r.finished());
    QCOMPARE(r.results().size(), std::size_t(10));
    QVERIFY(r.score() >= 5);
    QCOMPARE(scoreText(8, 10), QStringLiteral("8 z 10"));
}

QTEST_APPLESS_MAIN(TestExerciseRules)
#include "tst_exercise_rules.moc"
