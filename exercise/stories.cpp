/*
 * Keeps the fixed table of stories from which clock calculations take their limits and sentences.
 * Each row pairs a window of start times and a step with the durations that suit it and up to
 * three sentences, one per kind of question. The helper writes out evenly spaced durations while
 * the table is built, on the first call of the accessor; later calls hand out the same table.
 * Tasks refer to a story by its position, so inserting or reordering rows changes what an index
 * means.
 */
#include "exercise/stories.h"

#include <initializer_list>

namespace tikotak::exercise {

namespace {

using T = lang::Text;

// from, from + step, … up to `to`, then the extras.
std::vector<int> every(int from, int to, int step, std::initializer_list<int> extras = {})
{
    // The step must be above zero, or the loop would not end; a `from` beyond `to` leaves only the
    // extras.
    std::vector<int> out;
    // `to` is included only when whole steps reach it: every(30, 60, 5) gives 30, 35, … 60, while
    // a `to` of 62 would give the same list.
    for (int m = from; m <= to; m += step)
        out.push_back(m);
    // Appended as they stand, neither sorted nor checked for repeats, so extras should lie off the
    // run: the bus gets 10, 15, … 55 and then 60, 75, 90.
    out.insert(out.end(), extras);
    return out;
}

}  // namespace

// Times a first-grade teacher would accept: school things in school hours,
// a bedtime story in the evening, a little brother's nap after lunch,
// a football match of 90 minutes, a bus or a walk to school in minutes.
// No story lasts longer than a task may (longestTaskDuration).
const std::vector<Story>& stories()
{
    // The sentences stand in the order of `Asked`: duration, end, start. A std::nullopt makes
    // asks() false for that question, as for the end of the nap. Both limits of a row are
    // multiples of its step, so the earliest and the latest start can really be drawn; keep this
    // when changing one. Starts and durations together stay within the day: the latest end is
    // 21:30, a bus or a match from 20:00 lasting 90 minutes.
    static const std::vector<Story> table = {
        {"lesson", 8 * 60, 14 * 60, 5, {45}, {T::StoryLessonDuration, T::StoryLessonEnd, T::StoryLessonStart}},
        {"break", 8 * 60 + 45, 13 * 60 + 45, 5, {10, 15, 20}, {T::StoryBreakDuration, T::StoryBreakEnd, std::nullopt}},
        {"cartoon",
         7 * 60,
         19 * 60 + 30,
         5,
         {10, 15, 20, 25, 30},
         {T::StoryCartoonDuration, T::StoryCartoonEnd, T::StoryCartoonStart}},
        {"cake", 9 * 60, 18 * 60, 5, every(30, 60, 5), {T::StoryCakeDuration, T::StoryCakeEnd, T::StoryCakeStart}},
        {"bus",
         6 * 60,
         20 * 60,
         5,
         every(10, 55, 5, {60, 75, 90}),
         {T::StoryBusDuration, T::StoryBusEnd, T::StoryBusStart}},
        {"match", 12 * 60, 20 * 60, 15, {90}, {T::StoryMatchDuration, T::StoryMatchEnd, T::StoryMatchStart}},
        {"walk", 9 * 60, 18 * 60, 5, every(20, 90, 5), {T::StoryWalkDuration, T::StoryWalkEnd, T::StoryWalkStart}},
        {"cinema",
         10 * 60,
         19 * 60,
         15,
         {90, 95, 100, 105, 110, 120},
         {T::StoryCinemaDuration, T::StoryCinemaEnd, std::nullopt}},
        {"swimming",
         15 * 60,
         18 * 60 + 30,
         15,
         {30, 45, 60},
         {T::StorySwimmingDuration, T::StorySwimmingEnd, std::nullopt}},
        {"soup",
         10 * 60 + 30,
         13 * 60 + 30,
         5,
         every(20, 60, 5),
         {T::StorySoupDuration, T::StorySoupEnd, std::nullopt}},
        {"nap",
         12 * 60 + 30,
         14 * 60 + 30,
         15,
         every(45, 150, 15),
         {T::StoryNapDuration, std::nullopt, T::StoryNapStart}},
        {"homework",
         14 * 60,
         18 * 60,
         5,
         every(15, 45, 5),
         {T::StoryHomeworkDuration, T::StoryHomeworkEnd, std::nullopt}},
        {"party", 14 * 60, 17 * 60, 30, {120, 150, 180}, {T::StoryPartyDuration, T::StoryPartyEnd, T::StoryPartyStart}},
        {"zoo", 8 * 60, 10 * 60, 15, every(2 * 60, 3 * 60, 30), {T::StoryZooDuration, T::StoryZooEnd, std::nullopt}},
        {"train", 7 * 60, 16 * 60, 1, every(80, 180, 1), {T::StoryTrainDuration, T::StoryTrainEnd, T::StoryTrainStart}},
        {"playground",
         10 * 60,
         18 * 60,
         5,
         every(15, 60, 5),
         {T::StoryPlaygroundDuration, T::StoryPlaygroundEnd, std::nullopt}},
        {"boardGame",
         17 * 60,
         19 * 60 + 30,
         5,
         every(15, 50, 5),
         {T::StoryBoardGameDuration, T::StoryBoardGameEnd, std::nullopt}},
        {"teeth", 19 * 60 + 30, 20 * 60 + 30, 1, {2, 3}, {T::StoryTeethDuration, T::StoryTeethEnd, std::nullopt}},
        {"egg", 7 * 60, 9 * 60, 1, {8, 9, 10}, {T::StoryEggDuration, T::StoryEggEnd, std::nullopt}},
        {"reading",
         19 * 60,
         20 * 60 + 30,
         5,
         every(10, 30, 5),
         {T::StoryReadingDuration, T::StoryReadingEnd, std::nullopt}},
        {"schoolWay",
         7 * 60 + 15,
         7 * 60 + 50,
         1,
         every(8, 25, 1),
         {T::StorySchoolWayDuration, T::StorySchoolWayEnd, T::StorySchoolWayStart}},
        {"show", 10 * 60, 12 * 60, 15, {45, 60, 75, 90}, {T::StoryShowDuration, T::StoryShowEnd, std::nullopt}},
        {"training",
         16 * 60,
         18 * 60,
         15,
         {60, 90},
         {T::StoryTrainingDuration, T::StoryTrainingEnd, T::StoryTrainingStart}},
    };
    // The table is static, so references to it and its stories stay valid between calls.
    return table;
}

}  // namespace tikotak::exercise
