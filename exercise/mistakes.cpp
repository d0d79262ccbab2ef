#include "exercise/mistakes.h"

#include "lang/plural.h"
#include "exercise/levels.h"
#include "lang/readings.h"
#include "lang/texts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tikotak::exercise {

namespace {

int previousDialHour(int hour)
{
    return hour <= 1 ? 12 : hour - 1;
}

// Minutes apart on the 12-hour dial, the shorter way round.
int minutesApart(DialTime a, DialTime b)
{
    const int d = std::abs((a.hour % 12 * 60 + a.minute) - (b.hour % 12 * 60 + b.minute));
    return std::min(d, 720 - d);
}

bool swappedHands(DialTime asked, DialTime answered, int namedHour)
{
    // The long hand read as the hour: the number it has passed or the one it
    // is nearest to; the short hand read as minutes: its number times five or
    // where it really stands between the numbers; or, set from words, the
    // long hand put on the hour the words name.
    const int m = asked.minute;
    const int hourFromPassed = dialHour(m / 5);
    const int hourFromNearest = dialHour(static_cast<int>(std::lround(m / 5.0)));
    const int minuteFromNumber = asked.hour * 5 % 60;
    const int minuteFromPlace = static_cast<int>(std::lround(asked.hour * 5 + m / 12.0)) % 60;
    const int minuteFromWords = namedHour * 5 % 60;
    return (answered.hour == hourFromPassed || answered.hour == hourFromNearest) &&
        (answered.minute == minuteFromNumber || answered.minute == minuteFromPlace ||
         answered.minute == minuteFromWords);
}

bool hourOff(DialTime asked, DialTime answered)
{
    return answered.minute == asked.minute &&
        (answered.hour == nextHour(asked.hour) || answered.hour == previousDialHour(asked.hour));
}

bool minuteAsNumber(DialTime asked, DialTime answered, Task task, Form form)
{
    const int m = asked.minute;
    if (task == Task::ReadClock)
        return answered.hour == asked.hour && m >= 5 && answered.minute == m / 5;
    // Set from words: the long hand put on the number the words say, the
    // minutes to go in "za pięć ósma".
    if (form == Form::Colloquial && m > 30 && lang::exerciseConvention(m, form) == lang::Convention::Colloquial)
        return (60 - m) * 5 < 60 && answered.minute == (60 - m) * 5 &&
            (answered.hour == asked.hour || answered.hour == nextHour(asked.hour));
    return answered.hour == asked.hour && m >= 1 && m * 5 < 60 && answered.minute == m * 5;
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

QString capitalised(QString text)
{
    if (!text.isEmpty())
        text.front() = text.front().toUpper();
    return text;
}

QString t(lang::Text key)
{
    return lang::text(key);
}

// The hour named by the words of a setting task: the coming one in
// "za dziesięć ósma" and "wpół do ósmej".
int namedHour(DialTime asked, Task task, Form form)
{
    if (task == Task::ReadClock || form == Form::Digits)
        return asked.hour;
    return lang::exerciseConvention(asked.minute, form) == lang::Convention::Colloquial && asked.minute >= 30
        ? nextHour(asked.hour)
        : asked.hour;
}

// "Wpół do" and "za kwadrans" name the coming hour. Taken for the time after
// the named hour, "wpół do trzeciej" is set as 3:30 and "za kwadrans czwarta"
// as 4:15; reading the face, 2:30 becomes "wpół do drugiej" and 4:15 "za
// kwadrans czwarta". Only the colloquial words mislead so.
bool halfToAsHalfPast(DialTime asked, DialTime answered, Task task, Form form)
{
    if (form != Form::Colloquial || asked.minute != 30 || answered.minute != 30)
        return false;
    return answered.hour == (task == Task::ReadClock ? previousDialHour(asked.hour) : nextHour(asked.hour));
}

bool quarterToAsQuarterPast(DialTime asked, DialTime answered, Task task, Form form)
{
    if (form != Form::Colloquial)
        return false;
    if (task == Task::ReadClock)
        return asked.minute == 15 && answered == DialTime{previousDialHour(asked.hour), 45};
    return asked.minute == 45 && answered == DialTime{nextHour(asked.hour), 15};
}

}  // namespace

QString mistakeExplanation(Mistake kind, Task task, DialTime asked, DialTime answered)
{
    const int h = asked.hour;
    const int m = asked.minute;
    const bool setting = task != Task::ReadClock;
    // The words that misled: the ones set from, or the ones picked.
    const DialTime words = setting ? asked : answered;
    switch (kind) {
    case Mistake::None:
        return {};
    case Mistake::SwappedHands:
        return t(lang::Text::HintSwappedHands);
    case Mistake::HourOff:
        if (m == 0)
            return t(lang::Text::HourHandOnNumber).arg(h);
        if (m > 30)
            return t(lang::Text::HourHandNotYetAt).arg(nextHour(h));
        return t(lang::Text::HourHandPassed).arg(h);
    case Mistake::MinuteAsNumber:
        if (m == 55)
            return t(lang::Text::FiftyFiveIsToFive);
        if (m < 20)
            return t(lang::Text::HintMinuteAsNumber);
        if (m % 5 == 0)
            return t(lang::Text::CountByFives).arg(lang::minutesCount(m));
        return t(lang::Text::CountByFivesThenTicks).arg(n(m / 5 * 5), lang::minutesCount(m));
    case Mistake::ToGoAsGone:
        if (m == 55)
            return t(lang::Text::FiftyFiveIsToFive);
        return t(m > 30 ? lang::Text::MinutesToGo : lang::Text::MinutesGone);
    case Mistake::Close:
        return t(lang::Text::HintClose);
    case Mistake::Other:
        return t(setting ? lang::Text::SetHintOther : lang::Text::HintOther);
    case Mistake::HalfOfDay:
        return t(lang::Text::HintHalfOfDay);
    case Mistake::HalfToAsHalfPast: {
        const int coming = nextHour(words.hour);
        if (!setting)
            return t(lang::Text::HalfToPicked).arg(lang::hourLocative(coming), lang::hourInstrumental(coming));
        return t(lang::Text::HalfToExplained)
            .arg(lang::hourLocative(coming), lang::hourInstrumental(coming), n(words.hour), n(coming));
    }
    case Mistake::QuarterToAsQuarterPast: {
        const int coming = nextHour(words.hour);
        return t(lang::Text::QuarterToExplained).arg(lang::hourNominative(coming), lang::hourInstrumental(coming));
    }
    }
    return {};
}

Mistake mistakeKind(DialTime asked, DialTime answered, Task task, Form form)
{
    if (answered == asked)
        return Mistake::None;
    // Near the overlapping hands a swap moves the time by a minute or two;
    // such an answer is close, not swapped.
    if (minutesApart(asked, answered) <= 2)
        return Mistake::Close;
    if (halfToAsHalfPast(asked, answered, task, form))
        return Mistake::HalfToAsHalfPast;
    if (quarterToAsQuarterPast(asked, answered, task, form))
        return Mistake::QuarterToAsQuarterPast;
    if (swappedHands(asked, answered, namedHour(asked, task, form)))
        return Mistake::SwappedHands;
    if (hourOff(asked, answered))
        return Mistake::HourOff;
    if (minuteAsNumber(asked, answered, task, form))
        return Mistake::MinuteAsNumber;
    if (toGoAsGone(asked, answered))
        return Mistake::ToGoAsGone;
    // At a five-minute time the hand one number off is the nearest miss.
    if (asked.minute % 5 == 0 && minutesApart(asked, answered) == 5)
        return Mistake::Close;
    return Mistake::Other;
}

QString hintText(Mistake kind, Task task)
{
    const bool setting = task != Task::ReadClock;
    auto pick = [setting](lang::Text reading, lang::Text settingText) { return t(setting ? settingText : reading); };
    QString hint;
    switch (kind) {
    case Mistake::None:
        return {};
    case Mistake::SwappedHands:
        hint = pick(lang::Text::HintSwappedHands, lang::Text::SetHintSwappedHands);
        break;
    case Mistake::HourOff:
        hint = pick(lang::Text::HintHourOff, lang::Text::SetHintHourOff);
        break;
    case Mistake::MinuteAsNumber:
        hint = pick(lang::Text::HintMinuteAsNumber, lang::Text::SetHintMinuteAsNumber);
        break;
    case Mistake::ToGoAsGone:
        hint = pick(lang::Text::HintToGoAsGone, lang::Text::SetHintToGoAsGone);
        break;
    case Mistake::Close:
        hint = pick(lang::Text::HintClose, lang::Text::SetHintClose);
        break;
    case Mistake::Other:
        hint = pick(lang::Text::HintOther, lang::Text::SetHintOther);
        break;
    case Mistake::HalfOfDay:
        hint = pick(lang::Text::HintHalfOfDay, lang::Text::SetHintHalfOfDay);
        break;
    case Mistake::HalfToAsHalfPast:
        hint = pick(lang::Text::HintHalfToAsHalfPast, lang::Text::SetHintHalfToAsHalfPast);
        break;
    case Mistake::QuarterToAsQuarterPast:
        hint = pick(lang::Text::HintQuarterToAsQuarterPast, lang::Text::SetHintQuarterToAsQuarterPast);
        break;
    }
    return hint + u' ' + t(lang::Text::TryAgain);
}

QString feedbackText(Task task, int level, DialTime asked, DialTime answered, Form form, int attempt)
{
    const Mistake kind = mistakeKind(asked, answered, task, form);
    if (kind == Mistake::None)
        return t(attempt <= 1 ? lang::Text::Praise : lang::Text::PraiseSecondTry) + u' ' +
            t(lang::Text::RightTime)
                .arg(lang::digitsText(asked.hour, asked.minute), lang::meaningOfDigits(asked.hour, asked.minute, form));
    if (task == Task::ReadClock)
        return mistakeExplanation(kind, task, asked, answered) + u' ' +
            t(lang::Text::RightAnswer).arg(lang::exerciseWrittenTime(asked.hour, asked.minute, form));
    const QString rightWords =
        capitalised(lang::reading(asked.hour, asked.minute, lang::exerciseConvention(asked.minute, form)));
    const QString right = t(lang::Text::RightTimeIs).arg(rightWords, lang::digitsText(asked.hour, asked.minute));
    if (kind != Mistake::Other)
        return mistakeExplanation(kind, task, asked, answered) + u' ' + right;
    const QString yours = inLevel(level, answered)
        ? t(lang::Text::YourClockShows)
              .arg(lang::digitsText(answered.hour, answered.minute),
                   lang::meaningOfDigits(answered.hour, answered.minute, form))
        : t(lang::Text::YourClockShowsDigits).arg(lang::digitsText(answered.hour, answered.minute));
    return yours + u' ' + right;
}

}  // namespace tikotak::exercise
