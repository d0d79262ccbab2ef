/*
 * Works out summaries and a suggestion from lists of answers, without touching the store. Grouping
 * is done in std::map, so rows come out sorted by their key, and shares go through shareOf.
 * mistakeCounts feeds weakestMistake, which classOverview calls for each child. nextPractice needs
 * the answers oldest first; the other functions give the same result for any order.
 */
#include "progress/rules.h"

#include "exercise/levels.h"
#include "exercise/tasks.h"

#include <algorithm>

namespace tikotak::progress {

namespace {

double shareOf(int right, int total)
{
    return total > 0 ? static_cast<double>(right) / total : 0.0;
}

}  // namespace

std::vector<LevelSummary> levelSummaries(const std::vector<Answer>& answers, const Stars& stars)
{
    std::map<std::pair<QString, int>, LevelSummary> rows;
    // Finds the row or makes it on first use. Answers and stars both go through here, so a level
    // known from its stars alone still gets a row, with no answers and an invalid date.
    const auto row = [&](const QString& exercise, int level) -> LevelSummary& {
        LevelSummary& r = rows[{exercise, level}];
        r.exercise = exercise;
        r.level = level;
        return r;
    };
    for (const Answer& a : answers) {
        LevelSummary& r = row(a.exercise, a.level);
        if (a.attempt == 1) {
            ++r.answers;
            if (a.right())
                ++r.rightFirstTry;
        }
        // Second tries count here too. The first answer is taken as it is, because the row starts
        // with an invalid date.
        if (!r.lastPractised.isValid() || a.at > r.lastPractised)
            r.lastPractised = a.at;
    }
    for (const auto& [key, count] : stars)
        row(key.first, key.second).stars = count;
    std::vector<LevelSummary> list;
    for (auto& [key, r] : rows) {
        r.share = shareOf(r.rightFirstTry, r.answers);
        list.push_back(r);
    }
    return list;
}

std::vector<DayShare> sharePerDay(const std::vector<Answer>& answers, QDate today, int weeks)
{
    // Today is one of the days: 4 weeks give today - 27, which makes 28 days.
    const QDate first = today.addDays(-7 * weeks + 1);
    std::map<QDate, std::pair<int, int>> days;  // right, total
    for (const Answer& a : answers) {
        if (a.attempt != 1)
            continue;
        const QDate day = a.at.toLocalTime().date();
        if (day < first || day > today)
            continue;
        auto& [right, total] = days[day];
        ++total;
        if (a.right())
            ++right;
    }
    std::vector<DayShare> list;
    for (const auto& [day, counts] : days)
        list.push_back({day, counts.second, shareOf(counts.first, counts.second)});
    return list;
}

std::map<QString, int> mistakeCounts(const std::vector<Answer>& answers)
{
    std::map<QString, int> counts;
    for (const Answer& a : answers)
        if (!a.right())
            ++counts[a.mistake];
    return counts;
}

QString weakestMistake(const std::vector<Answer>& answers)
{
    const auto counts = mistakeCounts(answers);
    // Known kinds in their order first, then any a later version wrote.
    QStringList order = mistakeKeys();
    for (const auto& [key, count] : counts)
        if (!order.contains(key))
            order << key;
    QString weakest;
    int most = 0;
    for (const QString& key : order) {
        const auto it = counts.find(key);
        // Strictly more is needed to replace the kind found so far, so of two kinds made 3 times
        // each the one earlier in the order stays.
        if (it != counts.end() && it->second > most) {
            most = it->second;
            weakest = key;
        }
    }
    return weakest;
}

std::vector<std::pair<QString, int>> defaultExercises()
{
    std::vector<std::pair<QString, int>> list;
    for (exercise::Task task : exercise::allTasks)
        list.emplace_back(exerciseKey(task), exercise::lastLevel);
    // Calculating with the clock comes after reading it.
    list.emplace_back(calculationsKey(), exercise::lastCalculationLevel);
    return list;
}

std::optional<Suggestion> nextPractice(const std::vector<Answer>& answers,
                                       const std::vector<std::pair<QString, int>>& exercises)
{
    // Each level's first tries, newest first.
    std::map<std::pair<QString, int>, std::vector<bool>> recent;
    // Walking from the back puts the newest try at the front of each level's list, which the count
    // in mastered() relies on.
    for (auto it = answers.rbegin(); it != answers.rend(); ++it)
        if (it->attempt == 1)
            recent[{it->exercise, it->level}].push_back(it->right());
    const auto mastered = [&](const QString& exercise, int level) {
        const auto it = recent.find({exercise, level});
        if (it == recent.end())
            return false;
        const auto& last = it->second;
        // Of 25 first tries the newest 20 are looked at, and 16 right among them give 0.8, just
        // enough. With 9 tries, all right, the level is still not mastered.
        const int n = std::min<int>(static_cast<int>(last.size()), recentAnswers);
        const int right = static_cast<int>(std::count(last.begin(), last.begin() + n, true));
        return n >= masteredMinimum && shareOf(right, n) >= masteredShare;
    };

    std::optional<Suggestion> weakest;
    // mastered() is also false for a level without tries, hence the look into recent. The strict
    // comparison keeps the earlier exercise when two share the lowest level.
    for (const auto& [exercise, levels] : exercises)
        for (int level = 1; level <= levels; ++level)
            if (recent.count({exercise, level}) && !mastered(exercise, level) && (!weakest || level < weakest->level))
                weakest = Suggestion{exercise, level};
    if (weakest)
        return weakest;

    // Getting here means that every practised level on offer is mastered, so the level suggested
    // below has no first tries yet.
    for (const auto& [exercise, levels] : exercises) {
        int highest = 0;
        for (int level = 1; level <= levels; ++level)
            if (mastered(exercise, level))
                highest = level;
        if (highest < levels)
            return Suggestion{exercise, highest + 1};
    }
    return std::nullopt;
}

std::vector<OverviewRow> classOverview(const std::vector<Child>& children, const std::vector<Answer>& answers)
{
    std::vector<OverviewRow> rows;
    for (const Child& child : children) {
        std::vector<Answer> own;
        // The child's own answers are picked out first, because weakestMistake counts whatever
        // list it is given.
        std::copy_if(answers.begin(), answers.end(), std::back_inserter(own),
                     [&](const Answer& a) { return a.child == child.id; });
        OverviewRow row{child, 0, 0, weakestMistake(own), {}};
        int right = 0;
        for (const Answer& a : own) {
            if (a.attempt == 1) {
                ++row.answers;
                if (a.right())
                    ++right;
            }
            if (!row.lastPractised.isValid() || a.at > row.lastPractised)
                row.lastPractised = a.at;
        }
        row.share = shareOf(right, row.answers);
        rows.push_back(row);
    }
    return rows;
}

}  // namespace tikotak::progress
