/*
 * Keeps the best stars per exercise and level in a map that is filled once from the settings at
 * construction, and passes each improvement on to the settings. Exercise stars are looked up in
 * the map, while the calculations' stars are asked of the settings object each time. A failed read
 * or save becomes a line of text in m_problem, which the next successful save empties again.
 */
#include "exercise/progress.h"

#include "exercise/levels.h"
#include "exercise/settings.h"

#include <QFileInfo>


namespace tikotak::exercise {

ProgressRecord::ProgressRecord() : m_settings(std::make_unique<Settings>())
{
    load();
    // Has to come after load(): earlier stars are brought over only while the map is still empty.
    bringOverEarlierStars();
}

ProgressRecord::ProgressRecord(const QString& path) : m_settings(std::make_unique<Settings>(path))
{
    load();
}

void ProgressRecord::bringOverEarlierStars()
{
    // When the settings could not be read, an empty map does not prove that nothing was earned, so
    // nothing is copied.
    if (!m_best.empty() || !m_settings->readable())
        return;
    const QString earlier = Settings::earlierStarsPath();
    if (!QFileInfo::exists(earlier))
        return;
    const Settings old(earlier);
    for (Task task : allTasks)
        for (int level = firstLevel; level <= lastLevel; ++level) {
            const int stars = old.exerciseStars(task, level);
            if (stars > 0 && m_settings->setExerciseStars(task, level, stars))
                m_best[{task, level}] = stars;
        }
}

ProgressRecord::~ProgressRecord() = default;

void ProgressRecord::load()
{
    // Whatever could be read and makes sense is kept; a value out of range
    // or not a number counts as nothing earned.
    for (Task task : allTasks)
        for (int level = firstLevel; level <= lastLevel; ++level) {
            if (const int stars = m_settings->exerciseStars(task, level); stars > 0)
                m_best[{task, level}] = stars;
        }
    if (!m_settings->readable())
        m_problem = unreadableText();
}

int ProgressRecord::bestStars(Task task, int level) const
{
    const auto it = m_best.find({task, level});
    return it == m_best.end() ? 0 : it->second;
}

void ProgressRecord::record(Task task, int level, int stars)
{
    // With 2 stars kept, another 2 changes nothing and saves nothing, and 3 replaces it.
    if (stars <= bestStars(task, level))
        return;
    // The map is updated before the save, so the stars count for this run even if saving fails.
    m_best[{task, level}] = stars;
    m_problem = m_settings->setExerciseStars(task, level, stars) ? QString() : unsavedText();
}

QString ProgressRecord::unreadableText()
{
    return QStringLiteral("Zapisanych postępów nie udało się odczytać; ćwiczenia działają dalej.");
}

QString ProgressRecord::unsavedText()
{
    return QStringLiteral("Postępów nie udało się zapisać; ćwiczenia działają dalej.");
}

QString ProgressRecord::fileName() const
{
    return m_settings->fileName();
}

int ProgressRecord::bestCalculationStars(int level) const
{
    return m_settings->calculationStars(level);
}

void ProgressRecord::recordCalculation(int level, int stars)
{
    if (stars <= bestCalculationStars(level))
        return;
    m_problem = m_settings->setCalculationStars(level, stars) ? QString() : unsavedText();
}

}  // namespace tikotak::exercise
