#pragma once

#include "clock/clock_rules.h"
#include "exercise/mistakes.h"
#include "exercise/tasks.h"

#include <QString>

#include <optional>
#include <vector>

// One round of an exercise: ten tasks, each answered once, then a score.
namespace tikotak::exercise {

// Stars for a score out of ten: 3 for 10, 2 for 8–9, 1 for 6–7, else 0.
int starsForScore(int score);
// "★★☆": the stars earned, then the ones missing, out of three.
QString starsText(int stars);
// "2 gwiazdki", for assistive technology.
QString starsSpoken(int stars);
// "8 z 10".
QString scoreText(int score, int total);

class Round {
public:
    Round(Task task, int level, Form form, const Random& random);

    Task task() const { return m_task; }
    int level() const { return m_level; }
    Form form() const { return m_form; }

    int total() const { return static_cast<int>(m_times.size()); }
    // The task being asked, 0-based; total() once the round is over.
    int index() const { return static_cast<int>(m_results.size()); }
    bool finished() const { return index() >= total(); }
    DialTime asked() const { return m_times.at(static_cast<std::size_t>(index())); }
    // The answers offered for the current task ("Która godzina?" only).
    const Choices& choices() const { return m_choices; }
    // Where the face starts for the current setting task.
    DialTime start() const { return m_start; }

    // Takes the answer to the current task and moves on; the mistake made.
    Mistake answer(DialTime answered);

    // Right or wrong for each task answered so far.
    const std::vector<bool>& results() const { return m_results; }
    int score() const;

private:
    void prepareTask();

    Task m_task;
    int m_level;
    Form m_form;
    Random m_random;
    std::vector<DialTime> m_times;
    std::vector<bool> m_results;
    Choices m_choices;
    DialTime m_start;
};

}  // namespace tikotak::exercise
