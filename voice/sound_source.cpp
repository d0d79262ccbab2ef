#include "voice/sound_source.h"

#include "voice/announcement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numbers>

// Resources of a static library must be registered by name, outside any namespace.
static void registerSoundResources()
{
    Q_INIT_RESOURCE(sounds);
}

namespace tikotak {

namespace {

const QString embeddedDir = QStringLiteral(":/sounds");
const QString defaultSoundPath = QStringLiteral(":/voice/default.wav");

void ensureResources()
{
    static const bool registered = (registerSoundResources(), true);
    (void)registered;
}

// Says once per file why a sound over the limits is not played.
void reportOverLimit(const QString& file, WavProblem problem)
{
    static QMutex lock;
    static QSet<QString> reported;
    const QString path = QFileInfo(file).absoluteFilePath();
    const QMutexLocker locker(&lock);
    if (reported.contains(path))
        return;
    reported.insert(path);
    if (problem == WavProblem::TooLong)
        qWarning("Tikotak: %s lasts more than %d s, too long for a spoken time; the default sound plays instead",
                 qPrintable(QDir::toNativeSeparators(path)), maxSoundSeconds);
    else
        qWarning("Tikotak: %s holds more than %zu MB of sound, too much for a spoken time; the default sound "
                 "plays instead",
                 qPrintable(QDir::toNativeSeparators(path)), maxSoundBytes / (1024 * 1024));
}

std::optional<PcmSound> decodeFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > qint64(maxWavBytes))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read one byte past the limit, so a file that grew since the check is refused.
    const QByteArray bytes = file.read(qint64(maxWavBytes) + 1);
    WavProblem problem = WavProblem::None;
    std::optional<PcmSound> sound =
        decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), &problem);
    if (problem == WavProblem::TooLong || problem == WavProblem::TooLarge)
        reportOverLimit(path, problem);
    return sound;
}

// The file of another letter case that matches name in its folder.
QString sameNameInAnyCase(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    for (const QString& entry : info.dir().entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(entry);
    }
    return {};
}

// A path into the sound folder, read from wherever that folder was found.
QString inSoundFolder(const QString& path)
{
    const QString prefix = QLatin1String(soundFolder) + QLatin1Char('/');
    if (!path.startsWith(prefix))
        return path;
    const QString folder = findSoundFolder();
    return folder.isEmpty() ? path : folder + QLatin1Char('/') + path.mid(prefix.size());
}

}  // namespace

std::optional<PcmSound> loadEmbeddedSound(const QString& name)
{
    ensureResources();
    const QDir dir(embeddedDir);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (QFileInfo(entry).completeBaseName().compare(name, Qt::CaseInsensitive) == 0)
            return decodeFile(dir.filePath(entry));
    }
    return std::nullopt;
}

QString installedSoundFolder()
{
    if (QCoreApplication::instance() == nullptr)
        return {};
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/" TIKOTAK_DATA_FROM_PROGRAM "/") +
                           QLatin1String(soundFolder));
}

QString findSoundFolder(const QString& installed)
{
    const QString here = QLatin1String(soundFolder);
    if (QFileInfo(here).isDir())
        return here;
    if (!installed.isEmpty() && QFileInfo(installed).isDir())
        return installed;
    return {};
}

std::optional<PcmSound> loadSoundFile(const QString& given)
{
    if (given.isEmpty())
        return std::nullopt;
    const QString path = inSoundFolder(given);
    const QString withExtension = path + QStringLiteral(".wav");
    for (const QString& candidate : {path, withExtension}) {
        if (QFileInfo(candidate).isFile())
            return decodeFile(candidate);
    }
    for (const QString& name : {path, withExtension}) {
        const QString candidate = sameNameInAnyCase(name);
        if (!candidate.isEmpty())
            return decodeFile(candidate);
    }
    return std::nullopt;
}

const PcmSound& defaultSound()
{
    static const PcmSound sound = [] {
        ensureResources();
        std::optional<PcmSound> s = decodeFile(defaultSoundPath);
        // Carried in the program, so only a broken build lacks it; fall back to a tone.
        return s ? *std::move(s) : beepTone(22050);
    }();
    return sound;
}

PcmSound beepTone(int rate)
{
    constexpr double seconds = 0.08;
    constexpr double frequency = 1000.0;
    // An RMS of -20 dB of full scale over the whole tone, fades included: the
    // level the recordings are made at, so the beep is no louder than a word.
    constexpr double amplitude = 0.1477 * 32767;
    constexpr double fadeSeconds = 0.005;
    PcmSound tone;
    tone.rate = rate;
    tone.channels = 1;
    const int frames = int(rate * seconds);
    tone.samples.resize(std::size_t(frames));
    const int fade = std::max(1, int(rate * fadeSeconds));
    for (int i = 0; i < frames; ++i) {
        const double envelope = std::min({1.0, double(i) / fade, double(frames - 1 - i) / fade});
        tone.samples[std::size_t(i)] =
            std::int16_t(std::lround(amplitude * envelope * std::sin(2 * std::numbers::pi * frequency * i / rate)));
    }
    return tone;
}

}  // namespace tikotak
