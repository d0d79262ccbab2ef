#include "exercise/mistakes.h"

#include "lang/plural.h"
#include "lang/readings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tikotak::exercise {

namespace {

int previousDialHour(int hour)
{
    return hour <= 1 ? 12 : hour - 1;
}

// A number 0..12 of the dial as its hour: 0 is 12.
int dialNumber(int n)
{
    return n % 12 == 0 ? 12 : n;
}

// Minutes apart on the 12-hour dial, the shorter way round.
int minutesApart(DialTime a, DialTime b)
{
    const int d = std::abs((a.hour % 12 * 60 + a.minute) - (b.hour % 12 * 60 + b.minute));
    return std::min(d, 720 - d);
}

bool swappedHands(DialTime asked, DialTime answered)
{
    // The long hand read as the hour: the number it has passed or the one it
    // is nearest to; the short hand read as minutes: its number times five or
    // where it really stands between the numbers.
    const int m = asked.minute;
    const int hourFromPassed = dialNumber(m / 5);
    const int hourFromNearest = dialNumber(static_cast<int>(std::lround(m / 5.0)));
    const int minuteFromNumber = asked.hour * 5 % 60;
    const int minuteFromPlace = static_cast<int>(std::lround(asked.hour * 5 + m / 12.0)) % 60;
    return (answered.hour == hourFromPassed || answered.hour == hourFromNearest) &&
           (answered.minute == minuteFromNumber || answered.minute == minuteFromPlace);
}

bool hourOff(DialTime asked, DialTime answered)
{
    return answered.minute == asked.minute &&
           (answered.hour == nextHour(asked.hour) || answered.hour == previousDialHour(asked.hour));
}

bool minuteAsNumber(DialTime asked, DialTime answered, Task task)
{
    const int m = asked.minute;
    if (answered.hour != asked.hour)
        return false;
    if (task == Task::ReadClock)
        return m >= 5 && answered.minute == m / 5;
    return m >= 1 && m * 5 < 60 && answered.minute == m * 5;
}

bool toGoAsGone(DialTime asked, DialTime answered)
{
    const int m = asked.minute;
    if (m == 0 || m == 30 || answered.minute != 60 - m)
        return false;
    if (m > 30)
        return answered.hour == asked.hour || answered.hour == nextHour(asked.hour);
    return answered.hour == asked.hour || answered.hour == previousDialHour(asked.hour);
}

QString n(int value)
{
    return QString::number(value);
}

// "siódmą", as after "przed".
QString hourInstrumental(int hour)
{
    QString word = lang::hourNominative(hour);
    word.back() = QChar(u'ą');
    return word;
}

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text.front() = text.front().toUpper();
    return text;
}

// The time as the form writes it, ready to begin a sentence.
QString quoted(DialTime t, Form form)
{
    if (form == Form::Digits)
        return lang::digitsText(t.hour, t.minute);
    return QStringLiteral("„") + capitalised(lang::reading(t.hour, t.minute, lang::spokenConvention(form))) + QStringLiteral("”");
}

// Where the short hand is: "wskazuje 7" or "jest między 7 a 8".
QString shortHandPlace(DialTime t)
{
    if (t.minute == 0)
        return QStringLiteral("wskazuje ") + n(t.hour);
    return QStringLiteral("jest między %1 a %2").arg(t.hour).arg(nextHour(t.hour));
}

// Where the long hand is: "wskazuje 10" or "jest między 10 a 11".
QString longHandPlace(int minute)
{
    const int number = dialNumber(minute / 5);
    if (minute % 5 == 0)
        return QStringLiteral("wskazuje ") + n(number);
    return QStringLiteral("jest między %1 a %2").arg(number).arg(nextHour(number));
}

QString explanation(Mistake kind, Task task, DialTime asked, DialTime answered, Form form)
{
    const int h = asked.hour;
    const int m = asked.minute;
    switch (kind) {
    case Mistake::None:
        return {};
    case Mistake::Close:
        return QStringLiteral("Blisko! Różnica to tylko %1: każda kreska na tarczy to 1 minuta, "
                              "a długa wskazówka musi stanąć dokładnie na właściwej kresce.")
            .arg(lang::minutesCount(minutesApart(asked, answered)));
    case Mistake::SwappedHands:
        return QStringLiteral("Wskazówki zostały zamienione: krótka pokazuje godziny, a długa minuty. "
                              "Przy %1 krótka %2, a długa %3.")
            .arg(lang::digitsText(h, m), shortHandPlace(asked), longHandPlace(m));
    case Mistake::HourOff:
        if (answered.hour == nextHour(h)) {
            QString text = m == 0 ? QStringLiteral("To o godzinę za dużo: krótka wskazówka wskazuje %1, nie %2.")
                                        .arg(h)
                                        .arg(nextHour(h))
                                  : QStringLiteral("To o godzinę za dużo: krótka wskazówka jest między %1 a %2 "
                                                   "i jeszcze nie doszła do %2, więc to jeszcze przed %3.")
                                        .arg(h)
                                        .arg(nextHour(h))
                                        .arg(hourInstrumental(nextHour(h)));
            // The colloquial words name the coming hour; say what they mean.
            if (form == Form::Colloquial && m >= 30)
                text += QStringLiteral(" %1 to %2 przed %3.")
                            .arg(quoted(asked, form), lang::minutesCount(60 - m), hourInstrumental(nextHour(h)));
            return text;
        }
        if (m == 0)
            return QStringLiteral("To o godzinę za mało: krótka wskazówka wskazuje %1, nie %2.")
                .arg(h)
                .arg(previousDialHour(h));
        return QStringLiteral("To o godzinę za mało: krótka wskazówka minęła już %1 i jest między %1 a %2, "
                              "więc to już po %3.")
            .arg(h)
            .arg(nextHour(h))
            .arg(lang::hourLocative(h));
    case Mistake::MinuteAsNumber:
        if (task == Task::ReadClock) {
            const int number = m / 5;
            if (m % 5 == 0)
                return QStringLiteral("Długa wskazówka wskazuje liczbę %1, ale to nie %2: każda liczba na "
                                      "tarczy to 5 minut, więc %1 × 5 = %3.")
                    .arg(n(number), lang::minutesCount(number), lang::minutesCount(m));
            return QStringLiteral("Długa wskazówka jest za liczbą %1, ale to nie %2: każda liczba na tarczy "
                                  "to 5 minut, więc %1 × 5 = %3 i jeszcze %4, razem %5.")
                .arg(n(number), lang::minutesCount(number), n(number * 5), lang::minutesCount(m % 5),
                     lang::minutesCount(m));
        } else {
            QString text = QStringLiteral("Długa wskazówka wskazuje liczbę %1, a to %2, nie %3: każda liczba "
                                          "na tarczy to 5 minut.")
                               .arg(n(m), lang::minutesCount(m * 5), lang::minutesCount(m));
            const QString ticks = lang::pluralForm(m % 5, QStringLiteral("kreska"), QStringLiteral("kreski"),
                                                   QStringLiteral("kresek"));
            if (m % 5 == 0)
                return text + QStringLiteral(" %1 to liczba %2.").arg(lang::minutesCount(m), n(m / 5));
            return text + QStringLiteral(" %1 to %2 %3 za liczbą %4.")
                              .arg(lang::minutesCount(m), n(m % 5), ticks, n(dialNumber(m / 5)));
        }
    case Mistake::ToGoAsGone:
        if (m > 30)
            return QStringLiteral("%1 to %2 przed %3, a nie po pełnej godzinie: długa wskazówka jest po lewej "
                                  "stronie tarczy i pokazuje, ile minut zostało do %4.")
                .arg(quoted(asked, form), lang::minutesCount(60 - m), hourInstrumental(nextHour(h)),
                     lang::hourLocative(nextHour(h)));
        return QStringLiteral("%1 to %2 po %3, a nie przed pełną godziną: długa wskazówka jest po prawej "
                              "stronie tarczy i pokazuje, ile minut minęło od %3.")
            .arg(quoted(asked, form), lang::minutesCount(m), lang::hourLocative(h));
    case Mistake::Other:
        return QStringLiteral("To nie ta godzina. Najpierw krótka wskazówka: pokazuje godzinę. "
                              "Potem długa: pokazuje minuty, a każda liczba to 5 minut.");
    }
    return {};
}

}  // namespace

Mistake mistakeKind(DialTime asked, DialTime answered, Task task)
{
    if (answered == asked)
        return Mistake::None;
    // Near the overlapping hands a swap moves the time by a minute or two;
    // such an answer is close, not swapped.
    if (minutesApart(asked, answered) <= 2)
        return Mistake::Close;
    if (swappedHands(asked, answered))
        return Mistake::SwappedHands;
    if (hourOff(asked, answered))
        return Mistake::HourOff;
    if (minuteAsNumber(asked, answered, task))
        return Mistake::MinuteAsNumber;
    if (toGoAsGone(asked, answered))
        return Mistake::ToGoAsGone;
    return Mistake::Other;
}

QString feedbackText(Task task, DialTime asked, DialTime answered, Form form)
{
    const QString right =
        lang::digitsText(asked.hour, asked.minute) + QStringLiteral(", czyli ") + lang::reading(asked.hour, asked.minute, lang::spokenConvention(form)) + u'.';
    const Mistake kind = mistakeKind(asked, answered, task);
    if (kind == Mistake::None)
        return QStringLiteral("Brawo! To ") + right;
    return explanation(kind, task, asked, answered, form) + QStringLiteral(" Dobra odpowiedź: ") + right;
}

}  // namespace tikotak::exercise
