/*
 * Turns exercises, answer forms, options and mistake kinds into the stable text keys that answers
 * are stored under, and turns some of them back into values or Polish names. The lookups are
 * linear searches through small constant tables, so a new kind needs a row there, while forms and
 * asked quantities go through switches. An empty result means "no key", and for a mistake that is
 * how a right answer is told from a wrong one. Two small functions at the end deal with minutes of
 * the day.
 */
#include "progress/answer.h"

#include <array>
#include <utility>

namespace tikotak::progress {

namespace {

using exercise::Mistake;
using exercise::Task;

constexpr std::array<std::pair<Task, const char*>, 4> taskKeys{{
    {Task::ReadClock, "ktora_godzina"},
    {Task::SetClock, "ustaw_zegar"},
    {Task::ListenAndSet, "posluchaj_i_ustaw"},
    {Task::ElectronicClock, "zegar_elektroniczny"},
}};

struct MistakeRow {
    Mistake mistake;
    const char* key;
    const char* name;
};
// The row order is also the order of mistakeKeys(), so moving a row changes which kind wins a tie.
// Keys are plain ASCII and read as Latin-1; names hold Polish letters and must be read as UTF-8.
constexpr std::array<MistakeRow, 9> mistakeRows{{
    {Mistake::SwappedHands, "zamienione_wskazowki", "Zamienione wskazówki"},
    {Mistake::HourOff, "godzina_obok", "Godzina obok"},
    {Mistake::MinuteAsNumber, "minuty_jako_liczba", "Minuty jako liczba"},
    {Mistake::ToGoAsGone, "za_zamiast_po", "Przed i po pomylone"},
    {Mistake::HalfToAsHalfPast, "wpol_do_po_godzinie", "Wpół do jak po godzinie"},
    {Mistake::QuarterToAsQuarterPast, "za_kwadrans_po_godzinie", "Za kwadrans jak po godzinie"},
    {Mistake::Close, "prawie", "Prawie dobrze"},
    {Mistake::HalfOfDay, "pora_dnia", "Pora dnia pomylona"},
    {Mistake::Other, "inny", "Inny błąd"},
}};

struct CalcMistakeRow {
    exercise::CalcMistake mistake;
    const char* key;
    const char* name;
};
// Other, as in the reading exercises, is "inny".
constexpr std::array<CalcMistakeRow, 8> calcMistakeRows{{
    {exercise::CalcMistake::ToGoForGone, "zostalo_zamiast_minelo", "Ile zostało zamiast ile minęło"},
    {exercise::CalcMistake::HourMissed, "pominieta_godzina", "Pominięta godzina"},
    {exercise::CalcMistake::HourAdded, "dodana_godzina", "Dodana godzina"},
    {exercise::CalcMistake::HundredMinutes, "sto_minut", "Godzina jak 100 minut"},
    {exercise::CalcMistake::QuarterAsHour, "kwadrans_jako_godzina", "Kwadrans jak godzina"},
    {exercise::CalcMistake::NumbersForMinutes, "liczby_zamiast_minut", "Liczby zamiast minut"},
    {exercise::CalcMistake::StepOff, "krok_obok", "O krok obok"},
    {exercise::CalcMistake::WrongWay, "w_zla_strone", "Liczenie w złą stronę"},
}};

// The same text as the key of Mistake::Other above; mistakeKeys() relies on the two being equal to
// list it once.
const char* const otherKey = "inny";

}  // namespace

QString exerciseKey(Task task)
{
    for (const auto& [t, key] : taskKeys)
        if (t == task)
            return QString::fromLatin1(key);
    return {};
}

std::optional<Task> taskForKey(const QString& key)
{
    for (const auto& [t, k] : taskKeys)
        if (key == QLatin1String(k))
            return t;
    return std::nullopt;
}

// Mistake::None has no row, so it drops out of the loop and gives the empty key that
// Answer::right() looks for.
QString mistakeKey(Mistake mistake)
{
    for (const auto& row : mistakeRows)
        if (row.mistake == mistake)
            return QString::fromLatin1(row.key);
    return {};
}

QString formKey(lang::Form form)
{
    switch (form) {
    case lang::Form::Digits:
        return QStringLiteral("cyframi");
    case lang::Form::Digital:
        return QStringLiteral("elektronicznie");
    case lang::Form::Colloquial:
        return QStringLiteral("potocznie");
    }
    return {};
}

QString optionsKey(bool clock24)
{
    return clock24 ? QStringLiteral("24h") : QString();
}

QString calculationsKey()
{
    return QStringLiteral("obliczenia_zegarowe");
}

QString askedKey(exercise::Asked asked)
{
    switch (asked) {
    case exercise::Asked::Duration:
        return QStringLiteral("ile_minelo");
    case exercise::Asked::End:
        return QStringLiteral("koniec");
    case exercise::Asked::Start:
        return QStringLiteral("poczatek");
    }
    return {};
}

QString mistakeKey(exercise::CalcMistake mistake)
{
    // None has to be caught before the search: the fallback below is "inny", which would turn a
    // right answer into a wrong one.
    if (mistake == exercise::CalcMistake::None)
        return {};
    for (const auto& row : calcMistakeRows)
        if (row.mistake == mistake)
            return QString::fromLatin1(row.key);
    return QString::fromLatin1(otherKey);
}

QStringList mistakeKeys()
{
    // The reading mistakes, then the calculations', "inny" last.
    QStringList keys;
    // "inny" is passed over here and added after the calculations' keys, so it comes out once and
    // loses ties to the others.
    for (const auto& row : mistakeRows)
        if (qstrcmp(row.key, otherKey) != 0)
            keys << QString::fromLatin1(row.key);
    for (const auto& row : calcMistakeRows)
        keys << QString::fromLatin1(row.key);
    keys << QString::fromLatin1(otherKey);
    return keys;
}

QString mistakeName(const QString& key)
{
    for (const auto& row : mistakeRows)
        if (key == QLatin1String(row.key))
            return QString::fromUtf8(row.name);
    for (const auto& row : calcMistakeRows)
        if (key == QLatin1String(row.key))
            return QString::fromUtf8(row.name);
    return key;
}

int minutesOfDay(DialTime time)
{
    // The remainder is taken first, then the multiplication: 12:30 gives 0 * 60 + 30 = 30, and
    // 7:05 gives 425.
    return time.hour % 12 * 60 + time.minute;
}

QString timeText(int minutes)
{
    // Both parts are padded to two digits: 425 is 7 and 5, so "07:05". Nothing wraps at midnight;
    // 1440 would come out as "24:00".
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace tikotak::progress
