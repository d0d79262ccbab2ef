#pragma once

#include "clock/clock_rules.h"
#include "exercise/calculation.h"
#include "exercise/mistakes.h"
#include "exercise/tasks.h"
#include "lang/form.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// One answer of one child as the progress store keeps it, and the stable
// text keys it is written with. Exercises and mistake kinds are keys, not
// numbers, so that an exercise added later (the 24-hour clock, clock
// calculations) brings its own keys and needs no change of the tables.
namespace tikotak::progress {

using ChildId = qint64;

struct Answer {
    ChildId child = 0;
    QString exercise;  // exerciseKey(): "ktora_godzina", ...
    int level = 0;  // 1.. as the exercise counts them
    QString form;  // formKey(): "cyframi", "elektronicznie", "potocznie"
    QString options;  // keys joined by ',', e.g. "24h"; empty for none
    int asked = 0;  // minutes of the day, 0..1439 (see minutesOfDay)
    int answered = 0;  // minutes of the day
    int attempt = 1;  // 1 for the first try, 2 for the second
    QString mistake;  // mistakeKey(); empty for a right answer
    int millis = 0;  // time taken, in milliseconds
    QDateTime at;  // when it was given; kept to the second
    QString uuid;  // its own id, made by the store when empty; not read back by answers()

    bool right() const { return mistake.isEmpty(); }
    bool rightFirstTime() const { return attempt == 1 && right(); }
    friend bool operator==(const Answer&, const Answer&) = default;
};

// The keys of today's exercises, mistakes and forms. The settings file's
// star keys used the same exercise names.
QString exerciseKey(exercise::Task task);
std::optional<exercise::Task> taskForKey(const QString& key);
QString mistakeKey(exercise::Mistake mistake);  // empty for Mistake::None
QString formKey(lang::Form form);
// The options an answer was given with: "24h" for the "24 godziny" option
// (every "Zegar elektroniczny" answer has it), empty for none.
QString optionsKey(bool clock24);

// The clock calculations are one exercise of five levels. Their answers keep
// what was asked as the form ("ile_minelo", "koniec", "poczatek"); for
// "ile_minelo" asked and answered are durations in minutes (1..720), for the
// others times of the day.
QString calculationsKey();
QString askedKey(exercise::Asked asked);
QString mistakeKey(exercise::CalcMistake mistake);  // empty for CalcMistake::None

// Every mistake key known today, most telling first: the order of the bars
// and of ties in "the weakest mistake kind".
QStringList mistakeKeys();

// A mistake kind's short Polish name for a chart or a report; the key
// itself for one not known to this version.
QString mistakeName(const QString& key);

// A dial time as minutes of the day: 12:xx is 0:xx. The 24-hour exercises
// store their own minutes of the day 0..1439.
int minutesOfDay(DialTime time);
// "07:05" for 425.
QString timeText(int minutesOfDay);

}  // namespace tikotak::progress
