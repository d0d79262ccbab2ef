#include "exercise/calculation.h"

#include "lang/durations.h"
#include "lang/plural.h"
#include "lang/texts.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tikotak::exercise {

namespace {

using lang::Text;

constexpr int dialMinutes = 12 * 60;

int mod(int a, int n)
{
    return ((a % n) + n) % n;
}

DialTime dialTimeOf(int minuteOfDay)
{
    const int m = mod(minuteOfDay, minutesPerDay);
    return {dialHour(m / 60), m % 60};
}

int dialMinutesOf(DialTime t)
{
    return (t.hour % 12) * 60 + t.minute;
}

bool validDuration(int minutes)
{
    return minutes >= lang::shortestDuration && minutes <= lang::longestDuration;
}

// The digits a child would subtract: 7:40 as 740, one hour on as 840.
int hundredDigits(int minuteOfDay)
{
    return (minuteOfDay / 60) * 100 + minuteOfDay % 60;
}

// A bare question: start on dial hour 1..12 (12 as noon) and minute `minute`.
int bareStart(int hour, int minute)
{
    return hour * 60 + minute;
}

CalculationTask bareTask(int level, const Random& random)
{
    CalculationTask task;
    task.level = level;
    const int hour = 1 + random(12);
    switch (level) {
    case 1:
        task.startOfDay = bareStart(hour, 0);
        task.minutes = 60 * (1 + random(longestTaskDuration / 60));
        break;
    case 5:
        task.startOfDay = bareStart(hour, random(60));
        task.minutes = 1 + random(longestTaskDuration);
        break;
    default: {
        // Levels 2 to 4: every start minute and duration of the level, drawn alike.
        std::vector<std::pair<int, int>> pairs;
        for (int minute = 0; minute < 60; ++minute)
            for (int d = 1; d < 60; ++d)
                if (fitsLevel(level, bareStart(hour, minute), d))
                    pairs.emplace_back(minute, d);
        const auto& [minute, d] = pairs[static_cast<std::size_t>(random(static_cast<int>(pairs.size())))];
        task.startOfDay = bareStart(hour, minute);
        task.minutes = d;
        break;
    }
    }
    task.asked = allAsked[static_cast<std::size_t>(random(3))];
    return task;
}

// A story task of the level, if a story has times that fit it: a story drawn
// alike among those that fit, then its start and duration, then a question it asks.
std::optional<CalculationTask> storyTask(int level, const Random& random)
{
    const auto& all = stories();
    std::vector<int> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    // Draw without replacement until one fits.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto j = i + static_cast<std::size_t>(random(static_cast<int>(order.size() - i)));
        std::swap(order[i], order[j]);
        const Story& story = all[static_cast<std::size_t>(order[i])];
        std::vector<std::pair<int, int>> pairs;
        for (int s = story.earliestStart; s <= story.latestStart; s += story.startStep)
            for (int d : story.durations)
                if (fitsLevel(level, s, d))
                    pairs.emplace_back(s, d);
        if (pairs.empty())
            continue;
        const auto& [s, d] = pairs[static_cast<std::size_t>(random(static_cast<int>(pairs.size())))];
        std::vector<Asked> kinds;
        for (Asked a : allAsked)
            if (story.asks(a))
                kinds.push_back(a);
        CalculationTask task;
        task.level = level;
        task.startOfDay = s;
        task.minutes = d;
        task.story = order[i];
        task.asked = kinds[static_cast<std::size_t>(random(static_cast<int>(kinds.size())))];
        return task;
    }
    return std::nullopt;
}

// The text with %1, %2 … replaced by the values. Not QString::arg: a text
// may leave out %1 (a story that asks for the start gives only the end and
// the duration), and arg() would put the first value in the lowest marker left.
QString arg(Text key, const QStringList& values)
{
    QString s = lang::text(key);
    for (auto i = values.size(); i > 0; --i)
        s.replace(QLatin1Char('%') + QString::number(i), values[i - 1]);
    return s;
}

}  // namespace

QString calculationLevelName(int level)
{
    switch (level) {
    case 1:
        return QStringLiteral("pełne godziny");
    case 2:
        return QStringLiteral("kwadranse i pół godziny");
    case 3:
        return QStringLiteral("co 5 minut w jednej godzinie");
    case 4:
        return QStringLiteral("co 5 minut przez pełną godzinę");
    case 5:
        return QStringLiteral("dowolne minuty");
    }
    return {};
}

bool fitsLevel(int level, int startOfDay, int minutes)
{
    if (minutes < lang::shortestDuration || minutes > longestTaskDuration || startOfDay < 0 ||
        startOfDay >= minutesPerDay)
        return false;
    const int m = startOfDay % 60;
    switch (level) {
    case 1:
        return m == 0 && minutes % 60 == 0;
    case 2:
        return m % 15 == 0 && (minutes == 15 || minutes == 30 || minutes == 45) && m + minutes <= 60;
    case 3:
        return m % 5 == 0 && minutes % 5 == 0 && minutes < 60 && m + minutes <= 60;
    case 4:
        // Under an hour and past the next full hour: the end lies in the next
        // hour and neither end is on a full hour.
        return m % 5 == 0 && minutes % 5 == 0 && minutes < 60 && m + minutes > 60;
    case 5:
        return true;
    default:
        return false;
    }
}

DialTime CalculationTask::start() const
{
    return dialTimeOf(startOfDay);
}

DialTime CalculationTask::end() const
{
    return dialTimeOf(startOfDay + minutes);
}

CalculationTask calculationTask(int level, const Random& random)
{
    level = std::clamp(level, firstCalculationLevel, lastCalculationLevel);
    if (level >= 2 && random(2) == 0) {
        if (auto task = storyTask(level, random))
            return *task;
    }
    return bareTask(level, random);
}

std::vector<CalculationTask> calculationRound(int level, const Random& random)
{
    std::vector<CalculationTask> round;
    // Level 2 has few bare tasks; give up on distinctness after enough tries
    // rather than loop for ever.
    for (int tries = 0; static_cast<int>(round.size()) < roundLength; ++tries) {
        const CalculationTask t = calculationTask(level, random);
        if (tries < 1000 && std::find(round.begin(), round.end(), t) != round.end())
            continue;
        round.push_back(t);
    }
    return round;
}

QString timeText(const CalculationTask& task, int minuteOfDay)
{
    if (task.story < 0) {
        const DialTime t = dialTimeOf(minuteOfDay);
        return lang::digitsText(t.hour, t.minute);
    }
    const int m = mod(minuteOfDay, minutesPerDay);
    return lang::digitsText(m / 60, m % 60);
}

QString askedText(Asked asked)
{
    switch (asked) {
    case Asked::Duration:
        return lang::text(Text::CalcAskDuration);
    case Asked::End:
        return lang::text(Text::CalcAskEnd);
    case Asked::Start:
        return lang::text(Text::CalcAskStart);
    }
    return {};
}

QString questionText(const CalculationTask& task)
{
    Text key = Text::CalcBareDuration;
    if (task.story >= 0 && task.story < static_cast<int>(stories().size())) {
        const Story& story = stories()[static_cast<std::size_t>(task.story)];
        if (story.asks(task.asked))
            key = *story.texts[static_cast<std::size_t>(task.asked)];
    } else {
        key = task.asked == Asked::Duration ? Text::CalcBareDuration
            : task.asked == Asked::End      ? Text::CalcBareEnd
                                            : Text::CalcBareStart;
    }
    return arg(key,
               {timeText(task, task.startOfDay), timeText(task, task.startOfDay + task.minutes),
                lang::durationWords(task.minutes, lang::DurationCase::Accusative)});
}

int levelStep(int level)
{
    switch (level) {
    case 1:
        return 60;
    case 2:
        return 15;
    case 5:
        return 1;
    default:
        return 5;
    }
}

std::vector<DurationChoice> typicalDurationMistakes(const CalculationTask& task)
{
    const int d = task.minutes;
    const int startMinute = task.startOfDay % 60;
    const int endMinute = (task.startOfDay + d) % 60;
    const int rest = d % 60;
    std::vector<std::pair<int, CalcMistake>> candidates;

    candidates.emplace_back(hundredDigits(task.startOfDay + d) - hundredDigits(task.startOfDay),
                            CalcMistake::HundredMinutes);
    if (endMinute < startMinute)
        candidates.emplace_back(d + 60, CalcMistake::HourAdded);
    if (d > 60)
        candidates.emplace_back(d - 60, CalcMistake::HourMissed);
    // The minute hand's rest of its turn, or for full hours the hour hand's.
    candidates.emplace_back(rest != 0 ? d - rest + (60 - rest) : dialMinutes - d, CalcMistake::ToGoForGone);
    if (rest == 15 || rest == 45)
        candidates.emplace_back(d - rest + rest / 15 * 60, CalcMistake::QuarterAsHour);
    if (d < 60 && d % 5 == 0)
        candidates.emplace_back(d / 5, CalcMistake::NumbersForMinutes);

    std::vector<DurationChoice> out;
    for (const auto& [m, kind] : candidates) {
        if (m == d || !validDuration(m))
            continue;
        if (std::any_of(out.begin(), out.end(), [m = m](const DurationChoice& c) { return c.minutes == m; }))
            continue;
        out.push_back({m, kind});
    }
    return out;
}

DurationChoices durationChoices(const CalculationTask& task, const Random& random)
{
    std::vector<DurationChoice> wrong = typicalDurationMistakes(task);
    if (wrong.size() > 3)
        wrong.resize(3);
    const int step = levelStep(task.level);
    const auto taken = [&](int m) {
        return m == task.minutes ||
            std::any_of(wrong.begin(), wrong.end(), [m](const DurationChoice& c) { return c.minutes == m; });
    };
    // Near ones first, above and below alternately; named as an answer of
    // that duration would be (a typical mistake left out above keeps its
    // name). Three steps either way always leave enough within 1..720.
    for (int k = 1; wrong.size() < 3 && k <= lang::longestDuration; ++k) {
        for (int m : {task.minutes + k * step, task.minutes - k * step}) {
            const CalcMistake kind = durationMistake(task, m);
            if (wrong.size() < 3 && validDuration(m) && !taken(m) && kind != CalcMistake::Other)
                wrong.push_back({m, kind});
        }
    }
    DurationChoices choices;
    choices.right = random(4);
    std::size_t next = 0;
    for (int i = 0; i < 4; ++i)
        choices.answers[static_cast<std::size_t>(i)] =
            i == choices.right ? DurationChoice{task.minutes, CalcMistake::None} : wrong[next++];
    return choices;
}

CalcMistake durationMistake(const CalculationTask& task, int answeredMinutes)
{
    if (answeredMinutes == task.minutes)
        return CalcMistake::None;
    for (const DurationChoice& c : typicalDurationMistakes(task))
        if (c.minutes == answeredMinutes)
            return c.kind;
    const int step = levelStep(task.level);
    const int off = std::abs(answeredMinutes - task.minutes);
    if (validDuration(answeredMinutes) && off % step == 0 && off <= 3 * std::max(step, 5))
        return CalcMistake::StepOff;
    return CalcMistake::Other;
}

CalcMistake timeMistake(const CalculationTask& task, DialTime answered)
{
    const int right = dialMinutesOf(task.askedTime());
    const int got = dialMinutesOf(answered);
    const int diff = mod(got - right, dialMinutes);  // how far past the right time
    if (diff == 0)
        return CalcMistake::None;
    const bool end = task.asked != Asked::Start;
    // An hour short of the span: the end an hour early (the hour hand left
    // where it was), or the start an hour late. Checked before the wrong way,
    // which for half an hour gives the same time.
    if (diff == (end ? dialMinutes - 60 : 60))
        return CalcMistake::HourMissed;
    if (diff == (end ? 60 : dialMinutes - 60))
        return CalcMistake::HourAdded;
    // The end set before the start, or the start after the end.
    const int wrongWay = end ? dialMinutesOf(task.start()) - task.minutes : dialMinutesOf(task.end()) + task.minutes;
    if (mod(wrongWay, dialMinutes) == got)
        return CalcMistake::WrongWay;
    const int step = std::max(levelStep(task.level), 5);
    const int off = std::min(diff, dialMinutes - diff);
    if (off % step == 0 && off <= 3 * step && step < 60)
        return CalcMistake::StepOff;
    return CalcMistake::Other;
}

QString reasonText(const CalculationTask& task)
{
    const int s = task.startOfDay;
    const int d = task.minutes;
    const int e = s + d;
    const int hours = d / 60;
    const int rest = d % 60;
    const QString whole = lang::durationWords(d);
    const QString inMinutes = lang::durationInMinutes(d);
    const QString from = timeText(task, s);
    const QString to = timeText(task, e);

    if (rest == 0 || (hours == 0 && s % 60 + d <= 60)) {
        // One span: the full hours, or minutes within one hour.
        const QString span = hours == 0 ? inMinutes : whole;
        return span == whole ? arg(Text::CalcReasonOne, {from, to, span})
                             : arg(Text::CalcReasonOneAlso, {from, to, span, whole});
    }
    // Two spans: up to the full hour and on, or the full hours and the rest.
    const int mid = hours == 0 ? (s / 60 + 1) * 60 : s + hours * 60;
    const QString first = hours == 0 ? lang::minutesCount(mid - s) : lang::hoursWords(hours);
    const QString second = lang::minutesCount(hours == 0 ? e - mid : rest);
    const QString total = hours == 0 ? inMinutes : whole;
    const QStringList values{from, timeText(task, mid), first, to, second, total};
    return total == whole ? arg(Text::CalcReasonTwo, values)
                          : arg(Text::CalcReasonTwoAlso, values + QStringList{whole});
}

QString hintText(const CalculationTask& task, CalcMistake kind)
{
    switch (kind) {
    case CalcMistake::None:
        return lang::text(Text::CalcRight);
    case CalcMistake::ToGoForGone:
        return lang::text(Text::CalcHintToGo);
    case CalcMistake::HourMissed:
        return lang::text(Text::CalcHintHourMissed);
    case CalcMistake::HourAdded:
        return lang::text(Text::CalcHintHourAdded);
    case CalcMistake::HundredMinutes:
        return lang::text(Text::CalcHintHundred);
    case CalcMistake::QuarterAsHour:
        return lang::text(Text::CalcHintQuarter);
    case CalcMistake::NumbersForMinutes:
        return lang::text(Text::CalcHintNumbers);
    case CalcMistake::StepOff:
        return lang::text(Text::CalcHintStepOff);
    case CalcMistake::WrongWay:
        return lang::text(task.asked == Asked::Start ? Text::CalcHintWrongWayStart : Text::CalcHintWrongWayEnd);
    case CalcMistake::Other:
        break;
    }
    return lang::text(Text::CalcHintOther);
}

QString feedbackText(const CalculationTask& task, CalcMistake kind, bool showAnswer)
{
    if (kind == CalcMistake::None)
        return lang::text(Text::CalcRight) + QLatin1Char(' ') + reasonText(task);
    if (!showAnswer)
        return hintText(task, kind);
    // "Spróbuj jeszcze raz." makes no sense once the answer is shown.
    if (kind == CalcMistake::Other)
        return reasonText(task);
    return hintText(task, kind) + QLatin1Char(' ') + reasonText(task);
}

}  // namespace tikotak::exercise
