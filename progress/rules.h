#pragma once

#include "progress/answer.h"
#include "progress/store.h"

#include <QDate>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// What a child's answers say: plain functions over a list of answers, for
// the progress window, the report and the command line.
//
// "Answers" of an exercise and level are the tasks answered: first tries.
// A second try is the same task again and counts only towards the mistakes
// made. "Right at the first try" is a first try without a mistake.
namespace tikotak::progress {

// One exercise and level of one child.
struct LevelSummary {
    QString exercise;
    int level = 0;
    int answers = 0;  // first tries
    int rightFirstTry = 0;
    double share = 0;  // rightFirstTry / answers, 0 when no answers
    int stars = 0;  // the best kept, 0..3
    QDateTime lastPractised;
    friend bool operator==(const LevelSummary&, const LevelSummary&) = default;
};

// Every exercise and level the answers or the stars mention, by exercise key
// then level. The answers are one child's.
std::vector<LevelSummary> levelSummaries(const std::vector<Answer>& answers, const Stars& stars = {});

// The share right at the first try on one day.
struct DayShare {
    QDate day;
    int answers = 0;
    double share = 0;
    friend bool operator==(const DayShare&, const DayShare&) = default;
};
// The days with answers among the `weeks` weeks that end with `today`
// (local dates), oldest first; days without answers are left out, so a line
// through the points joins the days practised.
std::vector<DayShare> sharePerDay(const std::vector<Answer>& answers, QDate today, int weeks = 4);

// How many answers (first and second tries) made each kind of mistake; kinds
// never made are left out.
std::map<QString, int> mistakeCounts(const std::vector<Answer>& answers);

// The kind made most often; on a tie the one first in mistakeKeys(). Empty
// when no mistake was made.
QString weakestMistake(const std::vector<Answer>& answers);

// The exercises in the order they are offered, each with its number of
// levels: the reading exercises (the three on the dial, then "Zegar
// elektroniczny"), then the clock calculations. The electronic clock comes
// after the dial's three, so it is suggested as a new exercise only once they
// are mastered: it asks for 24-hour times read on a face.
std::vector<std::pair<QString, int>> defaultExercises();

// "Co ćwiczyć dalej". Over a level's last 20 first tries, a level is
// mastered with at least 10 of them and 80 % right. The suggestion is:
//  1. of the levels practised and not mastered, the lowest (on a tie, the
//     exercise first in `exercises`);
//  2. else the first exercise not mastered throughout, at the level after
//     its highest mastered one (level 1 when none is).
// Nothing when every level of every exercise is mastered.
struct Suggestion {
    QString exercise;
    int level = 0;
    friend bool operator==(const Suggestion&, const Suggestion&) = default;
};
inline constexpr int masteredMinimum = 10;
inline constexpr double masteredShare = 0.8;
std::optional<Suggestion> nextPractice(const std::vector<Answer>& answers,
                                       const std::vector<std::pair<QString, int>>& exercises = defaultExercises());

// One row of the class overview: a child's totals and weakest mistake kind.
struct OverviewRow {
    Child child;
    int answers = 0;
    double share = 0;
    QString weakestMistake;  // a key; empty when none was made
    QDateTime lastPractised;
};
// One row per child, in the order given; the answers may be everyone's.
std::vector<OverviewRow> classOverview(const std::vector<Child>& children, const std::vector<Answer>& answers);

}  // namespace tikotak::progress
