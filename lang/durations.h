#pragma once

#include "lang/readings.h"

#include <QList>
#include <QString>

// Polish words for a span of time in whole minutes, as children say it, and
// the recordings that say it.
//
// The words: under an hour, the minutes with their plural ("1 minuta",
// "2 minuty", "5 minut", "22 minuty"), except 15 → "kwadrans",
// 30 → "pół godziny", 45 → "trzy kwadranse". Full hours: 60 → "godzina",
// then "2 godziny", "5 godzin", "12 godzin". Hours and a rest are joined with
// "i" ("godzina i kwadrans", "2 godziny i 10 minut", "godzina i trzy
// kwadranse"); the half hour after hours is said the short way: 90 →
// "półtorej godziny", 150 → "2 i pół godziny".
namespace tikotak::lang {

inline constexpr int shortestDuration = 1;  // minutes
inline constexpr int longestDuration = 720;  // 12 hours: one full turn of the hour hand

// The case the words stand in: "to godzina" (nominative), "trwa godzinę"
// (accusative, after "trwa", "trwało", "piecze się"). Only "godzina" and
// "1 minuta" change.
enum class DurationCase { Nominative, Accusative };

// "kwadrans", "godzina i 10 minut", "2 i pół godziny" for 1..720 minutes;
// empty outside that range.
QString durationWords(int minutes, DurationCase grammaticalCase = DurationCase::Nominative);

// The same span as a count of minutes only: "30 minut", "70 minut".
QString durationInMinutes(int minutes);

// Short digits for labels and answer keys: "45 min", "1 h", "2 h 10 min".
QString durationDigits(int minutes);

// The hours alone, with their plural: "godzina", "2 godziny", "5 godzin".
QString hoursWords(int hours);

// The recordings that say `durationWords(minutes)`, in order; empty outside
// 1..720. The numbers come from the minute recordings that already say them
// in the feminine form ("dwie", "dwadzieścia dwie"), which both "minuta" and
// "godzina" take; the nouns and the special words are recordings of their own
// (names starting with "d_" in the sound folder).
QList<Recording> durationRecordings(int minutes, DurationCase grammaticalCase = DurationCase::Nominative);

}  // namespace tikotak::lang
