#include "lang/texts.h"

#include <utility>
#include <vector>

namespace tikotak::lang {

namespace {

// One row a text.
const std::vector<std::pair<Text, const char*>> table = {
    // The exercises.

    // Clock calculations.

    // The 24-hour clock and the times of day.

};

}  // namespace

QString text(Text key)
{
    for (const auto& [k, t] : table)
        if (k == key)
            return QString::fromUtf8(t);
    return {};
}

QList<Text> allTexts()
{
    QList<Text> keys;
    for (const auto& row : table)
        keys << row.first;
    return keys;
}

}  // namespace tikotak::lang
