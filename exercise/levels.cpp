/*
 * Defines each level by one number, the step between its minutes. levelTimes lists the multiples
 * of that step and inLevel tests for them, so the two agree on what belongs to a level.
 */
#include "exercise/levels.h"

#include <array>

namespace tikotak::exercise {

namespace {

// The minutes a level's times fall on: a multiple of this step.
int minuteStep(int level)
{
    static constexpr std::array<int, 5> steps{60, 30, 15, 5, 1};
    // A level outside 1 to 5 throws here, as in levelName; level 0 becomes a huge unsigned index.
    return steps.at(level - firstLevel);
}

}  // namespace

QString levelName(int level)
{
    static const std::array<QString, 5> names{QStringLiteral("Pełne godziny"), QStringLiteral("Wpół do"),
                                              QStringLiteral("Kwadranse"), QStringLiteral("Co 5 minut"),
                                              QStringLiteral("Co minutę")};
    return names.at(level - firstLevel);
}

std::vector<DialTime> levelTimes(int level)
{
    const int step = minuteStep(level);
    std::vector<DialTime> times;
    // Step 15 gives 4 times an hour, 48 in all.
    for (int hour = 1; hour <= 12; ++hour)
        for (int minute = 0; minute < 60; minute += step)
            times.push_back({hour, minute});
    return times;
}

bool inLevel(int level, DialTime time)
{
    return time.hour >= 1 && time.hour <= 12 && time.minute >= 0 && time.minute < 60 &&
        time.minute % minuteStep(level) == 0;
}

}  // namespace tikotak::exercise
