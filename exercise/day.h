#pragma once

#include "clock/clock_rules.h"
#include "exercise/mistakes.h"
#include "exercise/tasks.h"
#include "lang/day.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The exercises with the "24 godziny" option: the times are drawn from the
// whole day, the answers are written in 24-hour form and the half of the day
// counts. The dial rules of tasks.h and mistakes.h do the rest.
namespace tikotak::exercise {

// The picture buttons a child picks the time of day with: one for each time
// of day a task can name, each with the picture of its time of day
// (render/day_picture.h) that the face of the same time shows. Midnight is
// the night's: "o północy" is in the night, under the same moon.
enum class DayButton { Morning, Forenoon, Noon, Afternoon, Evening, Night };
inline constexpr std::array<DayButton, 6> allDayButtons{DayButton::Morning,   DayButton::Forenoon, DayButton::Noon,
                                                        DayButton::Afternoon, DayButton::Evening,  DayButton::Night};
// "rano", "przed południem", "w południe", "po południu", "wieczorem",
// "w nocy": the button's accessible name and tooltip.
QString dayButtonName(DayButton button);
// The time of day the button stands for, and so its picture.
lang::DayTime dayButtonTime(DayButton button);
// The button that is right for a time of the day.
DayButton dayButtonOf(TimeOfDay time);

// The same dial time in the other half of the day: 19:50 for 7:50, 0:15 for 12:15.
TimeOfDay otherHalfOfDay(TimeOfDay time);

// The times of a round: `roundLength` distinct times of the level in either
// half of the day.
std::vector<TimeOfDay> dayRoundTimes(int level, const Random& random);

// The mistake that turns `asked` into `answered`: the dial's kind, or the
// wrong half of the day when the dial is right.
Mistake dayMistakeKind(TimeOfDay asked, TimeOfDay answered, Task task, Form form);

// The time of day a child set: the dial and the time-of-day button. Of the
// two times the dial shows, the one the button names; when neither is (7:50
// with "po południu"), the one after noon for the buttons from noon to the
// evening, the one before noon otherwise, so that the answer counts as the
// wrong time of day.
TimeOfDay setTimeOfDay(DialTime dial, DayButton button);
// What went wrong in a setting task: the dial's kind when the dial is wrong,
// the wrong time of day (Mistake::HalfOfDay) when only the button is.
Mistake daySetMistake(TimeOfDay asked, DialTime dial, DayButton button, Task task, Form form);

// The four answers of "Która godzina?" with the option on: the asked time,
// the same dial time in the other half of the day, and two of the dial's
// typical mistakes (answerChoices) in the asked half.
struct DayChoices {
    std::array<TimeOfDay, 4> answers;
    std::array<Mistake, 4> kinds{};
    int right = 0;
};
DayChoices dayAnswerChoices(int level, TimeOfDay asked, const Random& random, KindUsage* usage = nullptr);

// A time as an answer of the option writes it: "19:50", "dziewiętnasta
// pięćdziesiąt", "za dziesięć ósma wieczorem" (:31–:34 in digital words, as
// every practice task says them).
QString dayWrittenTime(TimeOfDay time, Form form);
// The electronic clock's display: "07:50", "19:50".
QString electronicText(TimeOfDay time);

// Where the short hand goes, from the half of the day: "19:50 to wieczór:
// 19 − 12 = 7, więc krótka wskazówka przy 7."
QString halfOfDayText(TimeOfDay time);

// The task's text with the option on.
QString dayTaskText(Task task, TimeOfDay asked, Form form, bool soundAvailable = true);

// The feedback once a task is over, as feedbackText: a right answer praised
// and named in 24-hour form; a wrong one explained from its mistake kind in
// two sentences: a wrong time of day from the picture or the button ("Obrazek
// pokazuje przedpołudnie, więc to 10:00, a nie 22:00."), the hour off from the
// half of the day, the dial's other kinds as on the 12-hour dial.
QString dayFeedbackText(Task task, TimeOfDay asked, TimeOfDay answered, Form form, int attempt);
// The same for a kind already judged: a setting task answered with a
// time-of-day button (daySetMistake) names the button's time of day.
QString dayFeedbackText(Task task, TimeOfDay asked, TimeOfDay answered, Form form, int attempt, Mistake kind,
                        std::optional<DayButton> button = std::nullopt);

// "Zegar elektroniczny": set the face to the electronic display, or pick the
// display that shows the face's time.
enum class ElectronicWay { SetFace, PickDisplay };
// A round of "Zegar elektroniczny" takes turns: the first task sets the face,
// the next picks a display, and so on.
ElectronicWay electronicWay(int taskIndex);
// The task whose dial rules judge an answer: "Zegar elektroniczny" is read or
// set as the other exercises are.
Task ruleTask(Task task, int taskIndex);
// The four displays offered for a face: as dayAnswerChoices.
DayChoices electronicChoices(int level, TimeOfDay asked, const Random& random, KindUsage* usage = nullptr);

}  // namespace tikotak::exercise
