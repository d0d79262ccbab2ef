// The Polish readings of every time and the recordings that say them, checked
// against the word table the recordings are made from and the committed set.
#include "lang/readings.h"
#include "lang/spoken.h"
#include "lang/day.h"

#include "lang/durations.h"

#include "word_table.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

using tikotak::lang::Convention;
using tikotak::lang::Recording;
namespace lang = tikotak::lang;

namespace {

using tikotak::test::folderOf;
using tikotak::test::key;
using tikotak::test::sourceDir;
using tikotak::test::wordTable;

QString at(int hour, int minute, Convention c)
{
    return lang::digitsText(hour, minute) +
        (c == Convention::Digital ? QStringLiteral(" digital") : QStringLiteral(" colloquial"));
}

}  // namespace

class TestReadings : public QObject {
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void recordingsSayTheReading();
    void everyRecordingIsCommittedAndUsed();
};

void TestReadings::readings_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("digital");
    QTest::addColumn<QString>("colloquial");

    auto row = [](int h, int m, const char* digital, const char* colloquial) {
        QTest::addRow("%d:%02d", h, m) << h << m << QString::fromUtf8(digital) << QString::fromUtf8(colloquial);
    };
    // Every hour at the full hour and at half past, the half named after the coming hour.
    row(1, 0, "pierwsza zero zero", "pierwsza");
    row(2, 0, "druga zero zero", "druga");
    row(3, 0, "trzecia zero zero", "trzecia");
    row(4, 0, "czwarta zero zero", "czwarta");
    row(5, 0, "piąta zero zero", "piąta");
    row(6, 0, "szósta zero zero", "szósta");
    row(7, 0, "siódma zero zero", "siódma");
    row(8, 0, "ósma zero zero", "ósma");
    row(9, 0, "dziewiąta zero zero", "dziewiąta");
    row(10, 0, "dziesiąta zero zero", "dziesiąta");
    row(11, 0, "jedenasta zero zero", "jedenasta");
    row(12, 0, "dwunasta zero zero", "dwunasta");
    row(1, 30, "pierwsza trzydzieści", "wpół do drugiej");
    row(2, 30, "druga trzydzieści", "wpół do trzeciej");
    row(3, 30, "trzecia trzydzieści", "wpół do czwartej");
    row(4, 30, "czwarta trzydzieści", "wpół do piątej");
    row(5, 30, "piąta trzydzieści", "wpół do szóstej");
    row(6, 30, "szósta trzydzieści", "wpół do siódmej");
    row(7, 30, "siódma trzydzieści", "wpół do ósmej");
    row(8, 30, "ósma trzydzieści", "wpół do dziewiątej");
    row(9, 30, "dziewiąta trzydzieści", "wpół do dziesiątej");
    row(10, 30, "dziesiąta trzydzieści", "wpół do jedenastej");
    row(11, 30, "jedenasta trzydzieści", "wpół do dwunastej");
    row(12, 30, "dwunasta trzydzieści", "wpół do pierwszej");
    // Twelve is followed by one.
    row(12, 55, "dwunasta pięćdziesiąt pięć", "za pięć pierwsza");
    row(11, 45, "jedenasta czterdzieści pięć", "za kwadrans dwunasta");
    row(12, 7, "dwunasta zero siedem", "siedem po dwunastej");
    // One minute: "jeden" as a number, "minuta" / "minutę" as a count.
    row(7, 1, "siódma zero jeden", "minuta po siódmej");
    row(7, 59, "siódma pięćdziesiąt dziewięć", "za minutę ósma");
    // Two minutes are feminine: "dwie", also inside a larger number.
    row(7, 2, "siódma zero dwie", "dwie po siódmej");
    row(7, 58, "siódma pięćdziesiąt osiem", "za dwie ósma");
    row(7, 22, "siódma dwadzieścia dwie", "dwadzieścia dwie po siódmej");
    row(7, 38, "siódma trzydzieści osiem", "za dwadzieścia dwie ósma");
    row(7, 32, "siódma trzydzieści dwie", "za dwadzieścia osiem ósma");
    row(7, 42, "siódma czterdzieści dwie", "za osiemnaście ósma");
    row(7, 52, "siódma pięćdziesiąt dwie", "za osiem ósma");
    row(7, 3, "siódma zero trzy", "trzy po siódmej");
    row(7, 9, "siódma zero dziewięć", "dziewięć po siódmej");
    // A quarter is "kwadrans" only in the colloquial reading.
    row(7, 15, "siódma piętnaście", "kwadrans po siódmej");
    row(7, 45, "siódma czterdzieści pięć", "za kwadrans ósma");
    row(7, 29, "siódma dwadzieścia dziewięć", "dwadzieścia dziewięć po siódmej");
    row(7, 31, "siódma trzydzieści jeden", "za dwadzieścia dziewięć ósma");
    row(11, 31, "jedenasta trzydzieści jeden", "za dwadzieścia dziewięć dwunasta");
    row(9, 11, "dziewiąta jedenaście", "jedenaście po dziewiątej");
    row(10, 19, "dziesiąta dziewiętnaście", "dziewiętnaście po dziesiątej");
    row(9, 50, "dziewiąta pięćdziesiąt", "za dziesięć dziesiąta");
}

void TestReadings::readings()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, digital);
    QFETCH(QString, colloquial);
    QCOMPARE(lang::digitalReading(hour, minute), digital);
    QCOMPARE(lang::colloquialReading(hour, minute), colloquial);
    QCOMPARE(lang::reading(hour, minute, Convention::Digital), digital);
    QCOMPARE(lang::reading(hour, minute, Convention::Colloquial), colloquial);
}

// The words of a reading's recordings, as the word table gives them, are the
// reading itself: the five-minute marks say exactly what the original set
// says, and the text and the voice never disagree at any minute.
void TestReadings::recordingsSayTheReading()
{
    const QHash<QString, QString> words = wordTable();
    QVERIFY(!words.isEmpty());
    for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (Convention c : {Convention::Digital, Convention::Colloquial}) {
                QStringList said;
                for (const Recording& r : lang::recordings(hour, minute, c)) {
                    QVERIFY2(words.contains(key(r)),
                             qPrintable(at(hour, minute, c) + QStringLiteral(" names ") + key(r)));
                    said << words.value(key(r));
                }
                QCOMPARE(said.join(QLatin1Char(' ')), lang::reading(hour, minute, c));
            }
        }
    }
}

// All 720 times in both conventions ask for recordings that are committed, and
// between them and the 24-hour readings (checked in tst_day) they use every
// committed recording.
void TestReadings::everyRecordingIsCommittedAndUsed()
{
    QSet<QString> committed;
    for (const QString& folder : {QStringLiteral("voice/sounds"), QStringLiteral("Zasoby")}) {
        for (const QString& f :
             QDir(sourceDir + QLatin1Char('/') + folder).entryList({QStringLiteral("*.wav")}, QDir::Files))
            committed << folder + QLatin1Char('/') + QFileInfo(f).completeBaseName().toLower();
    }
    QSet<QString> used;
    for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            const QList<Recording> digital = lang::digitalRecordings(hour, minute);
            const QList<Recording> colloquial = lang::colloquialRecordings(hour, minute);
            QCOMPARE(digital.size(), 2);
            QCOMPARE(colloquial.size(), minute == 0 || minute == 30 ? 1 : 2);
            for (const Recording& r : digital + colloquial) {
                QVERIFY2(committed.contains(key(r)),
                         qPrintable(lang::digitsText(hour, minute) + QStringLiteral(" asks for ") + key(r)));
                used << key(r);
            }
        }
    }
    // The words of a duration use recordings of their own.
    for (int m = lang::shortestDuration; m <= lang::longestDuration; ++m)
        for (const Recording& r :
             lang::durationRecordings(m) + lang::durationRecordings(m, lang::DurationCase::Accusative))
            used << key(r);
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            for (const Recording& r :
                 lang::digitalRecordings({hour, minute}, true) + lang::colloquialRecordings({hour, minute}, true))
                used << key(r);
    // The practice windows' sentences read aloud are made of phrases of their own.
    for (const lang::Phrase& p : lang::spokenPhrases())
        used << QStringLiteral("Zasoby/") + p.name.toLower();
    // The exercise window's sentences (instruction, praise, end of a round)
    // are said on their own, not as part of a reading.
    QSet<QString> unused = committed - used;
    unused.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("voice/sounds/ex_")); });
    QCOMPARE(unused, QSet<QString>());
}

QTEST_APPLESS_MAIN(TestReadings)
#include "tst_readings.moc"
