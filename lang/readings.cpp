/*
 * Builds the Polish text of a dial time from word tables, and beside it the list of recordings
 * that say the same words. Both sides split the hour at the same minutes (0, below 30, 30, above
 * 30), so a change to one colloquial branch needs the same change in the other. The text functions
 * bring the hour onto the dial before a table lookup, while the recording functions mostly put it
 * into the name as given.
 */
#include "lang/readings.h"

#include "clock/clock_rules.h"

#include <array>

namespace tikotak::lang {

namespace {

constexpr std::array<const char*, 12> nominative{"pierwsza",  "druga",     "trzecia",   "czwarta",
                                                 "piąta",     "szósta",    "siódma",    "ósma",
                                                 "dziewiąta", "dziesiąta", "jedenasta", "dwunasta"};
constexpr std::array<const char*, 12> locative{"pierwszej",  "drugiej",    "trzeciej",   "czwartej",
                                               "piątej",     "szóstej",    "siódmej",    "ósmej",
                                               "dziewiątej", "dziesiątej", "jedenastej", "dwunastej"};
constexpr std::array<const char*, 12> instrumental{"pierwszą",  "drugą",     "trzecią",   "czwartą",
                                                   "piątą",     "szóstą",    "siódmą",    "ósmą",
                                                   "dziewiątą", "dziesiątą", "jedenastą", "dwunastą"};
// 0..19; minutes are feminine, so two is "dwie".
constexpr std::array<const char*, 20> units{
    "zero",        "jeden",      "dwie",       "trzy",         "cztery",      "pięć",          "sześć",
    "siedem",      "osiem",      "dziewięć",   "dziesięć",     "jedenaście",  "dwanaście",     "trzynaście",
    "czternaście", "piętnaście", "szesnaście", "siedemnaście", "osiemnaście", "dziewiętnaście"};
// The first two entries are only placeholders: number() takes everything below 20 from units, so
// the index n / 10 starts at 2.
constexpr std::array<const char*, 6> tens{"", "", "dwadzieścia", "trzydzieści", "czterdzieści", "pięćdziesiąt"};

int comingHour(int hour)
{
    return nextHour(dialHour(hour));
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// 1..59 as a count of minutes: "dwadzieścia dwie", "trzynaście".
QString number(int n)
{
    if (n < 20)
        return QString::fromUtf8(units[n]);
    // 22 gives tens[2] and units[2], "dwadzieścia dwie"; 30 stops after the tens, or it would end
    // in "zero". From 60 on the index would run past the table.
    QString text = QString::fromUtf8(tens[n / 10]);
    if (n % 10)
        text += QLatin1Char(' ') + QString::fromUtf8(units[n % 10]);
    return text;
}

// The minutes before "po" or after "za": one is "minuta" / "minutę", fifteen "kwadrans".
QString minutesGone(int n)
{
    if (n == 1)
        return QStringLiteral("minuta");
    if (n == 15)
        return QStringLiteral("kwadrans");
    return number(n);
}

// Differs from minutesGone only at one, where "za" needs the accusative "minutę".
QString minutesToGo(int n)
{
    if (n == 1)
        return QStringLiteral("minutę");
    if (n == 15)
        return QStringLiteral("kwadrans");
    return number(n);
}

Recording embedded(const QString& name)
{
    return {Recording::Set::Embedded, name};
}

Recording folder(const QString& name)
{
    return {Recording::Set::Folder, name};
}

}  // namespace

QString hourNominative(int hour)
{
    return QString::fromUtf8(nominative[std::size_t(dialHour(hour) - 1)]);
}

QString hourLocative(int hour)
{
    return QString::fromUtf8(locative[std::size_t(dialHour(hour) - 1)]);
}

QString hourInstrumental(int hour)
{
    // Maps 1 to index 0 and 12 to 11; 0 also lands on "dwunastą" and 13 on "pierwszą".
    return QString::fromUtf8(instrumental[(hour + 11) % 12]);
}

QString digitsText(int hour, int minute)
{
    // The hour is written as given, not brought onto the dial.
    return QString::number(hour) + QLatin1Char(':') + twoDigits(minute);
}

QString digitalReading(int hour, int minute)
{
    // Below ten the "zero" is spoken too: 5 gives "zero pięć" and 0 gives "zero zero".
    const QString minutes = minute < 10 ? QStringLiteral("zero ") + QString::fromUtf8(units[minute]) : number(minute);
    return hourNominative(hour) + QLatin1Char(' ') + minutes;
}

QString colloquialReading(int hour, int minute)
{
    if (minute == 0)
        return hourNominative(hour);
    if (minute == 30)
        return QStringLiteral("wpół do ") + hourLocative(comingHour(hour));
    if (minute < 30)
        return minutesGone(minute) + QStringLiteral(" po ") + hourLocative(hour);
    // Only 31 to 59 get this far, so 1 to 29 minutes are left: 7:50 gives 60 - 50 = 10 and the
    // coming hour, "za dziesięć ósma".
    return QStringLiteral("za ") + minutesToGo(60 - minute) + QLatin1Char(' ') + hourNominative(comingHour(hour));
}

QString reading(int hour, int minute, Convention convention)
{
    return convention == Convention::Digital ? digitalReading(hour, minute) : colloquialReading(hour, minute);
}

QList<Recording> digitalRecordings(int hour, int minute)
{
    // 7:50 gives "h_07" and "m_50". The hour is not reduced to the dial, so the caller must pass 1
    // to 12.
    return {embedded(QStringLiteral("h_") + twoDigits(hour)), embedded(QStringLiteral("m_") + twoDigits(minute))};
}

QList<Recording> colloquialRecordings(int hour, int minute)
{
    if (minute == 0)
        return {folder(QStringLiteral("h_") + twoDigits(hour))};
    // One recording says the whole half hour and is named by the current hour: 7:30 is "07-30",
    // though its words name the eighth.
    if (minute == 30)
        return {folder(twoDigits(hour) + QStringLiteral("-30"))};
    if (minute < 30)
        return {folder(QStringLiteral("m_") + twoDigits(minute)), folder(QStringLiteral("po-") + twoDigits(hour))};
    // 7:50 gives "za-10" and "h_08": the minutes left, then the coming hour in the same recording
    // a full hour uses.
    return {folder(QStringLiteral("za-") + twoDigits(60 - minute)),
            folder(QStringLiteral("h_") + twoDigits(comingHour(hour)))};
}

QList<Recording> recordings(int hour, int minute, Convention convention)
{
    return convention == Convention::Digital ? digitalRecordings(hour, minute) : colloquialRecordings(hour, minute);
}

}  // namespace tikotak::lang
