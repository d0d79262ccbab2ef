/*
 * Gives a time of day as digits, as words and as the list of recordings that speak it, in the
 * digital or the colloquial convention. Each public function first splits on the clock: with the
 * 12-hour one the hour is folded onto the dial and the overload for dial times answers, with the
 * 24-hour one the local day functions do. Those treat midnight, noon and the minute before them
 * ahead of the general case. Words and recordings branch on the same conditions, so a change to
 * one needs the same change in the other.
 */
#include "lang/day.h"

#include <array>

namespace tikotak::lang {

namespace {

constexpr int at(int hour, int minute)
{
    return hour * 60 + minute;
}

// Both ends of a span are inclusive, and the rows follow one another without a gap from minute 0
// to 1439. Midnight and noon are spans of a single minute. Night has two rows because it runs
// across midnight; their words and recordings must stay alike, since a lookup by part of the day
// stops at the first.
constexpr std::array<DayTimeSpan, 8> table{{
    {DayTime::Midnight, at(0, 0), at(0, 0), "północ", "polnoc"},
    {DayTime::Night, at(0, 1), at(4, 59), "w nocy", "w-nocy"},
    {DayTime::Morning, at(5, 0), at(9, 59), "rano", "rano"},
    {DayTime::Forenoon, at(10, 0), at(11, 59), "przed południem", "przed-poludniem"},
    {DayTime::Noon, at(12, 0), at(12, 0), "południe", "poludnie"},
    {DayTime::Afternoon, at(12, 1), at(17, 59), "po południu", "po-poludniu"},
    {DayTime::Evening, at(18, 0), at(22, 59), "wieczorem", "wieczorem"},
    {DayTime::Night, at(23, 0), at(23, 59), "w nocy", "w-nocy"},
}};

// Hours 13..23 of the day as the digital clock says them; 0 is "zero".
constexpr std::array<const char*, 11> afternoonHours{
    "trzynasta",     "czternasta", "piętnasta",           "szesnasta",        "siedemnasta",       "osiemnasta",
    "dziewiętnasta", "dwudziesta", "dwudziesta pierwsza", "dwudziesta druga", "dwudziesta trzecia"};

const DayTimeSpan& rowOf(DayTime d)
{
    for (const DayTimeSpan& row : table)
        if (row.dayTime == d)
            return row;
    return table.front();
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Takes 0..23. The array starts at 13, so 20 reads entry 7, "dwudziesta"; 24 would be past its
// end.
QString hourOfDay(int hour)
{
    if (hour == 0)
        return QStringLiteral("zero");
    if (hour <= 12)
        return hourNominative(hour);
    return QString::fromUtf8(afternoonHours[hour - 13]);
}

// The minutes of the digital reading, the same words the 12-hour one uses.
QString digitalMinutes(int minute)
{
    // Hour 1 is only a carrier: its name is a single word, so everything after the first space is
    // the minutes. An hour of two words would leave its second word in the result.
    const QString full = digitalReading(1, minute);
    return full.mid(full.indexOf(QLatin1Char(' ')) + 1);
}

bool isMidnight(int hour, int minute)
{
    return hour == 0 && minute == 0;
}

bool isNoon(int hour, int minute)
{
    return hour == 12 && minute == 0;
}

// 11:59 and 23:59: "za minutę południe", "za minutę północ", as people say
// the minute before them, not "za minutę dwunasta w nocy".
bool isMinuteBeforeNoonOrMidnight(int hour, int minute)
{
    return (hour == 11 || hour == 23) && minute == 59;
}

// Meant for the two hours the check above lets through; anything but 11 counts as midnight.
DayTime comingNoonOrMidnight(int hour)
{
    return hour == 11 ? DayTime::Noon : DayTime::Midnight;
}

}  // namespace

std::span<const DayTimeSpan> dayTimeTable()
{
    return table;
}

DayTime dayTime(int hour, int minute)
{
    const int m = at(hour, minute);
    for (const DayTimeSpan& row : table)
        if (m >= row.first && m <= row.last)
            return row.dayTime;
    // Reached only by a time outside 0:00–23:59, as the table covers the whole day.
    return DayTime::Night;
}

QString dayTimeWords(DayTime d)
{
    return QString::fromUtf8(rowOf(d).words);
}

Recording dayTimeRecording(DayTime d)
{
    // Marked optional by default; callers for whom it is the reading itself clear the mark on
    // their copy.
    return {Recording::Set::Folder, QString::fromLatin1(rowOf(d).recording), true};
}

namespace {

QString dayDigits(int hour, int minute)
{
    return twoDigits(hour) + QLatin1Char(':') + twoDigits(minute);
}

QString dayDigitalReading(int hour, int minute)
{
    // Noon has no such case here: the digital reading says it as an ordinary hour with its
    // minutes.
    if (isMidnight(hour, minute))
        return dayTimeWords(DayTime::Midnight);
    return hourOfDay(hour) + QLatin1Char(' ') + digitalMinutes(minute);
}

QString dayColloquialReading(int hour, int minute)
{
    if (isMidnight(hour, minute) || isNoon(hour, minute))
        return dayTimeWords(dayTime(hour, minute));
    if (isMinuteBeforeNoonOrMidnight(hour, minute))
        return QStringLiteral("za minutę ") + dayTimeWords(comingNoonOrMidnight(hour));
    // The part of the day comes from the full hour, because the dial hour no longer tells 4:30
    // from 16:30: the first gets "w nocy", the second "po południu".
    return colloquialReading(dialHour(hour), minute) + QLatin1Char(' ') + dayTimeWords(dayTime(hour, minute));
}

QString dayReading(int hour, int minute, Convention convention)
{
    return convention == Convention::Digital ? dayDigitalReading(hour, minute) : dayColloquialReading(hour, minute);
}

QList<Recording> dayDigitalRecordings(int hour, int minute)
{
    // Midnight is carried in the program too, so the digital reading never
    // depends on the sound folder.
    if (isMidnight(hour, minute))
        return {{Recording::Set::Embedded, QStringLiteral("polnoc")}};
    // The names carry two digits: 7:05 asks for h_07 and m_05.
    return {{Recording::Set::Embedded, QStringLiteral("h_") + twoDigits(hour)},
            {Recording::Set::Embedded, QStringLiteral("m_") + twoDigits(minute)}};
}

QList<Recording> dayColloquialRecordings(int hour, int minute)
{
    // Noon and midnight are the whole reading, so not optional: a folder
    // without them plays the default sound, as for any missing reading.
    if (isMidnight(hour, minute) || isNoon(hour, minute)) {
        Recording r = dayTimeRecording(dayTime(hour, minute));
        r.optional = false;
        return {r};
    }
    // Here the noon or midnight recording ends the phrase, and without it "za minutę" would say
    // nothing, so it is required too.
    if (isMinuteBeforeNoonOrMidnight(hour, minute)) {
        Recording r = dayTimeRecording(comingNoonOrMidnight(hour));
        r.optional = false;
        return {{Recording::Set::Folder, QStringLiteral("za-01")}, r};
    }
    // The part of the day only adds to a reading that is complete without it, so it stays
    // optional.
    return colloquialRecordings(dialHour(hour), minute) << dayTimeRecording(dayTime(hour, minute));
}

}  // namespace

// With the 12-hour clock the readings of the dial time, with the 24-hour
// clock those of the time of day.
QString digitsText(TimeOfDay time, bool dayClock)
{
    // The call with two numbers picks the overload for dial times, not this function again; the
    // other functions below rely on the same.
    return dayClock ? dayDigits(time.hour, time.minute) : digitsText(dialHour(time.hour), time.minute);
}

QString digitalReading(TimeOfDay time, bool dayClock)
{
    return dayClock ? dayDigitalReading(time.hour, time.minute) : digitalReading(dialHour(time.hour), time.minute);
}

QString colloquialReading(TimeOfDay time, bool dayClock)
{
    return dayClock ? dayColloquialReading(time.hour, time.minute)
                    : colloquialReading(dialHour(time.hour), time.minute);
}

QString reading(TimeOfDay time, bool dayClock, Convention convention)
{
    return convention == Convention::Digital ? digitalReading(time, dayClock) : colloquialReading(time, dayClock);
}

QList<Recording> digitalRecordings(TimeOfDay time, bool dayClock)
{
    return dayClock ? dayDigitalRecordings(time.hour, time.minute)
                    : digitalRecordings(dialHour(time.hour), time.minute);
}

QList<Recording> colloquialRecordings(TimeOfDay time, bool dayClock)
{
    return dayClock ? dayColloquialRecordings(time.hour, time.minute)
                    : colloquialRecordings(dialHour(time.hour), time.minute);
}

QList<Recording> recordings(TimeOfDay time, bool dayClock, Convention convention)
{
    return convention == Convention::Digital ? digitalRecordings(time, dayClock) : colloquialRecordings(time, dayClock);
}

// Reads the 24-hour time whatever clock is in use.
QString meaningOfDigits(TimeOfDay time, Convention convention)
{
    const int hour = time.hour;
    const int minute = time.minute;
    // A full hour drops its minutes: 16:00 is just "szesnasta". Midnight is kept out so that it
    // becomes "północ" and not "zero".
    if (convention == Convention::Digital && minute == 0 && !isMidnight(hour, minute))
        return hourOfDay(hour);
    return dayReading(hour, minute, convention);
}

}  // namespace tikotak::lang
