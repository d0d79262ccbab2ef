#pragma once

#include "clock/clock_rules.h"
#include "exercise/day.h"
#include "exercise/levels.h"
#include "exercise/mistakes.h"
#include "exercise/tasks.h"

#include <QString>

#include <optional>
#include <vector>

// One round of an exercise: ten tasks, each with two tries, then a score.
namespace tikotak::exercise {

// Points for a task: 2 right at the first try, 1 at the second, else 0.
inline constexpr int pointsFirstTry = 2;
inline constexpr int pointsSecondTry = 1;

// Stars for the points of a round of ten: 3 for 18–20, 2 for 14–17, 1 for
// 10–13, else 0.
int starsForPoints(int points);
// "★★☆": the stars earned, then the ones missing, out of three.
QString starsText(int stars);
// "2 gwiazdki", for assistive technology.
QString starsSpoken(int stars);
// "16 z 20".
QString scoreText(int score, int total);
// The encouraging line that ends a round with so many stars.
QString endOfRoundText(int stars);

// One answer as the progress record keeps it.
struct AnswerRecord {
    Task task = Task::ReadClock;
    int level = firstLevel;
    Form form = Form::Digits;
    DialTime asked;
    DialTime answered;
    int attempt = 1;  // 1 the first try, 2 the second
    Mistake mistake = Mistake::None;
    double seconds = 0;  // from the task shown (or the first hint) to the answer
    // With the "24 godziny" option: the times of day asked and answered (the
    // dial times above are theirs).
    bool clock24 = false;
    TimeOfDay askedOfDay;
    TimeOfDay answeredOfDay;
    // The time-of-day button of a setting task answered with one.
    std::optional<DayButton> dayButton;
};

// The hint after a first wrong answer and the feedback once the task is
// over, for the record of the answer: chosen by its mistake kind, in the
// words of `ruleTask` (reading or setting; Round::ruleTask).
QString hintText(const AnswerRecord& record, Task ruleTask);
QString feedbackText(const AnswerRecord& record, Task ruleTask);

class Round {
public:
    Round(Task task, int level, Form form, const Random& random);
    // With the "24 godziny" option: times from the whole day, the answers of
    // dayAnswerChoices, and a setting task answered with a time-of-day button.
    // "Zegar elektroniczny" is always of the whole day, in digits.
    Round(Task task, int level, Form form, const Random& random, bool clock24);

    Task task() const { return m_task; }
    int level() const { return m_level; }
    Form form() const { return m_form; }

    int total() const { return static_cast<int>(m_days.size()); }
    // The task being asked, 0-based; total() once the round is over.
    int index() const { return static_cast<int>(m_points.size()); }
    bool finished() const { return index() >= total(); }
    DialTime asked() const { return m_days.at(static_cast<std::size_t>(index())).dial(); }
    bool clock24() const { return m_clock24; }
    TimeOfDay askedOfDay() const { return m_days.at(static_cast<std::size_t>(index())); }
    // The answers offered for the current task with the option on.
    const DayChoices& dayChoices() const { return m_dayChoices; }
    // The rules' task of the current one: "Zegar elektroniczny" is a setting
    // or a reading task in turn (exercise/day.h).
    Task ruleTask() const { return exercise::ruleTask(m_task, index()); }
    // 1 before the first answer to the current task, 2 after a wrong one.
    int attempt() const { return m_attempt; }
    // The answers offered for the current task ("Która godzina?" only).
    const Choices& choices() const { return m_choices; }
    // Where the face starts for the current setting task.
    DialTime start() const { return m_start; }

    // Takes an answer to the current task. A right answer or a second wrong
    // one ends the task and moves on; a first wrong one leaves it open for
    // the second try. The record's seconds are left for the caller.
    struct Outcome {
        AnswerRecord record;
        bool taskOver = true;
    };
    // With the 24-hour option the dial is taken in the asked half of the day.
    Outcome answer(DialTime answered);
    // The same with the option on: a time of day picked, or a dial set with a
    // time-of-day button.
    Outcome answerOfDay(TimeOfDay answered);
    Outcome answerSet(DialTime dial, DayButton button);

    // The points of each task answered so far.
    const std::vector<int>& points() const { return m_points; }
    int score() const;
    int maxScore() const { return total() * pointsFirstTry; }

private:
    void prepareTask();
    Outcome take(AnswerRecord record);

    Task m_task;
    int m_level;
    Form m_form;
    Random m_random;
    bool m_clock24 = false;
    std::vector<TimeOfDay> m_days;  // without the option, hours 1..12 stand for the dial times
    std::vector<int> m_points;
    int m_attempt = 1;
    Choices m_choices;
    DayChoices m_dayChoices;
    KindUsage m_usage{};
    DialTime m_start;
};

}  // namespace tikotak::exercise
