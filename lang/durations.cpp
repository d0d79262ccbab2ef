#include "lang/durations.h"

#include "lang/plural.h"

namespace tikotak::lang {

namespace {

Recording folder(const char* name)
{
    return {Recording::Set::Folder, QString::fromLatin1(name)};
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The number 2..59 in the feminine form. The sound folder has 2..29 on their
// own (its "m_15" says "kwadrans" and its "m_01" says "minuta", so neither is
// a number); 15 and 30..59 come from the embedded set, which says them
// without the leading "zero" from 10 on.
Recording numberRecording(int n)
{
    if (n == 1)
        return folder("d_jedna");
    if (n < 30 && n != 15)
        return {Recording::Set::Folder, QStringLiteral("m_") + twoDigits(n)};
    return {Recording::Set::Embedded, QStringLiteral("M_") + twoDigits(n)};
}

// Minutes 1..59 under an hour, with the special words.
QString restWords(int minutes, bool accusative)
{
    if (minutes == 1 && accusative)
        return QStringLiteral("1 minutę");
    switch (minutes) {
    case 15:
        return QStringLiteral("kwadrans");
    case 30:
        return QStringLiteral("pół godziny");
    case 45:
        return QStringLiteral("trzy kwadranse");
    default:
        return minutesCount(minutes);
    }
}

QList<Recording> restRecordings(int minutes, bool accusative)
{
    if (minutes == 1 && accusative)
        return {folder("d_jedna-minute")};
    switch (minutes) {
    case 15:
        return {folder("m_15")};
    case 30:
        return {folder("d_pol-godziny")};
    case 45:
        return {folder("d_trzy-kwadranse")};
    default:
        break;
    }
    // "minuta" alone is the sound folder's "m_01", as in "minuta po siódmej".
    const QString noun =
        pluralForm(minutes, QStringLiteral("m_01"), QStringLiteral("d_minuty"), QStringLiteral("d_minut"));
    return {numberRecording(minutes), {Recording::Set::Folder, noun}};
}

// The hours; `joined` says "i" with the noun, for a rest that follows.
QList<Recording> hoursRecordings(int hours, bool joined, bool accusative)
{
    const QString suffix = joined ? QStringLiteral("-i") : QString();
    if (hours == 1)
        return {{Recording::Set::Folder,
                 (accusative ? QStringLiteral("d_godzine") : QStringLiteral("d_godzina")) + suffix}};
    const QString noun = pluralForm(hours, QString(), QStringLiteral("d_godziny"), QStringLiteral("d_godzin"));
    return {numberRecording(hours), {Recording::Set::Folder, noun + suffix}};
}

bool inRange(int minutes)
{
    return minutes >= shortestDuration && minutes <= longestDuration;
}

// The hours in the nominative or, for "trwa godzinę", the accusative.
QString hoursText(int hours, bool accusative)
{
    if (hours == 1)
        return accusative ? QStringLiteral("godzinę") : QStringLiteral("godzina");
    return QString::number(hours) + QLatin1Char(' ') +
        pluralForm(hours, QStringLiteral("godzina"), QStringLiteral("godziny"), QStringLiteral("godzin"));
}

}  // namespace

QString hoursWords(int hours)
{
    return hoursText(hours, false);
}

QString durationWords(int minutes, DurationCase grammaticalCase)
{
    if (!inRange(minutes))
        return {};
    const bool acc = grammaticalCase == DurationCase::Accusative;
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return restWords(rest, acc);
    if (rest == 0)
        return hoursText(hours, acc);
    if (rest == 30)
        return hours == 1 ? QStringLiteral("półtorej godziny")
                          : QString::number(hours) + QStringLiteral(" i pół godziny");
    return hoursText(hours, acc) + QStringLiteral(" i ") + restWords(rest, acc);
}

QString durationInMinutes(int minutes)
{
    return inRange(minutes) ? minutesCount(minutes) : QString();
}

QString durationDigits(int minutes)
{
    if (!inRange(minutes))
        return {};
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return QStringLiteral("%1 min").arg(rest);
    if (rest == 0)
        return QStringLiteral("%1 h").arg(hours);
    return QStringLiteral("%1 h %2 min").arg(hours).arg(rest);
}

QList<Recording> durationRecordings(int minutes, DurationCase grammaticalCase)
{
    if (!inRange(minutes))
        return {};
    const bool acc = grammaticalCase == DurationCase::Accusative;
    const int hours = minutes / 60;
    const int rest = minutes % 60;
    if (hours == 0)
        return restRecordings(rest, acc);
    if (rest == 0)
        return hoursRecordings(hours, false, acc);
    if (rest == 30) {
        if (hours == 1)
            return {folder("d_poltorej-godziny")};
        return {numberRecording(hours), folder("d_i-pol-godziny")};
    }
    return hoursRecordings(hours, true, acc) + restRecordings(rest, acc);
}

}  // namespace tikotak::lang
