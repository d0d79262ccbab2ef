#pragma once

#include "clock/clock_rules.h"
#include "lang/readings.h"

#include <QList>
#include <QString>

#include <span>

// The whole day (hour 0..23, minute 0..59): its times of day and the Polish
// readings of a time of the 24-hour clock, as text and as the recordings that
// say them. The 12-hour readings in readings.h are left as they are; these
// build on them.
namespace tikotak::lang {

enum class DayTime { Midnight, Night, Morning, Forenoon, Noon, Afternoon, Evening };

// One stretch of the day, both ends included, in minutes since midnight.
struct DayTimeSpan {
    DayTime dayTime;
    int first;
    int last;
    const char* words;  // "wieczorem", as said after a time
    const char* recording;  // its recording in the sound folder, "wieczorem"
};

// The times of day in order from 0:00 to 23:59, each minute in exactly one
// row: północ 0:00, w nocy 0:01–4:59, rano 5:00–9:59, przed południem
// 10:00–11:59, południe 12:00, po południu 12:01–17:59, wieczorem
// 18:00–22:59, w nocy 23:00–23:59.
std::span<const DayTimeSpan> dayTimeTable();

// The time of day of hour:minute (0..23, 0..59).
DayTime dayTime(int hour, int minute);
// "rano", "przed południem", "południe", "po południu", "wieczorem",
// "w nocy", "północ".
QString dayTimeWords(DayTime dayTime);
// The sound folder's recording of those words, as a recording that may be
// missing from a user's own folder (Recording::optional).
Recording dayTimeRecording(DayTime dayTime);

// A time as the clock shows it, the hour of the day or of the dial, read in
// Polish. With the 12-hour clock (dayClock false) these are the readings of
// the dial time in readings.h. With the 24-hour clock:
//  - digits: "07:50", "19:50", "00:05", two digits for the hour and the minute;
//  - digital: the hour of the day, then the minutes as the 12-hour digital
//    reading says them: "dziewiętnasta pięćdziesiąt", "trzynasta zero pięć",
//    "zero piętnaście", "zero zero pięć" (0:05), "dwunasta zero zero"
//    (12:00); "północ" at 0:00;
//  - colloquial: the 12-hour colloquial reading of the dial hour, then the
//    time of day of the shown time (also when the reading names the coming
//    hour): "za dziesięć ósma wieczorem" (19:50), "za pięć szósta po
//    południu" (17:55), "wpół do ósmej rano" (7:30), "dziesięć po dziesiątej
//    wieczorem" (22:10); "południe" at 12:00, "północ" at 0:00, and the
//    minute before them "za minutę południe" (11:59), "za minutę północ"
//    (23:59).
QString digitsText(TimeOfDay time, bool dayClock);
QString digitalReading(TimeOfDay time, bool dayClock);
QString colloquialReading(TimeOfDay time, bool dayClock);
QString reading(TimeOfDay time, bool dayClock, Convention convention);
// The recordings that say each reading, in order. Those of the 24-hour clock
// are at most three: the digital ones all carried in the program, the
// colloquial ones from the sound folder, the time of day last and marked
// optional, so that a user's folder made before the 24-hour clock still says
// the rest.
QList<Recording> digitalRecordings(TimeOfDay time, bool dayClock);
QList<Recording> colloquialRecordings(TimeOfDay time, bool dayClock);
QList<Recording> recordings(TimeOfDay time, bool dayClock, Convention convention);

// The words after a time of day's digits, "czyli": as its 24-hour reading,
// but a full hour of the digital reading as the hour alone ("dwudziesta
// druga" for 22:00).
QString meaningOfDigits(TimeOfDay time, Convention convention);

}  // namespace tikotak::lang
