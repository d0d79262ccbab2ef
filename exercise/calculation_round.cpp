/*
 * Keeps the state of one round, where the number of entries in m_points is also the position in
 * m_tasks. Both answer methods copy the current task into a record, judge it and hand it to
 * take(), which opens the second try or books the points and moves on. Once the round is over, an
 * answer changes nothing.
 */
#include "exercise/calculation_round.h"

#include "exercise/round.h"

#include <algorithm>
#include <numeric>

namespace tikotak::exercise {

CalculationRound::CalculationRound(int level, const Random& random)
    : m_level(std::clamp(level, firstCalculationLevel, lastCalculationLevel)),
      m_random(random),
      m_tasks(calculationRound(m_level, random))
{
    prepareTask();
}

void CalculationRound::prepareTask()
{
    m_attempt = 1;
    // finished() goes first, as task() throws past the last task.
    if (!finished() && task().asked == Asked::Duration)
        m_choices = durationChoices(task(), m_random);
    else
        m_choices = {};
}

CalculationRound::Outcome CalculationRound::answerDuration(int minutes)
{
    CalculationAnswer a;
    if (finished())
        return {a, true};
    a.task = task();
    a.answeredMinutes = minutes;
    a.mistake = task().asked == Asked::Duration ? durationMistake(task(), minutes) : CalcMistake::Other;
    return take(a);
}

CalculationRound::Outcome CalculationRound::answerTime(DialTime time)
{
    CalculationAnswer a;
    if (finished())
        return {a, true};
    a.task = task();
    a.answeredTime = time;
    a.mistake = task().asked != Asked::Duration ? timeMistake(task(), time) : CalcMistake::Other;
    return take(a);
}

CalculationRound::Outcome CalculationRound::take(CalculationAnswer record)
{
    record.attempt = m_attempt;
    if (!record.right() && m_attempt == 1) {
        m_attempt = 2;
        return {record, false};
    }
    // The new entry moves index() on, so it must come before prepareTask(), which also resets the
    // attempt that decides the points.
    m_points.push_back(record.right() ? (m_attempt == 1 ? pointsFirstTry : pointsSecondTry) : 0);
    prepareTask();
    return {record, true};
}

int CalculationRound::score() const
{
    return std::accumulate(m_points.begin(), m_points.end(), 0);
}

int CalculationRound::maxScore() const
{
    return total() * pointsFirstTry;
}

}  // namespace tikotak::exercise
