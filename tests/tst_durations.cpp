// The Polish words of a duration against a written table, and the recordings
// that say them against the word table they are made from.
#include "lang/durations.h"

#include "word_table.h"

#include <QFile>
#include <QHash>
#include <QTest>

namespace lang = tikotak::lang;
using lang::Recording;

namespace {

using tikotak::test::folderOf;
using tikotak::test::key;
using tikotak::test::sourceDir;
using tikotak::test::wordTable;

}  // namespace

// Feeds durations in minutes to the lang functions and compares the words, the digits and the
// recordings with literal Polish text. The recordings are not played: each one is looked up by its
// key in the word table and the entries are joined into a sentence. Each slot with a _data twin
// runs once per row of that twin, and the names in QFETCH must match the columns added there. The
// last slot has no rows; it walks the whole allowed range and also looks for the sound files on
// disk.
class DurationsTest : public QObject {
    Q_OBJECT

private slots:
    // The rows sit where the Polish form changes. 2 and 4 take "minuty" and so do 22 and 32, but
    // 12 and 14 take "minut" although they end in the same digits. 15, 30 and 45 have names of
    // their own, which only the words use: the digits stay "15 min".
    void words_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("spoken");  // what the recordings say, in order

        // Values go into the columns by position, so the order here must be that of the addColumn
        // calls. The last three are all QString, so Qt's type check would not notice two of them
        // swapped.
        const auto row = [](const char* name, int m, const char* w, const char* d, const char* s) {
            QTest::newRow(name) << m << QString::fromUtf8(w) << QString::fromUtf8(d) << QString::fromUtf8(s);
        };
        row("one", 1, "1 minuta", "1 min", "jedna minuta");
        row("two", 2, "2 minuty", "2 min", "dwie minuty");
        row("four", 4, "4 minuty", "4 min", "cztery minuty");
        row("five", 5, "5 minut", "5 min", "pięć minut");
        row("twelve: many, not few", 12, "12 minut", "12 min", "dwanaście minut");
        row("fourteen", 14, "14 minut", "14 min", "czternaście minut");
        row("quarter", 15, "kwadrans", "15 min", "kwadrans");
        row("twenty-one: many", 21, "21 minut", "21 min", "dwadzieścia jeden minut");
        row("twenty-two: few", 22, "22 minuty", "22 min", "dwadzieścia dwie minuty");
        row("twenty-five", 25, "25 minut", "25 min", "dwadzieścia pięć minut");
        row("half hour", 30, "pół godziny", "30 min", "pół godziny");
        row("thirty-two", 32, "32 minuty", "32 min", "trzydzieści dwie minuty");
        row("three quarters", 45, "trzy kwadranse", "45 min", "trzy kwadranse");
        row("fifty-nine", 59, "59 minut", "59 min", "pięćdziesiąt dziewięć minut");
        row("hour", 60, "godzina", "1 h", "godzina");
        row("hour and a minute", 61, "godzina i 1 minuta", "1 h 1 min", "godzina i jedna minuta");
        row("hour and two", 62, "godzina i 2 minuty", "1 h 2 min", "godzina i dwie minuty");
        row("hour and five", 65, "godzina i 5 minut", "1 h 5 min", "godzina i pięć minut");
        row("hour and fifteen (not kwadrans digits)", 75, "godzina i kwadrans", "1 h 15 min", "godzina i kwadrans");
        // A half hour after a full hour is not simply added on: 60 + 30 is one phrase of its own,
        // and 150 below becomes "2 i pół godziny", while 75 and 105 keep the "godzina i ..."
        // pattern.
        row("hour and a half", 90, "półtorej godziny", "1 h 30 min", "półtorej godziny");
        row("hour and three quarters", 105, "godzina i trzy kwadranse", "1 h 45 min", "godzina i trzy kwadranse");
        row("two hours", 120, "2 godziny", "2 h", "dwie godziny");
        row("two hours and a minute", 121, "2 godziny i 1 minuta", "2 h 1 min", "dwie godziny i jedna minuta");
        row("two hours and five", 125, "2 godziny i 5 minut", "2 h 5 min", "dwie godziny i pięć minut");
        row("two hours and ten", 130, "2 godziny i 10 minut", "2 h 10 min", "dwie godziny i dziesięć minut");
        row("two and a half hours", 150, "2 i pół godziny", "2 h 30 min", "dwie i pół godziny");
        row("four hours", 240, "4 godziny", "4 h", "cztery godziny");
        row("five hours", 300, "5 godzin", "5 h", "pięć godzin");
        row("five hours and 22", 322, "5 godzin i 22 minuty", "5 h 22 min", "pięć godzin i dwadzieścia dwie minuty");
        // 719 = 11 * 60 + 59, the longest duration that still has a minutes part; 720 below is the
        // last one with words at all.
        row("eleven hours and 59", 719, "11 godzin i 59 minut", "11 h 59 min",
            "jedenaście godzin i pięćdziesiąt dziewięć minut");
        row("twelve hours", 720, "12 godzin", "12 h", "dwanaście godzin");
    }

    void words()
    {
        QFETCH(int, minutes);
        QFETCH(QString, words);
        QFETCH(QString, digits);
        QFETCH(QString, spoken);
        QCOMPARE(lang::durationWords(minutes), words);
        QCOMPARE(lang::durationDigits(minutes), digits);

        // Static, so the table is built for the first row and reused by the others.
        static const QHash<QString, QString> table = wordTable();
        QStringList said;
        for (const Recording& r : lang::durationRecordings(minutes)) {
            // Checked before the lookup because value() returns an empty string for an unknown
            // key; this way the failure names the missing recording.
            QVERIFY2(table.contains(key(r)), qPrintable(key(r)));
            said << table.value(key(r));
        }
        QCOMPARE(said.join(QLatin1Char(' ')), spoken);
    }

    // After "trwa": only "godzina" and "1 minuta" change.
    void accusative_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("spoken");
        // No digits here: durationDigits takes only the minutes in these tests, and the
        // grammatical case shows in the words and the recordings.
        const auto row = [](const char* name, int m, const char* w, const char* s) {
            QTest::newRow(name) << m << QString::fromUtf8(w) << QString::fromUtf8(s);
        };
        row("one minute", 1, "1 minutę", "jedną minutę");
        row("two minutes unchanged", 2, "2 minuty", "dwie minuty");
        row("quarter unchanged", 15, "kwadrans", "kwadrans");
        row("hour", 60, "godzinę", "godzinę");
        row("hour and a minute", 61, "godzinę i 1 minutę", "godzinę i jedną minutę");
        row("hour and a quarter", 75, "godzinę i kwadrans", "godzinę i kwadrans");
        row("hour and a half unchanged", 90, "półtorej godziny", "półtorej godziny");
        row("two hours and a minute", 121, "2 godziny i 1 minutę", "dwie godziny i jedną minutę");
        row("five hours unchanged", 300, "5 godzin", "pięć godzin");
    }

    void accusative()
    {
        QFETCH(int, minutes);
        QFETCH(QString, words);
        QFETCH(QString, spoken);
        QCOMPARE(lang::durationWords(minutes, lang::DurationCase::Accusative), words);
        static const QHash<QString, QString> table = wordTable();
        QStringList said;
        // A key missing from the table adds an empty string, which the comparison below shows as a
        // missing word.
        for (const Recording& r : lang::durationRecordings(minutes, lang::DurationCase::Accusative))
            said << table.value(key(r));
        QCOMPARE(said.join(QLatin1Char(' ')), spoken);
    }

    // The hours are never split off here, so 70 stays "70 minut". Above a hundred the last two
    // digits decide: 122 goes like 22, 112 like 12.
    void minutesOnly_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("quarter is plain minutes") << 15 << QStringLiteral("15 minut");
        QTest::newRow("over an hour") << 70 << QStringLiteral("70 minut");
        QTest::newRow("few") << 122 << QStringLiteral("122 minuty");
        QTest::newRow("112: many") << 112 << QStringLiteral("112 minut");
    }

    void minutesOnly()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(lang::durationInMinutes(minutes), text);
    }

    // Outside 1..720 there are no words to say, rather than wrong ones.
    void outOfRange_data()
    {
        // 0 and 721 are the nearest values on either side of the range.
        QTest::addColumn<int>("minutes");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -15;
        QTest::newRow("over twelve hours") << 721;
    }

    void outOfRange()
    {
        QFETCH(int, minutes);
        QVERIFY(lang::durationWords(minutes).isEmpty());
        QVERIFY(lang::durationDigits(minutes).isEmpty());
        QVERIFY(lang::durationRecordings(minutes).isEmpty());
    }

    // Every duration a task can ask has words, no doubled spaces, and only
    // recordings that are committed and named in the word table.
    void everyDurationHasItsRecordings()
    {
        const QHash<QString, QString> table = wordTable();
        // The limits come from lang itself, so a changed range is covered without touching this
        // loop.
        for (int m = lang::shortestDuration; m <= lang::longestDuration; ++m) {
            const QString w = lang::durationWords(m);
            QVERIFY2(!w.isEmpty() && !w.contains(QStringLiteral("  ")) && w == w.trimmed(), qPrintable(w));
            // Both cases in one list, so that recordings used only in the accusative, as for
            // "godzinę", are looked up too.
            const auto recs = lang::durationRecordings(m) + lang::durationRecordings(m, lang::DurationCase::Accusative);
            // Asked for the nominative alone: the joined list could be filled by the accusative,
            // and the loop below passes on an empty one.
            QVERIFY(!lang::durationRecordings(m).isEmpty());
            for (const Recording& r : recs) {
                QVERIFY2(table.contains(key(r)), qPrintable(QStringLiteral("%1: %2").arg(m).arg(key(r))));
                // The recording's set picks the folder and its name the file.
                const QString file =
                    sourceDir + QLatin1Char('/') + folderOf(r.set) + QLatin1Char('/') + r.name + ".wav";
                QVERIFY2(QFile::exists(file), qPrintable(file));
            }
        }
    }
};

// Guiless: a QCoreApplication is enough, so no display is needed.
QTEST_GUILESS_MAIN(DurationsTest)
#include "tst_durations.moc"
