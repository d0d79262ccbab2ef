#pragma once

#include "clock/clock_rules.h"
#include "exercise/stories.h"
#include "exercise/tasks.h"

#include <QString>

#include <array>
#include <vector>

// Clock calculations: how long from one time to another, when something
// ends, when it began. The rules only; the window shows two faces, "Początek"
// and "Koniec", and takes the answer as a duration (one of four, or typed as
// hours and minutes) or as a time set on the face asked for.
//
// A window plays a round like this:
//   task = calculationTask(level, random);          // or calculationRound(…)
//   questionText(task);                             // what the child reads
//   task.start(), task.end();                       // the faces (the asked one left to set)
//   durationChoices(task, random);                  // for Asked::Duration
//   then, after an answer, durationMistake / timeMistake and
//   feedbackText(task, kind, secondTry);
namespace tikotak::exercise {

inline constexpr int minutesPerDay = 24 * 60;
inline constexpr int firstCalculationLevel = 1;
inline constexpr int lastCalculationLevel = 5;
// The longest span a task asks about at any level: what children of the
// first three grades work out (longer spans are still answers one may give).
inline constexpr int longestTaskDuration = 3 * 60;

// Levels: 1 full hours (start and end on a full hour, 1 to 3 hours);
// 2 quarters and the half hour within one hour (start on a quarter,
// 15/30/45 minutes, not past the next full hour); 3 five-minute steps within
// one hour (start and duration on fives, not past the next full hour);
// 4 five-minute steps across exactly one full hour (7:40 → 8:10: start and
// end off the full hour, the end in the next hour, under an hour long);
// 5 any minute and any duration up to 3 hours ("2 godziny i 17 minut").
bool fitsLevel(int level, int startOfDay, int minutes);

// The level's short name for a menu or a worksheet's footer: "pełne godziny".
QString calculationLevelName(int level);

struct CalculationTask {
    int level = 1;
    Asked asked = Asked::Duration;
    int startOfDay = 0;  // minutes after midnight, 0..1439
    int minutes = 1;  // the duration, 1..longestTaskDuration
    int story = -1;  // index into stories(), or -1 for a bare question

    int endOfDay() const { return (startOfDay + minutes) % minutesPerDay; }
    DialTime start() const;
    DialTime end() const;
    // The time the child sets for Asked::End or Asked::Start.
    DialTime askedTime() const { return asked == Asked::Start ? start() : end(); }
    bool operator==(const CalculationTask&) const = default;
};

// One task of the level. From level 2 on, about half are stories (those whose
// times fit the level), the rest bare questions. Bare questions start between
// 1:00 and 12:59, so their digits are those of the dial. Durations are
// 1..longestTaskDuration.
CalculationTask calculationTask(int level, const Random& random);

// `roundLength` tasks of the level, no two alike.
std::vector<CalculationTask> calculationRound(int level, const Random& random);

// A time of the task as written for the child: the dial's digits for a bare
// question ("1:10", also past noon), the 24-hour digits in a story ("13:10").
QString timeText(const CalculationTask& task, int minuteOfDay);

// "Ile czasu minęło?", "O której się skończy?", "O której się zaczęło?".
QString askedText(Asked asked);

// The whole question: the story or the bare sentence with its times.
QString questionText(const CalculationTask& task);

// The typical mistakes in a calculation.
enum class CalcMistake {
    None,
    ToGoForGone,  // the time still to go counted instead of the time gone
    HourMissed,  // one full hour crossed is not counted (7:40 → 9:10 as 30 minutes)
    HourAdded,  // the hour crossed counted as a whole one (7:40 → 8:10 as 1 h 30 min)
    HundredMinutes,  // an hour taken as 100 minutes (7:40 → 8:10 as 70 minutes)
    QuarterAsHour,  // a quarter taken for an hour ("trzy kwadranse" as 3 hours)
    NumbersForMinutes,  // the numbers passed on the dial counted as minutes (20 minutes as 4)
    StepOff,  // one or more of the level's steps off (5 min, a quarter, an hour)
    WrongWay,  // the time set counting the wrong way (the end before the start)
    Other,
};

struct DurationChoice {
    int minutes = 0;
    CalcMistake kind = CalcMistake::None;
    bool operator==(const DurationChoice&) const = default;
};

// The durations the typical mistakes give for the task, most telling first;
// each kind only where it gives a duration other than the answer, in 1..720.
std::vector<DurationChoice> typicalDurationMistakes(const CalculationTask& task);

// The four durations offered for "Ile czasu minęło?": the answer at a random
// place, the typical mistakes first, then durations a few of the level's
// steps off (kind StepOff); all distinct, all 1..720.
struct DurationChoices {
    std::array<DurationChoice, 4> answers;
    int right = 0;
};
DurationChoices durationChoices(const CalculationTask& task, const Random& random);

// The step of a level's durations: 60, 15, 5, 5, 1 minutes.
int levelStep(int level);

// The mistake an answered duration shows (typed or chosen).
CalcMistake durationMistake(const CalculationTask& task, int answeredMinutes);

// The mistake a time set on the asked face shows.
CalcMistake timeMistake(const CalculationTask& task, DialTime answered);

// Why the answer is what it is, in one sentence: "Od 7:40 do 8:00 to
// 20 minut, od 8:00 do 8:10 jeszcze 10 minut: razem 30 minut, czyli pół godziny."
QString reasonText(const CalculationTask& task);

// The feedback after an answer, at most two short sentences: "Udało się!"
// and the reason; for a mistake its hint, and on the second try (when the
// window shows the right answer) the reason instead of "Spróbuj jeszcze raz."
QString hintText(const CalculationTask& task, CalcMistake kind);
QString feedbackText(const CalculationTask& task, CalcMistake kind, bool showAnswer);

}  // namespace tikotak::exercise
