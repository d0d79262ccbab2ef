/*
 * Runs one round: it draws the times to ask, prepares the choices or the starting face of the
 * current task, judges the answers and collects the points. The three answer methods differ in how
 * they fill an AnswerRecord and find its mistake; take() then decides between a second try and the
 * next task. The number of points stored is also the index of the current task, so storing points
 * is what moves the round on, and prepareTask() has to follow.
 */
#include "exercise/round.h"

#include "exercise/levels.h"
#include "lang/plural.h"
#include "lang/texts.h"

#include <numeric>

namespace tikotak::exercise {

int starsForPoints(int points)
{
    // Tested from the top down, so a lower bound is enough: 17 points fail here and get 2 stars
    // from the next test.
    if (points >= 18)
        return 3;
    if (points >= 14)
        return 2;
    if (points >= 10)
        return 1;
    return 0;
}

QString starsText(int stars)
{
    // Expects 0 to 3 stars, so that both counts add up to three signs.
    return QString(stars, QChar(u'★')) + QString(3 - stars, QChar(u'☆'));
}

QString starsSpoken(int stars)
{
    return QString::number(stars) + QLatin1Char(' ') +
        lang::pluralForm(stars, QStringLiteral("gwiazdka"), QStringLiteral("gwiazdki"), QStringLiteral("gwiazdek"));
}

QString scoreText(int score, int total)
{
    return QStringLiteral("%1 z %2").arg(score).arg(total);
}

QString endOfRoundText(int stars)
{
    switch (stars) {
    case 0:
        return lang::text(lang::Text::EndNoStar);
    case 1:
        return lang::text(lang::Text::EndOneStar);
    case 2:
        return lang::text(lang::Text::EndTwoStars);
    default:
        return lang::text(lang::Text::EndThreeStars);
    }
}

Round::Round(Task task, int level, Form form, const Random& random) : Round(task, level, form, random, false) { }

Round::Round(Task task, int level, Form form, const Random& random, bool clock24)
    // The electronic clock writes its time in digits, whatever the form.
    : m_task(task),
      m_level(level),
      m_form(task == Task::ElectronicClock ? Form::Digits : form),
      m_random(random),
      m_clock24(clock24 || task == Task::ElectronicClock)
{
    // The member is tested, not the parameter, because the electronic clock switches it on by
    // itself.
    if (m_clock24) {
        m_days = dayRoundTimes(level, random);
    } else {
        for (DialTime t : roundTimes(level, random))
            m_days.push_back({t.hour, t.minute});
    }
    // Comes last, since it reads the first asked time out of m_days.
    prepareTask();
}

Round::Outcome Round::answer(DialTime answered)
{
    // Lifts the dial time into the asked half of the day: with 19:50 asked, an answered 7:50
    // becomes 7 % 12 + 12 = 19 hours; with 0:05 asked, 12:05 becomes 12 % 12 + 0 = 0 hours.
    if (m_clock24)
        return answerOfDay({answered.hour % 12 + (askedOfDay().hour >= 12 ? 12 : 0), answered.minute});
    AnswerRecord r;
    r.asked = asked();
    r.answered = answered;
    r.mistake = mistakeKind(r.asked, answered, m_task, m_form);
    return take(r);
}

Round::Outcome Round::answerOfDay(TimeOfDay answered)
{
    AnswerRecord r;
    r.clock24 = true;
    r.askedOfDay = askedOfDay();
    r.answeredOfDay = answered;
    r.asked = asked();
    r.answered = answered.dial();
    // asked(), askedOfDay() and ruleTask() all follow index(), so the record must be complete
    // before take() stores points.
    r.mistake = dayMistakeKind(r.askedOfDay, answered, ruleTask(), m_form);
    return take(r);
}

Round::Outcome Round::answerSet(DialTime dial, DayButton button)
{
    AnswerRecord r;
    r.clock24 = true;
    r.askedOfDay = askedOfDay();
    r.answeredOfDay = setTimeOfDay(dial, button);
    r.dayButton = button;
    r.asked = asked();
    r.answered = dial;
    r.mistake = daySetMistake(r.askedOfDay, dial, button, ruleTask(), m_form);
    return take(r);
}

Round::Outcome Round::take(AnswerRecord record)
{
    Outcome outcome;
    AnswerRecord& r = outcome.record;
    r = record;
    r.task = m_task;
    r.level = m_level;
    r.form = m_form;
    // Noted before m_attempt changes below, so the record tells which try this answer was.
    r.attempt = m_attempt;
    // No points are stored here, so index() stays and the second try meets the same time and the
    // same choices.
    if (r.mistake != Mistake::None && m_attempt == 1) {
        m_attempt = 2;
        outcome.taskOver = false;
        return outcome;
    }
    m_points.push_back(r.mistake != Mistake::None ? 0 : m_attempt == 1 ? pointsFirstTry : pointsSecondTry);
    m_attempt = 1;
    prepareTask();
    return outcome;
}

int Round::score() const
{
    return std::accumulate(m_points.begin(), m_points.end(), 0);
}

void Round::prepareTask()
{
    // After the last task there is no asked time left, and m_days.at() would throw.
    if (finished())
        return;
    // The choices are drawn by their dial mistakes; named again in the
    // round's words, "wpół do drugiej" for 2:30 is the "wpół do" mistake.
    if (ruleTask() == Task::ReadClock && m_clock24) {
        m_dayChoices = dayAnswerChoices(m_level, askedOfDay(), m_random, &m_usage);
        for (std::size_t i = 0; i < m_dayChoices.kinds.size(); ++i)
            m_dayChoices.kinds[i] = dayMistakeKind(askedOfDay(), m_dayChoices.answers[i], Task::ReadClock, m_form);
    } else if (m_task == Task::ReadClock) {
        m_choices = answerChoices(m_level, asked(), m_random, &m_usage);
        // A choice drawn as Other keeps that kind; the others are judged again with the round's
        // form.
        for (std::size_t i = 0; i < m_choices.kinds.size(); ++i)
            if (m_choices.kinds[i] != Mistake::Other)
                m_choices.kinds[i] = mistakeKind(asked(), m_choices.answers[i], Task::ReadClock, m_form);
    } else
        m_start = startTime(m_level, asked(), m_random);
}

QString hintText(const AnswerRecord& record, Task ruleTask)
{
    return hintText(record.mistake, ruleTask);
}

// `ruleTask` has to be taken from the round before the answer is given: once a task is over,
// Round::ruleTask() already speaks of the next one, which for the electronic clock can be of the
// other sort.
QString feedbackText(const AnswerRecord& record, Task ruleTask)
{
    if (record.clock24)
        return dayFeedbackText(ruleTask, record.askedOfDay, record.answeredOfDay, record.form, record.attempt,
                               record.mistake, record.dayButton);
    return feedbackText(ruleTask, record.level, record.asked, record.answered, record.form, record.attempt);
}

}  // namespace tikotak::exercise
