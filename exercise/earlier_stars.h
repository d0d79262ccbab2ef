#pragma once

#include "exercise/tasks.h"

#include <map>
#include <utility>

namespace tikotak {
class Settings;
}

namespace tikotak::exercise {

// The best stars kept by versions before the progress store: in the settings
// file, and before that in Tikotak.ini beside it. The store takes them in
// once, for the first child; nothing writes them any more.
struct EarlierStars {
    std::map<std::pair<Task, int>, int> exercises;  // (task, level) -> 1..3
    std::map<int, int> calculations;  // level -> 1..3

    bool empty() const { return exercises.empty() && calculations.empty(); }
};

// What `settings` holds; where it holds no stars, what Tikotak.ini beside
// the program's settings file holds. Values out of range or not numbers
// count as nothing earned.
EarlierStars earlierStars(const Settings& settings);

}  // namespace tikotak::exercise
