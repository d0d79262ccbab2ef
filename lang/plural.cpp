/*
 * Picks a Polish noun form from the count's value and its last two digits.
 */
#include "lang/plural.h"

namespace tikotak::lang {

QString pluralForm(int n, const QString& one, const QString& few, const QString& many)
{
    if (n == 1)
        return one;
    // 12–14 take the form of many, though they end in 2–4.
    const int lastTwo = n % 100;
    const int last = n % 10;
    // 22 gives few, 112 gives many; 21 also gives many, since the singular needs n itself to be 1.
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        return few;
    return many;
}

QString minuteWord(int n)
{
    return pluralForm(n, QStringLiteral("minuta"), QStringLiteral("minuty"), QStringLiteral("minut"));
}

QString minutesCount(int n)
{
    return QString::number(n) + QLatin1Char(' ') + minuteWord(n);
}

}  // namespace tikotak::lang
