#pragma once

#include "exercise/calculation.h"

#include <vector>

// One round of clock calculations: ten tasks of a level, each with two tries,
// points and stars as in the other exercises (exercise/round.h).
namespace tikotak::exercise {

// One answer to a calculation, as a window hands it on for the progress store.
struct CalculationAnswer {
    CalculationTask task;
    int answeredMinutes = 0;  // the duration given (Asked::Duration), else 0
    DialTime answeredTime;  // the time set (Asked::End, Asked::Start)
    int attempt = 1;  // 1 the first try, 2 the second
    CalcMistake mistake = CalcMistake::None;
    double seconds = 0;  // from the task shown (or the hint) to the answer

    bool right() const { return mistake == CalcMistake::None; }
};

class CalculationRound {
public:
    CalculationRound(int level, const Random& random);

    int level() const { return m_level; }
    int total() const { return static_cast<int>(m_tasks.size()); }
    // The task being asked, 0-based; total() once the round is over.
    int index() const { return static_cast<int>(m_points.size()); }
    bool finished() const { return index() >= total(); }
    const CalculationTask& task() const { return m_tasks.at(static_cast<std::size_t>(index())); }
    // 1 before the first answer to the current task, 2 after a wrong one.
    int attempt() const { return m_attempt; }
    // The four durations offered for the current task (Asked::Duration).
    const DurationChoices& choices() const { return m_choices; }

    // Takes an answer to the current task: a duration for Asked::Duration, a
    // time set on the face for the others. A right answer or a second wrong
    // one ends the task; a first wrong one leaves it open. An answer of the
    // wrong kind for the task is taken as wrong (CalcMistake::Other).
    struct Outcome {
        CalculationAnswer record;
        bool taskOver = true;
    };
    Outcome answerDuration(int minutes);
    Outcome answerTime(DialTime time);

    const std::vector<int>& points() const { return m_points; }
    int score() const;
    int maxScore() const;

private:
    Outcome take(CalculationAnswer record);
    void prepareTask();

    int m_level;
    Random m_random;
    std::vector<CalculationTask> m_tasks;
    std::vector<int> m_points;
    int m_attempt = 1;
    DurationChoices m_choices;
};

}  // namespace tikotak::exercise
