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

// A time of the whole day: hour 0..23, minute 0..59. What the dial shows,
// what is said and what the hint writes in 12-hour form come from its dial
// time.
struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;

    DialTime dial() const;
    int minutesSinceMidnight() const { return hour * 60 + minute; }
    // Any count of minutes, wrapped into the day (-1 is 23:59).
    static TimeOfDay fromMinutes(int minutes);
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

// The same three steps through the whole day: 12:59 is followed by 13:00 and
// 23:59 by 0:00.
TimeOfDay stepFullHour(TimeOfDay t);
TimeOfDay stepFiveMinutes(TimeOfDay t);
TimeOfDay stepOneMinute(TimeOfDay t);

// The time of day nearest `from` (either way round the day) that the dial
// shows as `dial`. A hand moved on the dial moves the time of day with it: the
// minute hand past 12 is the next hour of the day, and past 12 twice the next
// half of the day; back past 12, the hour before.
TimeOfDay nearestTimeOfDay(TimeOfDay from, DialTime dial);

// A random whole hour and five-minute mark, drawn from the generator: the
// hour, then minutes until one falls on a five-minute mark. The generator is
// seeded once and kept: seeding it again for the minute from an equal tick
// made the minute replay the hour's draw and favoured the times H:5(H-1).
DialTime randomTime(std::mt19937& generator);
// The same draw as a time of day: hours 1..12 of the day (12 is noon), so the
// main window draws exactly as it always has.
TimeOfDay randomTimeOfDay(std::mt19937& generator);
// The draw of the 24-hour clock: any hour of the day 0..23, then a
// five-minute mark as above.
TimeOfDay randomWholeDay(std::mt19937& generator);

// The system's millisecond tick count (monotonic, wraps like a 32-bit counter).
std::uint32_t tickCount();

}  // namespace tikotak
