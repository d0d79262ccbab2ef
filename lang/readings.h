#pragma once

#include <QList>
#include <QString>

// Polish readings of a dial time (hour 1..12, minute 0..59) in the two
// conventions the program teaches, as text and as the recordings that say
// them. Text is lower case, single spaces, no punctuation.
namespace tikotak::lang {

enum class Convention { Digital, Colloquial };

// One recording that says part of a reading: carried in the program (by name
// without regard to case, "h_07") or a file of the sound folder ("za-10",
// without the folder and the extension). An optional recording may be
// missing from a user's own folder: the reading is then said without it.
struct Recording {
    enum class Set { Embedded, Folder };
    Set set = Set::Embedded;
    QString name;
    bool optional = false;
    bool operator==(const Recording&) const = default;
};

// The hour as said on its own ("siódma") and after "po" or "wpół do" ("siódmej").
QString hourNominative(int hour);
QString hourLocative(int hour);
// After "przed" ("przed trzecią").
QString hourInstrumental(int hour);

// "7:50": the dial hour without padding, the minute with two digits.
QString digitsText(int hour, int minute);

// "siódma pięćdziesiąt", "siódma zero trzy", "dwunasta zero zero".
QString digitalReading(int hour, int minute);
// "za dziesięć ósma", "minuta po siódmej", "wpół do ósmej", "siódma".
QString colloquialReading(int hour, int minute);
QString reading(int hour, int minute, Convention convention);

// The recordings that say each reading, in order.
QList<Recording> digitalRecordings(int hour, int minute);
QList<Recording> colloquialRecordings(int hour, int minute);
QList<Recording> recordings(int hour, int minute, Convention convention);

}  // namespace tikotak::lang
