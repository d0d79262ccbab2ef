#pragma once

#include <optional>

namespace tikotak {

// The animation's interval in ms: one minute of clock time per interval.
// "animacja" always starts and stops at this speed.
constexpr int animationStartInterval = 200;
// What one click of "+" or "-" changes the interval by.
constexpr int animationIntervalStep = 40;

// "+" (faster): the interval 40 ms shorter, or none when it is already at 40.
std::optional<int> fasterInterval(int intervalMs);

// "-" (slower): the interval 40 ms longer, or none when it is already at 1040.
std::optional<int> slowerInterval(int intervalMs);

}  // namespace tikotak
