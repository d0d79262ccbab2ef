// The real player on SDL's disk audio driver, which writes what the device
// would play to a file: at full speed for what is played, in real time where
// the timing is the point.
#include "window_support.h"
#include "app/modal.h"
#include "app/sound_start.h"
#include "app/main_window.h"
#include "clock/animation_rules.h"
#include "voice/announcement.h"
#include "voice/latency_probe.h"
#include "voice/sdl_player.h"
#include "voice/sound_source.h"
#include "voice/speech_queue.h"
#include "wav_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <algorithm>
#include <functional>

using tikotak::test::child;
using namespace wavfixture;
using tikotak::PcmSound;
using tikotak::SdlPlayer;

namespace {

struct Segment {
    double start = 0;
    double length = 0;
};

// Stretches of sound in the device's output, split where it stays at digital
// silence for at least minGap seconds. The recordings carry quiet of their
// own at both ends, so two sounds played one after the other stay apart.
QList<Segment> segments(const QByteArray& raw, int rate, int channels, double minGap = 0.008)
{
    const auto* s = reinterpret_cast<const std::int16_t*>(raw.constData());
    const qsizetype frames = raw.size() / qsizetype(sizeof(std::int16_t) * channels);
    const qsizetype gapFrames = qsizetype(minGap * rate);
    QList<Segment> out;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < frames; ++i) {
        const bool sound = std::any_of(s + i * channels, s + (i + 1) * channels, [](std::int16_t v) { return v != 0; });
        if (sound) {
            if (first >= 0 && i - last > gapFrames) {
                out.append({double(first) / rate, double(last - first + 1) / rate});
                first = -1;
            }
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first >= 0)
        out.append({double(first) / rate, double(last - first + 1) / rate});
    return out;
}

// How long a sound is heard: from its first to its last sample that is not
// digital silence.
double heardSeconds(const PcmSound& sound)
{
    const auto frames = qsizetype(sound.frames());
    auto silentFrame = [&](qsizetype i) {
        for (int c = 0; c < sound.channels; ++c)
            if (sound.samples[std::size_t(i * sound.channels + c)] != 0)
                return false;
        return true;
    };
    qsizetype first = 0;
    while (first < frames && silentFrame(first))
        ++first;
    qsizetype last = frames - 1;
    while (last > first && silentFrame(last))
        --last;
    return double(last - first + 1) / sound.rate;
}

QString describe(const QList<Segment>& segs)
{
    QStringList parts;
    for (const Segment& s : segs)
        parts << QStringLiteral("%1 s at %2 s").arg(s.length, 0, 'f', 4).arg(s.start, 0, 'f', 3);
    return parts.join(QStringLiteral(", "));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs `onPaint` at the first paint event of the widget it watches.
class FirstPaintWatch final : public QObject {
public:
    std::function<void()> onPaint;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && onPaint)
            std::exchange(onPaint, nullptr)();
        return false;
    }
};

// Plays the disk driver in real time, as a sound card would, rather than at
// full speed.
void realTime()
{
    qunsetenv("SDL_DISKAUDIODELAY");
}

using Action = std::function<void(tikotak::MainWindow&)>;

}  // namespace

Q_DECLARE_METATYPE(Action)

class TestSdlPlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bothFormsPlayWholeAtTheirOwnRate_data();
    void bothFormsPlayWholeAtTheirOwnRate();
    void missingFolderGivesDefaultSounds_data();
    void missingFolderGivesDefaultSounds();
    void badFiles_data();
    void badFiles();
    void beepReturnsAtOnce();
    void noDeviceIsSilent();
    void bellStandsInForTheBeep_data();
    void bellStandsInForTheBeep();
    void closesWhenIdleAndOpensForTheNextSound();
    void delayFromTickToFirstSample();
    void speechQueue_data();
    void speechQueue();
    void deviceOpensAfterTheFirstFrame();

private:
    // Runs `play` on a fresh player whose device writes to a file, and
    // returns what the device was given after the player is closed.
    QByteArray record(const std::function<void(SdlPlayer&)>& play);
    QTemporaryDir m_dir;
    QString m_startDir;
    SdlPlayer::DeviceFormat m_format;
};

void TestSdlPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_startDir = QDir::currentPath();
    tikotak::setModalRunner([](QDialog&) {});
}

void TestSdlPlayer::init()
{
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dir.filePath(QStringLiteral("device.raw"))));
    // What is played is checked at full speed; a test about timing asks for
    // real time.
    qputenv("SDL_DISKAUDIODELAY", "0");
}

void TestSdlPlayer::cleanup()
{
    QDir::setCurrent(m_startDir);
}

QByteArray TestSdlPlayer::record(const std::function<void(SdlPlayer&)>& play)
{
    {
        SdlPlayer player;
        const std::optional<SdlPlayer::DeviceFormat> format = player.deviceFormat();
        if (!format)
            return {};
        m_format = *format;
        play(player);
    }
    QFile out(m_dir.filePath(QStringLiteral("device.raw")));
    if (!out.open(QIODevice::ReadOnly))
        return {};
    return out.readAll();
}

// 1:05 in the digital reading: a mono 22050 Hz hour, then a stereo 44100 Hz
// minute, each heard for its whole length, the minute right behind the hour
// with no more silence than the recordings' own quiet ends (15 ms) and a
// little of the words' faded edges: a player that waited for the device
// between them would leave a buffer or two (50 ms and more).
void TestSdlPlayer::bothFormsPlayWholeAtTheirOwnRate_data()
{
    QTest::addColumn<bool>("throughQueue");
    QTest::newRow("played through") << false;
    QTest::newRow("said by the speech queue, as the window says it") << true;
}

void TestSdlPlayer::bothFormsPlayWholeAtTheirOwnRate()
{
    QFETCH(bool, throughQueue);
    // The queue is driven by the event loop, so its gaps are those of a
    // device that takes sound in real time.
    if (throughQueue)
        realTime();
    const tikotak::Announcement announcement = tikotak::buildAnnouncement({1, 5}, false, false, true, false);
    const QByteArray raw = record([&](SdlPlayer& p) {
        if (!throughQueue) {
            tikotak::playAnnouncement(announcement, p);
            return;
        }
        tikotak::SpeechQueue queue(p);
        bool done = false;
        QObject::connect(&queue, &tikotak::SpeechQueue::finished, [&] { done = true; });
        queue.play(announcement.sounds);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    });
    QVERIFY(!raw.isEmpty());
    const std::optional<PcmSound> hour = tikotak::loadEmbeddedSound(QStringLiteral("H_01"));
    const std::optional<PcmSound> minute = tikotak::loadEmbeddedSound(QStringLiteral("M_05"));
    QVERIFY(hour && minute);
    QCOMPARE(hour->rate, 22050);
    QCOMPARE(minute->rate, 44100);

    const QList<Segment> segs = segments(raw, m_format.rate, m_format.channels);
    QVERIFY2(segs.size() == 2, qPrintable(describe(segs)));
    QVERIFY2(std::abs(segs[0].length - heardSeconds(*hour)) < 0.010,
             qPrintable(describe(segs) + QStringLiteral("; H_01 %1 s").arg(heardSeconds(*hour))));
    QVERIFY2(std::abs(segs[1].length - heardSeconds(*minute)) < 0.010,
             qPrintable(describe(segs) + QStringLiteral("; M_05 %1 s").arg(heardSeconds(*minute))));
    const double gap = segs[1].start - (segs[0].start + segs[0].length);
    QVERIFY2(gap < 0.025, qPrintable(describe(segs) + QStringLiteral("; gap %1 s").arg(gap)));
}

void TestSdlPlayer::missingFolderGivesDefaultSounds_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<int>("defaultSounds");
    QTest::newRow("colloquial 7:05, two names") << 7 << 5 << false << 2;
    QTest::newRow("colloquial 7:00, one name") << 7 << 0 << false << 1;
    QTest::newRow("digital 7:05 needs no folder") << 7 << 5 << true << 0;
}

void TestSdlPlayer::missingFolderGivesDefaultSounds()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    QFETCH(bool, digital);
    QFETCH(int, defaultSounds);
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    QVERIFY(QDir::setCurrent(empty.path()));

    const QByteArray raw = record([&](SdlPlayer& p) {
        tikotak::playAnnouncement(tikotak::buildAnnouncement({hour, minute}, false, false, digital, !digital), p);
    });
    const QList<Segment> segs = segments(raw, m_format.rate, m_format.channels);
    QVERIFY2(segs.size() == std::max(defaultSounds, 2 - int(!digital && minute == 0)), qPrintable(describe(segs)));
    const double chime = heardSeconds(tikotak::defaultSound());
    for (int i = 0; i < defaultSounds; ++i)
        QVERIFY2(std::abs(segs[i].length - chime) < 0.010,
                 qPrintable(describe(segs) + QStringLiteral("; default %1 s").arg(chime)));
    if (defaultSounds == 0) {
        const std::optional<PcmSound> hourSound = tikotak::loadEmbeddedSound(QStringLiteral("h_07"));
        QVERIFY(hourSound);
        QVERIFY(std::abs(segs[0].length - heardSeconds(*hourSound)) < 0.010);
    }
}

void TestSdlPlayer::badFiles_data()
{
    QTest::addColumn<QString>("kind");  // what is under the name: a file, or one of fifo, folder, zero
    QTest::addColumn<QByteArray>("file");  // a file's bytes
    QTest::addColumn<double>("heard");  // seconds of the file's own sound; 0: the default sound
    QTest::addColumn<QString>("why");  // the reason the one warning gives, as a pattern; empty: none

    const QByteArray good = pcm16(1, 22050, 0.3);
    const QByteArray fmt = chunk("fmt ", fmtBody(1, 1, 22050, 16));
    const QByteArray samples = tone16(1, 22050, 0.3);
    const QString file = QStringLiteral("file");
    const QString noSound = QStringLiteral("nie jest plikiem WAV z dźwiękiem");
    QTest::newRow("empty") << file << QByteArray() << 0.0 << "jest pusty";
    QTest::newRow("cut in the header") << file << good.left(20) << 0.0 << noSound;
    QTest::newRow("header only") << file << riff(fmt) << 0.0 << noSound;
    QTest::newRow("text, not RIFF") << file << QByteArray("siedem po siodmej\n") << 0.0 << noSound;
    QTest::newRow("RIFF but not WAVE") << file
                                       << QByteArray("RIFF") + le32(4 + quint32(samples.size())) + "AVI " + samples
                                       << 0.0 << noSound;
    QTest::newRow("compressed (ADPCM)") << file
                                        << riff(chunk("fmt ", fmtBody(2, 1, 22050, 4, 0)) + chunk("data", samples))
                                        << 0.0 << noSound;
    QTest::newRow("12-bit samples") << file << riff(chunk("fmt ", fmtBody(1, 1, 22050, 12)) + chunk("data", samples))
                                    << 0.0 << noSound;
    QTest::newRow("no channels") << file << riff(chunk("fmt ", fmtBody(1, 0, 22050, 16)) + chunk("data", samples))
                                 << 0.0 << noSound;
    QTest::newRow("rate of 4 GHz") << file << riff(chunk("fmt ", fmtBody(1, 1, -1, 16)) + chunk("data", samples)) << 0.0
                                   << noSound;
    QTest::newRow("samples before the format") << file << riff(chunk("data", samples) + fmt) << 0.0 << noSound;
    QTest::newRow("no samples") << file << riff(fmt + chunk("data", {})) << 0.0 << noSound;
    // Absurdly large: a valid header in front of more than the program reads.
    QTest::newRow("absurdly large") << file << riff(fmt + QByteArray("data") + le32(64u << 20)) << 0.0
                                    << "jest większy niż 16 MB";

    // Not a file at all: refused as opened, without waiting for a writer
    // (a FIFO) or reading without end (a device).
    QTest::newRow("FIFO") << "fifo" << QByteArray() << 0.0 << "nie jest zwykłym plikiem";
    QTest::newRow("folder named like a recording") << "folder" << QByteArray() << 0.0 << "nie jest zwykłym plikiem";
    QTest::newRow("symbolic link to /dev/zero") << "zero" << QByteArray() << 0.0 << "nie jest zwykłym plikiem";

    // Data chunks longer than the file, as a recorder stopped before it wrote
    // the final length leaves them: the samples that are there play.
    QTest::newRow("cut in the samples: the first half plays")
        << file << good.left(good.size() / 2) << 0.15 << QString();
    QTest::newRow("data size past the end: the samples there play")
        << file << riff(fmt + QByteArray("data") + le32(0x7FFFFFF0) + samples) << 0.3 << QString();

    // Over what one sound may cost, judged from the header: a small file of
    // 8-bit samples at a low rate lasts long, one of many channels at a high
    // rate takes much memory once converted.
    QTest::newRow("21 s at 8 kHz, 8-bit")
        << file << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", QByteArray(8000 * 21, char(0x90)))) << 0.0
        << "trwa dłużej niż 20 s";
    QTest::newRow("6 s of 8 channels at 96 kHz, 8-bit: 9 MB as 16-bit samples")
        << file << riff(chunk("fmt ", fmtBody(1, 8, 96000, 8)) + chunk("data", QByteArray(8 * 96000 * 6, char(0x90))))
        << 0.0 << "ma więcej niż 8 MB";
}

// A file that cannot be played, or costs more than a spoken time may, counts
// as missing: the default sound plays in its place, at once, the announcement
// goes on, and the file is named once in a warning that says why. A damaged
// end of the samples costs only that end.
void TestSdlPlayer::badFiles()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, file);
    QFETCH(double, heard);
    QFETCH(QString, why);
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("Zasoby")));
    const QString path = work.filePath(QStringLiteral("Zasoby/bad.wav"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(writeFile(path, file));
    if (QByteArray(QTest::currentDataTag()) == "absurdly large")
        QVERIFY(QFile(path).resize(qint64(64) << 20));
    QVERIFY(QDir::setCurrent(work.path()));

    // Said once, however often the file is asked for; nothing said of a file that plays.
    const QString warning =
        QStringLiteral("^Tikotak: .*Zasoby/bad\\.wav %1.*; zamiast niego zabrzmi dźwięk domyślny$").arg(why);
    if (!why.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("bad\\.wav")));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(bool(tikotak::loadSoundFile(QStringLiteral("Zasoby/bad"))), heard > 0);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    clock.restart();
    const QByteArray raw = record([](SdlPlayer& p) { p.playFile(QStringLiteral("Zasoby/bad")); });
    const QList<Segment> segs = segments(raw, m_format.rate, m_format.channels);
    QVERIFY2(segs.size() == 1, qPrintable(describe(segs)));
    const double expected = heard > 0 ? heard : heardSeconds(tikotak::defaultSound());
    QVERIFY2(std::abs(segs[0].length - expected) < 0.010,
             qPrintable(describe(segs) + QStringLiteral("; expected %1 s").arg(expected)));
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
}

void TestSdlPlayer::beepReturnsAtOnce()
{
    qint64 beepMs = -1;
    const QByteArray raw = record([&](SdlPlayer& p) {
        QElapsedTimer clock;
        clock.start();
        p.beep();
        beepMs = clock.elapsed();
        QTest::qSleep(100);
    });
    QVERIFY2(beepMs >= 0 && beepMs < 20, qPrintable(QString::number(beepMs)));
    const QList<Segment> segs = segments(raw, m_format.rate, m_format.channels, 0.005);
    QVERIFY2(segs.size() == 1, qPrintable(describe(segs)));
    QVERIFY2(segs[0].length > 0.05 && segs[0].length < 0.15, qPrintable(describe(segs)));
}

void TestSdlPlayer::noDeviceIsSilent()
{
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tikotak: brak dźwięku, .+")));
    SdlPlayer player;
    QVERIFY(!player.deviceFormat());
    QElapsedTimer clock;
    clock.start();
    tikotak::playAnnouncement(tikotak::buildAnnouncement({1, 5}, false, false, true, false), player);
    player.playFile(QStringLiteral("Zasoby/h_07"));
    player.beep();
    QVERIFY(clock.elapsed() < 50);
}

void TestSdlPlayer::bellStandsInForTheBeep_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<bool>("device");
    QTest::addColumn<int>("bells");

    const Action fastest = [](tikotak::MainWindow& f) {
        while (tikotak::fasterInterval(f.clock().modes().animationTimer().interval()))
            child<QPushButton>(f, "BPlus")->click();
        child<QPushButton>(f, "BPlus")->click();
    };
    const Action slowest = [](tikotak::MainWindow& f) {
        while (tikotak::slowerInterval(f.clock().modes().animationTimer().interval()))
            child<QPushButton>(f, "BPlus1")->click();
        child<QPushButton>(f, "BPlus1")->click();
    };
    const Action offMark = [](tikotak::MainWindow& f) {
        f.showTime({f.clock().time().hour, 3}, tikotak::MainWindow::Say::No);
        child<QPushButton>(f, "BGraj")->click();
        f.clock().announcer().timer().fire();
    };
    QTest::newRow("+ at its limit, no device") << fastest << false << 1;
    QTest::newRow("- at its limit, no device") << slowest << false << 1;
    QTest::newRow("announcement off the marks, no device") << offMark << false << 1;
    QTest::newRow("+ at its limit, a device") << fastest << true << 0;
    QTest::newRow("announcement off the marks, a device") << offMark << true << 0;
}

// Without a device, the beeps that tell a child "no further" or "that time
// cannot be said" still sound, through the window system's bell.
void TestSdlPlayer::bellStandsInForTheBeep()
{
    QFETCH(Action, action);
    QFETCH(bool, device);
    QFETCH(int, bells);
    if (!device) {
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tikotak: brak dźwięku, .+")));
    }
    int rung = 0;
    SdlPlayer player({.bell = [&] { ++rung; }});
    QCOMPARE(player.deviceOpen(), device);
    tikotak::MainWindow form(tikotak::Services{.player = &player});
    action(form);
    QCOMPARE(rung, bells);
    QVERIFY(!form.clock().announcer().timer().enabled());
}

// A device left without sounds is closed, so that it stops waking the
// program; the next sound opens it again and is heard whole.
void TestSdlPlayer::closesWhenIdleAndOpensForTheNextSound()
{
    realTime();
    SdlPlayer player({.idleCloseMs = 200});
    QVERIFY(player.deviceOpen());
    player.beep();
    QTest::qWait(100);
    QVERIFY(player.deviceOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!player.deviceOpen(), 2000);

    const std::uint64_t before = SDL_GetPerformanceCounter();
    QElapsedTimer clock;
    clock.start();
    player.playEmbedded(QStringLiteral("H_01"));
    const std::optional<PcmSound> hour = tikotak::loadEmbeddedSound(QStringLiteral("H_01"));
    QVERIFY(hour);
    QVERIFY2(clock.elapsed() >= qint64(hour->seconds() * 1000) - 20, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(player.deviceOpen());
    QVERIFY(player.lastSoundStart() > before);

    // Arming an announcement wakes a resting device ahead of its first sound.
    QTRY_VERIFY_WITH_TIMEOUT(!player.deviceOpen(), 2000);
    player.prepare();
    QVERIFY(player.deviceOpen());
}

// From the speech timer's tick to the first sample of the first sound handed
// to the device. The figure is printed; the check only guards against a
// device that is opened late or a sound that is prepared slowly.
void TestSdlPlayer::delayFromTickToFirstSample()
{
    realTime();
    SdlPlayer sdl;
    QVERIFY(sdl.deviceFormat());
    tikotak::LatencyProbe probe(sdl);
    tikotak::MainWindow form(tikotak::Services{.player = &probe});
    child<QRadioButton>(form, "RBKonw1")->setChecked(true);
    form.showTime({1, 5}, tikotak::MainWindow::Say::No);

    QList<double> delays;
    for (int run = 0; run < 3; ++run) {
        probe.firstStart = 0;
        child<QPushButton>(form, "BGraj")->click();
        const std::uint64_t tick = SDL_GetPerformanceCounter();
        form.clock().announcer().timer().fire();
        QTRY_VERIFY_WITH_TIMEOUT(!form.clock().announcer().timer().enabled(), 5000);
        QVERIFY(probe.firstStart > tick);
        delays << double(probe.firstStart - tick) * 1000.0 / double(SDL_GetPerformanceFrequency());
    }
    const double worst = *std::max_element(delays.begin(), delays.end());
    qInfo("Delay from the tick to the first sample on the device: %.1f, %.1f, %.1f ms (buffer %d frames at %d Hz)",
          delays[0], delays[1], delays[2], sdl.deviceFormat()->bufferFrames, sdl.deviceFormat()->rate);
    QVERIFY2(worst < 250, qPrintable(QString::number(worst)));
}

void TestSdlPlayer::speechQueue_data()
{
    QTest::addColumn<QStringList>("sounds");
    QTest::addColumn<bool>("inRealTime");
    QTest::addColumn<int>("cancelAfterMs");
    // The sounds heard, in order, the default sound in place of one that
    // cannot be read; a row cancelled mid-sound lists the one it cuts short.
    QTest::addColumn<QStringList>("heard");

    QTest::newRow("in order") << QStringList{"0.2", "0.4", "0.3"} << false << -1 << QStringList{"0.2", "0.4", "0.3"};
    QTest::newRow("an unreadable sound in the middle")
        << QStringList{"0.2", "unreadable", "0.4"} << false << -1 << QStringList{"0.2", "unreadable", "0.4"};
    QTest::newRow("nothing to say") << QStringList{} << false << -1 << QStringList{};
    QTest::newRow("finished after the last sample")
        << QStringList{"0.2", "0.4"} << true << -1 << QStringList{"0.2", "0.4"};
    QTest::newRow("cancelled mid-sound") << QStringList{"0.6", "0.2"} << true << 250 << QStringList{"0.6"};
}

// The queue says its sounds one after the other without holding up the
// thread, and says it is done only once the last sample has been heard.
void TestSdlPlayer::speechQueue()
{
    QFETCH(QStringList, sounds);
    QFETCH(bool, inRealTime);
    QFETCH(int, cancelAfterMs);
    QFETCH(QStringList, heard);
    if (inRealTime)
        realTime();

    // Tones of different lengths, so that the order shows in the output.
    QTemporaryDir work;
    QVERIFY(work.isValid());
    QVERIFY(QDir(work.path()).mkdir(QStringLiteral("Zasoby")));
    QList<tikotak::SoundRequest> requests;
    double total = 0;
    for (const QString& name : sounds) {
        // With 20 ms of quiet at each end, as the recordings have, so that
        // sounds said back to back still show as separate segments.
        const QByteArray quiet(441 * 2, '\0');
        const QByteArray bytes = name == QLatin1String("unreadable")
            ? QByteArray("RIFF, ale nie WAVE\n")
            : wavfixture::riff(
                  wavfixture::chunk("fmt ", wavfixture::fmtBody(1, 1, 22050, 16)) +
                  wavfixture::chunk("data", quiet + wavfixture::tone16(1, 22050, name.toDouble()) + quiet));
        QVERIFY(writeFile(work.filePath(QStringLiteral("Zasoby/%1.wav").arg(name)), bytes));
        requests << tikotak::SoundRequest{tikotak::SoundRequest::Source::File, QStringLiteral("Zasoby/") + name};
        total += name.toDouble();
    }
    QVERIFY(QDir::setCurrent(work.path()));

    int finished = 0;
    qint64 returnedMs = -1;
    qint64 finishedMs = -1;
    const QByteArray raw = record([&](SdlPlayer& p) {
        tikotak::SpeechQueue queue(p);
        QElapsedTimer clock;
        QObject::connect(&queue, &tikotak::SpeechQueue::finished, [&] {
            ++finished;
            finishedMs = clock.elapsed();
        });
        clock.start();
        queue.play(requests);
        returnedMs = clock.elapsed();
        if (cancelAfterMs >= 0) {
            QTest::qWait(cancelAfterMs);
            queue.cancel();
            QVERIFY(!queue.busy());
            QTest::qWait(300);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!queue.busy(), 10000);
            QTest::qWait(50);
        }
    });
    QVERIFY(!raw.isEmpty() || sounds.isEmpty());
    QVERIFY2(returnedMs >= 0 && returnedMs < 50, qPrintable(QString::number(returnedMs)));
    QCOMPARE(finished, cancelAfterMs >= 0 ? 0 : 1);
    if (inRealTime && cancelAfterMs < 0)
        QVERIFY2(finishedMs >= qint64(total * 1000) - 5,
                 qPrintable(QStringLiteral("finished after %1 ms of %2 s of sound").arg(finishedMs).arg(total)));

    const QList<Segment> segs = segments(raw, m_format.rate, m_format.channels);
    QVERIFY2(segs.size() == heard.size(), qPrintable(describe(segs)));
    for (qsizetype i = 0; i < heard.size(); ++i) {
        const std::optional<PcmSound> sound = tikotak::loadSoundFile(QStringLiteral("Zasoby/") + heard[i]);
        const double expected = heardSeconds(sound ? *sound : tikotak::defaultSound());
        if (cancelAfterMs >= 0)
            QVERIFY2(segs[i].length < expected - 0.1 && segs[i].length > 0.05, qPrintable(describe(segs)));
        else
            QVERIFY2(std::abs(segs[i].length - expected) < 0.010,
                     qPrintable(describe(segs) + QStringLiteral("; %1 %2 s").arg(heard[i]).arg(expected)));
    }
}

// The program's player leaves its device closed until the window's first
// frame has been painted, then opens it.
void TestSdlPlayer::deviceOpensAfterTheFirstFrame()
{
    SdlPlayer player(tikotak::programPlayerOptions());
    QVERIFY(!player.deviceOpen());
    tikotak::MainWindow form(tikotak::Services{.player = &player});
    // Installed first, so it sees the paint after the opener has.
    FirstPaintWatch watch;
    bool painted = false;
    bool openAtFirstPaint = true;
    watch.onPaint = [&] {
        painted = true;
        openAtFirstPaint = player.deviceOpen();
    };
    form.clientArea()->installEventFilter(&watch);
    tikotak::openAfterFirstFrame(player, *form.clientArea());
    QVERIFY(!player.deviceOpen());

    form.show();
    QTRY_VERIFY_WITH_TIMEOUT(painted, 5000);
    QVERIFY(!openAtFirstPaint);
    QTRY_VERIFY_WITH_TIMEOUT(player.deviceOpen(), 5000);
}

QTEST_MAIN(TestSdlPlayer)
#include "tst_sdl_player.moc"
