#pragma once

#include "clock/clock_rules.h"
#include "exercise/tasks.h"

#include <QString>

// What went wrong in an answer, and what the child is told about it.
namespace tikotak::exercise {

enum class Mistake {
    None,           // the right time
    SwappedHands,   // the hour hand taken for the minute hand and the other way round
    HourOff,        // the coming hour taken for the current one, or one hour too few
    MinuteAsNumber, // the minutes taken for the number the minute hand points at
    ToGoAsGone,     // minutes to go taken for minutes gone, or the other way round
    Close,          // at most two minutes off
    Other,
};

// The mistake that turns `asked` into `answered`. Which way the numbers
// mislead depends on the task: reading the face, 7:50 becomes 7:10 by taking
// the number 10 for the minutes; setting the clock to "za dziesięć ósma",
// 7:10 comes from taking the minutes to go for minutes gone, while 7:10 set
// as 7:50 puts the minute hand on the number 10.
Mistake mistakeKind(DialTime asked, DialTime answered, Task task);

// The feedback after an answer. A right one begins with "Brawo!"; a wrong one
// explains the mistake, then names the right time in digits and in the words
// of the form.
QString feedbackText(Task task, DialTime asked, DialTime answered, Form form);

}  // namespace tikotak::exercise
