#pragma once

#include "lang/readings.h"

#include <QList>
#include <QString>

#include <optional>

// What a practice window shows, said aloud for a child who cannot read yet:
// a shown sentence taken apart into the recordings that say it. The fixed
// words of the text table are recorded phrase by phrase (a phrase runs up to
// a sentence's end, a colon or a place a time or a number is filled in), the
// times, durations and numbers come from the readings' own recordings, so a
// few hundred files say every sentence of a round.
namespace tikotak::lang {

// One recording of the phrase table: its file in the sound folder and the
// words it says (for tools/make-recordings.tsv).
struct Phrase {
    QString name;  // "t_krotka-wskazowka-pokazuje-godzine"
    QString words;  // "Krótka wskazówka pokazuje godzinę, a długa minuty."
};

// The recordings that say `shown` in order, or nothing when a part of it
// has no recording (so that nothing is said that the screen does not say,
// and nothing the screen says is left out). Case, punctuation and spacing
// do not matter. A time after "o", "od" or "do" is said in the form that
// follows them ("o siódmej czterdzieści").
std::optional<QList<Recording>> spokenRecordings(const QString& shown);

// The recordings of the sound folder the spoken sentences are made of that
// no reading uses: the phrases, the numbers and the hours after "o".
QList<Phrase> spokenPhrases();

}  // namespace tikotak::lang
