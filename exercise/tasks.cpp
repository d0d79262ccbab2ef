/*
 * Draws the times of a round, makes up the wrong answers offered with a clock face, and words the
 * task. Wrong answers start as candidates for each kind of mistake; they are kept only if they lie
 * in the level, are new and are classified back as the same kind. The choices then favour the
 * kinds offered least so far, fill up with other times of the level and place the right answer at
 * random. All chance comes through the `Random` passed in, so the order of the draws decides what
 * a seeded run gives.
 */
#include "exercise/tasks.h"

#include "exercise/levels.h"
#include "exercise/mistakes.h"
#include "lang/texts.h"

#include <algorithm>
#include <memory>
#include <random>

namespace tikotak::exercise {

namespace {

// Steps back round the dial, where 12 comes before 1.
int previousDialHour(int hour)
{
    return hour <= 1 ? 12 : hour - 1;
}

// The first `count` of `times` shuffled, each arrangement equally likely.
std::vector<DialTime> drawDistinct(std::vector<DialTime> times, std::size_t count, const Random& random)
{
    // Capping the count also keeps every bound passed to `random` above zero.
    count = std::min(count, times.size());
    for (std::size_t i = 0; i < count; ++i) {
        // Picks from the places not yet settled, i included: with 5 times the first draw is from
        // places 0–4, the second from 1–4. Nothing settled is drawn again, so no entry is used
        // twice.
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
    case Task::ElectronicClock:
        return QStringLiteral("Zegar elektroniczny");
    }
    return {};
}

Random seededRandom(unsigned seed)
{
    // Copies of the returned function share this one engine, so they carry on a single sequence
    // instead of each repeating it from the seed.
    auto engine = std::make_shared<std::mt19937>(seed);
    // The distribution includes both its ends, hence bound - 1.
    return [engine](int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(*engine); };
}

std::vector<DialTime> roundTimes(int level, const Random& random)
{
    return drawDistinct(levelTimes(level), roundLength, random);
}

namespace {

// A dial time `delta` minutes away, round the 12-hour dial.
DialTime shifted(DialTime t, int delta)
{
    // The added 720 keeps the sum from going negative before the last remainder: 12:02 moved by -5
    // is 2 - 5 + 720 = 717, hour 11 and minute 57.
    const int m = ((t.hour % 12) * 60 + t.minute + delta % 720 + 720) % 720;
    return {dialHour(m / 60), m % 60};
}

// The wrong times each kind makes of `asked`, the likeliest first.
std::vector<DialTime> candidates(Mistake kind, int level, DialTime asked, const Random& random)
{
    const int h = asked.hour;
    const int m = asked.minute;
    switch (kind) {
    case Mistake::SwappedHands:
        // Each hand is read as the other: 3:10 becomes 2:15. The second candidate rounds the
        // minute hand to the nearest number instead of down, so at 13 minutes it gives 3 where the
        // first gives 2.
        return {{dialHour(m / 5), h * 5 % 60}, {dialHour((m + 2) / 5), h * 5 % 60}};
    case Mistake::HourOff:
        // The short hand between two numbers read as the coming one, or at
        // "wpół do" and before it as the one already passed.
        if (m > 30)
            return {{nextHour(h), m}, {previousDialHour(h), m}};
        return {{previousDialHour(h), m}, {nextHour(h), m}};
    case Mistake::MinuteAsNumber:
        // 4:25 is taken for 4:05. Below 5 minutes the division would give 0, which is no number on
        // the dial.
        if (m >= 5)
            return {{h, m / 5}};
        return {};
    case Mistake::ToGoAsGone:
        // 4:40 gives 4:20, then 5:20; 4:20 gives 3:40, then 4:40. Minute 0 would give 60, and 30
        // would give itself, so both are left out.
        if (m > 30)
            return {{h, 60 - m}, {nextHour(h), 60 - m}};
        if (m > 0 && m < 30)
            return {{previousDialHour(h), 60 - m}, {h, 60 - m}};
        return {};
    case Mistake::Close: {
        if (level < 4)
            return {};
        // Level 4 moves by five minutes, level 5 by one or two. The random sign below only settles
        // which side is tried first; the other is the fallback.
        const int step = level == 4 ? 5 : 1 + random(2);
        const int sign = random(2) == 0 ? 1 : -1;
        return {shifted(asked, sign * step), shifted(asked, -sign * step)};
    }
    case Mistake::None:
    case Mistake::Other:
    case Mistake::HalfOfDay:
    // Named only in a colloquial round's words (Round).
    case Mistake::HalfToAsHalfPast:
    case Mistake::QuarterToAsQuarterPast:
        break;
    }
    return {};
}

constexpr std::array<Mistake, 5> offeredKinds{Mistake::SwappedHands, Mistake::HourOff, Mistake::MinuteAsNumber,
                                              Mistake::ToGoAsGone, Mistake::Close};

}  // namespace

std::vector<Distractor> distractors(int level, DialTime asked, const Random& random)
{
    std::vector<Distractor> found;
    // Looks at `found` by reference, so it also sees the answers added for earlier kinds.
    auto taken = [&](DialTime t) {
        return t == asked || std::any_of(found.begin(), found.end(), [t](const Distractor& d) { return d.time == t; });
    };
    for (Mistake kind : offeredKinds)
        for (DialTime t : candidates(kind, level, asked, random))
            if (inLevel(level, t) && !taken(t) && mistakeKind(asked, t, Task::ReadClock, Form::Digits) == kind) {
                // The first candidate that passes settles its kind; the break leaves only the
                // inner loop.
                found.push_back({kind, t});
                break;
            }
    return found;
}

Choices answerChoices(int level, DialTime asked, const Random& random, KindUsage* usage)
{
    std::vector<Distractor> typical = distractors(level, asked, random);
    // The least offered kinds first; among equals the order above.
    if (usage)
        std::stable_sort(typical.begin(), typical.end(), [usage](const Distractor& a, const Distractor& b) {
            return usage->at(static_cast<std::size_t>(a.kind)) < usage->at(static_cast<std::size_t>(b.kind));
        });
    // At "wpół do" the hour already passed, read as the coming one, is the
    // mistake of the level: always offered.
    if (asked.minute == 30)
        std::stable_partition(typical.begin(), typical.end(),
                              [](const Distractor& d) { return d.kind == Mistake::HourOff; });
    // More than three would make 3 - typical.size() below wrap round, as it is unsigned.
    if (typical.size() > 3)
        typical.resize(3);
    std::vector<DialTime> others;
    for (DialTime t : levelTimes(level))
        if (t != asked &&
            std::none_of(typical.begin(), typical.end(), [t](const Distractor& d) { return d.time == t; }))
            others.push_back(t);
    std::vector<Distractor> wrong = typical;
    for (DialTime t : drawDistinct(others, 3 - typical.size(), random))
        wrong.push_back({Mistake::Other, t});
    // Counted after the cut, so a kind dropped this time keeps its low count and moves ahead in
    // the next task. The fillers of kind Other are not counted.
    if (usage)
        for (const Distractor& d : typical)
            ++usage->at(static_cast<std::size_t>(d.kind));

    Choices choices;
    choices.right = random(4);
    // Moves on only at a wrong place: with the right answer at 1, places 0, 2 and 3 take the three
    // wrong ones in order. This needs exactly three of them, so the level must have at least four
    // times.
    auto next = wrong.begin();
    for (int i = 0; i < 4; ++i) {
        if (i == choices.right) {
            choices.answers[i] = asked;
            choices.kinds[i] = Mistake::None;
        } else {
            choices.answers[i] = next->time;
            choices.kinds[i] = next->kind;
            ++next;
        }
    }
    return choices;
}

DialTime startTime(int level, DialTime asked, const Random& random)
{
    std::vector<DialTime> others = levelTimes(level);
    // Taking the asked time out first spares a redraw; the level must have another time, since
    // `random` needs a bound above zero.
    std::erase(others, asked);
    return others.at(static_cast<std::size_t>(random(static_cast<int>(others.size()))));
}

QString taskText(Task task, DialTime asked, Form form, bool soundAvailable)
{
    switch (task) {
    case Task::ReadClock:
        return lang::text(lang::Text::TaskReadClock);
    case Task::SetClock:
        return lang::text(lang::Text::TaskSetClock).arg(lang::exerciseWrittenTime(asked.hour, asked.minute, form));
    case Task::ListenAndSet:
        // Only the listening task depends on sound; the silent text gets the same written time as
        // the setting task.
        if (!soundAvailable)
            return lang::text(lang::Text::TaskListenSilent)
                .arg(lang::exerciseWrittenTime(asked.hour, asked.minute, form));
        return lang::text(lang::Text::TaskListen);
    case Task::ElectronicClock:
        return lang::text(lang::Text::ElectronicSetFace);
    }
    return {};
}

}  // namespace tikotak::exercise
