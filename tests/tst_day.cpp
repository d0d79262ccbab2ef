// The whole day: the times of day and the 24-hour readings of every minute,
// against written rows and the word table the recordings are made from, and a
// reading said from a sound folder that lacks the times of day.
#include "lang/day.h"
#include "support.h"
#include "voice/announcement.h"
#include "voice/speech_queue.h"

#include "word_table.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include "voice/sound_source.h"

#include <QTest>

using tikotak::lang::Convention;
using tikotak::lang::DayTime;
using tikotak::lang::Recording;
namespace lang = tikotak::lang;

namespace {

using tikotak::test::folderOf;
using tikotak::test::key;
using tikotak::test::sourceDir;
using tikotak::test::wordTable;

// The times of day written out once more, by hand, as the child learns them.
QString expectedDayTime(int hour, int minute)
{
    const int m = hour * 60 + minute;
    if (m == 0)
        return QStringLiteral("północ");
    if (m < 5 * 60)
        return QStringLiteral("w nocy");
    if (m < 10 * 60)
        return QStringLiteral("rano");
    if (m < 12 * 60)
        return QStringLiteral("przed południem");
    if (m == 12 * 60)
        return QStringLiteral("południe");
    if (m < 18 * 60)
        return QStringLiteral("po południu");
    if (m < 23 * 60)
        return QStringLiteral("wieczorem");
    return QStringLiteral("w nocy");
}

const QStringList hoursOfDay{"zero",
                             "pierwsza",
                             "druga",
                             "trzecia",
                             "czwarta",
                             "piąta",
                             "szósta",
                             "siódma",
                             "ósma",
                             "dziewiąta",
                             "dziesiąta",
                             "jedenasta",
                             "dwunasta",
                             "trzynasta",
                             "czternasta",
                             "piętnasta",
                             "szesnasta",
                             "siedemnasta",
                             "osiemnasta",
                             "dziewiętnasta",
                             "dwudziesta",
                             "dwudziesta pierwsza",
                             "dwudziesta druga",
                             "dwudziesta trzecia"};

QString at(int hour, int minute, Convention c)
{
    return lang::digitsText({hour, minute}, true) +
        (c == Convention::Digital ? QStringLiteral(" digital") : QStringLiteral(" colloquial"));
}

}  // namespace

class TestDay : public QObject {
    Q_OBJECT

private slots:
    void tableCoversTheDayOnce();
    void readings_data();
    void readings();
    void everyMinuteComposedAsTaught();
    void recordingsSayTheReading();
    void missingDayTimeLeftOut_data();
    void missingDayTimeLeftOut();
};

// Each minute of the day is in exactly one row, the rows in order of the day.
void TestDay::tableCoversTheDayOnce()
{
    int next = 0;
    for (const lang::DayTimeSpan& row : lang::dayTimeTable()) {
        QCOMPARE(row.first, next);
        QVERIFY(row.last >= row.first);
        next = row.last + 1;
    }
    QCOMPARE(next, 24 * 60);
}

void TestDay::readings_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("digital");
    QTest::addColumn<QString>("colloquial");

    auto row = [](int h, int m, const char* digits, const char* digital, const char* colloquial) {
        QTest::addRow("%02d:%02d", h, m) << h << m << QString::fromLatin1(digits) << QString::fromUtf8(digital)
                                         << QString::fromUtf8(colloquial);
    };
    // Midnight and the hour after it: the digital clock says "zero".
    row(0, 0, "00:00", "północ", "północ");
    row(0, 1, "00:01", "zero zero jeden", "minuta po dwunastej w nocy");
    row(0, 5, "00:05", "zero zero pięć", "pięć po dwunastej w nocy");
    row(0, 15, "00:15", "zero piętnaście", "kwadrans po dwunastej w nocy");
    row(0, 30, "00:30", "zero trzydzieści", "wpół do pierwszej w nocy");
    row(0, 45, "00:45", "zero czterdzieści pięć", "za kwadrans pierwsza w nocy");
    // The edges of the times of day.
    row(4, 59, "04:59", "czwarta pięćdziesiąt dziewięć", "za minutę piąta w nocy");
    row(5, 0, "05:00", "piąta zero zero", "piąta rano");
    row(7, 30, "07:30", "siódma trzydzieści", "wpół do ósmej rano");
    row(7, 50, "07:50", "siódma pięćdziesiąt", "za dziesięć ósma rano");
    row(9, 45, "09:45", "dziewiąta czterdzieści pięć", "za kwadrans dziesiąta rano");
    row(9, 59, "09:59", "dziewiąta pięćdziesiąt dziewięć", "za minutę dziesiąta rano");
    row(10, 0, "10:00", "dziesiąta zero zero", "dziesiąta przed południem");
    row(11, 58, "11:58", "jedenasta pięćdziesiąt osiem", "za dwie dwunasta przed południem");
    row(11, 59, "11:59", "jedenasta pięćdziesiąt dziewięć", "za minutę południe");
    row(12, 0, "12:00", "dwunasta zero zero", "południe");
    row(12, 1, "12:01", "dwunasta zero jeden", "minuta po dwunastej po południu");
    row(12, 30, "12:30", "dwunasta trzydzieści", "wpół do pierwszej po południu");
    row(13, 5, "13:05", "trzynasta zero pięć", "pięć po pierwszej po południu");
    row(13, 15, "13:15", "trzynasta piętnaście", "kwadrans po pierwszej po południu");
    row(14, 22, "14:22", "czternasta dwadzieścia dwie", "dwadzieścia dwie po drugiej po południu");
    row(15, 0, "15:00", "piętnasta zero zero", "trzecia po południu");
    row(16, 38, "16:38", "szesnasta trzydzieści osiem", "za dwadzieścia dwie piąta po południu");
    row(17, 55, "17:55", "siedemnasta pięćdziesiąt pięć", "za pięć szósta po południu");
    row(17, 59, "17:59", "siedemnasta pięćdziesiąt dziewięć", "za minutę szósta po południu");
    row(18, 0, "18:00", "osiemnasta zero zero", "szósta wieczorem");
    row(19, 30, "19:30", "dziewiętnasta trzydzieści", "wpół do ósmej wieczorem");
    row(19, 50, "19:50", "dziewiętnasta pięćdziesiąt", "za dziesięć ósma wieczorem");
    row(20, 2, "20:02", "dwudziesta zero dwie", "dwie po ósmej wieczorem");
    row(21, 50, "21:50", "dwudziesta pierwsza pięćdziesiąt", "za dziesięć dziesiąta wieczorem");
    row(21, 59, "21:59", "dwudziesta pierwsza pięćdziesiąt dziewięć", "za minutę dziesiąta wieczorem");
    row(22, 0, "22:00", "dwudziesta druga zero zero", "dziesiąta wieczorem");
    row(22, 10, "22:10", "dwudziesta druga dziesięć", "dziesięć po dziesiątej wieczorem");
    row(22, 59, "22:59", "dwudziesta druga pięćdziesiąt dziewięć", "za minutę jedenasta wieczorem");
    row(23, 0, "23:00", "dwudziesta trzecia zero zero", "jedenasta w nocy");
    row(23, 45, "23:45", "dwudziesta trzecia czterdzieści pięć", "za kwadrans dwunasta w nocy");
    row(23, 58, "23:58", "dwudziesta trzecia pięćdziesiąt osiem", "za dwie dwunasta w nocy");
    row(23, 59, "23:59", "dwudziesta trzecia pięćdziesiąt dziewięć", "za minutę północ");
}

void TestDay::readings()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(QString, digits);
    QFETCH(QString, digital);
    QFETCH(QString, colloquial);
    QCOMPARE(lang::digitsText({hour, minute}, true), digits);
    QCOMPARE(lang::reading({hour, minute}, true, Convention::Digital), digital);
    QCOMPARE(lang::reading({hour, minute}, true, Convention::Colloquial), colloquial);
    QCOMPARE(lang::dayTimeWords(lang::dayTime(hour, minute)), expectedDayTime(hour, minute));
}

// Every minute of the day: the digits, the hour of the day followed by the
// minutes the 12-hour digital reading says, and the 12-hour colloquial words
// of the dial hour followed by the time of day of the shown time.
void TestDay::everyMinuteComposedAsTaught()
{
    const QRegularExpression twoAndTwo(QStringLiteral("^(\\d\\d):(\\d\\d)$"));
    for (int hour = 0; hour < 24; ++hour) {
        const int dial = hour % 12 == 0 ? 12 : hour % 12;
        QCOMPARE(tikotak::dialHour(hour), dial);
        for (int minute = 0; minute < 60; ++minute) {
            const QString time = lang::digitsText({hour, minute}, true);
            const auto m = twoAndTwo.match(time);
            QVERIFY2(m.hasMatch(), qPrintable(time));
            QCOMPARE(m.captured(1).toInt(), hour);
            QCOMPARE(m.captured(2).toInt(), minute);

            const QString twelve = lang::digitalReading(dial, minute);
            const QString minutes = twelve.mid(lang::hourNominative(dial).size() + 1);
            const QString digital =
                hour == 0 && minute == 0 ? QStringLiteral("północ") : hoursOfDay[hour] + QLatin1Char(' ') + minutes;
            QCOMPARE(lang::digitalReading({hour, minute}, true), digital);

            const QString dayTime = expectedDayTime(hour, minute);
            const bool alone = (hour == 0 || hour == 12) && minute == 0;
            QString colloquial = alone ? dayTime : lang::colloquialReading(dial, minute) + QLatin1Char(' ') + dayTime;
            if (minute == 59 && hour == 11)
                colloquial = QStringLiteral("za minutę południe");
            if (minute == 59 && hour == 23)
                colloquial = QStringLiteral("za minutę północ");
            QCOMPARE(lang::colloquialReading({hour, minute}, true), colloquial);
        }
    }
}

// Every reading of the day asks for at most three recordings that are
// committed and say its words in order; only the time of day after a
// colloquial reading is optional.
void TestDay::recordingsSayTheReading()
{
    const QHash<QString, QString> words = wordTable();
    QVERIFY(!words.isEmpty());
    for (int hour = 0; hour < 24; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            for (Convention c : {Convention::Digital, Convention::Colloquial}) {
                const QList<Recording> recordings = lang::recordings({hour, minute}, true, c);
                QVERIFY2(!recordings.isEmpty() && recordings.size() <= 3, qPrintable(at(hour, minute, c)));
                QStringList said;
                for (qsizetype i = 0; i < recordings.size(); ++i) {
                    const Recording& r = recordings[i];
                    QVERIFY2(words.contains(key(r)),
                             qPrintable(at(hour, minute, c) + QStringLiteral(" names ") + key(r)));
                    QVERIFY2(QFile::exists(sourceDir + QLatin1Char('/') + key(r).section(QLatin1Char('/'), 0, -2) +
                                           QLatin1Char('/') +
                                           (r.set == Recording::Set::Embedded ? r.name.toUpper() : r.name) +
                                           QStringLiteral(".wav")),
                             qPrintable(at(hour, minute, c) + QStringLiteral(" has no file for ") + key(r)));
                    QCOMPARE(r.set, c == Convention::Digital ? Recording::Set::Embedded : Recording::Set::Folder);
                    // Carried in the program, where the player looks for it.
                    if (r.set == Recording::Set::Embedded)
                        QVERIFY2(tikotak::loadEmbeddedSound(r.name).has_value(),
                                 qPrintable(at(hour, minute, c) + QStringLiteral(" is not in the program: ") + r.name));
                    // "za minutę północ": the time of day is the hour itself there.
                    const bool beforeNoonOrMidnight = minute == 59 && (hour == 11 || hour == 23);
                    const bool dayTimeWord = c == Convention::Colloquial && recordings.size() > 1 &&
                        i == recordings.size() - 1 && !beforeNoonOrMidnight;
                    QVERIFY2(r.optional == dayTimeWord, qPrintable(at(hour, minute, c) + QLatin1Char(' ') + key(r)));
                    said << words.value(key(r));
                }
                QCOMPARE(said.join(QLatin1Char(' ')), lang::reading({hour, minute}, true, c));
            }
        }
    }
}

void TestDay::missingDayTimeLeftOut_data()
{
    QTest::addColumn<bool>("queue");
    QTest::addColumn<int>("hour");
    QTest::addColumn<QString>("coming");
    // A different missing word in each row: a missing file is reported once
    // for the whole run.
    QTest::newRow("speech queue, 7:50 rano") << true << 7 << QStringLiteral("h_08");
    QTest::newRow("playAnnouncement, 23:50 w nocy") << false << 23 << QStringLiteral("h_12");
}

// A user's own sound folder made before the 24-hour clock: the reading is
// said without its time of day, and the missing file is reported once, not
// at every reading. A missing word that is not optional still reaches the
// player, which plays the default sound for it.
void TestDay::missingDayTimeLeftOut()
{
    QFETCH(bool, queue);
    QFETCH(int, hour);
    QFETCH(QString, coming);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("Zasoby")));
    // The time of day is there only for the evening.
    for (const char* name : {"za-10", "h_08", "h_12", "po-07", "wieczorem"})
        QVERIFY(QFile::copy(sourceDir + QStringLiteral("/Zasoby/") + QLatin1String(name) + QStringLiteral(".wav"),
                            work.path() + QStringLiteral("/Zasoby/") + QLatin1String(name) + QStringLiteral(".wav")));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });

    static int warnings;
    warnings = 0;
    const QtMessageHandler old =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
            if (type == QtWarningMsg && msg.contains(QStringLiteral("nie ma w katalogu dźwięków")))
                ++warnings;
        });
    const auto restore = qScopeGuard([&] { qInstallMessageHandler(old); });

    tikotak::test::RecordingPlayer player;
    auto say = [&](int h, int m) {
        const QList<tikotak::SoundRequest> sounds = tikotak::soundRequests(lang::colloquialRecordings({h, m}, true));
        if (queue) {
            tikotak::SpeechQueue q(player);
            q.play(sounds);
        } else {
            tikotak::playAnnouncement({false, sounds}, player);
        }
    };
    say(hour, 50);
    say(hour, 50);
    say(19, 50);
    say(19, 13);  // "trzynaście po siódmej wieczorem" without m_13: not optional
    const QStringList expected{"file Zasoby/za-10",     "file Zasoby/" + coming, "file Zasoby/za-10",
                               "file Zasoby/" + coming, "file Zasoby/za-10",     "file Zasoby/h_08",
                               "file Zasoby/wieczorem", "file Zasoby/m_13",      "file Zasoby/po-07",
                               "file Zasoby/wieczorem"};
    QCOMPARE(player.calls, expected);
    QCOMPARE(warnings, 1);
}

QTEST_GUILESS_MAIN(TestDay)
#include "tst_day.moc"
