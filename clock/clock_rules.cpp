/*
 * Steps, converts and draws clock times, in a 12-hour dial form and a whole-day form. Dial steps
 * carry through nextHour, while whole-day steps wrap at midnight by modulo. The draws advance the
 * caller's generator.
 */
#include "clock/clock_rules.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace tikotak {

int nextHour(int hour)
{
    return hour >= 12 ? 1 : hour + 1;
}

DialTime stepFullHour(DialTime t)
{
    return {nextHour(t.hour), 0};
}

DialTime stepFiveMinutes(DialTime t)
{
    // Starting one minute on makes an exact multiple move too: 10 gives 15, and 58 runs up to 60,
    // which carries into the next hour.
    int counter = t.minute + 1;
    while (counter % 5 != 0)
        ++counter;
    if (counter == 60)
        return {nextHour(t.hour), 0};
    return {t.hour, counter};
}

DialTime stepOneMinute(DialTime t)
{
    if (t.minute + 1 >= 60)
        return {nextHour(t.hour), 0};
    return {t.hour, t.minute + 1};
}

int dialHour(int hourOfDay)
{
    if (hourOfDay == 0 || hourOfDay == 12)
        return 12;
    return hourOfDay > 12 ? hourOfDay - 12 : hourOfDay;
}

DialTime TimeOfDay::dial() const
{
    return {dialHour(hour), minute};
}

TimeOfDay TimeOfDay::fromMinutes(int minutes)
{
    constexpr int day = 24 * 60;
    // The remainder of a negative count is negative, so a day is added and the modulo taken again:
    // -1 becomes 1439, or 23:59.
    const int m = ((minutes % day) + day) % day;
    return {m / 60, m % 60};
}

TimeOfDay stepFullHour(TimeOfDay t)
{
    return {(t.hour + 1) % 24, 0};
}

TimeOfDay stepFiveMinutes(TimeOfDay t)
{
    // 23:58 is minute 1438: 1438 / 5 is 287, and 288 * 5 is 1440, which wraps to 0:00.
    return TimeOfDay::fromMinutes((t.minutesSinceMidnight() / 5 + 1) * 5);
}

TimeOfDay stepOneMinute(TimeOfDay t)
{
    return TimeOfDay::fromMinutes(t.minutesSinceMidnight() + 1);
}

TimeOfDay nearestTimeOfDay(TimeOfDay from, DialTime dial)
{
    // The dial shows each of its times twice a day, twelve hours apart.
    const int morning = (dial.hour % 12) * 60 + dial.minute;
    constexpr int day = 24 * 60;
    auto distance = [&](int m) {
        const int d = std::abs(m - from.minutesSinceMidnight());
        // The shorter way round: from 23:59 to 0:05 the plain difference is 1434, so the distance
        // is 6.
        return std::min(d, day - d);
    };
    const int evening = morning + 12 * 60;
    // From 11:59 to a dial of 12:00, morning is 719 minutes away and evening 1, so noon wins. A
    // tie goes to the morning.
    return TimeOfDay::fromMinutes(distance(evening) < distance(morning) ? evening : morning);
}

DialTime randomTime(std::mt19937& generator)
{
    DialTime t;
    t.hour = std::uniform_int_distribution<int>(0, 11)(generator) + 1;

    std::uniform_int_distribution<int> minuteDraw(0, 59);
    do {
        t.minute = minuteDraw(generator);
    } while (t.minute % 5 != 0);
    return t;
}

TimeOfDay randomTimeOfDay(std::mt19937& generator)
{
    const DialTime t = randomTime(generator);
    return {t.hour, t.minute};
}

TimeOfDay randomWholeDay(std::mt19937& generator)
{
    TimeOfDay t;
    t.hour = std::uniform_int_distribution<int>(0, 23)(generator);
    std::uniform_int_distribution<int> minuteDraw(0, 59);
    do {
        t.minute = minuteDraw(generator);
    } while (t.minute % 5 != 0);
    return t;
}

std::uint32_t tickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so the count restarts from 0 after about 49.7 days.
    return static_cast<std::uint32_t>(ms);
}

}  // namespace tikotak
