/*
 * Turns a form into its label, its convention and, through the readings, the words or recordings
 * of a time. The exercise functions take their convention from exerciseConvention, so a task's
 * words and its recordings switch to the digital wording at the same minutes.
 */
#include "lang/form.h"

namespace tikotak::lang {

QString formLabel(Form form)
{
    switch (form) {
    case Form::Digits:
        return QStringLiteral("cyframi");
    case Form::Digital:
        return QStringLiteral("słownie – jak zegar elektroniczny");
    case Form::Colloquial:
        return QStringLiteral("słownie – potocznie");
    }
    return {};
}

QString writtenTime(int hour, int minute, Form form)
{
    return form == Form::Digits ? digitsText(hour, minute) : reading(hour, minute, spokenConvention(form));
}

Convention spokenConvention(Form form)
{
    return form == Form::Colloquial ? Convention::Colloquial : Convention::Digital;
}

Convention exerciseConvention(int minute, Form form)
{
    // Here 29 to 26 minutes would be left to the coming hour; :35, with 25 left, is colloquial
    // again.
    if (form == Form::Colloquial && minute >= 31 && minute <= 34)
        return Convention::Digital;
    return spokenConvention(form);
}

QString exerciseWrittenTime(int hour, int minute, Form form)
{
    return form == Form::Digits ? digitsText(hour, minute) : reading(hour, minute, exerciseConvention(minute, form));
}

QList<Recording> exerciseRecordings(int hour, int minute, Form form)
{
    return recordings(hour, minute, exerciseConvention(minute, form));
}

QString meaningOfDigits(int hour, int minute, Form form)
{
    const Convention convention = exerciseConvention(minute, form);
    // Digits and Digital both get "dziesiąta" for 10:00 here; reading() already gives a colloquial
    // full hour as the hour alone.
    if (convention == Convention::Digital && minute == 0)
        return hourNominative(hour);
    return reading(hour, minute, convention);
}

}  // namespace tikotak::lang
