#pragma once

#include "clock/clock_rules.h"
#include "lang/form.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

// The three exercises, the forms a time is written or spoken in, and the
// tasks of a round: which times are asked and which answers are offered.
namespace tikotak::exercise {

// "Która godzina?": read the face and pick an answer. "Ustaw zegar": set the
// face to a written time. "Posłuchaj i ustaw": set it to a spoken time.
// "Zegar elektroniczny": set the face to an electronic clock's 24-hour time,
// and the other way round, pick the electronic clock that shows the face's
// time (exercise/day.h).
enum class Task { ReadClock, SetClock, ListenAndSet, ElectronicClock };
inline constexpr std::array<Task, 4> allTasks{Task::ReadClock, Task::SetClock, Task::ListenAndSet,
                                              Task::ElectronicClock};
QString taskName(Task task);

// The forms a task writes or speaks its time in.
using lang::allForms;
using lang::Form;

// The source of randomness of the rules: an integer in [0, bound), bound > 0.
// The window draws from the system's generator; tests from a seeded one.
using Random = std::function<int(int bound)>;
Random seededRandom(unsigned seed);

inline constexpr int roundLength = 10;

// The times of a round: `roundLength` distinct times of the level (all of
// them if the level has fewer), each time of the level equally likely.
std::vector<DialTime> roundTimes(int level, const Random& random);

enum class Mistake;

// The wrong answers of "Która godzina?" that come from typical mistakes, one
// per kind that applies to `asked` at the level, in the order swapped hands,
// hour off, minute as number, minutes to go as gone, a near time (levels 4–5).
// A kind applies when its wrong time lies within the level, differs from the
// asked time and from the answers before it, and is recognised as that kind.
struct Distractor {
    Mistake kind;
    DialTime time;
};
std::vector<Distractor> distractors(int level, DialTime asked, const Random& random);

// How often each mistake kind has been offered in a round, so the next task
// offers the ones seen least: across a round every kind that applies turns up.
using KindUsage = std::array<int, 10>;

// The four answers offered for "Która godzina?": the asked time at a random
// place; three wrong ones from the least offered applicable kinds (counted in
// `usage` when given), then other times of the level; all four distinct and
// within the level.
struct Choices {
    std::array<DialTime, 4> answers;
    std::array<Mistake, 4> kinds{};  // the kind each wrong answer stands for; None for the right one
    int right = 0;  // index of the asked time
};
Choices answerChoices(int level, DialTime asked, const Random& random, KindUsage* usage = nullptr);

// Where the face starts for a setting task: a time of the level other than
// the asked one.
DialTime startTime(int level, DialTime asked, const Random& random);

// The text of the task. A listening task shows no time; without a sound
// device it says so and writes the time instead, so the child is not left
// waiting for a voice that never comes.
QString taskText(Task task, DialTime asked, Form form, bool soundAvailable = true);

}  // namespace tikotak::exercise
