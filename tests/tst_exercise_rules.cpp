// The rules of the exercises: the Polish count of minutes, the mistakes and
// what the child is told about them, the tasks of a round and the stars.
#include "exercise/day.h"
#include "exercise/levels.h"
#include "exercise/mistakes.h"
#include "exercise/round.h"
#include "exercise/tasks.h"
#include "lang/plural.h"
#include "lang/readings.h"
#include "lang/texts.h"
#include "support.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <set>

using namespace tikotak;
using namespace tikotak::exercise;

// Test tables carry their values by metatype, and these enums serve as column types for addColumn
// and QFETCH. The macro specialises a Qt template, so it has to stand at global scope, outside the
// anonymous namespace below, which is why the names are written in full.
Q_DECLARE_METATYPE(tikotak::exercise::Task)
Q_DECLARE_METATYPE(tikotak::lang::Form)
Q_DECLARE_METATYPE(tikotak::exercise::Mistake)
Q_DECLARE_METATYPE(tikotak::exercise::DayButton)

namespace {

// Shorthand for the tables. It checks nothing, so a row has to pass an hour from 0 to 23 and a
// minute from 0 to 59. Rows of the 12-hour dial use it too, and the test then takes the dial() of
// the result.
TimeOfDay tod(int hour, int minute)
{
    return {hour, minute};
}

// One number per dial time, for counting distinct times in a std::set: 7:50 gives 470 and 12:05
// gives 725. It identifies a time but does not order the dial, since 12:05 comes out above 11:55
// although it follows 11:59 round to the start.
int key(DialTime t)
{
    return t.hour * 60 + t.minute;
}

// Every count of minutes written in a text, with the noun written after it.
QList<std::pair<int, QString>> minuteCounts(const QString& text)
{
    // Only a number directly followed by the noun is taken. "Licz piątkami: 5, 10, 15 … 50 minut."
    // yields the single pair (50, "minut"), because 5, 10 and 15 have no noun after them. The
    // optional last letter lets one pattern catch "minut", "minuta" and "minuty". Being static,
    // the pattern is built once, which matters in the sweeps that call this for thousands of
    // texts.
    static const QRegularExpression count(QStringLiteral("(\\d+) (minut[ay]?)\\b"));
    QList<std::pair<int, QString>> found;
    // The loop header has no step of its own: next() in the body both returns a match and moves
    // the iterator on.
    for (auto it = count.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        found.append({match.captured(1).toInt(), match.captured(2)});
    }
    return found;
}

// What every text a child reads must keep to; empty when it does. `level` 0
// checks nothing of the words taught.
QString childTextProblem(const QString& text, int level = 0, int maxSentences = 2)
{
    // Sentences end in . ! or ? (the ellipsis … counts by fives, it ends none).
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?](\\s|$)"));
    // A mark counts when white space or the end of the text follows it, so two full stops in "Wpół
    // do drugiej to 1:30. Spróbuj." make two sentences. The limit itself is allowed; one more is
    // the problem.
    if (text.count(sentenceEnd) > maxSentences)
        return QStringLiteral("more sentences than %1").arg(maxSentences);
    // size() counts UTF-16 units, and a composed Polish letter such as "ł" is one unit, so this is
    // the number of characters on screen for these texts. A text of exactly 120 still passes.
    if (text.size() > 120)
        return QStringLiteral("longer than 120 characters");
    // The child is taught to count by fives, not to multiply, so the signs are refused. The letter
    // x is looked for with a space on both sides, so that it is caught as a sign and not as part
    // of a word.
    if (text.contains(u'×') || text.contains(u'*') || text.contains(QStringLiteral(" x ")))
        return QStringLiteral("multiplication");
    if (text.contains(QStringLiteral("Dobra odpowiedź")))
        return QStringLiteral("\"Dobra odpowiedź\" reads as praise");
    // Polish past forms in the first and second person show whether a boy or a girl is meant,
    // which a text for either must avoid. The Unicode option is needed for the closing \b: without
    // it "ś" is no word character, so in a word like "ustawiłeś" followed by a space no boundary
    // would be found and the form would slip through.
    static const QRegularExpression gendered(QStringLiteral("\\w+(łeś|łaś|łem|łam|łbyś|łabyś)\\b"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    if (const auto m = gendered.match(text); m.hasMatch())
        return QStringLiteral("gendered past tense: ") + m.captured();
    // The words of the later levels: "wpół do" from level 2, "kwadrans" from 3.
    if (level == 1 && text.contains(QStringLiteral("wpół")))
        return QStringLiteral("\"wpół do\" before level 2");
    // The lower bound keeps level 0 out. With `level <= 2` alone, a call that asks for no check of
    // taught words would still be refused "kwadrans".
    if (level >= 1 && level <= 2 && text.contains(QStringLiteral("kwadrans")))
        return QStringLiteral("\"kwadrans\" before level 3");
    // Each noun found is compared with what lang::minuteWord() gives for its number: "52 minuty"
    // passes, "50 minuty" is reported as the wrong noun after 50.
    for (const auto& [count, noun] : minuteCounts(text))
        if (noun != lang::minuteWord(count))
            return QStringLiteral("wrong noun after %1").arg(count);
    // An empty string means no problem was found. The checks above return at the first one that
    // fails, so a text with two faults shows the second after the first is put right.
    return {};
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// slot with the same name before that ending then runs once per row and fetches the columns by
// name, so the two have to be renamed together. The class holds no data, and no slot relies on
// another having run. Chance enters through seededRandom() with seeds fixed in the code, so that a
// failure can be repeated.
class TestExerciseRules : public QObject {
    Q_OBJECT
private slots:
    void minuteWord_data();
    void minuteWord();
    void exerciseWrittenTime_data();
    void exerciseWrittenTime();
    void mistakeKind_data();
    void mistakeKind();
    void feedback_data();
    void feedback();
    void explanationOfMistake_data();
    void explanationOfMistake();
    void textsSweep();
    void feedbackEveryAnswerOfLevel_data();
    void feedbackEveryAnswerOfLevel();
    void roundTimes_data();
    void roundTimes();
    void distractors_data();
    void distractors();
    void startTime();
    void taskText();
    void stars_data();
    void stars();
    void round();
    // The "24 godziny" option.
    void dayChoices_data();
    void dayChoices();
    void dayMistakeKind_data();
    void dayMistakeKind();
    void dayButtons_data();
    void dayButtons();
    void dayTexts_data();
    void dayTexts();
    void dayFeedbackEveryTime();
    void dayRoundTimes();
    void dayRound();
};

// The Polish rule the rows pin down: 1 alone takes "minuta"; numbers ending in 2, 3 or 4 take
// "minuty" unless their last two digits are 12, 13 or 14; the rest take "minut". So 22 is
// "minuty", 12 is "minut", and 21 and 31 are "minut" because the singular belongs to 1 itself and
// not to a last digit of 1.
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
    // The exception for 12 to 14 goes by the last two digits, not by the whole number. A rule that
    // tested the count itself against 12 to 14 would turn 112 into "112 minuty". The next row is
    // its counterpart: 122 ends in 22 and keeps "minuty".
    QTest::newRow("112") << 112 << "112 minut";
    QTest::newRow("122") << 122 << "122 minuty";
}

void TestExerciseRules::minuteWord()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    // The number and the noun are compared as one string, so the single space between them is part
    // of what is checked.
    QCOMPARE(lang::minutesCount(count), text);
}

// The rows sit on both sides of the places where colloquial wording changes. Up to :29 minutes are
// counted after the hour passed, :30 is "wpół do" the coming hour, :31 to :34 fall back to digital
// words, and from :35 minutes are counted down to the coming hour. The hour of 12 shows the wrap:
// 12:30 and 12:35 name "pierwsza", while 12:31 in digital words names "dwunasta".
void TestExerciseRules::exerciseWrittenTime_data()
{
    QTest::addColumn<DialTime>("time");
    QTest::addColumn<Form>("form");
    QTest::addColumn<QString>("text");
    QTest::newRow(":30 colloquial") << DialTime{12, 30} << Form::Colloquial << "wpół do pierwszej";
    QTest::newRow(":31 colloquial is digital") << DialTime{12, 31} << Form::Colloquial << "dwunasta trzydzieści jeden";
    QTest::newRow(":34 colloquial is digital") << DialTime{7, 34} << Form::Colloquial << "siódma trzydzieści cztery";
    QTest::newRow(":35 colloquial") << DialTime{12, 35} << Form::Colloquial << "za dwadzieścia pięć pierwsza";
    QTest::newRow(":29 colloquial") << DialTime{7, 29} << Form::Colloquial << "dwadzieścia dziewięć po siódmej";
    QTest::newRow(":31 digital") << DialTime{7, 31} << Form::Digital << "siódma trzydzieści jeden";
    QTest::newRow(":31 digits") << DialTime{7, 31} << Form::Digits << "7:31";
}

void TestExerciseRules::exerciseWrittenTime()
{
    QFETCH(DialTime, time);
    QFETCH(Form, form);
    QFETCH(QString, text);
    QCOMPARE(lang::exerciseWrittenTime(time.hour, time.minute, form), text);
    // The recordings say the same words the text writes.
    if (form != Form::Digits)
        QCOMPARE(lang::exerciseRecordings(time.hour, time.minute, form),
                 lang::recordings(time.hour, time.minute, lang::exerciseConvention(time.minute, form)));
}

// The table fixes which kind wins when several would fit the same pair of times, and how the
// wording changes the verdict. For example 7:30 answered as 8:30 is HourOff in digits but
// HalfToAsHalfPast in colloquial words, because only there was "wpół do ósmej" said. When a rule
// in mistakeKind() is added or moved, the rows of the other groups are what shows a change of
// precedence.
void TestExerciseRules::mistakeKind_data()
{
    QTest::addColumn<DialTime>("asked");
    QTest::addColumn<DialTime>("answered");
    QTest::addColumn<Task>("task");
    QTest::addColumn<Form>("form");
    QTest::addColumn<Mistake>("kind");
    const auto read = Task::ReadClock;
    const auto set = Task::SetClock;
    const auto listen = Task::ListenAndSet;
    const auto digits = Form::Digits;
    const auto digital = Form::Digital;
    const auto coll = Form::Colloquial;
    auto row = [](const char* name, DialTime asked, DialTime answered, Task task, Form form, Mistake kind) {
        QTest::newRow(name) << asked << answered << task << form << kind;
    };
    row("right", {7, 50}, {7, 50}, read, coll, Mistake::None);
    row("right at noon", {12, 0}, {12, 0}, set, digits, Mistake::None);

    // Swapped hands.
    row("swap read 7:50 as 10:35", {7, 50}, {10, 35}, read, coll, Mistake::SwappedHands);
    // How a swap is worked out: at 7:50 the short hand is by 7 and the long one on 10. Exchanged,
    // the short hand points to 10 and the long one to 7, which is 7 × 5 = 35 minutes, so 10:35.
    row("swap set in digits 7:50 as 10:35", {7, 50}, {10, 35}, set, digits, Mistake::SwappedHands);
    // The long hand may also be put exactly where the short one really stands. At 7:50 that is 7 +
    // 50/60 of the way round, and 7.83 × 5 is about 39 minutes, so 10:39 counts as a swap as well
    // as 10:35.
    row("swap set in digital words, the hour hand where it stands", {7, 50}, {10, 39}, set, digital,
        Mistake::SwappedHands);
    // In colloquial words 6:50 is named by the coming hour, "siódma", so a child who swaps the
    // hands puts the long one on 7 and gets 35 minutes.
    row("swap set in colloquial words: za dziesięć siódma as 10:35", {6, 50}, {10, 35}, set, coll,
        Mistake::SwappedHands);
    row("swap heard: za dziesięć siódma as 10:35", {6, 50}, {10, 35}, listen, coll, Mistake::SwappedHands);
    // The same two times as above, but "6:50" in digits names 6. A swap would then give 10:30, or
    // about 10:34 with the hand where it stands, so 10:35 fits no typical mistake. The form has to
    // be known to tell the cases apart.
    row("swap in digits names the hour 6, not 7", {6, 50}, {10, 35}, set, digits, Mistake::Other);
    // "Wpół do siódmej" names 7, so the long hand goes there and the short one to 6, where the
    // long one belongs. The result, 6:35, is just five minutes from the asked time, yet the swap
    // has to win over a near miss.
    row("swap wpół do siódmej: short hand on 6, long on 7", {6, 30}, {6, 35}, set, coll, Mistake::SwappedHands);
    row("swap across noon 1:00 as 12:05", {1, 0}, {12, 5}, read, digits, Mistake::SwappedHands);
    row("swap across noon 12:05 as 1:00", {12, 5}, {1, 0}, set, coll, Mistake::SwappedHands);
    // The asked 12:55 is said "za pięć pierwsza". The long hand lands on the named hour 1, which
    // is 5 minutes, and the short one on 11, where the long one belongs: 11:05.
    row("swap za pięć pierwsza: long hand on 1", {12, 55}, {11, 5}, set, coll, Mistake::SwappedHands);
    // Exchanging both hands at the 6 gives the same time again. Equality therefore has to be
    // settled before the swap is looked for, or a right answer would be called a mistake.
    row("swap half past 6:30 is itself", {6, 30}, {6, 30}, read, digital, Mistake::None);
    row("swap 4:25 as 5:20", {4, 25}, {5, 20}, read, digits, Mistake::SwappedHands);
    // At 2:10 both hands are near the 2. Exchanging them with the short hand's true place gives
    // 2:11 (2.17 × 5 is about 11), so the swap would fit too, but a child one minute off is to be
    // told that it was close.
    row("overlapping hands 2:10 a minute off is close", {2, 10}, {2, 11}, set, digits, Mistake::Close);
    // At a minute that is not a multiple of five the long hand counts as being on the nearest
    // number: 58 minutes is almost at 12, so the swapped short hand points to 12 and the long one
    // to 7.
    row("swap level 5 7:58 as 12:35", {7, 58}, {12, 35}, set, digital, Mistake::SwappedHands);

    // The hour one off.
    row("coming hour: za dziesięć ósma set as 8:50", {7, 50}, {8, 50}, set, coll, Mistake::HourOff);
    row("coming hour in digits", {7, 50}, {8, 50}, set, digits, Mistake::HourOff);
    row("coming hour in digital words", {7, 50}, {8, 50}, listen, digital, Mistake::HourOff);
    // The same times under colloquial words are found in the next group as HalfToAsHalfPast. In
    // digits nothing said "wpół do", so what is left is equal minutes with the hour one too high.
    row("wpół do ósmej in digits set as 8:30", {7, 30}, {8, 30}, set, digits, Mistake::HourOff);
    row("2:30 in digital words read as 1:30", {2, 30}, {1, 30}, read, digital, Mistake::HourOff);
    row("full hour 7:00 as 8:00", {7, 0}, {8, 0}, read, digital, Mistake::HourOff);
    // Hours go round the dial, so 1 is the hour after 12. The row below goes the other way, with
    // 12 as the hour before 1; plain subtraction would give a difference of 11 in both.
    row("coming hour across noon 12:45 as 1:45", {12, 45}, {1, 45}, set, coll, Mistake::HourOff);
    row("too few across noon 1:15 as 12:15", {1, 15}, {12, 15}, read, digits, Mistake::HourOff);
    row("12:30 in digits across noon as 1:30", {12, 30}, {1, 30}, listen, digits, Mistake::HourOff);

    // "Wpół do" and "za kwadrans" taken for the time after the named hour.
    row("wpół do ósmej set as 8:30", {7, 30}, {8, 30}, set, coll, Mistake::HalfToAsHalfPast);
    // When reading, the mistake goes to the earlier hour: the child sees the hand past 2 and says
    // "wpół do drugiej", which is 1:30. When setting, as in the row above, it goes to the later
    // hour, 8:30 for "wpół do ósmej".
    row("wpół do read as the hour passed: 2:30 as 1:30", {2, 30}, {1, 30}, read, coll, Mistake::HalfToAsHalfPast);
    row("wpół do pierwszej across noon as 1:30", {12, 30}, {1, 30}, listen, coll, Mistake::HalfToAsHalfPast);
    // The direction decides. A child who hears "wpół do ósmej" and thinks of half past the named
    // hour sets 8:30; 6:30 cannot come from that, so it is an ordinary hour off.
    row("wpół do set as the hour before is the hour off", {7, 30}, {6, 30}, set, coll, Mistake::HourOff);
    row("za kwadrans pierwsza across noon as 1:15", {12, 45}, {1, 15}, listen, coll, Mistake::QuarterToAsQuarterPast);
    row("za kwadrans czwarta set as 4:15", {3, 45}, {4, 15}, set, coll, Mistake::QuarterToAsQuarterPast);
    // The mirror image of the row above. When reading, it is the time after the hour that gets
    // called "za kwadrans": 4:15 and 3:45 both lie a quarter from 4, on opposite sides.
    row("4:15 read as za kwadrans czwarta", {4, 15}, {3, 45}, read, coll, Mistake::QuarterToAsQuarterPast);
    // Digital words say "trzecia czterdzieści pięć" and have no "za kwadrans" to misunderstand.
    // What remains is 45 minutes gone taken for 15, the general mix-up of minutes gone and minutes
    // to go.
    row("za kwadrans in digital words is minutes to go", {3, 45}, {4, 15}, set, digital, Mistake::ToGoAsGone);
    row("two hours off is not one", {7, 50}, {9, 50}, set, digits, Mistake::Other);

    // The minutes read as the number.
    row("number: 7:50 read as 7:10", {7, 50}, {7, 10}, read, digits, Mistake::MinuteAsNumber);
    // The long hand stands on the number 1 at 7:05, and the child reads that number as the
    // minutes: 7:01. When setting, the mistake runs the other way, as in the next row: 10 minutes
    // put on the number 10 give 50.
    row("number: 7:05 read as 7:01", {7, 5}, {7, 1}, read, coll, Mistake::MinuteAsNumber);
    row("number: 7:10 set in digits on 10", {7, 10}, {7, 50}, set, digits, Mistake::MinuteAsNumber);
    row("number: dziesięć po siódmej set on 10", {7, 10}, {7, 50}, set, coll, Mistake::MinuteAsNumber);
    row("number: siódma zero siedem set on 7", {7, 7}, {7, 35}, listen, digital, Mistake::MinuteAsNumber);
    // "Za pięć ósma" names 5 and 8. With the long hand on the number 5 that is 25 minutes, and the
    // short one at the named hour makes 8:25, so here the hour differs from the asked 7 as well.
    row("number: za pięć ósma set on 5", {7, 55}, {8, 25}, set, coll, Mistake::MinuteAsNumber);
    row("number at 12:05 read as 12:01", {12, 5}, {12, 1}, read, digital, Mistake::MinuteAsNumber);
    // A full hour is left out of this kind although the long hand does stand on 12 and was read as
    // 12 minutes.
    row("number: 7:00 with the hand on 12 is no mistake of numbers", {7, 0}, {7, 12}, read, digits, Mistake::Other);

    // Minutes to go taken for minutes gone.
    row("to go: za dziesięć ósma set as 8:10", {7, 50}, {8, 10}, set, coll, Mistake::ToGoAsGone);
    // Minutes to go and minutes gone add up to 60, so 50 turns into 10. The hour may be the coming
    // one, as in the row above with 8:10, or the asked one, as here with 7:10; both belong to this
    // kind.
    row("to go: 7:50 read as dziesięć po siódmej", {7, 50}, {7, 10}, listen, coll, Mistake::ToGoAsGone);
    row("to go in digital words: 7:50 as 7:10", {7, 50}, {7, 10}, set, digital, Mistake::ToGoAsGone);
    row("to go across noon in digits: 12:45 as 1:15", {12, 45}, {1, 15}, listen, digits, Mistake::ToGoAsGone);
    row("gone: dziesięć po siódmej set as 6:50", {7, 10}, {6, 50}, set, coll, Mistake::ToGoAsGone);
    row("gone in digits: 7:20 as 7:40", {7, 20}, {7, 40}, set, digits, Mistake::ToGoAsGone);
    row("gone across noon: 1:10 as 12:50", {1, 10}, {12, 50}, read, digital, Mistake::ToGoAsGone);
    // Thirty minutes gone and thirty to go are the same place of the long hand, so this kind has
    // nothing to offer at half past, and a full hour set instead stays without a typical mistake.
    row("half past set as the full hour", {7, 30}, {7, 0}, set, coll, Mistake::Other);

    // Near times.
    row("close 7:52 as 7:50", {7, 52}, {7, 50}, set, digital, Mistake::Close);
    row("close across the hour 7:59 as 8:01", {7, 59}, {8, 1}, set, coll, Mistake::Close);
    // Nearness is measured round the dial: 12:59 and 1:00 are one minute apart although their
    // hours differ by 11.
    row("close across noon 12:59 as 1:00", {12, 59}, {1, 0}, read, digits, Mistake::Close);
    row("five-minute step off at a five-minute time", {7, 50}, {7, 55}, read, coll, Mistake::Close);
    // The allowed distance depends on the asked time. Five minutes off is close at 7:50, which
    // lies on a five-minute step, while at 7:52 two minutes are close and three are not.
    row("three minutes off is not close", {7, 52}, {7, 55}, set, digits, Mistake::Other);

    row("anything else", {7, 50}, {3, 20}, read, digits, Mistake::Other);
}

void TestExerciseRules::mistakeKind()
{
    QFETCH(DialTime, asked);
    QFETCH(DialTime, answered);
    QFETCH(Task, task);
    QFETCH(Form, form);
    QFETCH(Mistake, kind);
    // The slot has the same name as the function it tests and hides it inside the class, so the
    // call needs exercise:: in front. The same holds for distractors(), roundTimes(), startTime(),
    // taskText(), dayMistakeKind() and dayRoundTimes() further down.
    QCOMPARE(exercise::mistakeKind(asked, answered, task, form), kind);
}

// A message for a right answer names the time in digits and in words. One for a wrong answer opens
// with the reason for the mistake, or with the time on the child's own clock, and closes with the
// right time. The columns are just what feedbackText() takes, in the same order.
void TestExerciseRules::feedback_data()
{
    QTest::addColumn<Task>("task");
    QTest::addColumn<int>("level");
    QTest::addColumn<DialTime>("asked");
    QTest::addColumn<DialTime>("answered");
    QTest::addColumn<Form>("form");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<QString>("text");
    const auto read = Task::ReadClock;
    const auto set = Task::SetClock;
    auto row = [](const char* name, Task task, int level, DialTime asked, DialTime answered, Form form, int attempt,
                  const char* text) {
        QTest::newRow(name) << task << level << asked << answered << form << attempt << QString::fromUtf8(text);
    };
    // The praise depends on the attempt: "Brawo!" for the first try and, in the next row, "Udało
    // się!" for the second.
    row("right first try", read, 4, {7, 50}, {7, 50}, Form::Colloquial, 1, "Brawo! To 7:50, czyli za dziesięć ósma.");
    row("right second try", set, 1, {12, 0}, {12, 0}, Form::Digits, 2, "Udało się! To 12:00, czyli dwunasta.");
    // A full hour is said as the hour alone, never "dziesiąta zero zero".
    row("right full hour in digital words", set, 1, {10, 0}, {10, 0}, Form::Digital, 1,
        "Brawo! To 10:00, czyli dziesiąta.");
    // Two wordings meet in one message. The child's own time is given as the plain hour, "ósma",
    // while the asked time keeps the words of the round, "dziesiąta zero zero", so that it matches
    // what the task said.
    row("set: the child's full hour", set, 1, {10, 0}, {8, 0}, Form::Digital, 2,
        "Twój zegar pokazuje 8:00, czyli ósma. Dziesiąta zero zero to 10:00.");
    row(":31 in a colloquial round", set, 5, {7, 31}, {7, 31}, Form::Colloquial, 1,
        "Brawo! To 7:31, czyli siódma trzydzieści jeden.");
    // 1:35 carries the mirrored minutes of 1:25 (60 − 25 = 35), so the message opens with the rule
    // about the right side of the dial. In the next row 4:40 fits no typical mistake, and there
    // the time on the child's clock opens it.
    row("set: starts from what the child set", set, 4, {1, 25}, {1, 35}, Form::Colloquial, 2,
        "Długa wskazówka po prawej mówi, ile minut minęło. Dwadzieścia pięć po pierwszej to 1:25.");
    row("set: no typical mistake starts from what the child set", set, 4, {1, 25}, {4, 40}, Form::Colloquial, 2,
        "Twój zegar pokazuje 4:40, czyli za dwadzieścia piąta. Dwadzieścia pięć po pierwszej to 1:25.");
    // In words 1:15 would be "kwadrans", which is taught from level 3. At level 2 the child's time
    // is therefore shown in digits alone, without the "czyli" part.
    row("set: the child's time outside the level in digits only", set, 2, {1, 30}, {1, 15}, Form::Colloquial, 2,
        "Twój zegar pokazuje 1:15. Wpół do drugiej to 1:30.");
    row("read: swapped", read, 4, {7, 50}, {10, 35}, Form::Digits, 2,
        "Krótka wskazówka pokazuje godzinę, a długa minuty. Prawidłowa odpowiedź: 7:50.");
    row("read: coming hour", read, 4, {7, 50}, {8, 50}, Form::Colloquial, 2,
        "Krótka wskazówka jeszcze nie doszła do liczby 8. Prawidłowa odpowiedź: za dziesięć ósma.");
    // The message quotes the words the child chose: 1:30 is "wpół do drugiej", so the rule is
    // explained with that hour, and the right time, "wpół do trzeciej", follows.
    row("read: wpół do of the hour passed", read, 2, {2, 30}, {1, 30}, Form::Colloquial, 2,
        "Wpół do drugiej to pół godziny przed drugą, a nie po niej. Prawidłowa odpowiedź: wpół do trzeciej.");
    // The same times as in the row above, but in digital words no "wpół do" was involved, so the
    // explanation is about the short hand: at 2:30 it has gone past the 2.
    row("read: 2:30 in digital words, the hour passed", read, 2, {2, 30}, {1, 30}, Form::Digital, 2,
        "Krótka wskazówka minęła już liczbę 2. Prawidłowa odpowiedź: druga trzydzieści.");
    row("read: full hour", read, 1, {7, 0}, {8, 0}, Form::Digital, 2,
        "Krótka wskazówka stoi na liczbie 7. Prawidłowa odpowiedź: siódma zero zero.");
    row("read: number counted by fives", read, 4, {7, 50}, {7, 10}, Form::Digits, 2,
        "Licz piątkami: 5, 10, 15 … 50 minut. Prawidłowa odpowiedź: 7:50.");
    // The hand on 11 was read as 11 minutes. Counting by fives leads to 55, while the right answer
    // says "za pięć", so the message has to link the two numbers.
    row("read: 55 is za pięć", read, 4, {7, 55}, {7, 11}, Form::Colloquial, 2,
        "Licz piątkami: 5, 10, 15 … 55 minut, czyli za pięć. Prawidłowa odpowiedź: za pięć ósma.");
    // 52 minutes is not on a number, so counting stops at 50, the last multiple of five before it,
    // and the two ticks are added. The long hand is then just past the 10, which is the number the
    // child read.
    row("read: number and ticks", read, 5, {7, 52}, {7, 10}, Form::Digits, 2,
        "Licz piątkami do 50, potem kreski: razem 52 minuty. Prawidłowa odpowiedź: 7:52.");
    row("read: minutes gone", read, 4, {7, 10}, {6, 50}, Form::Colloquial, 2,
        "Długa wskazówka po prawej mówi, ile minut minęło. Prawidłowa odpowiedź: dziesięć po siódmej.");
}

void TestExerciseRules::feedback()
{
    QFETCH(Task, task);
    QFETCH(int, level);
    QFETCH(DialTime, asked);
    QFETCH(DialTime, answered);
    QFETCH(Form, form);
    QFETCH(int, attempt);
    QFETCH(QString, text);
    // Whole messages are compared, down to the punctuation, so a change of wording in the table of
    // texts has to be made in the rows above too.
    QCOMPARE(feedbackText(task, level, asked, answered, form, attempt), text);
}

// Two columns decide how a row is played. Without clock24 both times are reduced to the dial. With
// clock24 and a button, `answered` is a dial time and the button supplies the half of the day.
// With clock24 and no button, `answered` is a full time of day, as picked from the choices.
// `names` holds just the part of the message that tells the kinds apart.
void TestExerciseRules::explanationOfMistake_data()
{
    QTest::addColumn<Task>("task");  // the exercise
    QTest::addColumn<Task>("ruleTask");  // read or set ("Zegar elektroniczny" takes turns)
    QTest::addColumn<Form>("form");
    QTest::addColumn<bool>("clock24");
    QTest::addColumn<TimeOfDay>("asked");
    QTest::addColumn<TimeOfDay>("answered");  // the dial set, with a button
    QTest::addColumn<int>("button");  // a DayButton, -1 for none
    QTest::addColumn<Mistake>("kind");
    QTest::addColumn<QString>("names");  // what the feedback says of the mistake
    const auto read = Task::ReadClock;
    const auto set = Task::SetClock;
    const auto listen = Task::ListenAndSet;
    const auto el = Task::ElectronicClock;
    const auto digits = Form::Digits;
    const auto digital = Form::Digital;
    const auto coll = Form::Colloquial;
    auto row = [](const char* name, Task task, Task ruleTask, Form form, bool clock24, TimeOfDay asked,
                  TimeOfDay answered, int button, Mistake kind, const char* names) {
        QTest::newRow(name) << task << ruleTask << form << clock24 << asked << answered << button << kind
                            << QString::fromUtf8(names);
    };
    // The column is an int so that -1 can stand for no button, which is why the enum values below
    // are cast.
    const int none = -1;
    const int forenoon = static_cast<int>(DayButton::Forenoon);
    const int afternoon = static_cast<int>(DayButton::Afternoon);
    const int evening = static_cast<int>(DayButton::Evening);
    const char* swapped = "Krótka wskazówka pokazuje godzinę, a długa minuty.";
    row("swapped, read", read, read, digits, false, tod(7, 50), tod(10, 35), none, Mistake::SwappedHands, swapped);
    row("swapped, set from za dziesięć siódma", set, set, coll, false, tod(6, 50), tod(10, 35), none,
        Mistake::SwappedHands, swapped);
    // 16:00 is 4:00 on the dial: short hand on 4, long hand on 12. Swapped, that makes 12:20,
    // which is what the row sets.
    row("swapped, 16:00 set", set, set, digits, true, tod(16, 0), tod(12, 20), afternoon, Mistake::SwappedHands,
        swapped);
    row("swapped, 24 hours read", read, read, digital, true, tod(16, 0), tod(12, 20), none, Mistake::SwappedHands,
        swapped);
    row("hour off, read", read, read, digital, false, tod(7, 50), tod(8, 50), none, Mistake::HourOff,
        "Krótka wskazówka jeszcze nie doszła do liczby 8.");
    row("hour off, listen", listen, listen, coll, false, tod(7, 10), tod(6, 10), none, Mistake::HourOff,
        "Krótka wskazówka minęła już liczbę 7.");
    // With the option on, an hour off is explained by going from the 24-hour number to the dial,
    // 19 − 12 = 7, instead of by how far the short hand has got.
    row("hour off, 24 hours read", read, read, digits, true, tod(19, 50), tod(20, 50), none, Mistake::HourOff,
        "19:50 to wieczór: 19 − 12 = 7, więc krótka wskazówka przy 7.");
    row("number, read", read, read, digits, false, tod(7, 50), tod(7, 10), none, Mistake::MinuteAsNumber,
        "Licz piątkami: 5, 10, 15 … 50 minut.");
    row("number, set", set, set, digits, false, tod(7, 10), tod(7, 50), none, Mistake::MinuteAsNumber,
        "Każda liczba na tarczy to 5 minut.");
    // The exercise and the rule differ here: the record says ElectronicClock, while the message is
    // the one for setting, because ruleTask picks it. The row above gets the same sentence from
    // the plain setting task.
    row("number, electronic clock set", el, set, digits, true, tod(19, 10), tod(19, 50), evening,
        Mistake::MinuteAsNumber, "Każda liczba na tarczy to 5 minut.");
    row("to go, set", set, set, coll, false, tod(7, 50), tod(8, 10), none, Mistake::ToGoAsGone,
        "Długa wskazówka po lewej mówi, ile minut zostało.");
    row("gone, 24 hours read", read, read, coll, true, tod(19, 10), tod(18, 50), none, Mistake::ToGoAsGone,
        "Długa wskazówka po prawej mówi, ile minut minęło.");
    row("close, read", read, read, coll, false, tod(7, 52), tod(7, 50), none, Mistake::Close, "Już blisko");
    row("close, set", set, set, digital, false, tod(7, 52), tod(7, 50), none, Mistake::Close, "Już blisko");
    row("wpół do trzeciej set as 3:30", set, set, coll, false, tod(2, 30), tod(3, 30), none, Mistake::HalfToAsHalfPast,
        "Wpół do trzeciej to pół godziny przed trzecią: krótka wskazówka stoi między 2 a 3.");
    row("wpół do trzeciej heard as 3:30", listen, listen, coll, false, tod(2, 30), tod(3, 30), none,
        Mistake::HalfToAsHalfPast,
        "Wpół do trzeciej to pół godziny przed trzecią: krótka wskazówka stoi między 2 a 3.");
    // The same kind as in the rows for setting, with another sentence. A reader is told what the
    // chosen words mean, a setter where the short hand belongs.
    row("2:30 read as wpół do drugiej", read, read, coll, false, tod(2, 30), tod(1, 30), none,
        Mistake::HalfToAsHalfPast, "Wpół do drugiej to pół godziny przed drugą, a nie po niej.");
    // The dial shows 3:30 and the button says afternoon, so the answer is 15:30. The explanation
    // still speaks of "trzecia", since colloquial words name hours by the dial.
    row("wpół do trzeciej po południu set as 15:30", set, set, coll, true, tod(14, 30), tod(3, 30), afternoon,
        Mistake::HalfToAsHalfPast,
        "Wpół do trzeciej to pół godziny przed trzecią: krótka wskazówka stoi między 2 a 3.");
    row("14:30 read as wpół do drugiej po południu", read, read, coll, true, tod(14, 30), tod(13, 30), none,
        Mistake::HalfToAsHalfPast, "Wpół do drugiej to pół godziny przed drugą, a nie po niej.");
    row("za kwadrans czwarta set as 4:15", set, set, coll, false, tod(3, 45), tod(4, 15), none,
        Mistake::QuarterToAsQuarterPast, "Za kwadrans czwarta to 15 minut przed czwartą, a nie po niej.");
    row("4:15 read as za kwadrans czwarta", read, read, coll, false, tod(4, 15), tod(3, 45), none,
        Mistake::QuarterToAsQuarterPast, "Za kwadrans czwarta to 15 minut przed czwartą, a nie po niej.");
    row("za kwadrans piąta po południu set as 17:15", set, set, coll, true, tod(16, 45), tod(5, 15), afternoon,
        Mistake::QuarterToAsQuarterPast, "Za kwadrans piąta to 15 minut przed piątą, a nie po niej.");
    row("wrong half, read", read, read, digits, true, tod(10, 0), tod(22, 0), none, Mistake::HalfOfDay,
        "Obrazek pokazuje przedpołudnie, więc to 10:00, a nie 22:00.");
    row("wrong half, read in words", read, read, coll, true, tod(23, 0), tod(11, 0), none, Mistake::HalfOfDay,
        "Obrazek pokazuje noc, więc to 23:00, a nie 11:00.");
    row("wrong half, electronic display picked", el, read, digits, true, tod(19, 50), tod(7, 50), none,
        Mistake::HalfOfDay, "Obrazek pokazuje wieczór, więc to 19:50, a nie 07:50.");
    row("wrong half, button", set, set, digits, true, tod(10, 0), tod(10, 0), evening, Mistake::HalfOfDay,
        "10:00 to przedpołudnie, a nie wieczór.");
    // Morning and forenoon both lie before noon, yet the wrong one of the two is still recorded as
    // HalfOfDay. The kind covers a wrong part of the day, not just twelve hours' difference.
    row("wrong half, button before noon", listen, listen, digital, true, tod(7, 50), tod(7, 50), forenoon,
        Mistake::HalfOfDay, "07:50 to rano, a nie przedpołudnie.");
    row("no typical mistake, set", set, set, coll, false, tod(1, 25), tod(4, 40), none, Mistake::Other,
        "Twój zegar pokazuje 4:40");
    // The evening button lends its half of the day to the dial: 4:40 becomes 16:40, though that
    // hour would itself be called afternoon. The message shows the time so combined.
    row("no typical mistake, 24 hours set", set, set, digits, true, tod(19, 25), tod(4, 40), evening, Mistake::Other,
        "Twój zegar pokazuje 16:40.");
}

// The feedback and the hint are chosen by the mistake made, never by the
// asked time alone: each kind, read and set, on the 12-hour dial and with
// the "24 godziny" option, is named in at most two sentences, and a setting
// task's hint says what to move.
void TestExerciseRules::explanationOfMistake()
{
    QFETCH(Task, task);
    QFETCH(Task, ruleTask);
    QFETCH(Form, form);
    QFETCH(bool, clock24);
    QFETCH(TimeOfDay, asked);
    QFETCH(TimeOfDay, answered);
    QFETCH(int, button);
    QFETCH(Mistake, kind);
    QFETCH(QString, names);
    // The record is filled by hand instead of being taken from a Round, so that a row can pair
    // times that a drawn round might not offer. Level and attempt are chosen so that the words of
    // the later levels are allowed and the task is over, which is when the right time may be
    // named.
    AnswerRecord r;
    r.task = task;
    r.level = lastLevel;
    r.form = form;
    r.attempt = 2;
    r.asked = asked.dial();
    r.answered = answered.dial();
    r.clock24 = clock24;
    r.askedOfDay = asked;
    // Three branches for three ways to answer: a dial alone, a dial with a button, and a time of
    // day picked from a list. Each has its own function for the kind of mistake, and the fields
    // about the time of day are filled just for the last two.
    if (!clock24) {
        r.mistake = exercise::mistakeKind(r.asked, r.answered, ruleTask, form);
    } else if (button >= 0) {
        r.dayButton = static_cast<DayButton>(button);
        r.answeredOfDay = setTimeOfDay(r.answered, *r.dayButton);
        // The button goes in beside the dial, not just the time made from both. Whether a time
        // lies before or after noon could not show that forenoon was pressed for 7:50 in the
        // morning.
        r.mistake = daySetMistake(asked, r.answered, *r.dayButton, ruleTask, form);
    } else {
        r.answeredOfDay = answered;
        r.mistake = exercise::dayMistakeKind(asked, answered, ruleTask, form);
    }
    // The kind is settled before the texts are looked at, so a failure further down is about the
    // wording and not about a wrongly recognised mistake.
    QCOMPARE(r.mistake, kind);

    const QString feedback = exercise::feedbackText(r, ruleTask);
    // The expected part has to open the message or follow a space, so a match that begins in the
    // middle of a word does not count.
    QVERIFY2(feedback.startsWith(names) || feedback.contains(u' ' + names), qPrintable(feedback));
    const QString problem = childTextProblem(feedback, 0, 2);
    QVERIFY2(problem.isEmpty(), qPrintable(feedback + QStringLiteral(": ") + problem));
    // The two dials write digits differently: 7:50 on the 12-hour one and 07:50 with the option
    // on. Either the digits or the words of the right time are enough, since the messages differ
    // in which of them they use.
    const QString rightDigits = clock24 ? electronicText(asked) : lang::digitsText(r.asked.hour, r.asked.minute);
    const QString rightWords =
        clock24 ? dayWrittenTime(asked, form) : lang::exerciseWrittenTime(r.asked.hour, r.asked.minute, form);
    QVERIFY2(feedback.contains(rightDigits) || feedback.contains(rightWords), qPrintable(feedback));

    const QString hint = exercise::hintText(r, ruleTask);
    QVERIFY(hint.endsWith(QStringLiteral(". Spróbuj jeszcze raz.")));
    // A hint for setting must tell the child what to do with the hands or the button, so it needs
    // one of these verbs, must not say "popatrz", and has to differ from the hint for reading the
    // same mistake. The pattern is bounded at the start of the word only, so longer forms of the
    // verbs count too.
    if (ruleTask != Task::ReadClock) {
        static const QRegularExpression settingWords(QStringLiteral("\\b(ustaw|przesuń|wybierz)"),
                                                     QRegularExpression::CaseInsensitiveOption |
                                                         QRegularExpression::UseUnicodePropertiesOption);
        QVERIFY2(hint.contains(settingWords), qPrintable(hint));
        QVERIFY2(!hint.contains(QStringLiteral("popatrz"), Qt::CaseInsensitive), qPrintable(hint));
        QVERIFY(hint != exercise::hintText(kind, Task::ReadClock));
    }
}

// Every row of the table of child texts.
void TestExerciseRules::textsSweep()
{
    const QList<lang::Text> keys = lang::allTexts();
    // A guard for the loop below: over an empty list it would pass without having looked at a
    // single text.
    QVERIFY(keys.contains(lang::Text::TryAgain));
    for (lang::Text key : keys) {
        const QString text = lang::text(key);
        // A text is named by its number in the enum, because there is no wording to show when it
        // is empty.
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(static_cast<int>(key))));
        // A clock-calculation task may tell a short story before its question
        // ("Lekcja kończy się o 8:45. Trwa 45 minut. O której się zaczyna?").
        const bool calculation = key > lang::Text::CalculationSection && key < lang::Text::DaySection;
        // The longer limit goes by position in the enum: the keys strictly between the two section
        // marks may have three sentences. A story placed outside them is held to two.
        const QString problem = childTextProblem(text, 0, calculation ? 3 : 2);
        QVERIFY2(problem.isEmpty(), qPrintable(text + QStringLiteral(": ") + problem));
    }
    // The hints are one sentence and the try again.
    for (Mistake kind : {Mistake::SwappedHands, Mistake::HourOff, Mistake::MinuteAsNumber, Mistake::ToGoAsGone,
                         Mistake::Close, Mistake::Other})
        QVERIFY(hintText(kind).endsWith(QStringLiteral(". Spróbuj jeszcze raz.")));
    QCOMPARE(lang::text(lang::Text::TryAgain), QStringLiteral("Spróbuj jeszcze raz."));
    // A kind line for every score.
    std::set<QString> ends;
    // Equal lines would fall together in the set, so four entries mean that 0, 1, 2 and 3 stars
    // each have a line of their own.
    for (int stars = 0; stars <= 3; ++stars)
        ends.insert(endOfRoundText(stars));
    QCOMPARE(ends.size(), std::size_t(4));
}

// One row for each pairing of level, task and form, with these three in its name, so that a
// failing text can be traced without a debugger.
void TestExerciseRules::feedbackEveryAnswerOfLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Task>("task");
    QTest::addColumn<Form>("form");
    for (int level = firstLevel; level <= lastLevel; ++level)
        for (Task task : {Task::ReadClock, Task::SetClock})
            for (Form form : allForms)
                QTest::addRow("%d, %s, %s", level, qPrintable(taskName(task)), qPrintable(lang::formLabel(form)))
                    << level << task << form;
}

// Every asked time of a level against its distractors, the other times of
// the level and a few minutes either side: the words of every feedback.
void TestExerciseRules::feedbackEveryAnswerOfLevel()
{
    QFETCH(int, level);
    QFETCH(Task, task);
    QFETCH(Form, form);
    // The right time itself goes first into the list of answers, so the messages of praise are
    // swept together with the corrections. The distractors are drawn with one fixed seed and are
    // therefore the same in each run.
    for (DialTime asked : levelTimes(level)) {
        std::vector<DialTime> answers{asked};
        for (const Distractor& d : exercise::distractors(level, asked, seededRandom(1)))
            answers.push_back(d.time);
        // Comparing all times of a level with each other grows with the square of their number.
        // For the 720 minutes of the dial that would be 518,400 pairs in each row, so the two
        // upper levels make do with the distractors and the steps below.
        if (level <= 3)
            for (DialTime t : levelTimes(level))
                answers.push_back(t);
        // Steps in minutes: a few either side for near misses, 60 for the coming hour, and seven
        // hours for a time far from the asked one.
        for (int d : {-3, -1, 1, 2, 60, 7 * 60}) {
            // Arithmetic round the dial. 12 becomes hour 0, and adding 720 keeps the sum positive
            // before the remainder is taken: 12:00 less 3 gives 717, which is 11:57. The line
            // below turns hour 0 back into 12, so 11:59 and one minute more gives 12:00.
            const int m = ((asked.hour % 12) * 60 + asked.minute + d + 720) % 720;
            answers.push_back({m / 60 == 0 ? 12 : m / 60, m % 60});
        }
        for (DialTime answered : answers)
            for (int attempt : {1, 2}) {
                const QString text = feedbackText(task, level, asked, answered, form, attempt);
                const QString context =
                    text + QStringLiteral(" [") + lang::digitsText(answered.hour, answered.minute) + QLatin1Char(']');
                const bool right = answered == asked;
                // Checked in both directions: "Brawo!" has to be there for a right first try and
                // must be missing for a second try or a wrong answer.
                QCOMPARE(text.startsWith(QStringLiteral("Brawo!")), right && attempt == 1);
                // The right time is named once the task is over.
                QVERIFY2(text.contains(lang::exerciseWrittenTime(asked.hour, asked.minute, form)) ||
                             text.contains(lang::digitsText(asked.hour, asked.minute)),
                         qPrintable(context));
                // Messages are put together from pieces, and two spaces in a row would show that a
                // piece between them came out empty.
                QVERIFY2(!text.contains(QStringLiteral("  ")), qPrintable(context));
                // Times outside the level (a near miss) are in digits: their
                // words may belong to a later level.
                const QString problem = childTextProblem(text, inLevel(level, answered) ? level : 0);
                QVERIFY2(problem.isEmpty(), qPrintable(context + QStringLiteral(": ") + problem));
                if (!right && task == Task::ReadClock)
                    QVERIFY2(text.contains(QStringLiteral("Prawidłowa odpowiedź: ")), qPrintable(context));
                // Where the message counts up to 55, the child also has to learn that this is "za
                // pięć"; the check runs for each form, not just the colloquial one.
                if (asked.minute == 55 && !right && task == Task::ReadClock &&
                    text.contains(QStringLiteral("55 minut")))
                    QVERIFY2(text.contains(QStringLiteral("za pięć")), qPrintable(context));
            }
    }
}

// The number of seeds grows with the number of times in a level, because the test wants each of
// them to turn up at least once. At level 5 there are 3000 rounds of 10, or 30,000 draws over 720
// times, some 42 for each. Much lower numbers could leave a time unseen and fail the last check.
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
        // QVERIFY and QCOMPARE leave the function at a failure, so a message after them would not
        // be reached. The guard runs on leaving the loop body by whichever way, and adds the seed
        // if the test has failed. It has to be made inside the loop to know the current seed.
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
        // Equal times fall together in the set, so equal sizes mean that no time is asked twice in
        // a round.
        QCOMPARE(inRound.size(), times.size());
        seen.insert(inRound.begin(), inRound.end());
    }
    // The union over all seeds has to be as large as the level. Together with the inLevel() check
    // above, this shows that no time of the level is left out of the draw.
    QCOMPARE(seen.size(), levelTimes(level).size());
}

void TestExerciseRules::distractors_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<Form>("form");
    for (int level = firstLevel; level <= lastLevel; ++level)
        for (Form form : allForms)
            QTest::addRow("%s, %s", qPrintable(levelName(level)), qPrintable(lang::formLabel(form))) << level << form;
}

// Rounds of "Która godzina?" over many seeds: every offered answer within the
// level and distinct in its words, each wrong one the mistake it stands for,
// every kind that applies offered in the round, the wrong "wpół do" at :30.
void TestExerciseRules::distractors()
{
    QFETCH(int, level);
    QFETCH(Form, form);
    // Gathers the places where the right answer stood, over all the rounds. The last check wants
    // all four, so that the child cannot learn a place instead of the clock.
    std::set<int> rightPlaces;
    qInfo("seeds 1 to 300; a failure names its seed");
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const QByteArray where = QByteArray("seed ") + QByteArray::number(seed);
        Round r(Task::ReadClock, level, form, seededRandom(seed));
        // Two tallies kept per round: in how many tasks a kind of mistake could have been offered,
        // and which kinds were in fact offered. They are compared once the round is over.
        std::map<Mistake, int> applicableIn;  // tasks each kind applies to
        std::set<Mistake> offered;
        while (!r.finished()) {
            const DialTime asked = r.asked();
            const Choices c = r.choices();
            const QByteArray at = where + ", " + tikotak::test::shown(asked);
            QCOMPARE(c.answers[c.right], asked);
            QCOMPARE(c.kinds[c.right], Mistake::None);
            rightPlaces.insert(c.right);
            std::set<int> times;
            std::set<QString> texts;
            for (int i = 0; i < 4; ++i) {
                const DialTime t = c.answers[i];
                QVERIFY2(inLevel(level, t), at.constData());
                times.insert(key(t));
                texts.insert(lang::exerciseWrittenTime(t.hour, t.minute, form));
                // Answers marked Other just fill the list where too few typical mistakes apply, so
                // no kind is checked for them.
                if (i != c.right && c.kinds[i] != Mistake::Other) {
                    // Named in the round's words ("wpół do drugiej" for 2:30 is
                    // the "wpół do" mistake), drawn by the dial's kind.
                    QCOMPARE(exercise::mistakeKind(asked, t, Task::ReadClock, form), c.kinds[i]);
                    // Counted by the kind in digits, since distractors() below also gives the
                    // dial's kinds. Offering 1:30 for 2:30 is HalfToAsHalfPast in colloquial words
                    // but HourOff here, and the two tallies could not be compared if they used
                    // different names for it.
                    offered.insert(exercise::mistakeKind(asked, t, Task::ReadClock, Form::Digits));
                }
            }
            // Both have to differ: two buttons with equal words could not be told apart, even if
            // they stood for different times.
            QVERIFY2(times.size() == 4 && texts.size() == 4, at.constData());
            // Seeded the same way the round draws, the kinds that apply.
            const auto applicable = exercise::distractors(level, asked, seededRandom(seed));
            for (const Distractor& d : applicable)
                ++applicableIn[d.kind];
            // There are three wrong places. If four kinds apply, all three places are typical
            // mistakes; if two apply, there are two and one filler marked Other.
            const int typical = static_cast<int>(std::count_if(
                c.kinds.begin(), c.kinds.end(), [](Mistake k) { return k != Mistake::None && k != Mistake::Other; }));
            QVERIFY2(typical == std::min<int>(3, static_cast<int>(applicable.size())), at.constData());
            if (asked.minute == 30) {
                // The hour before, at half past: 1:30 for 2:30, and 12:30 for 1:30 because the
                // dial goes round. It is the time a child names when taking "wpół do" for half
                // past.
                const DialTime wrongHalf{asked.hour == 1 ? 12 : asked.hour - 1, 30};
                QVERIFY2(std::find(c.answers.begin(), c.answers.end(), wrongHalf) != c.answers.end(), at.constData());
            }
            // Answering rightly ends the task at the first try and moves the round on. Without it
            // r.finished() would stay false and the loop would not end.
            r.answer(asked);
        }
        // Round-robin: a kind that applies to two tasks or more turns up.
        for (const auto& [kind, tasks] : applicableIn)
            if (tasks >= 2)
                QVERIFY2(offered.count(kind),
                         (where + " kind " + QByteArray::number(static_cast<int>(kind))).constData());
    }
    QCOMPARE(rightPlaces.size(), std::size_t(4));
}

// The clock a setting task starts from must differ from the asked time, or the child would be
// right without moving a hand. It also has to be a time of the level. One asked time per level is
// tried, with fifty seeds.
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
             QStringLiteral("Ustaw na zegarze godzinę: za dziesięć ósma"));
    QCOMPARE(exercise::taskText(Task::SetClock, {7, 50}, Form::Digits),
             QStringLiteral("Ustaw na zegarze godzinę: 7:50"));
    // Minutes 31 to 34 have no colloquial wording, so even a colloquial round asks for them in
    // digital words.
    QCOMPARE(exercise::taskText(Task::SetClock, {7, 32}, Form::Colloquial),
             QStringLiteral("Ustaw na zegarze godzinę: siódma trzydzieści dwie"));
    // The listening task gives the time away only when it cannot be heard.
    QCOMPARE(exercise::taskText(Task::ListenAndSet, {7, 50}, Form::Digital),
             QStringLiteral("Ustaw zegar tak, jak usłyszysz."));
    QCOMPARE(exercise::taskText(Task::ListenAndSet, {7, 50}, Form::Digital, false),
             QStringLiteral("Nie słychać głosu. Ustaw na zegarze godzinę: siódma pięćdziesiąt"));
}

void TestExerciseRules::stars_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("stars");
    // The rows cover each score from 0 to 20, so both sides of the limits are seen: 17 points give
    // 2 stars and 18 give 3, 13 give 1 and 14 give 2, 9 give none and 10 give 1.
    for (int points = 0; points <= 20; ++points)
        QTest::addRow("%d of 20", points) << points << (points >= 18 ? 3 : points >= 14 ? 2 : points >= 10 ? 1 : 0);
}

void TestExerciseRules::stars()
{
    QFETCH(int, points);
    QFETCH(int, stars);
    QCOMPARE(starsForPoints(points), stars);
    // The text is three characters long whatever the result; only the number of filled stars
    // changes, so the line keeps its length.
    QCOMPARE(starsText(stars).size(), 3);
    QCOMPARE(starsText(stars).count(QChar(u'★')), stars);
}

// Two tries a task: 2 points at the first, 1 at the second, none after two
// wrong answers; each answer a record.
void TestExerciseRules::round()
{
    Round r(Task::SetClock, 4, Form::Colloquial, seededRandom(7));
    QCOMPARE(r.total(), 10);
    QCOMPARE(r.maxScore(), 20);
    for (int i = 0; i < 10; ++i) {
        QCOMPARE(r.index(), i);
        const DialTime asked = r.asked();
        // The next hour round the dial: 7 becomes 8 and 12 becomes 1, with the minutes kept.
        const DialTime wrong{asked.hour % 12 + 1, asked.minute};
        // The tasks take turns by i % 3: right at once, right at the second try, wrong twice. Over
        // ten tasks that is four times 2 points, three times 1 and three times 0, hence the 11
        // checked at the end.
        if (i % 3 == 0) {  // right at once
            const auto o = r.answer(asked);
            QVERIFY(o.taskOver);
            QCOMPARE(o.record.attempt, 1);
            QCOMPARE(o.record.mistake, Mistake::None);
        } else {
            const auto first = r.answer(wrong);
            QVERIFY(!first.taskOver);
            // This depends on the times that seed 7 draws. In colloquial words a :30 time with the
            // next hour would be HalfToAsHalfPast, as the table of mistakes shows, so another seed
            // may need another wrong answer here.
            QCOMPARE(first.record.mistake, Mistake::HourOff);
            QCOMPARE(first.record.asked, asked);
            QCOMPARE(first.record.answered, wrong);
            // After a first wrong answer the round stays at the same task and just counts the
            // attempt; the index moves on when the task is over, and the attempt then starts again
            // at 1.
            QCOMPARE(r.index(), i);
            QCOMPARE(r.attempt(), 2);
            const auto second = r.answer(i % 3 == 1 ? asked : wrong);
            QVERIFY(second.taskOver);
            QCOMPARE(second.record.attempt, 2);
            QCOMPARE(second.record.level, 4);
            QCOMPARE(second.record.task, Task::SetClock);
            QCOMPARE(r.attempt(), 1);
        }
    }
    QVERIFY(r.finished());
    QCOMPARE(r.points(), (std::vector<int>{2, 1, 0, 2, 1, 0, 2, 1, 0, 2}));
    QCOMPARE(r.score(), 11);
    QCOMPARE(starsForPoints(r.score()), 1);
    QCOMPARE(scoreText(11, 20), QStringLiteral("11 z 20"));
}

// The times lie at the edges where the 24-hour clock and the dial part: hours 0 and 12 are both 12
// on the dial, 11:59 and 23:45 are followed by an hour of the other half, and 13:05 is the first
// hour with a different number.
void TestExerciseRules::dayChoices_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<TimeOfDay>("asked");
    QTest::newRow("19:50 evening") << 4 << tod(19, 50);
    QTest::newRow("7:50 morning") << 4 << tod(7, 50);
    QTest::newRow("noon") << 1 << tod(12, 0);
    QTest::newRow("midnight") << 1 << tod(0, 0);
    QTest::newRow("0:30 after midnight") << 2 << tod(0, 30);
    QTest::newRow("12:30 after noon") << 2 << tod(12, 30);
    QTest::newRow("23:45 last quarter") << 3 << tod(23, 45);
    QTest::newRow("11:59 before noon") << 5 << tod(11, 59);
    QTest::newRow("13:05 first afternoon hour") << 4 << tod(13, 5);
}

// "Która godzina?" with the option on: the wrong half of the day is always
// offered, the other wrong answers are the dial's typical mistakes in the
// asked half, each recognised as the kind it stands for.
void TestExerciseRules::dayChoices()
{
    QFETCH(int, level);
    QFETCH(TimeOfDay, asked);
    // Starts at zero and is handed to each call below, which adds to it. After 40 draws the count
    // for HalfOfDay has to be 40, one for each list of answers.
    KindUsage usage{};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        const DayChoices c = dayAnswerChoices(level, asked, seededRandom(seed), &usage);
        QCOMPARE(c.answers.at(static_cast<std::size_t>(c.right)), asked);
        std::set<int> seen;
        int halves = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const TimeOfDay a = c.answers[i];
            const QString context = lang::digitsText({a.hour, a.minute}, true);
            // insert() reports in `second` whether the value was new, so this fails as soon as a
            // time is offered twice.
            QVERIFY2(seen.insert(a.minutesSinceMidnight()).second, qPrintable(context));
            QVERIFY2(inLevel(level, a.dial()), qPrintable(context));
            // Runs for all four answers, so it also confirms that the right one is None and that a
            // filler really is Other.
            QCOMPARE(exercise::dayMistakeKind(asked, a, Task::ReadClock, Form::Digits), c.kinds[i]);
            if (c.kinds[i] == Mistake::HalfOfDay) {
                ++halves;
                QCOMPARE(a, otherHalfOfDay(asked));
            } else {
                // The dial's mistakes have to wrap inside the asked half. The hour after 23:45 may
                // be offered as 12:45, but not as 0:45, which would mix a second mistake into the
                // answer.
                QVERIFY2((a.hour >= 12) == (asked.hour >= 12), qPrintable(context));
            }
            // The four answers read differently in every form.
        }
        QCOMPARE(halves, 1);
        for (Form form : allForms) {
            std::set<QString> texts;
            for (const TimeOfDay& a : c.answers)
                texts.insert(dayWrittenTime(a, form));
            QCOMPARE(texts.size(), std::size_t(4));
        }
    }
    QCOMPARE(usage.at(static_cast<std::size_t>(Mistake::HalfOfDay)), 40);
}

// Twelve hours apart means equal dials, so these rows are HalfOfDay; in the others the dial
// differs, and its own kind counts. Midnight and noon are such a pair, as both are 12:00 on the
// dial.
void TestExerciseRules::dayMistakeKind_data()
{
    QTest::addColumn<TimeOfDay>("asked");
    QTest::addColumn<TimeOfDay>("answered");
    QTest::addColumn<Mistake>("kind");
    QTest::newRow("right") << tod(19, 50) << tod(19, 50) << Mistake::None;
    QTest::newRow("7:50 for 19:50") << tod(19, 50) << tod(7, 50) << Mistake::HalfOfDay;
    QTest::newRow("19:50 for 7:50") << tod(7, 50) << tod(19, 50) << Mistake::HalfOfDay;
    QTest::newRow("noon for midnight") << tod(0, 0) << tod(12, 0) << Mistake::HalfOfDay;
    QTest::newRow("0:15 for 12:15") << tod(12, 15) << tod(0, 15) << Mistake::HalfOfDay;
    QTest::newRow("minute as number, same half") << tod(19, 50) << tod(19, 10) << Mistake::MinuteAsNumber;
    QTest::newRow("hour off, same half") << tod(19, 50) << tod(20, 50) << Mistake::HourOff;
    // On the dial this is 11:50 answered as 12:50, one hour on. That the answer also falls into
    // the other half of the day does not change the kind.
    QTest::newRow("hour off across the half") << tod(23, 50) << tod(0, 50) << Mistake::HourOff;
    QTest::newRow("swapped, other half") << tod(19, 50) << tod(22, 35) << Mistake::SwappedHands;
}

// With the option on, the half of the day is a mistake of its own; the dial's
// kinds are kept whichever half the wrong time is in.
void TestExerciseRules::dayMistakeKind()
{
    QFETCH(TimeOfDay, asked);
    QFETCH(TimeOfDay, answered);
    QFETCH(Mistake, kind);
    QCOMPARE(exercise::dayMistakeKind(asked, answered, Task::ReadClock, Form::Digits), kind);
}

// Each part of the day is tested at its ends: night from 23:00 to 4:59, morning from 5:00,
// forenoon from 10:00, afternoon from 12:01 and evening from 18:00. Noon is the single minute
// 12:00, so one minute later another button is right.
void TestExerciseRules::dayButtons_data()
{
    QTest::addColumn<TimeOfDay>("asked");
    QTest::addColumn<DayButton>("button");
    QTest::newRow("0:00 midnight") << tod(0, 0) << DayButton::Night;
    QTest::newRow("4:59") << tod(4, 59) << DayButton::Night;
    QTest::newRow("5:00") << tod(5, 0) << DayButton::Morning;
    QTest::newRow("9:59") << tod(9, 59) << DayButton::Morning;
    QTest::newRow("10:00 before noon") << tod(10, 0) << DayButton::Forenoon;
    QTest::newRow("11:59") << tod(11, 59) << DayButton::Forenoon;
    QTest::newRow("12:00 noon") << tod(12, 0) << DayButton::Noon;
    QTest::newRow("12:01") << tod(12, 1) << DayButton::Afternoon;
    QTest::newRow("17:59") << tod(17, 59) << DayButton::Afternoon;
    QTest::newRow("18:00") << tod(18, 0) << DayButton::Evening;
    QTest::newRow("22:59") << tod(22, 59) << DayButton::Evening;
    QTest::newRow("23:00") << tod(23, 0) << DayButton::Night;
    QTest::newRow("23:59") << tod(23, 59) << DayButton::Night;
}

// "Ustaw zegar" with the option on: the dial and the picture button both
// count. The right button with the right dial is right; every other button
// is the wrong half of the day; a wrong dial is the dial's mistake whatever
// the button.
void TestExerciseRules::dayButtons()
{
    QFETCH(TimeOfDay, asked);
    QFETCH(DayButton, button);
    QCOMPARE(dayButtonOf(asked), button);
    // The way back from dial and button to the time of day. Night needs the dial as well, since it
    // lies on both sides of midnight: 11:59 has to become 23:59, while 4:59 stays 4:59 and 12:00
    // becomes 0:00.
    QCOMPARE(setTimeOfDay(asked.dial(), button), asked);
    for (DayButton other : allDayButtons) {
        const Mistake expected = other == button ? Mistake::None : Mistake::HalfOfDay;
        QCOMPARE(daySetMistake(asked, asked.dial(), other, Task::SetClock, Form::Digits), expected);
        // The other half of the day has the same dial, so the verdict has to be the same as in the
        // line above: the dial carries no half, and the button alone decides.
        QCOMPARE(daySetMistake(asked, otherHalfOfDay(asked).dial(), other, Task::SetClock, Form::Digits), expected);
    }
    // A dial one hour on with the right button. Digits are used as the form, so that no asked time
    // could turn this into one of the "wpół do" mistakes.
    const DialTime nextHourDial{nextHour(asked.dial().hour), asked.minute};
    QCOMPARE(daySetMistake(asked, nextHourDial, button, Task::SetClock, Form::Digits), Mistake::HourOff);
    // Every button has a Polish name for assistive technology.
    std::set<QString> names;
    for (DayButton b : allDayButtons)
        names.insert(dayButtonName(b));
    QCOMPARE(names,
             (std::set<QString>{QStringLiteral("rano"), QStringLiteral("przed południem"), QStringLiteral("w południe"),
                                QStringLiteral("po południu"), QStringLiteral("wieczorem"), QStringLiteral("w nocy")}));
}

// The texts are made while the table is filled, so several functions can share one comparison: the
// written time, the help about the half of the day, the feedback, the task and the hint.
void TestExerciseRules::dayTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("evening, digits") << dayWrittenTime(tod(19, 50), Form::Digits) << QStringLiteral("19:50");
    QTest::newRow("evening, digital") << dayWrittenTime(tod(19, 50), Form::Digital)
                                      << QStringLiteral("dziewiętnasta pięćdziesiąt");
    // Colloquial words name the hour of the dial, "ósma", so the part of the day has to be added
    // to tell 19:50 from 7:50. Digits and digital words do it by the hour itself.
    QTest::newRow("evening, colloquial") << dayWrittenTime(tod(19, 50), Form::Colloquial)
                                         << QStringLiteral("za dziesięć ósma wieczorem");
    QTest::newRow("morning, digits") << dayWrittenTime(tod(7, 50), Form::Digits) << QStringLiteral("07:50");
    QTest::newRow(":32 colloquial in digital words")
        << dayWrittenTime(tod(19, 32), Form::Colloquial) << lang::digitalReading({19, 32}, true);
    // Four cases of getting from the hour to the dial: after 12 it is subtracted, in the morning
    // the number stays, 12 stays 12 and needs no sum, and 0 is shown at 12.
    QTest::newRow("half, evening") << halfOfDayText(tod(19, 50))
                                   << QStringLiteral("19:50 to wieczór: 19 − 12 = 7, więc krótka wskazówka przy 7.");
    QTest::newRow("half, morning") << halfOfDayText(tod(7, 50))
                                   << QStringLiteral("07:50 to rano, więc krótka wskazówka przy 7.");
    QTest::newRow("half, after noon") << halfOfDayText(tod(12, 30))
                                      << QStringLiteral("12:30 to popołudnie, więc krótka wskazówka przy 12.");
    QTest::newRow("half, after midnight")
        << halfOfDayText(tod(0, 15)) << QStringLiteral("00:15 to noc, a godzina 0 to na tarczy 12.");
    QTest::newRow("feedback, wrong half")
        << dayFeedbackText(Task::ReadClock, tod(19, 50), tod(7, 50), Form::Colloquial, 2)
        << QStringLiteral("Obrazek pokazuje wieczór, więc to 19:50, a nie 07:50. Jest za dziesięć ósma wieczorem.");
    QTest::newRow("feedback, right") << dayFeedbackText(Task::SetClock, tod(19, 50), tod(19, 50), Form::Digits, 1)
                                     << QStringLiteral("Brawo! To 19:50, czyli dziewiętnasta pięćdziesiąt.");
    QTest::newRow("feedback, right full hour")
        << dayFeedbackText(Task::SetClock, tod(22, 0), tod(22, 0), Form::Digits, 1)
        << QStringLiteral("Brawo! To 22:00, czyli dwudziesta druga.");
    // Midnight has a word of its own, "północ", which is used even in a round with digital words.
    QTest::newRow("feedback, right at midnight")
        << dayFeedbackText(Task::SetClock, tod(0, 0), tod(0, 0), Form::Digital, 1)
        << QStringLiteral("Brawo! To 00:00, czyli północ.");
    // With the option on, a setting task needs a dial and a button, so the text asks for both.
    QTest::newRow("task, set") << dayTaskText(Task::SetClock, tod(21, 15), Form::Digits)
                               << QStringLiteral("Ustaw na zegarze godzinę: 21:15. Wybierz też porę dnia.");
    QTest::newRow("hint, wrong half") << hintText(Mistake::HalfOfDay)
                                      << QStringLiteral("Godzina się zgadza, ale popatrz na porę dnia. "
                                                        "Spróbuj jeszcze raz.");
}

void TestExerciseRules::dayTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

// Every time of the day against the other half, the hour off and a near
// miss, in every form and task: what the child reads keeps to the rules of
// the texts and names the right time.
void TestExerciseRules::dayFeedbackEveryTime()
{
    for (int m = 0; m < 24 * 60; ++m) {
        // Adding 60 and taking 7 away below leads outside the day near midnight, from -7 up to
        // 1499, so fromMinutes() has to cope with such values for the sweep to work.
        const TimeOfDay asked = TimeOfDay::fromMinutes(m);
        for (TimeOfDay answered :
             {asked, otherHalfOfDay(asked), TimeOfDay::fromMinutes(m + 60), TimeOfDay::fromMinutes(m - 7)})
            for (Task task : {Task::ReadClock, Task::SetClock})
                for (Form form : allForms) {
                    const QString text = dayFeedbackText(task, asked, answered, form, 2);
                    const QString context = text + QStringLiteral(" [") + electronicText(answered) + u']';
                    QVERIFY2(text.contains(dayWrittenTime(asked, form)) || text.contains(electronicText(asked)),
                             qPrintable(context));
                    const QString problem = childTextProblem(text, 0, 2);
                    QVERIFY2(problem.isEmpty(), qPrintable(context + QStringLiteral(": ") + problem));
                }
    }
}

// A round with the option draws distinct times of the level from both halves
// of the day.
void TestExerciseRules::dayRoundTimes()
{
    for (int level = firstLevel; level <= lastLevel; ++level) {
        // Both flags are gathered over the twenty rounds of a level, so a single round need not
        // hold times from both halves; the level as a whole must.
        bool morning = false;
        bool afternoon = false;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            const std::vector<TimeOfDay> times = exercise::dayRoundTimes(level, seededRandom(seed));
            QCOMPARE(times.size(), std::size_t(roundLength));
            std::set<int> seen;
            for (TimeOfDay t : times) {
                QVERIFY(seen.insert(t.minutesSinceMidnight()).second);
                QVERIFY(t.hour >= 0 && t.hour < 24);
                // A level is defined on the dial, so 19:30 is judged as 7:30.
                QVERIFY(inLevel(level, t.dial()));
                (t.hour < 12 ? morning : afternoon) = true;
            }
        }
        QVERIFY(morning && afternoon);
    }
}

// A round with the option: a reading task offers its day choices and takes a
// time of day, a setting task a dial and a button; the wrong half of the day
// is a first wrong try, and every record carries both times of day.
void TestExerciseRules::dayRound()
{
    Round reading(Task::ReadClock, 3, Form::Digits, seededRandom(5), true);
    QVERIFY(reading.clock24());
    const TimeOfDay asked = reading.askedOfDay();
    const DayChoices& c = reading.dayChoices();
    QCOMPARE(c.answers.at(std::size_t(c.right)), asked);
    Round::Outcome first = reading.answerOfDay(otherHalfOfDay(asked));
    QVERIFY(!first.taskOver);
    QCOMPARE(first.record.mistake, Mistake::HalfOfDay);
    QVERIFY(first.record.clock24);
    QCOMPARE(first.record.askedOfDay, asked);
    QCOMPARE(first.record.answeredOfDay, otherHalfOfDay(asked));
    // The dial part of a time from the wrong half is the right one, so the record shows that the
    // hands were read well and that just the part of the day was missed.
    QCOMPARE(first.record.answered, asked.dial());
    const Round::Outcome second = reading.answerOfDay(asked);
    QVERIFY(second.taskOver);
    QCOMPARE(second.record.attempt, 2);
    // One finished task gives one entry, worth the points of a second try. The braces make a
    // vector holding that value; round brackets would make one of that many zeros.
    QCOMPARE(reading.points(), std::vector<int>{pointsSecondTry});

    Round setting(Task::SetClock, 2, Form::Colloquial, seededRandom(9), true);
    const TimeOfDay set = setting.askedOfDay();
    const DayButton right = dayButtonOf(set);
    // Night serves as the wrong button unless it is the right one, when Morning takes its place,
    // so the test does not depend on the time drawn.
    const DayButton wrong = right == DayButton::Night ? DayButton::Morning : DayButton::Night;
    first = setting.answerSet(set.dial(), wrong);
    QCOMPARE(first.record.mistake, Mistake::HalfOfDay);
    QVERIFY(!first.taskOver);
    QCOMPARE(setting.answerSet(set.dial(), right).record.mistake, Mistake::None);
    QCOMPARE(setting.points(), std::vector<int>{pointsSecondTry});

    // "Zegar elektroniczny" is always of the whole day and takes turns: set
    // the face (the dial counts, in the display's half of the day), then
    // pick the display.
    Round electronic(Task::ElectronicClock, 4, Form::Digits, seededRandom(3));
    // The round was made without the last argument, yet it runs with the whole day, because this
    // exercise turns the option on by itself.
    QVERIFY(electronic.clock24());
    QCOMPARE(electronic.ruleTask(), Task::SetClock);
    const TimeOfDay shown = electronic.askedOfDay();
    // No button is passed. The half of the day is taken from the display that was shown, which is
    // why answeredOfDay equals the full time although just a dial was given.
    const Round::Outcome setFace = electronic.answer(shown.dial());
    QCOMPARE(setFace.record.mistake, Mistake::None);
    QCOMPARE(setFace.record.task, Task::ElectronicClock);
    QCOMPARE(setFace.record.answeredOfDay, shown);
    // The right answer ended the first task, and the rule has changed from setting to reading. The
    // record's task stays ElectronicClock meanwhile, so what the child does in a task has to be
    // taken from ruleTask().
    QCOMPARE(electronic.ruleTask(), Task::ReadClock);
    const DayChoices& displays = electronic.dayChoices();
    QCOMPARE(displays.answers.at(std::size_t(displays.right)), electronic.askedOfDay());
    QCOMPARE(electronic.answerOfDay(otherHalfOfDay(electronic.askedOfDay())).record.mistake, Mistake::HalfOfDay);
    QCOMPARE(taskName(Task::ElectronicClock), QStringLiteral("Zegar elektroniczny"));

    // Without the option the round is the 12-hour one it always was.
    Round plain(Task::ReadClock, 3, Form::Digits, seededRandom(5));
    // The same seed with the option written out as false: the first asked time has to be the same,
    // which shows that leaving the argument out means no option.
    Round plainAgain(Task::ReadClock, 3, Form::Digits, seededRandom(5), false);
    QVERIFY(!plain.clock24());
    QCOMPARE(plain.asked(), plainAgain.asked());
    // Without the option askedOfDay() still gives a value, but its hour is the one on the dial,
    // from 1 to 12, and says nothing about the half of the day.
    QVERIFY(plain.askedOfDay().hour >= 1 && plain.askedOfDay().hour <= 12);
    QVERIFY(!plain.answer(plain.asked()).record.clock24);
}

// Makes a main() without an application object, which is enough as no window or event loop is
// used. The include below brings in what moc makes for a Q_OBJECT class declared in a source file;
// its name follows that of the source file, so both change together.
QTEST_APPLESS_MAIN(TestExerciseRules)
#include "tst_exercise_rules.moc"
