#include "voice/sound_source.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
    return decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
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

std::optional<PcmSound> loadSoundFile(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    if (QFileInfo(path).isFile())
        return decodeFile(path);
    return decodeFile(path + QStringLiteral(".wav"));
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
    constexpr double amplitude = 0.3 * 32767;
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
