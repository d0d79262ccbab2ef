// The silence between the sounds of one reading, as the audio device plays
// it: every time of the twelve hours (or, with --day, of the whole day in the
// 24-hour readings) in both conventions, said by the program's own player
// into SDL's disk driver in real time, and the output read back. A gap runs
// from the last audible sample of one sound to the first audible sample of
// the next; it takes in the quiet the recordings carry at their ends and
// whatever the player adds between them.
//
//   tikotak_gap [--day] [JOBS]          all 12 (24) hours, split over JOBS processes (default 3)
//   tikotak_gap [--day] --hours 1,2,3   those hours only; prints one gap in ms a line
//   tikotak_gap --pack [--day] ...      the same, said by a voice pack made of
//                                       the built-in words slowed down, with
//                                       long stretches of a room's hiss around
//                                       them, as 44.1 kHz stereo files
//
// Run in a folder holding Zasoby/, with SDL_AUDIODRIVER=disk.
#include "lang/day.h"
#include "lang/readings.h"
#include "voice/announcement.h"
#include "voice/pack.h"
#include "voice/take.h"
#include "voice/sdl_player.h"
#include "voice/sound_source.h"
#include "voice/speech_queue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

using namespace tikotak;

namespace {

constexpr double budgetMs = 80;
constexpr int deviceRate = 44100;  // what the player asks the disk driver for
constexpr int deviceChannels = 2;
constexpr int pauseMs = 400;  // between two readings
constexpr double splitSeconds = 0.25;  // silence that ends a reading in the output

std::optional<PcmSound> load(const SoundRequest& s)
{
    return s.source == SoundRequest::Source::Embedded ? loadEmbeddedSound(s.name) : loadSoundFile(s.name);
}

// From the first to the last sample that is not digital silence, in seconds.
double heardSeconds(const PcmSound& sound)
{
    const auto audible = [](std::int16_t v) { return v != 0; };
    const auto first = std::find_if(sound.samples.begin(), sound.samples.end(), audible);
    const auto last = std::find_if(sound.samples.rbegin(), sound.samples.rend(), audible);
    if (first == sound.samples.end())
        return 0;
    const auto frames = (std::distance(first, last.base()) + sound.channels - 1) / sound.channels;
    return double(frames) / sound.rate;
}

struct Stretch {
    qsizetype first = 0;  // frames
    qsizetype last = 0;
};

// Frames that carry sound, grouped into readings split by long silence.
// The device's samples, copied out of the file's bytes.
std::vector<std::int16_t> samplesOf(const QByteArray& raw)
{
    std::vector<std::int16_t> samples(std::size_t(raw.size()) / sizeof(std::int16_t));
    std::memcpy(samples.data(), raw.constData(), samples.size() * sizeof(std::int16_t));
    return samples;
}

std::vector<Stretch> readingsIn(const std::vector<std::int16_t>& s)
{
    const std::size_t frames = s.size() / deviceChannels;
    const std::size_t split = std::size_t(splitSeconds * deviceRate);
    std::vector<Stretch> out;
    bool inReading = false;
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        if (s[2 * i] == 0 && s[2 * i + 1] == 0)
            continue;
        if (inReading && i - last > split) {
            out.push_back({qsizetype(first), qsizetype(last)});
            inReading = false;
        }
        if (!inReading) {
            first = i;
            inReading = true;
        }
        last = i;
    }
    if (inReading)
        out.push_back({qsizetype(first), qsizetype(last)});
    return out;
}

qsizetype nextAudible(const std::vector<std::int16_t>& s, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i <= to; ++i)
        if (s[std::size_t(2 * i)] != 0 || s[std::size_t(2 * i + 1)] != 0)
            return i;
    return -1;
}

// Says every minute of the hour in one convention and prints each gap; false
// when the output cannot be matched to the readings.
bool measureHour(int hour, bool digital, bool day, const QString& rawPath)
{
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rawPath));
    QList<Announcement> said;
    {
        SdlPlayer player(SdlPlayer::Options{.idleCloseMs = 0});
        const auto format = player.deviceFormat();
        if (!format || format->rate != deviceRate || format->channels != deviceChannels) {
            std::fprintf(stderr, "tikotak_gap: no %d Hz stereo device (SDL_AUDIODRIVER=disk?)\n", deviceRate);
            return false;
        }
        SDL_Delay(pauseMs);
        for (int minute = 0; minute < 60; ++minute) {
            const Announcement a = day
                ? Announcement{false,
                               soundRequests(lang::recordings({hour, minute}, true,
                                                              digital ? lang::Convention::Digital
                                                                      : lang::Convention::Colloquial))}
                : buildAnnouncement({hour, minute}, false, false, digital, !digital, true);
            // Said through the speech queue, as the window says it.
            SpeechQueue queue(player);
            bool done = false;
            QEventLoop loop;
            QObject::connect(&queue, &SpeechQueue::finished, [&] {
                done = true;
                loop.quit();
            });
            queue.play(a.sounds);
            // Sleeps until the queue is done: a loop polling for it would
            // spin a core, and three such processes starve the audio threads.
            if (!done)
                loop.exec();
            said << a;
            SDL_Delay(pauseMs);
        }
    }
    QFile f(rawPath);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "tikotak_gap: cannot read %s\n", qPrintable(rawPath));
        return false;
    }
    const std::vector<std::int16_t> raw = samplesOf(f.readAll());
    const std::vector<Stretch> readings = readingsIn(raw);
    if (qsizetype(readings.size()) != said.size()) {
        std::fprintf(stderr, "tikotak_gap: %d:xx %s: %lld readings heard, %lld said\n", hour,
                     digital ? "digital" : "colloquial", qlonglong(readings.size()), qlonglong(said.size()));
        return false;
    }
    for (qsizetype i = 0; i < said.size(); ++i) {
        // A full or half hour in words is one recording: no gap.
        qsizetype start = readings[std::size_t(i)].first;
        for (qsizetype k = 0; k + 1 < said[i].sounds.size(); ++k) {
            const std::optional<PcmSound> sound = load(said[i].sounds[k]);
            if (!sound) {
                std::fprintf(stderr, "tikotak_gap: %d:%02lld: no sound %s\n", hour, qlonglong(i),
                             qPrintable(said[i].sounds[k].name));
                return false;
            }
            const qsizetype end = start + qsizetype(heardSeconds(*sound) * deviceRate);
            // A few frames' leeway for the resampler's rounding at the faded end.
            const qsizetype next = nextAudible(raw, end + 8, readings[std::size_t(i)].last);
            if (next < 0) {
                std::fprintf(stderr, "tikotak_gap: %d:%02lld %s: sound %lld of the reading not heard after %s\n", hour,
                             qlonglong(i), digital ? "digital" : "colloquial", qlonglong(k + 2),
                             qPrintable(said[i].sounds[k].name));
                return false;
            }
            std::printf("%.2f\n", double(next - end) * 1000.0 / deviceRate);
            start = next;
        }
    }
    std::fflush(stdout);
    return true;
}

// A pack as a person might make it on another recorder: every word a fifth
// slower and lower, 0.4 s of hiss before it and 0.6 s after, 44.1 kHz stereo.
bool makePack(const QString& folder)
{
    unsigned seed = 1;
    const auto hiss = [&seed](std::vector<std::int16_t>& out, int frames) {
        for (int i = 0; i < frames; ++i) {
            seed = seed * 1103515245 + 12345;
            const auto v = std::int16_t(int((seed >> 16) & 0x7f) - 64);  // about -55 dB of full scale
            out.push_back(v);
            out.push_back(v);
        }
    };
    for (const pack::Entry& e : pack::catalogue()) {
        const std::optional<PcmSound> word = e.set == lang::Recording::Set::Embedded
            ? loadEmbeddedSound(e.name)
            : loadSoundFile(QLatin1String(soundFolder) + QLatin1Char('/') + e.name);
        if (!word)
            return false;
        PcmSound slow = *word;
        slow.rate = word->rate * 4 / 5;
        const PcmSound stereo = take::convert(slow, take::Form{44100, 2});
        PcmSound own{44100, 2, {}};
        hiss(own.samples, int(0.4 * 44100));
        own.samples.insert(own.samples.end(), stereo.samples.begin(), stereo.samples.end());
        hiss(own.samples, int(0.6 * 44100));
        const QString path = pack::recordingPath(folder, e);
        if (!QDir().mkpath(QFileInfo(path).path()) || !take::saveWav(own, path))
            return false;
    }
    return true;
}

int child(const QString& hours, bool day)
{
    QTemporaryDir dir;
    for (const QString& h : hours.split(QLatin1Char(','))) {
        for (bool digital : {true, false}) {
            if (!measureHour(h.toInt(), digital, day, dir.filePath(QStringLiteral("device.raw"))))
                return 2;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    QString packDir;
    if (args.size() >= 2 && args[0] == QLatin1String("--pack-folder")) {
        packDir = args[1];
        args.remove(0, 2);
    }
    const bool withPack = !args.isEmpty() && args[0] == QLatin1String("--pack");
    if (withPack)
        args.removeFirst();
    const bool day = !args.isEmpty() && args[0] == QLatin1String("--day");
    if (day)
        args.removeFirst();
    QTemporaryDir packFolder;
    if (withPack) {
        if (!packFolder.isValid() || !makePack(packFolder.path())) {
            std::fprintf(stderr, "tikotak_gap: the pack could not be made (run in a folder holding Zasoby/)\n");
            return 1;
        }
        packDir = packFolder.path();
    }
    if (args.size() == 2 && args[0] == QLatin1String("--hours")) {
        setVoicePack(packDir);
        return child(args[1], day);
    }

    const int firstHour = day ? 0 : 1;
    const int lastHour = day ? 23 : 12;
    const int jobs = std::clamp(args.isEmpty() ? 3 : args[0].toInt(), 1, 12);
    QList<QProcess*> children;
    for (int j = 0; j < jobs; ++j) {
        QStringList hours;
        for (int h = firstHour + j; h <= lastHour; h += jobs)
            hours << QString::number(h);
        QStringList childArgs{QStringLiteral("--hours"), hours.join(QLatin1Char(','))};
        if (day)
            childArgs.prepend(QStringLiteral("--day"));
        if (!packDir.isEmpty())
            childArgs = QStringList{QStringLiteral("--pack-folder"), packDir} + childArgs;
        auto* p = new QProcess(&app);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QCoreApplication::applicationFilePath(), childArgs);
        children << p;
    }
    QList<double> gaps;
    bool ok = true;
    for (QProcess* p : children) {
        p->waitForFinished(-1);
        ok = ok && p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        for (const QByteArray& line : p->readAllStandardOutput().split('\n'))
            if (!line.isEmpty())
                gaps << line.toDouble();
    }
    if (!ok || gaps.isEmpty()) {
        std::printf("%-22s could not be measured\n", "reading gap");
        return 1;
    }
    std::sort(gaps.begin(), gaps.end());
    const double median = gaps[gaps.size() / 2];
    const double max = gaps.back();
    const bool within = max <= budgetMs;
    std::printf("%-22s median %.1f ms, max %.1f ms over %lld gaps (budget %.0f ms) %s\n",
                day ? (withPack ? "reading gap, 24 h, pack" : "reading gap, 24 h")
                    : (withPack ? "reading gap, pack" : "reading gap"),
                median, max, qlonglong(gaps.size()), budgetMs, within ? "OK" : "OVER BUDGET");
    return within ? 0 : 1;
}
