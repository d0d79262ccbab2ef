#include "clock/animation_rules.h"

namespace tikotak {

// The thresholds sit halfway between steps, so the interval stays on the
// 40 ms grid from 40 to 1040.
std::optional<int> fasterInterval(int intervalMs)
{
    if (intervalMs > 60)
        return intervalMs - animationIntervalStep;
    return std::nullopt;
}

std::optional<int> slowerInterval(int intervalMs)
{
    if (intervalMs < 1020)
        return intervalMs + animationIntervalStep;
    return std::nullopt;
}

}  // namespace tikotak
