#pragma once

#include "clock/clock_rules.h"

#include <QString>

#include <vector>

// The levels of the exercises and the worksheets: each a set of times on a
// 12-hour dial, from the full hours to every minute.
namespace tikotak::exercise {

inline constexpr int firstLevel = 1;
inline constexpr int lastLevel = 5;

// "Pełne godziny", "Wpół do", "Kwadranse", "Co 5 minut", "Co minutę".
QString levelName(int level);

// Every time of a level, hour 1..12 then minute, in dial order.
std::vector<DialTime> levelTimes(int level);

// Whether a time belongs to a level.
bool inLevel(int level, DialTime time);

}  // namespace tikotak::exercise
