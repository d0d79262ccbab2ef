/*
 * Adds the half of the day to the rules of the 12-hour dial: it draws times from the whole day,
 * judges answers and puts the task and feedback texts together. The dial part of a time goes to
 * mistakeKind and answerChoices, while the half is settled here. The nouns and the right button
 * for a time both come from dayTimeOf, so the feedback names the same time of day that the judging
 * used. For a setting task, the kind from daySetMistake and the chosen button go into the longer
 * dayFeedbackText; the shorter one judges the two times itself.
 */
#include "exercise/day.h"

#include "exercise/levels.h"
#include "lang/form.h"
#include "lang/texts.h"

#include <algorithm>

namespace tikotak::exercise {

namespace {

QString t(lang::Text key)
{
    return lang::text(key);
}

lang::DayTime dayTimeOf(TimeOfDay time)
{
    return lang::dayTime(time.hour, time.minute);
}

QString dayNoun(lang::DayTime dayTime)
{
    switch (dayTime) {
    case lang::DayTime::Midnight:
        return t(lang::Text::DayNounMidnight);
    case lang::DayTime::Night:
        return t(lang::Text::DayNounNight);
    case lang::DayTime::Morning:
        return t(lang::Text::DayNounMorning);
    case lang::DayTime::Forenoon:
        return t(lang::Text::DayNounForenoon);
    case lang::DayTime::Noon:
        return t(lang::Text::DayNounNoon);
    case lang::DayTime::Afternoon:
        return t(lang::Text::DayNounAfternoon);
    case lang::DayTime::Evening:
        return t(lang::Text::DayNounEvening);
    }
    return {};
}

// The time of day in the half of `from` with the dial time `dial`.
TimeOfDay inHalfOf(TimeOfDay from, DialTime dial)
{
    // The remainder turns dial hour 12 into the first hour of its half: 12:15 becomes 0:15 when
    // `from` is before noon and stays 12:15 otherwise.
    const int hour = dial.hour % 12 + (from.hour >= 12 ? 12 : 0);
    return {hour, dial.minute};
}

}  // namespace

QString dayButtonName(DayButton button)
{
    switch (button) {
    case DayButton::Morning:
        return t(lang::Text::DayButtonMorning);
    case DayButton::Forenoon:
        return t(lang::Text::DayButtonForenoon);
    case DayButton::Noon:
        return t(lang::Text::DayButtonNoon);
    case DayButton::Afternoon:
        return t(lang::Text::DayButtonAfternoon);
    case DayButton::Evening:
        return t(lang::Text::DayButtonEvening);
    case DayButton::Night:
        return t(lang::Text::DayButtonNight);
    }
    return {};
}

lang::DayTime dayButtonTime(DayButton button)
{
    switch (button) {
    case DayButton::Morning:
        return lang::DayTime::Morning;
    case DayButton::Forenoon:
        return lang::DayTime::Forenoon;
    case DayButton::Noon:
        return lang::DayTime::Noon;
    case DayButton::Afternoon:
        return lang::DayTime::Afternoon;
    case DayButton::Evening:
        return lang::DayTime::Evening;
    case DayButton::Night:
        break;
    }
    return lang::DayTime::Night;
}

// Not a full inverse of dayButtonTime: midnight goes to the Night button, and that button stands
// for Night.
DayButton dayButtonOf(TimeOfDay time)
{
    switch (dayTimeOf(time)) {
    case lang::DayTime::Morning:
        return DayButton::Morning;
    case lang::DayTime::Forenoon:
        return DayButton::Forenoon;
    case lang::DayTime::Noon:
        return DayButton::Noon;
    case lang::DayTime::Afternoon:
        return DayButton::Afternoon;
    case lang::DayTime::Evening:
        return DayButton::Evening;
    case lang::DayTime::Midnight:
    case lang::DayTime::Night:
        break;
    }
    return DayButton::Night;
}

TimeOfDay otherHalfOfDay(TimeOfDay time)
{
    // A time after noon runs past the end of the day, 12:15 to 735 + 720 = 1455 minutes, and
    // counts on fromMinutes to bring it back to 0:15.
    return TimeOfDay::fromMinutes(time.minutesSinceMidnight() + 12 * 60);
}

std::vector<TimeOfDay> dayRoundTimes(int level, const Random& random)
{
    std::vector<TimeOfDay> times;
    // Each dial time goes in once per half, so level 1 with its 12 full hours gives 24 times to
    // draw from.
    for (DialTime d : levelTimes(level))
        for (int half : {0, 12})
            times.push_back({d.hour % 12 + half, d.minute});
    const std::size_t count = std::min<std::size_t>(roundLength, times.size());
    // A shuffle that stops after `count` places: each step swaps one of the times not yet drawn
    // into place i, so no time comes twice. random(n) has to return 0 to n - 1, or j would point
    // outside the vector.
    for (std::size_t i = 0; i < count; ++i) {
        const auto j = i + static_cast<std::size_t>(random(static_cast<int>(times.size() - i)));
        std::swap(times[i], times[j]);
    }
    times.resize(count);
    return times;
}

Mistake dayMistakeKind(TimeOfDay asked, TimeOfDay answered, Task task, Form form)
{
    if (answered == asked)
        return Mistake::None;
    // Must be settled before mistakeKind, which sees only the dial times and would call 7:50 for
    // 19:50 no mistake.
    if (answered.dial() == asked.dial())
        return Mistake::HalfOfDay;
    return mistakeKind(asked.dial(), answered.dial(), task, form);
}

TimeOfDay setTimeOfDay(DialTime dial, DayButton button)
{
    const TimeOfDay before{dial.hour % 12, dial.minute};
    const TimeOfDay after{dial.hour % 12 + 12, dial.minute};
    // Should the button fit both times, the one before noon is taken.
    if (dayButtonOf(before) == button)
        return before;
    if (dayButtonOf(after) == button)
        return after;
    return button == DayButton::Noon || button == DayButton::Afternoon || button == DayButton::Evening ? after : before;
}

Mistake daySetMistake(TimeOfDay asked, DialTime dial, DayButton button, Task task, Form form)
{
    // A wrong dial hides a wrong button: the button is looked at only once the dial is right.
    if (asked.dial() != dial)
        return mistakeKind(asked.dial(), dial, task, form);
    return dayButtonOf(asked) == button ? Mistake::None : Mistake::HalfOfDay;
}

DayChoices dayAnswerChoices(int level, TimeOfDay asked, const Random& random, KindUsage* usage)
{
    const Choices dial = answerChoices(level, asked.dial(), random, usage);
    DayChoices choices;
    choices.right = dial.right;
    // The other half of the day takes the place of a time that stands for no
    // typical mistake, else of the last wrong answer.
    int half = -1;
    // Takes the first wrong answer, then moves on for as long as the one held is a typical
    // mistake. With the right answer at 1 and the kinds Close, None, Other, HourOff, it goes from
    // 0 to 2 and stays there; with no Other among them it ends on the last wrong one.
    for (int i = 0; i < 4; ++i)
        if (i != dial.right && (half < 0 || dial.kinds[static_cast<std::size_t>(half)] != Mistake::Other))
            half = i;
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == dial.right) {
            choices.answers[k] = asked;
            choices.kinds[k] = Mistake::None;
        } else if (i == half) {
            choices.answers[k] = otherHalfOfDay(asked);
            choices.kinds[k] = Mistake::HalfOfDay;
        } else {
            // Judged as digits, so the two kinds that come only from colloquial words,
            // HalfToAsHalfPast and QuarterToAsQuarterPast, cannot come up here.
            choices.answers[k] = inHalfOf(asked, dial.answers[k]);
            // Named again for the time of day: a time the dial's choices
            // drew as any other may be the hour off once in the same half.
            choices.kinds[k] = dayMistakeKind(asked, choices.answers[k], Task::ReadClock, Form::Digits);
        }
    }
    // This answer is put in after answerChoices has run, so its use is counted here.
    if (usage)
        ++usage->at(static_cast<std::size_t>(Mistake::HalfOfDay));
    return choices;
}

QString dayWrittenTime(TimeOfDay time, Form form)
{
    if (form == Form::Digits)
        return electronicText(time);
    return lang::reading(time, true, lang::exerciseConvention(time.minute, form));
}

QString electronicText(TimeOfDay time)
{
    return lang::digitsText(time, true);
}

QString halfOfDayText(TimeOfDay time)
{
    const QString digits = electronicText(time);
    const QString noun = dayNoun(dayTimeOf(time));
    // Hour 0 stands at 12 on the dial, so it has a sentence of its own without the hour as a
    // number. Only 13 to 23 need the subtraction; 12 is its own dial number and shares the last
    // text with 1 to 11.
    if (time.hour == 0)
        return t(lang::Text::DayHalfMidnightHour).arg(digits, noun);
    if (time.hour > 12)
        return t(lang::Text::DayHalfAfterNoon)
            .arg(digits, noun, QString::number(time.hour), QString::number(time.hour - 12));
    return t(lang::Text::DayHalfBeforeNoon).arg(digits, noun, QString::number(time.hour));
}

QString dayTaskText(Task task, TimeOfDay asked, Form form, bool soundAvailable)
{
    switch (task) {
    case Task::ReadClock:
        return t(lang::Text::TaskReadClock);
    case Task::SetClock:
        return t(lang::Text::DayTaskSetClock).arg(dayWrittenTime(asked, form));
    case Task::ListenAndSet:
        // Without sound the written time is all that tells the child what to set; with sound the
        // text leaves it out.
        if (!soundAvailable)
            return t(lang::Text::DayTaskListenSilent).arg(dayWrittenTime(asked, form));
        return t(lang::Text::DayTaskListen);
    case Task::ElectronicClock:
        return t(lang::Text::ElectronicSetFace);
    }
    return {};
}

QString dayFeedbackText(Task task, TimeOfDay asked, TimeOfDay answered, Form form, int attempt)
{
    return dayFeedbackText(task, asked, answered, form, attempt, dayMistakeKind(asked, answered, task, form));
}

QString dayFeedbackText(Task task, TimeOfDay asked, TimeOfDay answered, Form form, int attempt, Mistake kind,
                        std::optional<DayButton> button)
{
    if (kind == Mistake::None)
        return t(attempt <= 1 ? lang::Text::Praise : lang::Text::PraiseSecondTry) + u' ' +
            t(lang::Text::RightTime)
                .arg(electronicText(asked), lang::meaningOfDigits(asked, lang::exerciseConvention(asked.minute, form)));
    const QString right = t(lang::Text::DayRightIs).arg(dayWrittenTime(asked, form));
    // ElectronicClock passed as it is counts as setting, so a picked display needs the task from
    // ruleTask.
    const bool setting = task != Task::ReadClock;
    switch (kind) {
    case Mistake::HalfOfDay: {
        const QString askedNoun = dayNoun(dayTimeOf(asked));
        if (setting) {
            // The button comes before the answered time, since the two can differ: 7:50 with
            // Afternoon is taken as 19:50, which is evening, yet the sentence has to name the
            // afternoon the child chose.
            const QString chosen = dayNoun(button ? dayButtonTime(*button) : dayTimeOf(answered));
            return t(lang::Text::DaySetWrongHalf).arg(electronicText(asked), askedNoun, chosen) + u' ' + right;
        }
        const QString why =
            t(lang::Text::DayPictureShows).arg(askedNoun, electronicText(asked), electronicText(answered));
        // In digits the picture's sentence has named the right time already.
        return form == Form::Digits ? why : why + u' ' + right;
    }
    case Mistake::HourOff:
        // Where the short hand stands comes from the half of the day.
        return halfOfDayText(asked) + u' ' + right;
    case Mistake::Other:
        // A set time is shown back to the child in digits; a picked one gets the dial's general
        // hint at the end.
        if (setting)
            return t(lang::Text::YourClockShowsDigits).arg(electronicText(answered)) + u' ' + right;
        break;
    case Mistake::HalfToAsHalfPast:
        // The explanation says "wpół do" already; the time in digits is enough.
        return mistakeExplanation(kind, task, asked.dial(), answered.dial()) + u' ' +
            t(lang::Text::DayRightIs).arg(electronicText(asked));
    default:
        break;
    }
    return mistakeExplanation(kind, task, asked.dial(), answered.dial()) + u' ' + right;
}

ElectronicWay electronicWay(int taskIndex)
{
    return taskIndex % 2 == 0 ? ElectronicWay::SetFace : ElectronicWay::PickDisplay;
}

// Tasks 0, 2 and 4 of the electronic clock are judged as SetClock, tasks 1 and 3 as ReadClock,
// which also decides the wording of the feedback.
Task ruleTask(Task task, int taskIndex)
{
    if (task != Task::ElectronicClock)
        return task;
    return electronicWay(taskIndex) == ElectronicWay::PickDisplay ? Task::ReadClock : Task::SetClock;
}

DayChoices electronicChoices(int level, TimeOfDay asked, const Random& random, KindUsage* usage)
{
    return dayAnswerChoices(level, asked, random, usage);
}

}  // namespace tikotak::exercise
