#include "exercise/tasks.h"

#include "exercise/levels.h"

#include <algorithm>
#include <memory>
#include <random>

namespace tikotak::exercise {

namespace {

int previousDialHour(int hour)
{
    return hour <= 1 ? 12 : hour - 1;
}

bool contains(const std::vector<DialTime>& times, DialTime t)
{
    return std::find(times.begin(), times.end(), t) != times.end();
}

// The first `count` of `times` shuffled, each arrangement equally likely.
std::vector<DialTime> drawDistinct(std::vector<DialTime> times, std::size_t count, const Random& random)
{
    count = std::min(count, times.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto j = i + static_cast<std::size_t>(random(static_cast<int>(times.size() - i)));
        std::swap(times[i], times[j]);
    }
    times.resize(count);
    return times;
}

}  // namespace

QString taskName(Task task)
{
    switch (task) {
    case Task::ReadClock:
        return QStringLiteral("Która godzina?");
    case Task::SetClock:
        return QStringLiteral("Ustaw zegar");
    case Task::ListenAndSet:
        return QStringLiteral("Posłuchaj i ustaw");
    }
    return {};
}

Random seededRandom(unsigned seed)
{
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); };
}

std::vector<DialTime> roundTimes(int level, const Random& random)
{
    return drawDistinct(levelTimes(level), roundLength, random);
}

std::vector<DialTime> typicalMisreadings(DialTime asked)
{
    const int h = asked.hour;
    const int m = asked.minute;
    std::vector<DialTime> candidates;
    // The long hand taken for the hour (the number it has passed) and the
    // short one for the minutes (its number times five).
    candidates.push_back({m < 5 ? 12 : m / 5, h * 5 % 60});
    // The minutes read as the number the long hand points at.
    if (m >= 5)
        candidates.push_back({h, m / 5});
    // "za dziesięć ósma" and "wpół do ósmej" name the coming hour.
    if (m >= 30) {
        candidates.push_back({nextHour(h), m});
        candidates.push_back({previousDialHour(h), m});
    } else {
        candidates.push_back({previousDialHour(h), m});
        candidates.push_back({nextHour(h), m});
    }
    // Minutes to go taken for minutes gone, and the other way round.
    if (m > 30) {
        candidates.push_back({h, 60 - m});
        candidates.push_back({nextHour(h), 60 - m});
    } else if (m > 0 && m < 30) {
        candidates.push_back({h, 60 - m});
        candidates.push_back({previousDialHour(h), 60 - m});
    }

    std::vector<DialTime> misreadings;
    for (DialTime t : candidates)
        if (t != asked && !contains(misreadings, t))
            misreadings.push_back(t);
    return misreadings;
}

Choices answerChoices(int level, DialTime asked, const Random& random)
{
    std::vector<DialTime> wrong = typicalMisreadings(asked);
    if (wrong.size() > 3)
        wrong.resize(3);
    std::vector<DialTime> others;
    for (DialTime t : levelTimes(level))
        if (t != asked && !contains(wrong, t))
            others.push_back(t);
    for (DialTime t : drawDistinct(others, 3 - wrong.size(), random))
        wrong.push_back(t);

    Choices choices;
    choices.right = random(4);
    auto next = wrong.begin();
    for (int i = 0; i < 4; ++i)
        choices.answers[i] = i == choices.right ? asked : *next++;
    return choices;
}

DialTime startTime(int level, DialTime asked, const Random& random)
{
    std::vector<DialTime> others = levelTimes(level);
    std::erase(others, asked);
    return others.at(static_cast<std::size_t>(random(static_cast<int>(others.size()))));
}

QString taskText(Task task, DialTime asked, Form form, bool soundAvailable)
{
    switch (task) {
    case Task::ReadClock:
        return QStringLiteral("Która godzina? Wybierz odpowiedź.");
    case Task::SetClock:
        return QStringLiteral("Ustaw zegar na: ") + lang::writtenTime(asked.hour, asked.minute, form);
    case Task::ListenAndSet:
        if (!soundAvailable)
            return QStringLiteral("Nie słychać głosu: brak urządzenia dźwiękowego. Ustaw zegar na: ") +
                   lang::writtenTime(asked.hour, asked.minute, form);
        return QStringLiteral("Posłuchaj i ustaw zegar na usłyszaną godzinę.");
    }
    return {};
}

}  // namespace tikotak::exercise
