#include "exercise/round.h"

#include "lang/plural.h"

#include <algorithm>

namespace tikotak::exercise {

int starsForScore(int score)
{
    if (score >= 10)
        return 3;
    if (score >= 8)
        return 2;
    if (score >= 6)
        return 1;
    return 0;
}

QString starsText(int stars)
{
    return QString(stars, QChar(u'★')) + QString(3 - stars, QChar(u'☆'));
}

QString starsSpoken(int stars)
{
    return QString::number(stars) + QLatin1Char(' ') +
           lang::pluralForm(stars, QStringLiteral("gwiazdka"), QStringLiteral("gwiazdki"),
                            QStringLiteral("gwiazdek"));
}

QString scoreText(int score, int total)
{
    return QStringLiteral("%1 z %2").arg(score).arg(total);
}

Round::Round(Task task, int level, Form form, const Random& random)
    : m_task(task), m_level(level), m_form(form), m_random(random), m_times(roundTimes(level, random))
{
    prepareTask();
}

Mistake Round::answer(DialTime answered)
{
    const Mistake kind = mistakeKind(asked(), answered, m_task);
    m_results.push_back(kind == Mistake::None);
    prepareTask();
    return kind;
}

int Round::score() const
{
    return static_cast<int>(std::count(m_results.begin(), m_results.end(), true));
}

void Round::prepareTask()
{
    if (finished())
        return;
    if (m_task == Task::ReadClock)
        m_choices = answerChoices(m_level, asked(), m_random);
    else
        m_start = startTime(m_level, asked(), m_random);
}

}  // namespace tikotak::exercise
