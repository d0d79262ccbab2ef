#pragma once

// The words each committed recording says, as tools/make-recordings.tsv
// lists them, for the tests that check a reading's recordings say its words.
// The test defines TIKOTAK_SOURCE_DIR.

#include "lang/readings.h"

#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

namespace tikotak::test {

inline const QString sourceDir = QStringLiteral(TIKOTAK_SOURCE_DIR);

// The folder of each set, as the word table names it.
inline QString folderOf(lang::Recording::Set set)
{
    return set == lang::Recording::Set::Embedded ? QStringLiteral("voice/sounds") : QStringLiteral("Zasoby");
}

// "folder/name" (name in lower case) -> the words the recording says.
inline QHash<QString, QString> wordTable()
{
    QHash<QString, QString> words;
    QFile f(sourceDir + QStringLiteral("/tools/make-recordings.tsv"));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return words;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).chopped(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList cols = line.split(QLatin1Char('\t'));
        if (cols.size() == 4)
            words.insert(cols[0] + QLatin1Char('/') + cols[1].toLower(), cols[3]);
    }
    return words;
}

// A recording as the word table keys it.
inline QString key(const lang::Recording& r)
{
    return folderOf(r.set) + QLatin1Char('/') + r.name.toLower();
}

}  // namespace tikotak::test
