#include "app/progress_keeper.h"

#include "exercise/progress.h"
#include "exercise/levels.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tikotak {

namespace {
ProgressKeeper* theKeeper = nullptr;
}

ProgressKeeper* progressKeeper()
{
    return theKeeper;
}

void setProgressKeeper(ProgressKeeper* keeper)
{
    theKeeper = keeper;
}

progress::Answer answerFromRecord(const exercise::AnswerRecord& record)
{
    progress::Answer a;
    a.exercise = progress::exerciseKey(record.task);
    a.level = record.level;
    a.form = progress::formKey(record.form);
    a.options = progress::optionsKey(record.clock24);
    // A 24-hour answer keeps its own times of day: 19:50 asked and 7:50
    // answered is the wrong half of the day, not the same time.
    a.asked = record.clock24 ? record.askedOfDay.minutesSinceMidnight() : progress::minutesOfDay(record.asked);
    a.answered = record.clock24 ? record.answeredOfDay.minutesSinceMidnight() : progress::minutesOfDay(record.answered);
    a.attempt = record.attempt;
    a.mistake = progress::mistakeKey(record.mistake);
    a.millis = static_cast<int>(std::lround(record.seconds * 1000));
    return a;
}

progress::Answer answerFromCalculation(const exercise::CalculationAnswer& record)
{
    const exercise::CalculationTask& task = record.task;
    progress::Answer a;
    a.exercise = progress::calculationsKey();
    a.level = task.level;
    a.form = progress::askedKey(task.asked);
    if (task.asked == exercise::Asked::Duration) {
        a.asked = task.minutes;
        a.answered = record.answeredMinutes;
    } else {
        a.asked = task.asked == exercise::Asked::Start ? task.startOfDay : task.endOfDay();
        // The face shows twelve hours: the time set is taken as the one of
        // its two times of day nearer to the time asked.
        const int dial = record.answeredTime.hour % 12 * 60 + record.answeredTime.minute;
        const auto apart = [&](int t) { return std::min(std::abs(t - a.asked), 1440 - std::abs(t - a.asked)); };
        a.answered = apart(dial) <= apart(dial + 720) ? dial : dial + 720;
    }
    a.attempt = record.attempt;
    a.mistake = progress::mistakeKey(record.mistake);
    a.millis = static_cast<int>(std::lround(record.seconds * 1000));
    return a;
}

ProgressKeeper::ProgressKeeper(progress::Store::Options options, QObject* parent)
    : QObject(parent), m_options(std::move(options))
{
}

ProgressKeeper::~ProgressKeeper()
{
    if (theKeeper == this)
        theKeeper = nullptr;
}

void ProgressKeeper::open()
{
    if (m_store)
        return;
    m_store = std::make_unique<progress::Store>(m_options);
    if (m_store->state() == progress::Store::State::Ready && !m_store->starsImported()) {
        // The stars earned before profiles existed belong to the first child.
        const exercise::ProgressRecord settings;
        progress::Stars stars;
        for (exercise::Task t : exercise::allTasks)
            for (int l = exercise::firstLevel; l <= exercise::lastLevel; ++l)
                if (const int s = settings.bestStars(t, l); s > 0)
                    stars[{progress::exerciseKey(t), l}] = s;
        m_store->importStars(m_store->firstChild(), stars);
    }
    report();
    emit currentChildChanged();
}

QString ProgressKeeper::problem() const
{
    const QString own = m_store ? m_store->problem() : QString();
    // --- A school's server ---
    if (!m_schoolLine.isEmpty())
        return own.isEmpty() ? m_schoolLine : own + QLatin1Char(' ') + m_schoolLine;
    // --- end ---
    return own;
}

void ProgressKeeper::setSchoolLine(const QString& line)
{
    m_schoolLine = line;
    report();
}

progress::ChildId ProgressKeeper::currentChild() const
{
    return m_store ? m_store->currentChild() : 0;
}

QString ProgressKeeper::currentName() const
{
    if (!m_store)
        return {};
    const auto child = m_store->child(m_store->currentChild());
    return child ? child->name : QString();
}

void ProgressKeeper::setCurrentChild(progress::ChildId id)
{
    if (!m_store)
        return;
    m_store->setCurrentChild(id);
    report();
    emit currentChildChanged();
}

void ProgressKeeper::childrenChanged()
{
    report();
    emit currentChildChanged();
}

void ProgressKeeper::keep(progress::Answer answer)
{
    if (!m_store)
        return;
    answer.child = m_store->currentChild();
    if (!answer.at.isValid())
        answer.at = QDateTime::currentDateTime();
    m_store->addAnswer(answer);
    report();
}

void ProgressKeeper::keepRecord(const exercise::AnswerRecord& record)
{
    keep(answerFromRecord(record));
}

void ProgressKeeper::keepCalculation(const exercise::CalculationAnswer& record)
{
    keep(answerFromCalculation(record));
}

void ProgressKeeper::report()
{
    const QString line = problem();
    if (line != m_lastProblem) {
        m_lastProblem = line;
        emit problemChanged(line);
    }
}

}  // namespace tikotak
