// A person's own recording, from the microphone to what the child hears: a
// word made by the synthesizer, with half a second of a quiet room on each
// side, is the microphone's input (SDL's disk driver reads it from a file);
// "Nagraj głos" records it from a key press, cleans and keeps it, refuses
// what is no word while keeping the earlier take, and the half-recorded pack
// then says its own word beside the built-in ones at the device.
#include "app/modal.h"
#include "app/record_voice_window.h"
#include "lang/readings.h"
#include "voice/announcement.h"
#include "voice/pack.h"
#include "voice/sdl_player.h"
#include "voice/sound_source.h"
#include "voice/take.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using tikotak::PcmSound;
namespace pack = tikotak::pack;
namespace take = tikotak::take;

namespace {

constexpr int micRate = 22050;

std::optional<PcmSound> readWav(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray b = f.readAll();
    return tikotak::decodeWav(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size()));
}

// The first and last frame (half-open) above a plain level: where the word
// is, judged without the cleaning's own rule.
std::pair<std::size_t, std::size_t> above(const PcmSound& s, double level)
{
    const int limit = int(level * 32768);
    std::size_t first = s.samples.size(), last = 0;
    for (std::size_t i = 0; i < s.samples.size(); ++i)
        if (std::abs(int(s.samples[i])) > limit) {
            first = std::min(first, i);
            last = i + 1;
        }
    return {first, last};
}

// A quiet room: a faint hum and hiss some 60 dB under full scale.
std::vector<std::int16_t> room(double seconds, unsigned seed = 1)
{
    std::vector<std::int16_t> out(std::size_t(seconds * micRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        seed = seed * 1103515245 + 12345;
        const double hiss = (double((seed >> 16) & 0x7fff) / 0x7fff - 0.5) * 0.001;
        out[i] = std::int16_t(
            std::lround((0.0008 * std::sin(2 * std::numbers::pi * 50 * double(i) / micRate) + hiss) * 32767));
    }
    return out;
}

void writeRaw(const QString& path, const std::vector<std::int16_t>& samples)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(samples.data()), qint64(samples.size() * sizeof(std::int16_t)));
}

std::vector<std::int16_t> around(const std::vector<std::int16_t>& word, double quiet = 0.5)
{
    std::vector<std::int16_t> out = room(quiet, 7);
    out.insert(out.end(), word.begin(), word.end());
    const std::vector<std::int16_t> tail = room(quiet + 1.0, 9);  // the driver gives silence after the file
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

double heardSeconds(const QByteArray& raw, int channels, int rate)
{
    const auto* s = reinterpret_cast<const std::int16_t*>(raw.constData());
    const qsizetype n = raw.size() / 2;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < n; ++i)
        if (s[i] != 0) {
            if (first < 0)
                first = i;
            last = i;
        }
    return first < 0 ? 0 : double((last - first) / channels + 1) / rate;
}

double heardSeconds(const PcmSound& s)
{
    return heardSeconds(QByteArray(reinterpret_cast<const char*>(s.samples.data()), qsizetype(s.samples.size() * 2)),
                        s.channels, s.rate);
}

}  // namespace

Q_DECLARE_METATYPE(take::Refusal)

class TestRecordVoice : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void recordedWordIsCleanedAndKept();
    void refusedTakeKeepsTheEarlierOne_data();
    void refusedTakeKeepsTheEarlierOne();
    void halfRecordedPackSpeaksBothVoices();
    void cleanupTestCase();

private:
    // Records the selected entry from the microphone file through the window's
    // key, and waits for the take to end.
    bool recordThrough(tikotak::TFNagrajGlos& window, const std::vector<std::int16_t>& microphone);
    QTemporaryDir m_dir;
    std::vector<std::int16_t> m_word;  // "ósma", slower than the built-in one
    double m_wordSeconds = 0;
    int m_eight = -1;  // the colloquial "ósma" in the list
};

void TestRecordVoice::initTestCase()
{
    QVERIFY(m_dir.isValid());
    tikotak::setModalRunner([](QDialog&) {});
    const QString home = m_dir.filePath(QStringLiteral("home"));
    QVERIFY(QDir().mkpath(home));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/config")));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("device.raw"))));
    // The disk driver a few times faster than real time.
    qputenv("SDL_DISKAUDIODELAY", "3");

    // The word the parent says, made by the synthesizer at the microphone's rate.
    const QString wav = m_dir.filePath(QStringLiteral("osma.wav"));
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"),
                 {QStringLiteral("-v"), QStringLiteral("pl"), QStringLiteral("-s"), QStringLiteral("90"),
                  QStringLiteral("-w"), wav, QStringLiteral("ósma")});
    QVERIFY2(espeak.waitForFinished(20000) && espeak.exitCode() == 0, "espeak-ng is needed");
    std::optional<PcmSound> said = readWav(wav);
    QVERIFY(said);
    QVERIFY(QFile::remove(wav));
    QCOMPARE(said->channels, 1);
    const PcmSound word = take::convert(*said, take::Form{micRate, 1});
    const auto [first, last] = above(word, 0.01);
    QVERIFY(last > first);
    m_word.assign(word.samples.begin() + std::ptrdiff_t(first), word.samples.begin() + std::ptrdiff_t(last));
    m_wordSeconds = double(m_word.size()) / micRate;

    for (int i = 0; i < pack::catalogue().size(); ++i)
        if (pack::catalogue()[i].fileInPack() == QLatin1String("Zasoby/h_08.wav"))
            m_eight = i;
    QVERIFY(m_eight >= 0);
}

void TestRecordVoice::cleanupTestCase()
{
    tikotak::setVoicePack({});
    QDir(m_dir.filePath(QStringLiteral("home"))).removeRecursively();
    QFile::remove(m_dir.filePath(QStringLiteral("device.raw")));
    QFile::remove(m_dir.filePath(QStringLiteral("microphone.raw")));
}

bool TestRecordVoice::recordThrough(tikotak::TFNagrajGlos& window, const std::vector<std::int16_t>& microphone)
{
    const QString in = m_dir.filePath(QStringLiteral("microphone.raw"));
    writeRaw(in, microphone);
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(in));
    auto* button = window.findChild<QPushButton*>(QStringLiteral("BNagraj"));
    if (!button)
        return false;
    QTest::keyClick(&window, Qt::Key_Space);
    if (button->text() != QStringLiteral("Zatrzymaj"))
        return false;
    // A 5 s take at most, read a few times faster than it lasts.
    return QTest::qWaitFor([&] { return button->text() == QStringLiteral("Nagraj"); }, 15000);
}

void TestRecordVoice::recordedWordIsCleanedAndKept()
{
    tikotak::TFNagrajGlos window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.state().setCurrent(m_eight);
    QVERIFY(recordThrough(window, around(m_word)));
    QCOMPARE(window.state().message(), QStringLiteral("Zapisano „ósma”."));
    QVERIFY(window.state().recorded(m_eight));

    const std::optional<PcmSound> saved =
        readWav(pack::recordingPath(window.state().packFolder(), pack::catalogue()[m_eight]));
    QVERIFY(saved);
    QCOMPARE(saved->rate, 22050);
    QCOMPARE(saved->channels, 1);
    // The word without the room: its ends within 30 ms of the word's own.
    const auto lead = std::size_t(take::leadSeconds * 22050);
    const auto tail = std::size_t(take::tailSeconds * 22050);
    const auto [first, last] = above(*saved, 0.01 * std::pow(10.0, 0));
    QVERIFY2(double(first - lead) / 22050 < 0.030, qPrintable(QString::number(double(first - lead) / 22050)));
    QVERIFY2(double(saved->frames() - tail - last) / 22050 < 0.030,
             qPrintable(QString::number(double(saved->frames() - tail - last) / 22050)));
    const double kept = double(saved->frames() - lead - tail) / 22050;
    QVERIFY2(std::abs(kept - m_wordSeconds) < 0.030,
             qPrintable(QStringLiteral("%1 s kept of a %2 s word").arg(kept).arg(m_wordSeconds)));
    // As loud as the built-in set, padding aside.
    PcmSound inner = *saved;
    inner.samples.assign(saved->samples.begin() + std::ptrdiff_t(lead), saved->samples.end() - std::ptrdiff_t(tail));
    const std::optional<PcmSound> builtIn = tikotak::loadEmbeddedSound(QStringLiteral("H_08"));
    QVERIFY(builtIn);
    PcmSound builtInWord = *builtIn;
    const auto bLead = std::size_t(take::leadSeconds * builtIn->rate) * std::size_t(builtIn->channels);
    const auto bTail = std::size_t(take::tailSeconds * builtIn->rate) * std::size_t(builtIn->channels);
    builtInWord.samples.assign(builtIn->samples.begin() + std::ptrdiff_t(bLead),
                               builtIn->samples.end() - std::ptrdiff_t(bTail));
    QVERIFY2(
        std::abs(take::rmsDb(inner) - take::rmsDb(builtInWord)) < 1.0,
        qPrintable(
            QStringLiteral("%1 dB against the set's %2 dB").arg(take::rmsDb(inner)).arg(take::rmsDb(builtInWord))));
}

void TestRecordVoice::refusedTakeKeepsTheEarlierOne_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<take::Refusal>("refusal");
    QTest::newRow("silence") << 0 << take::Refusal::Silence;
    QTest::newRow("clipped") << 1 << take::Refusal::Clipped;
    QTest::newRow("10 s take") << 2 << take::Refusal::TooLong;
}

void TestRecordVoice::refusedTakeKeepsTheEarlierOne()
{
    QFETCH(int, kind);
    QFETCH(take::Refusal, refusal);
    std::vector<std::int16_t> microphone;
    if (kind == 0) {
        microphone = room(3);
    } else if (kind == 1) {
        // The word shouted past what the microphone takes.
        std::vector<std::int16_t> loud = m_word;
        for (auto& v : loud)
            v = std::int16_t(std::clamp(int(v) * 8, -32768, 32767));
        microphone = around(loud);
    } else {
        // Ten seconds of talking, word after word.
        while (microphone.size() < std::size_t(10 * micRate)) {
            microphone.insert(microphone.end(), m_word.begin(), m_word.end());
            const std::vector<std::int16_t> breath = room(0.2);
            microphone.insert(microphone.end(), breath.begin(), breath.end());
        }
    }

    tikotak::TFNagrajGlos window(nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    window.state().setCurrent(m_eight);
    QVERIFY(window.state().recorded(m_eight));  // from the test before
    QFile earlier(pack::recordingPath(window.state().packFolder(), pack::catalogue()[m_eight]));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    const QByteArray before = earlier.readAll();
    earlier.close();

    QVERIFY(recordThrough(window, microphone));
    QCOMPARE(window.state().message(), take::refusalText(refusal));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), before);
    QVERIFY(window.state().recorded(m_eight));
    QCOMPARE(QDir(window.state().packFolder() + QStringLiteral("/Zasoby")).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("h_08.wav")});
}

void TestRecordVoice::halfRecordedPackSpeaksBothVoices()
{
    // "za dziesięć ósma": the built-in "za dziesięć", then the pack's "ósma".
    QDir::setCurrent(QStringLiteral(TIKOTAK_SOURCE_DIR));
    const QList<tikotak::SoundRequest> reading = tikotak::soundRequests(tikotak::lang::colloquialRecordings(7, 50));
    const auto za = tikotak::loadSoundFile(reading[0].name);
    const auto builtInEight = tikotak::loadSoundFile(reading[1].name);
    QVERIFY(za && builtInEight);
    tikotak::setVoicePack(pack::packFolder(tikotak::defaultRecordingPack()));
    const auto ownEight = tikotak::loadSoundFile(reading[1].name);
    QVERIFY(ownEight);
    // The pack has only this one word, and the two are heard to differ.
    QVERIFY(std::abs(heardSeconds(*ownEight) - heardSeconds(*builtInEight)) > 0.2);
    QCOMPARE(tikotak::loadSoundFile(reading[0].name)->samples, za->samples);

    const auto heardAtDevice = [&] {
        QFile::remove(m_dir.filePath(QStringLiteral("device.raw")));
        qputenv("SDL_DISKAUDIODELAY", "0");
        int rate = 0, channels = 0;
        {
            tikotak::SdlPlayer player;
            const auto format = player.deviceFormat();
            if (!format)
                return -1.0;
            rate = format->rate;
            channels = format->channels;
            player.playAll(reading);
        }
        QFile out(m_dir.filePath(QStringLiteral("device.raw")));
        if (!out.open(QIODevice::ReadOnly))
            return -1.0;
        return heardSeconds(out.readAll(), channels, rate);
    };
    const double gapAllowance = 0.08;
    const double own = heardAtDevice();
    const double ownExpected = heardSeconds(*za) + heardSeconds(*ownEight);
    QVERIFY2(own >= ownExpected - 0.01 && own < ownExpected + gapAllowance,
             qPrintable(QStringLiteral("heard %1 s, the pack's word makes %2 s").arg(own).arg(ownExpected)));
    tikotak::setVoicePack({});
    const double builtIn = heardAtDevice();
    const double builtInExpected = heardSeconds(*za) + heardSeconds(*builtInEight);
    QVERIFY2(builtIn >= builtInExpected - 0.01 && builtIn < builtInExpected + gapAllowance,
             qPrintable(QStringLiteral("heard %1 s, the built-in word makes %2 s").arg(builtIn).arg(builtInExpected)));
    QFile::remove(m_dir.filePath(QStringLiteral("device.raw")));
}

QTEST_MAIN(TestRecordVoice)
#include "tst_record_voice.moc"
