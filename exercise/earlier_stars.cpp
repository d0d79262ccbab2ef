/*
 * Collects the stars kept in the settings, and turns to the older file only when the readable
 * settings hold none at all. The two sources are not merged: a single star in the settings is
 * enough to leave the older file unread.
 */
#include "exercise/earlier_stars.h"

#include "exercise/calculation.h"
#include "exercise/levels.h"
#include "exercise/settings.h"

#include <QFileInfo>

namespace tikotak::exercise {

namespace {

EarlierStars starsIn(const Settings& settings)
{
    EarlierStars stars;
    // Zeros are left out, so empty() means that nothing was earned.
    for (Task task : allTasks)
        for (int level = firstLevel; level <= lastLevel; ++level)
            if (const int s = settings.earlierExerciseStars(task, level); s > 0)
                stars.exercises[{task, level}] = s;
    for (int level = firstCalculationLevel; level <= lastCalculationLevel; ++level)
        if (const int s = settings.earlierCalculationStars(level); s > 0)
            stars.calculations[level] = s;
    return stars;
}

}  // namespace

EarlierStars earlierStars(const Settings& settings)
{
    EarlierStars stars = starsIn(settings);
    if (!stars.empty() || !settings.readable())
        return stars;
    const QString earlier = Settings::earlierStarsPath();
    if (!QFileInfo::exists(earlier))
        return stars;
    return starsIn(Settings(earlier));
}

}  // namespace tikotak::exercise
