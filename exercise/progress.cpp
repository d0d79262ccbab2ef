/*
 * Keeps the best stars in a map in memory, backed by the settings. Both constructors fill the map
 * through load(); bestStars() then answers from the map alone, while record() updates the map
 * first and the settings after. m_problem holds the line about a failed load or save.
 */
#include "exercise/progress.h"

#include "exercise/levels.h"
#include "exercise/settings.h"

#include <QFileInfo>


namespace tikotak::exercise {

namespace {

QString key(Task task, int level)
{
    // The enum's number picks the name, so reordering Task would tie saved stars to another
    // exercise. Index 0 at level 2 gives "postepy/ktora_godzina_poziom_2".
    static constexpr const char* names[] = {"ktora_godzina", "ustaw_zegar", "posluchaj_i_ustaw"};
    return QStringLiteral("postepy/%1_poziom_%2").arg(QLatin1String(names[static_cast<int>(task)])).arg(level);
}

}  // namespace

ProgressRecord::ProgressRecord() : m_settings(std::make_unique<Settings>())
{
    // load() has to come first: the earlier stars are brought over only if it leaves m_best empty.
    load();
    bringOverEarlierStars();
}

ProgressRecord::ProgressRecord(const QString& path) : m_settings(std::make_unique<Settings>(path))
{
    load();
}

void ProgressRecord::bringOverEarlierStars()
{
    // Unreadable settings can leave m_best empty too, so emptiness alone does not prove that
    // nothing was kept.
    if (!m_best.empty() || !m_settings->readable())
        return;
    const QString earlier = Settings::earlierStarsPath();
    if (!QFileInfo::exists(earlier))
        return;
    const Settings old(earlier);
    for (Task task : allTasks)
        for (int level = firstLevel; level <= lastLevel; ++level) {
            bool ok = false;
            const int stars = old.value(key(task, level)).toInt(&ok);
            // Here a value enters m_best only once it is saved, unlike in record().
            if (ok && stars >= 1 && stars <= 3 && m_settings->setValue(key(task, level), stars))
                m_best[{task, level}] = stars;
        }
}

// Defined here, where Settings is a complete type, because unique_ptr has to delete it.
ProgressRecord::~ProgressRecord() = default;

void ProgressRecord::load()
{
    // Whatever could be read and makes sense is kept; a value out of range
    // or not a number counts as nothing earned.
    for (Task task : allTasks)
        for (int level = firstLevel; level <= lastLevel; ++level) {
            bool ok = false;
            const int stars = m_settings->value(key(task, level)).toInt(&ok);
            if (ok && stars >= 1 && stars <= 3)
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
    // A missing entry counts as 0, so a round without stars writes nothing.
    if (stars <= bestStars(task, level))
        return;
    m_best[{task, level}] = stars;
    // A successful save also clears the line left by an earlier failure.
    m_problem = m_settings->setValue(key(task, level), stars) ? QString() : unsavedText();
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

QVariant ProgressRecord::option(const QString& key, const QVariant& fallback) const
{
    return m_settings->value(key, fallback);
}

void ProgressRecord::setOption(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
}

}  // namespace tikotak::exercise
