#pragma once

#include "clock/clock_rules.h"
#include "exercise/tasks.h"

#include <QString>

// What went wrong in an answer, and what the child is told about it.
namespace tikotak::exercise {

enum class Mistake {
    None,  // the right time
    SwappedHands,  // the hour hand taken for the minute hand and the other way round
    HourOff,  // the coming hour taken for the current one, or one hour too few
    MinuteAsNumber,  // the minutes taken for the number the minute hand points at
    ToGoAsGone,  // minutes to go taken for minutes gone, or the other way round
    Close,  // at most two minutes off, or one five-minute step at a five-minute time
    Other,
    HalfOfDay,  // the dial right, the other half of the day: 7:50 for 19:50 (the "24 godziny" option)
    HalfToAsHalfPast,  // "wpół do trzeciej" taken for half past three
    QuarterToAsQuarterPast,  // "za kwadrans czwarta" taken for a quarter past four
};

// The mistake that turns `asked` into `answered`. Which way the numbers
// mislead depends on the task: reading the face, 7:50 becomes 7:10 by taking
// the number 10 for the minutes; setting the clock to "za dziesięć ósma",
// 7:10 comes from taking the minutes to go for minutes gone, while 7:10 set
// as 7:50 puts the minute hand on the number 10. A time set from words is
// checked against the hour the words name: "za dziesięć siódma" (6:50) set
// with the short hand on 10 and the long one on 7 is a swap.
Mistake mistakeKind(DialTime asked, DialTime answered, Task task, Form form);

// The hint after a first wrong answer: one sentence about the kind, then
// "Spróbuj jeszcze raz.". A setting task's hint says what to move.
QString hintText(Mistake kind, Task task = Task::ReadClock);

// The feedback once a task is over: `attempt` 1 or 2. A right answer is
// praised and named; a wrong one is explained from its mistake kind, then
// the right answer given, in two sentences. An answer of no typical kind,
// when set, starts from what the child set ("Twój zegar pokazuje …"). Times
// outside `level` are named in digits only, so no words the level has not
// taught turn up.
QString feedbackText(Task task, int level, DialTime asked, DialTime answered, Form form, int attempt);

// Why an answer of `kind` was wrong, in one sentence: `asked` the right
// dial time, `answered` the child's. Empty for None.
QString mistakeExplanation(Mistake kind, Task task, DialTime asked, DialTime answered);

}  // namespace tikotak::exercise
