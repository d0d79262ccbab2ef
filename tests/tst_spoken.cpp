// The spoken sentences of the practice windows: every text a round can show
// is said by recordings, each of them recorded in the word table and loading.
#include "exercise/calculation.h"
#include "exercise/day.h"
#include "exercise/levels.h"
#include "exercise/mistakes.h"
#include "exercise/round.h"
#include "lang/durations.h"
#include "lang/form.h"
#include "lang/spoken.h"
#include "lang/texts.h"
#include "voice/sound_source.h"

#include <QDebug>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

using namespace tikotak;
using exercise::Mistake;
using exercise::Task;
using lang::Recording;

namespace {

// Written out by hand: a kind added to the enum is tested only once it is listed here and the size
// is raised.
constexpr std::array<Mistake, 10> allMistakes{Mistake::None,
                                              Mistake::SwappedHands,
                                              Mistake::HourOff,
                                              Mistake::MinuteAsNumber,
                                              Mistake::ToGoAsGone,
                                              Mistake::Close,
                                              Mistake::Other,
                                              Mistake::HalfOfDay,
                                              Mistake::HalfToAsHalfPast,
                                              Mistake::QuarterToAsQuarterPast};
// Kept by hand in the same way. calculationTexts() asks for the texts of every kind with every
// task, whether or not that task could lead to the mistake.
constexpr std::array<exercise::CalcMistake, 10> allCalcMistakes{exercise::CalcMistake::None,
                                                                exercise::CalcMistake::ToGoForGone,
                                                                exercise::CalcMistake::HourMissed,
                                                                exercise::CalcMistake::HourAdded,
                                                                exercise::CalcMistake::HundredMinutes,
                                                                exercise::CalcMistake::QuarterAsHour,
                                                                exercise::CalcMistake::NumbersForMinutes,
                                                                exercise::CalcMistake::StepOff,
                                                                exercise::CalcMistake::WrongWay,
                                                                exercise::CalcMistake::Other};

// The tasks, answers, hints and feedback of "Która godzina?", "Ustaw zegar"
// and "Posłuchaj i ustaw" on the 12-hour dial, every time of every level.
QSet<QString> dialTexts()
{
    // A set, because many times and forms give the same sentence; each needs checking only once.
    QSet<QString> texts;
    // A fixed seed gives the same answers on each run, so a sentence that fails can be met again.
    const exercise::Random random = exercise::seededRandom(7);
    for (int level = exercise::firstLevel; level <= exercise::lastLevel; ++level)
        for (const DialTime asked : exercise::levelTimes(level))
            for (const lang::Form form : lang::allForms) {
                for (const Task task : {Task::ReadClock, Task::SetClock, Task::ListenAndSet})
                    for (const bool sound : {true, false})
                        texts << exercise::taskText(task, asked, form, sound);
                const exercise::Choices choices = exercise::answerChoices(level, asked, random);
                std::vector<DialTime> answered(choices.answers.begin(), choices.answers.end());
                // The time the hands start from is an answer as well, given when the child
                // confirms without moving them.
                answered.push_back(exercise::startTime(level, asked, random));
                for (const DialTime a : answered) {
                    // The offered answers are texts too, written in the form of the round.
                    texts << lang::exerciseWrittenTime(a.hour, a.minute, form);
                    for (const Task task : {Task::ReadClock, Task::SetClock})
                        for (const int attempt : {1, 2})
                            texts << exercise::feedbackText(task, level, asked, a, form, attempt);
                }
            }
    // Hints depend only on the mistake and the task, so they are gathered once, outside the loops
    // over levels and times.
    for (const Mistake kind : allMistakes)
        for (const Task task : {Task::ReadClock, Task::SetClock, Task::ListenAndSet, Task::ElectronicClock})
            texts << exercise::hintText(kind, task);
    return texts;
}

// The same with "24 godziny" and the exercise "Zegar elektroniczny".
QSet<QString> dayTexts()
{
    QSet<QString> texts;
    const exercise::Random random = exercise::seededRandom(11);
    // Begins one level above the first, unlike dialTexts().
    for (int level = exercise::firstLevel + 1; level <= exercise::lastLevel; ++level)
        for (const DialTime dial : exercise::levelTimes(level))
            for (const int half : {0, 12}) {
                // Makes both times of day that one dial position stands for: 7:50 gives 7:50 and
                // 19:50. The remainder turns hour 12 into 0, so 12:30 gives 0:30 and 12:30.
                const TimeOfDay asked{dial.hour % 12 + half, dial.minute};
                texts << exercise::electronicText(asked) << exercise::halfOfDayText(asked);
                for (const lang::Form form : lang::allForms) {
                    for (const Task task : {Task::ReadClock, Task::SetClock, Task::ListenAndSet})
                        for (const bool sound : {true, false})
                            texts << exercise::dayTaskText(task, asked, form, sound);
                    // Both lists of choices go through the same loop, so the texts of answers
                    // offered on the electronic display are gathered as well.
                    for (const auto& choices : {exercise::dayAnswerChoices(level, asked, random),
                                                exercise::electronicChoices(level, asked, random)}) {
                        for (const TimeOfDay a : choices.answers) {
                            texts << exercise::dayWrittenTime(a, form) << exercise::electronicText(a);
                            for (const Task task : {Task::ReadClock, Task::SetClock, Task::ElectronicClock})
                                for (const int attempt : {1, 2})
                                    texts << exercise::dayFeedbackText(task, asked, a, form, attempt);
                            // A setting task answered with a time-of-day button.
                            for (const exercise::DayButton b : exercise::allDayButtons) {
                                // The dial is taken from the asked time, so the hands are right
                                // and only the button can be wrong. For 19:50 a button of the
                                // other half of the day sets 7:50.
                                const exercise::Mistake kind =
                                    exercise::daySetMistake(asked, asked.dial(), b, Task::SetClock, form);
                                // Asked for at attempt 2 only, with the kind of mistake and the
                                // button passed along.
                                texts << exercise::dayFeedbackText(
                                    Task::SetClock, asked, exercise::setTimeOfDay(asked.dial(), b), form, 2, kind, b);
                            }
                        }
                    }
                }
            }
    for (const exercise::DayButton b : exercise::allDayButtons)
        texts << exercise::dayButtonName(b);
    return texts;
}

// The clock calculations: questions and stories, the durations offered, the
// hints and the reasons, many tasks of every level.
QSet<QString> calculationTexts()
{
    QSet<QString> texts;
    const exercise::Random random = exercise::seededRandom(3);
    for (int level = exercise::firstCalculationLevel; level <= exercise::lastCalculationLevel; ++level)
        for (int i = 0; i < 300; ++i) {
            const exercise::CalculationTask task = exercise::calculationTask(level, random);
            texts << exercise::questionText(task);
            // A choice is kept in minutes; what is shown and said is its wording from
            // durationWords().
            for (const auto& choice : exercise::durationChoices(task, random).answers)
                texts << lang::durationWords(choice.minutes);
            for (const exercise::CalcMistake kind : allCalcMistakes) {
                texts << exercise::hintText(task, kind);
                // The feedback is gathered both with and without the right answer, as the two
                // differ in wording.
                for (const bool showAnswer : {false, true})
                    texts << exercise::feedbackText(task, kind, showAnswer);
            }
        }
    return texts;
}

// What both windows say at a round's end and when a round starts anew.
QSet<QString> roundTexts()
{
    QSet<QString> texts;
    // Every possible score has its own closing text, from no stars to three.
    for (int stars = 0; stars <= 3; ++stars)
        texts << exercise::endOfRoundText(stars);
    // Fixed texts that no task function returns, so they have to be named here.
    for (const lang::Text k :
         {lang::Text::RoundEnd, lang::Text::NewRoundLevel, lang::Text::NewRoundTask, lang::Text::NewRoundForm,
          lang::Text::DayPickButton, lang::Text::ElectronicSetFace, lang::Text::ElectronicPickDisplay})
        texts << lang::text(k);
    return texts;
}

QString path(const Recording& r)
{
    // The result is the file to load for the folder set. For the embedded set it serves as the key
    // and the name in messages, since those sounds are loaded by their plain name.
    return r.set == Recording::Set::Folder ? QStringLiteral(TIKOTAK_SOURCE_DIR "/Zasoby/") + r.name
                                           : QStringLiteral(":/sounds/") + r.name;
}

// Joined with spaces, the same way the expected column of sentencesAsSaid_data() is written.
QString names(const QList<Recording>& recordings)
{
    QStringList out;
    for (const Recording& r : recordings)
        out << r.name;
    return out.join(u' ');
}

}  // namespace

class TestSpoken : public QObject {
    Q_OBJECT

private slots:
    void everyShownTextIsSaid_data();
    void everyShownTextIsSaid();
    void sentencesAsSaid_data();
    void sentencesAsSaid();
    void phrasesAreInTheWordTable();
};

void TestSpoken::everyShownTextIsSaid_data()
{
    // The numbers have to match the choice at the start of everyShownTextIsSaid(), where any value
    // above 2 means the texts of the round's end.
    QTest::addColumn<int>("which");
    QTest::newRow("12-hour dial") << 0;
    QTest::newRow("24 godziny and Zegar elektroniczny") << 1;
    QTest::newRow("clock calculations") << 2;
    QTest::newRow("round's end") << 3;
}

// Every sentence has recordings that say it, and every recording used is
// there and decodes.
void TestSpoken::everyShownTextIsSaid()
{
    QFETCH(int, which);
    const QSet<QString> texts = which == 0 ? dialTexts()
        : which == 1                       ? dayTexts()
        : which == 2                       ? calculationTexts()
                                           : roundTexts();
    // Failures are collected and reported together, so one run shows all the sentences that need a
    // recording.
    QStringList unsaid;
    // Keyed by path, so a recording shared by hundreds of sentences is decoded once.
    QHash<QString, Recording> used;
    for (const QString& text : texts) {
        // Some combinations have nothing to show, such as a hint for no mistake, and so nothing to
        // say.
        if (text.isEmpty())
            continue;
        const auto said = lang::spokenRecordings(text);
        // No result and an empty list both count as unsaid.
        if (!said || said->isEmpty())
            unsaid << text;
        else
            for (const Recording& r : *said)
                used.insert(path(r), r);
    }
    // A set has no order to rely on; sorting keeps the message the same from run to run. Only the
    // first twelve sentences are printed.
    unsaid.sort();
    QVERIFY2(unsaid.isEmpty(), qPrintable(u"not said: "_qs + unsaid.mid(0, 12).join(u" | ")));
    QStringList missing;
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        // Each set has its own loader: a folder recording is read by its path, an embedded one by
        // its name.
        const bool loads = it->set == Recording::Set::Folder ? loadSoundFile(it.key()).has_value()
                                                             : loadEmbeddedSound(it->name).has_value();
        if (!loads)
            missing << it.key();
    }
    missing.sort();
    QVERIFY2(missing.isEmpty(), qPrintable(u"no such recording: "_qs + missing.join(u' ')));
}

void TestSpoken::sentencesAsSaid_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");  // the recordings' names; empty for nothing said
    // The same time is said in two ways here: in words as za-10 h_08, with the coming hour, and in
    // digits as h_07 m_50.
    QTest::newRow("a reading in words, capitals and punctuation ignored")
        << u"Za dziesięć ósma to 7:50."_qs << u"za-10 h_08 t_to h_07 m_50"_qs;
    QTest::newRow("a time after 'o' takes its case") << u"Zaczyna się o 7:40 i trwa kwadrans. O której się skończy?"_qs
                                                     << u"t_zaczyna-sie-o hd_07 m_40 t_i-trwa m_15 EX_OBL_SKONCZY"_qs;
    // The zero minutes are dropped: 12:00 after "do" or "od" is hd_12 alone, with no m_00 behind
    // it.
    QTest::newRow("a full hour after 'do' is the hour alone")
        << u"Od 12:00 do 13:00 to godzina."_qs << u"t_od hd_12 t_do hd_13 t_to d_godzina"_qs;
    QTest::newRow("a 24-hour time said as the display") << u"Jest 19:50."_qs << u"t_jest h_19 m_50"_qs;
    // The two numbers differ in form: 20 after "do" is ng_20, while 22 before the noun is m_22,
    // followed by d_minuty.
    QTest::newRow("a count before minutes is feminine")
        << u"Licz piątkami do 20, potem kreski: razem 22 minuty."_qs
        << u"t_licz-piatkami-do ng_20 t_potem-kreski t_razem m_22 d_minuty"_qs;
    // The genitive of 35 is put together from ng_30 and ng_5. The noun follows its number: 37
    // takes d_minut where 22 took d_minuty.
    QTest::newRow("a count after 'do' takes the genitive")
        << u"Licz piątkami do 35, potem kreski: razem 37 minut."_qs
        << u"t_licz-piatkami-do ng_30 ng_5 t_potem-kreski t_razem M_37 d_minut"_qs;
    // One number without a form makes the whole sentence unsaid, though its opening words have a
    // recording in the rows above.
    QTest::newRow("a count after 'do' that no genitive says") << u"Licz piątkami do 22."_qs << QString();
    QTest::newRow("a number on its own is not")
        << u"Krótka wskazówka stoi na liczbie 2."_qs << u"t_krotka-wskazowka-stoi-na-liczbie n_2"_qs;
    // The minus sign, the 12 and the equals sign are covered by one recording, so only 19 and 7
    // are said as separate numbers.
    QTest::newRow("a sum")
        << u"19:50 to wieczór: 19 − 12 = 7, więc krótka wskazówka przy 7."_qs
        << u"h_19 m_50 t_to t_wieczor m_19 t_minus-12-rowna-sie m_07 t_wiec-krotka-wskazowka-przy m_07"_qs;
    QTest::newRow("a word no recording says") << u"Brawo, Zosiu!"_qs << QString();
    // The word "Jest" has a recording, but 25 is no hour, so nothing at all is returned instead of
    // half a sentence.
    QTest::newRow("an hour that is not") << u"Jest 25:10."_qs << QString();
}

void TestSpoken::sentencesAsSaid()
{
    QFETCH(QString, shown);
    QFETCH(QString, said);
    const auto recordings = lang::spokenRecordings(shown);
    // Here the result must be absent; a list that is present but empty would fail.
    if (said.isEmpty()) {
        QVERIFY2(!recordings, qPrintable(recordings ? names(*recordings) : QString()));
        return;
    }
    QVERIFY(recordings);
    QCOMPARE(names(*recordings), said);
}

// Each phrase has its row in tools/make-recordings.tsv, with the words it
// says; a missing row is printed as it belongs in the table.
void TestSpoken::phrasesAreInTheWordTable()
{
    QFile table(QStringLiteral(TIKOTAK_SOURCE_DIR "/tools/make-recordings.tsv"));
    // Text mode turns Windows line ends into plain ones, so no carriage return sticks to the last
    // cell and spoils the comparison of the words.
    QVERIFY(table.open(QIODevice::ReadOnly | QIODevice::Text));
    QHash<QString, QString> rows;
    for (const QString& line : QString::fromUtf8(table.readAll()).split(u'\n')) {
        const QStringList cells = line.split(u'\t');
        // A row counts only with four cells and the folder's name in the first. Headings, rows of
        // other sets and the empty piece after the last line end are passed over.
        if (cells.size() == 4 && cells[0] == u"Zasoby")
            rows.insert(cells[1], cells[3]);
    }
    QStringList missing;
    QSet<QString> names;
    for (const lang::Phrase& p : lang::spokenPhrases()) {
        // Two phrases with one name would share a recording while possibly saying different words,
        // so a repeated name ends the test at once.
        QVERIFY2(!names.contains(p.name), qPrintable(p.name));
        names << p.name;
        // value() gives an empty string for an unknown name, so this catches a missing row as well
        // as one whose words differ.
        if (rows.value(p.name) != p.words)
            missing << u"Zasoby\t"_qs + p.name + u"\tmono22050\t"_qs + p.words;
    }
    // Printed without quotes, so that the tabs and Polish letters come out as they are and the
    // line can be pasted into the table.
    for (const QString& row : missing)
        qWarning().noquote() << row;
    QVERIFY2(missing.isEmpty(), "rows missing from the word table, printed above");
}

// Runs with a QCoreApplication only, as no window is opened here.
QTEST_GUILESS_MAIN(TestSpoken)
#include "tst_spoken.moc"
