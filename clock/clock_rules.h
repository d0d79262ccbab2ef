#pragma once

#include <cstdint>
#include <random>

namespace tikotak {

// A time as the dial shows it: Hour 1..12 (twelve o'clock and midnight are
// both 12), Minute 0..59.
struct DialTime {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const DialTime&, const DialTime&) = default;
};

// The hour after h on the dial: h + 1, and 1 after 12.
int nextHour(int hour);

// "Pełne godz. >>": the following full hour, also when the minute is 0.
DialTime stepFullHour(DialTime t);

// "Pełne 5 min. >>": the smallest multiple of five above the minute.
DialTime stepFiveMinutes(DialTime t);

// "1 min. >>" and one animation tick: one minute on, carrying into the next hour.
DialTime stepOneMinute(DialTime t);

// The dial hour of an hour of the day 0..23.
int dialHour(int hourOfDay);

// A random whole hour and five-minute mark, drawn from the generator: the
// hour, then minutes until one falls on a five-minute mark. The generator is
// seeded once and kept: seeding it again for the minute from an equal tick
// made the minute replay the hour's draw and favoured the times H:5(H-1).
DialTime randomTime(std::mt19937& generator);

// The system's millisecond tick count (monotonic, wraps like a 32-bit counter).
std::uint32_t tickCount();

}  // namespace tikotak
