#pragma once

#include "lang/texts.h"

#include <array>
#include <optional>
#include <vector>

// Short everyday stories for the clock calculations, each with the times of
// day and the durations that suit it (a lesson starts between 8:00 and 14:00
// and lasts 45 minutes; a cake is baked in the day). Times are minutes after
// midnight; the sentences write them with the 24-hour digits ("16:30").
namespace tikotak::exercise {

// What a calculation asks: how long it took, when it ends, when it began.
enum class Asked { Duration, End, Start };
inline constexpr std::array<Asked, 3> allAsked{Asked::Duration, Asked::End, Asked::Start};

struct Story {
    const char* name;  // a short name, for tests and logs
    int earliestStart;  // minutes after midnight, inclusive
    int latestStart;  // inclusive
    int startStep;  // starts fall on multiples of this
    std::vector<int> durations;  // in minutes, each 1..longestTaskDuration (calculation.h)
    // The sentence for each kind of question, by `Asked`; none where the
    // story does not ask it. %1 the start, %2 the end, %3 the duration in the
    // accusative ("trwa godzinę").
    std::array<std::optional<lang::Text>, 3> texts;

    bool asks(Asked asked) const { return texts[static_cast<int>(asked)].has_value(); }
};

// Every story, in a fixed order (a task refers to one by its index).
const std::vector<Story>& stories();

}  // namespace tikotak::exercise
