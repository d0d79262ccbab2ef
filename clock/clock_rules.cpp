#include "clock/clock_rules.h"

#include <chrono>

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

std::uint32_t tickCount()
{
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

}  // namespace tikotak
