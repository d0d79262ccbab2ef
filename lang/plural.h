#pragma once

#include <QString>

// Polish counts: the noun after a number agrees with it in three ways
// (1 minuta, 2–4 minuty, 5–21 minut, 22–24 minuty, …).
namespace tikotak::lang {

// The form of "minuta" that follows the count n >= 0 in the nominative.
QString minuteWord(int n);

// "1 minuta", "3 minuty", "12 minut", "22 minuty".
QString minutesCount(int n);

// The form of a noun after n >= 0, given its three forms: one, a few
// (2–4, 22–24, …) and many (0, 5–21, 25–31, …).
QString pluralForm(int n, const QString& one, const QString& few, const QString& many);

}  // namespace tikotak::lang
