/*
 * Checks which recordings a time of day is turned into, in the digital and in the colloquial
 * reading, and when a beep takes their place. Announcements are flattened into string lists, so a
 * table row can spell out the expected sounds. A second test walks through twelve hours minute by
 * minute and compares the names asked for with the .wav files on disk, in both directions. The
 * last one plays three announcements into a recording player to fix the order of the calls.
 */
#include "voice/announcement.h"
#include "lang/day.h"
#include "lang/durations.h"
#include "lang/spoken.h"
#include "support.h"
#include "voice/player.h"

#include <QDir>
#include <QSet>
#include <QTest>

using tikotak::Announcement;
using tikotak::buildAnnouncement;
using tikotak::SoundRequest;

namespace {

// An announcement as one line per sound: "h_07" (embedded), "Zasoby/za-10"
// (folder file), or "beep".
QStringList describe(const Announcement& a)
{
    // A beep must come without sounds. If both are set, the text returned matches no expected
    // list, so the row fails.
    if (a.beep)
        return a.sounds.isEmpty() ? QStringList{QStringLiteral("beep")} : QStringList{QStringLiteral("beep+sounds?")};
    QStringList out;
    // Folder sounds get "file:" in front, as in "file:Zasoby/za-10", so a sound of the right name
    // from the wrong source does not compare equal.
    for (const SoundRequest& s : a.sounds)
        out << (s.source == SoundRequest::Source::Embedded ? s.name : QStringLiteral("file:") + s.name);
    return out;
}

// Builds the expected side with the same "file:" prefix that describe() puts before folder sounds;
// the two must stay in step.
QStringList files(std::initializer_list<const char*> paths)
{
    QStringList out;
    for (const char* p : paths)
        out << QStringLiteral("file:") + QLatin1String(p);
    return out;
}

}  // namespace

class TestAnnouncement : public QObject {
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void everyMinuteNamesAnExistingRecording_data();
    void everyMinuteNamesAnExistingRecording();
    void playsInOrderOrBeeps();
};

void TestAnnouncement::names_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("animation");
    QTest::addColumn<bool>("everyMinute");
    QTest::addColumn<QStringList>("digital");
    QTest::addColumn<QStringList>("colloquial");

    // Fixes animation and every-minute to false. The values must be streamed in the order of the
    // addColumn() calls, and with exactly those types.
    auto row = [](const char* name, int h, int m, QStringList digital, QStringList colloquial) {
        QTest::newRow(name) << h << m << false << false << digital << colloquial;
    };
    auto everyMinute = [](const char* name, int h, int m, bool animation, QStringList digital, QStringList colloquial) {
        QTest::newRow(name) << h << m << animation << true << digital << colloquial;
    };
    row("7:00 full hour", 7, 0, {"h_07", "m_00"}, files({"Zasoby/h_07"}));
    row("7:05 past", 7, 5, {"h_07", "m_05"}, files({"Zasoby/m_05", "Zasoby/po-07"}));
    row("10:25 past, two-digit hour", 10, 25, {"h_10", "m_25"}, files({"Zasoby/m_25", "Zasoby/po-10"}));
    // The half hour is a single recording named after the current hour, unlike the other minutes
    // past thirty, which name the next one.
    row("7:30 half hour named after the hour begun", 7, 30, {"h_07", "m_30"}, files({"Zasoby/07-30"}));
    row("12:30 half hour", 12, 30, {"h_12", "m_30"}, files({"Zasoby/12-30"}));
    row("1:30 half hour", 1, 30, {"h_01", "m_30"}, files({"Zasoby/01-30"}));
    // Past the half hour the colloquial reading counts down to the next hour: 60 - 50 = 10 gives
    // za-10, and 7 + 1 gives h_08.
    row("7:50 to the coming hour", 7, 50, {"h_07", "m_50"}, files({"Zasoby/za-10", "Zasoby/h_08"}));
    row("9:35 to ten", 9, 35, {"h_09", "m_35"}, files({"Zasoby/za-25", "Zasoby/h_10"}));
    row("9:50 to ten, no extra zero", 9, 50, {"h_09", "m_50"}, files({"Zasoby/za-10", "Zasoby/h_10"}));
    row("11:35 to twelve", 11, 35, {"h_11", "m_35"}, files({"Zasoby/za-25", "Zasoby/h_12"}));
    row("11:55 five to twelve", 11, 55, {"h_11", "m_55"}, files({"Zasoby/za-05", "Zasoby/h_12"}));
    // The hour after 12 is 1, not 13: 60 - 45 = 15 gives za-15, followed by h_01.
    row("12:45 twelve wraps to one", 12, 45, {"h_12", "m_45"}, files({"Zasoby/za-15", "Zasoby/h_01"}));
    row("12:05 past twelve", 12, 5, {"h_12", "m_05"}, files({"Zasoby/m_05", "Zasoby/po-12"}));
    row("12:00 noon", 12, 0, {"h_12", "m_00"}, files({"Zasoby/h_12"}));
    row("1:55 five to two", 1, 55, {"h_01", "m_55"}, files({"Zasoby/za-05", "Zasoby/h_02"}));

    const QStringList beep{QStringLiteral("beep")};
    // Without the every-minute option only multiples of five are spoken; 3, 59 and 31 are not, so
    // both readings beep.
    row("7:03 off the marks beeps", 7, 3, beep, beep);
    row("12:59 off the marks beeps", 12, 59, beep, beep);
    row("6:31 off the marks beeps", 6, 31, beep, beep);
    // Written out because row() fixes animation to false. 7:05 would be spoken otherwise, so this
    // row shows that animation alone is enough for a beep.
    QTest::newRow("animation at 7:05 beeps") << 7 << 5 << true << false << beep << beep;
    QTest::newRow("animation at 7:03 beeps") << 7 << 3 << true << false << beep << beep;

    // Every minute spoken: the minutes between the marks get words of their own.
    everyMinute("every minute 7:03", 7, 3, false, {"h_07", "m_03"}, files({"Zasoby/m_03", "Zasoby/po-07"}));
    everyMinute("every minute 12:59 to one", 12, 59, false, {"h_12", "m_59"}, files({"Zasoby/za-01", "Zasoby/h_01"}));
    everyMinute("every minute 6:31", 6, 31, false, {"h_06", "m_31"}, files({"Zasoby/za-29", "Zasoby/h_07"}));
    everyMinute("every minute 7:50 as without", 7, 50, false, {"h_07", "m_50"}, files({"Zasoby/za-10", "Zasoby/h_08"}));
    everyMinute("every minute, animation at 7:03 beeps", 7, 3, true, beep, beep);
}

void TestAnnouncement::names()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, animation);
    QFETCH(bool, everyMinute);
    QFETCH(QStringList, digital);
    QFETCH(QStringList, colloquial);

    // The fourth argument asks for the digital reading and the fifth for the colloquial one; each
    // row is checked once with either.
    QCOMPARE(describe(buildAnnouncement({hour, minute}, false, animation, true, false, everyMinute)), digital);
    QCOMPARE(describe(buildAnnouncement({hour, minute}, false, animation, false, true, everyMinute)), colloquial);
}

void TestAnnouncement::everyMinuteNamesAnExistingRecording_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("folder");
    QTest::newRow("digital, embedded set") << true << QStringLiteral(TIKOTAK_SOURCE_DIR "/voice/sounds");
    QTest::newRow("colloquial, folder set") << false << QStringLiteral(TIKOTAK_SOURCE_DIR "/Zasoby");
}

// Every minute of the twelve hours, spoken as the every-minute option has it,
// asks for sounds the set has, and between them and the 24-hour readings the
// minutes use the whole set.
void TestAnnouncement::everyMinuteNamesAnExistingRecording()
{
    QFETCH(bool, digital);
    QFETCH(QString, folder);

    QSet<QString> recorded;
    // The names on disk are lower-cased but the requested ones are not, so a request must be in
    // lower case to be found. A missing folder leaves the set empty, and the first lookup then
    // fails.
    for (const QString& f : QDir(folder).entryList({QStringLiteral("*.wav")}, QDir::Files))
        recorded << QFileInfo(f).completeBaseName().toLower();

    QSet<QString> used;
    for (int hour = 1; hour <= 12; ++hour) {
        for (int minute = 0; minute < 60; ++minute) {
            const Announcement a = buildAnnouncement({hour, minute}, false, false, digital, !digital, true);
            const QString at = QStringLiteral("%1:%2").arg(hour).arg(minute, 2, 10, QLatin1Char('0'));
            QVERIFY2(!a.beep, qPrintable(at));
            // A colloquial full or half hour is one recording (h_07, 07-30); any other minute, and
            // the whole digital reading, takes two.
            const int expectedCount = !digital && (minute == 0 || minute == 30) ? 1 : 2;
            QVERIFY2(a.sounds.size() == expectedCount, qPrintable(at));
            for (const SoundRequest& s : a.sounds) {
                QCOMPARE(s.source, digital ? SoundRequest::Source::Embedded : SoundRequest::Source::File);
                QString name = s.name;
                if (!digital) {
                    QVERIFY2(name.startsWith(QStringLiteral("Zasoby/")), qPrintable(at + QLatin1Char(' ') + name));
                    // Drops the seven characters of "Zasoby/", leaving the bare name:
                    // "Zasoby/h_08" becomes "h_08".
                    name = name.mid(7);
                }
                QVERIFY2(recorded.contains(name), qPrintable(at + QStringLiteral(" asks for ") + name));
                used << name;
            }
        }
    }
    // These names are not looked up one by one. One without a recording still fails, in the final
    // comparison, because it would be in the used set only.
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            for (const SoundRequest& s : tikotak::soundRequests(tikotak::lang::recordings(
                     {hour, minute}, true,
                     digital ? tikotak::lang::Convention::Digital : tikotak::lang::Convention::Colloquial)))
                used << (digital ? s.name : s.name.mid(7));
    // The words of a duration ("kwadrans", "godziny") belong to the clock
    // calculations, not to the time's announcement.
    QSet<QString> durationWords;
    // Gathers the names used in durations, in both grammatical cases, keeping only those from the
    // set under test.
    for (int m = tikotak::lang::shortestDuration; m <= tikotak::lang::longestDuration; ++m)
        for (const auto& r : tikotak::lang::durationRecordings(m) +
                 tikotak::lang::durationRecordings(m, tikotak::lang::DurationCase::Accusative))
            if (r.set == (digital ? tikotak::lang::Recording::Set::Embedded : tikotak::lang::Recording::Set::Folder))
                durationWords << r.name.toLower();
    // The exercise window's sentences are no part of a reading, nor are the
    // phrases the practice windows' sentences are read aloud from.
    recorded.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("ex_")); });
    // A phrase must not share its name with a sound of a reading: it would be removed here yet
    // remain among the used ones, and the comparison below would fail.
    for (const tikotak::lang::Phrase& p : tikotak::lang::spokenPhrases())
        recorded.remove(p.name.toLower());
    // A duration word is excused only if no reading uses it; one that serves both stays required.
    // Equality works both ways: a recording nobody asks for fails just as a missing one does.
    QCOMPARE(used, recorded - (durationWords - used));
}

void TestAnnouncement::playsInOrderOrBeeps()
{
    tikotak::test::RecordingPlayer player;
    // The every-minute argument is left to its default here, under which 7:03 is expected to beep.
    // That beep is one call, the last of five.
    tikotak::playAnnouncement(buildAnnouncement({1, 5}, false, false, true, false), player);
    tikotak::playAnnouncement(buildAnnouncement({7, 50}, false, false, false, true), player);
    tikotak::playAnnouncement(buildAnnouncement({7, 3}, false, false, false, true), player);
    const QStringList expected{"embedded h_01", "embedded m_05", "file Zasoby/za-10", "file Zasoby/h_08", "beep"};
    QCOMPARE(player.calls, expected);
}

// No application object is created, as nothing here needs an event loop or a window.
QTEST_APPLESS_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
