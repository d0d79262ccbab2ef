#include "voice/sound_source.h"

#include "voice/announcement.h"
#include "voice/take.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <numbers>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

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

QMutex packLock;
QString packFolder;

// Says once per file why it gives no sound: a recording someone put in the
// sound folder and that plays only the chime should not be a mystery.
void reportUnusable(const QString& file, const QString& why)
{
    const QString pack = voicePack();
    const bool inPack = !pack.isEmpty() &&
        QFileInfo(file).absoluteFilePath().startsWith(QFileInfo(pack).absoluteFilePath() + QLatin1Char('/'));
    static QMutex lock;
    static QSet<QString> reported;
    const QString path = QFileInfo(file).absoluteFilePath();
    const QMutexLocker locker(&lock);
    if (reported.contains(path))
        return;
    reported.insert(path);
    // A voice pack's word that gives no sound is said by the built-in voice.
    qWarning("Tikotak: plik %s %s; %s", qPrintable(QDir::toNativeSeparators(path)), qPrintable(why),
             inPack ? "zamiast niego powie to głos wbudowany" : "zamiast niego zabrzmi dźwięk domyślny");
}

QString problemText(WavProblem problem)
{
    switch (problem) {
    case WavProblem::TooLong:
        return QStringLiteral("trwa dłużej niż %1 s, za długo jak na podanie godziny").arg(maxSoundSeconds);
    case WavProblem::TooLarge:
        return QStringLiteral("ma więcej niż %1 MB dźwięku, za dużo jak na podanie godziny")
            .arg(maxSoundBytes / (1024 * 1024));
    case WavProblem::Unreadable:
    case WavProblem::None:
        break;
    }
    return QStringLiteral("nie jest plikiem WAV z dźwiękiem");
}

// The bytes of a recording on disk, read from the opened file: it is opened
// without waiting (a FIFO or a device swapped in under the name would block
// the thread) and its type and size are those of what was opened, not of
// whatever the name pointed to a moment before.
std::optional<QByteArray> readRecording(const QString& path)
{
#ifdef _WIN32
    // No FIFOs to wait on here; binary, or the C library would turn the
    // sound's CR LF bytes into LF.
    const int fd = ::_wopen(reinterpret_cast<const wchar_t*>(path.utf16()), _O_RDONLY | _O_BINARY);
#else
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
#endif
    if (fd < 0) {
        reportUnusable(path,
                       QStringLiteral("nie daje się otworzyć (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
        return std::nullopt;
    }
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reportUnusable(path, QStringLiteral("nie jest zwykłym plikiem"));
        return std::nullopt;
    }
    if (st.st_size == 0) {
        reportUnusable(path, QStringLiteral("jest pusty"));
        return std::nullopt;
    }
    if (st.st_size > qint64(maxWavBytes)) {
        reportUnusable(path, QStringLiteral("jest większy niż %1 MB").arg(maxWavBytes / (1024 * 1024)));
        return std::nullopt;
    }
    // One byte past the limit, so a file that grew since fstat is refused.
    QByteArray bytes(qsizetype(maxWavBytes) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reportUnusable(
                path, QStringLiteral("nie daje się odczytać (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
            return std::nullopt;
        }
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

std::optional<PcmSound> decodeBytes(const QString& path, const QByteArray& bytes)
{
    WavProblem problem = WavProblem::None;
    std::optional<PcmSound> sound =
        decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()), &problem);
    if (!sound)
        reportUnusable(path, problemText(problem));
    return sound;
}

std::optional<PcmSound> decodeFile(const QString& path)
{
    if (path.startsWith(QLatin1Char(':'))) {
        // Carried in the program: read through Qt's resource system.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(maxWavBytes))
            return std::nullopt;
        return decodeBytes(path, file.read(qint64(maxWavBytes) + 1));
    }
    const std::optional<QByteArray> bytes = readRecording(path);
    if (!bytes)
        return std::nullopt;
    return decodeBytes(path, *bytes);
}

// The file of another letter case that matches name in its folder.
QString sameNameInAnyCase(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    // Also what nie jest zwykłym plikiem, so that it is named when it is refused.
    for (const QString& entry : info.dir().entryList(QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot)) {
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

// The pack's recording under a path in it, cleaned; nothing without one.
std::optional<PcmSound> fromPack(const QString& pathInPack)
{
    const QString folder = voicePack();
    if (folder.isEmpty())
        return std::nullopt;
    const QString path = folder + QLatin1Char('/') + pathInPack;
    const QString candidate = QFileInfo::exists(path + QStringLiteral(".wav"))
        ? path + QStringLiteral(".wav")
        : sameNameInAnyCase(path + QStringLiteral(".wav"));
    if (candidate.isEmpty())
        return std::nullopt;
    const std::optional<PcmSound> sound = decodeFile(candidate);
    if (!sound)
        return std::nullopt;
    take::Cleaned cleaned = take::clean(*sound, take::Form{sound->rate, std::min(sound->channels, 2)});
    if (cleaned.refusal != take::Refusal::None)
        return std::nullopt;
    return std::move(cleaned.sound);
}

}  // namespace

void setVoicePack(const QString& folder)
{
    const QMutexLocker locker(&packLock);
    packFolder = folder;
}

QString voicePack()
{
    const QMutexLocker locker(&packLock);
    return packFolder;
}

std::optional<PcmSound> loadEmbeddedSound(const QString& name)
{
    if (std::optional<PcmSound> own = fromPack(name))
        return own;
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
    if (given.startsWith(QLatin1String(soundFolder) + QLatin1Char('/'))) {
        if (std::optional<PcmSound> own = fromPack(given))
            return own;
    }
    const QString path = inSoundFolder(given);
    const QString withExtension = path + QStringLiteral(".wav");
    // Whatever is there under the name is tried, so that a FIFO or a folder
    // named like a recording is reported rather than passed over; only the
    // bare name may be a folder of its own.
    for (const QString& candidate : {path, withExtension}) {
        const QFileInfo info(candidate);
        if (info.exists() && !(candidate == path && info.isDir()))
            return decodeFile(candidate);
    }
    for (const QString& name : {path, withExtension}) {
        const QString candidate = sameNameInAnyCase(name);
        if (!candidate.isEmpty() && !(name == path && QFileInfo(candidate).isDir()))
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
