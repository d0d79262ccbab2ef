#include "voice/sdl_player.h"

#include "voice/announcement.h"
#include "voice/sdl_library.h"
#include "voice/sound_source.h"

#include <QThread>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace tikotak {

namespace {

constexpr int wantedRate = 44100;
constexpr int wantedChannels = 2;
constexpr int wantedBufferFrames = 1024;
// Beyond its own length, how long a sound may take before the device is
// given up as stalled; a freshly opened stream may start late (a sound
// server's null sink takes about two seconds).
constexpr std::uint64_t stallMarginMs = 3500;

std::uint64_t steadyMs()
{
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

}  // namespace

SdlPlayer::SdlPlayer(Options options) : m_options(std::move(options))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(m_options.idleCloseMs);
    QObject::connect(&m_idle, &QTimer::timeout, [this] {
        if (m_device == 0)
            return;
        // A sound longer than the pause is not cut off.
        m_sdl->LockAudioDevice(m_device);
        const bool drained = m_read == m_queue.size();
        m_sdl->UnlockAudioDevice(m_device);
        if (m_awaiting || !drained) {
            m_idle.start();
            return;
        }
        closeDevice();
        m_closedIdle = true;
    });
    if (m_options.openAtOnce)
        openDevice();
}

SdlPlayer::~SdlPlayer()
{
    closeDevice();
}

bool SdlPlayer::openDevice()
{
    m_attempted = true;
    m_lastAttempt = steadyMs();
    m_closedIdle = false;
    const char* why = "";
    m_sdl = sdlLibrary(&why);
    if (!m_sdl) {
        if (!m_warned)
            qWarning("Tikotak: brak dźwięku, nie można wczytać biblioteki SDL: %s", why);
        m_warned = true;
        return false;
    }
    // The program's own event loop handles signals; SDL must not take them.
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The audio system is started afresh each time: a sound server's driver
    // keeps its connection from the start, which is useless once it is gone.
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (!m_warned)
            qWarning("Tikotak: brak dźwięku, system dźwięku nie wystartował: %s", m_sdl->GetError());
        m_warned = true;
        return false;
    }
    m_audioInitialised = true;

    SDL_AudioSpec want{};
    want.freq = wantedRate;
    want.format = AUDIO_S16SYS;
    want.channels = wantedChannels;
    want.samples = wantedBufferFrames;
    want.callback = &SdlPlayer::fill;
    want.userdata = this;
    // Sounds are converted to the device's rate here; SDL converts channels.
    m_device = m_sdl->OpenAudioDevice(nullptr, 0, &want, &m_spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        if (!m_warned)
            qWarning("Tikotak: brak dźwięku, nie można otworzyć żadnego urządzenia dźwiękowego: %s", m_sdl->GetError());
        m_warned = true;
        closeDevice();
        return false;
    }
    if (m_warned)
        qWarning("Tikotak: urządzenie dźwiękowe znów działa");
    m_warned = false;
    m_sdl->PauseAudioDevice(m_device, 0);
    closeWhenIdle();
    return true;
}

void SdlPlayer::closeDevice()
{
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
    // No callback runs any more: the queue is this thread's alone.
    m_queue.clear();
    m_read = 0;
    m_startPending = false;
    m_awaiting = false;
    if (m_audioInitialised)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    m_audioInitialised = false;
}

void SdlPlayer::prepare()
{
    // A fresh stream may take a while to start on some sound servers; the
    // second between arming and the tick gives it that time.
    if (ensureDevice())
        closeWhenIdle();
}

void SdlPlayer::open()
{
    ensureDevice();
}

bool SdlPlayer::ensureDevice()
{
    if (m_device != 0 && m_sdl->GetAudioDeviceStatus(m_device) == SDL_AUDIO_PLAYING)
        return true;
    if (m_device != 0) {
        qWarning("Tikotak: utracono urządzenie dźwiękowe; otwieram je ponownie");
        closeDevice();
    } else if (m_attempted && !m_closedIdle &&
               steadyMs() - m_lastAttempt < std::uint64_t(std::max(m_options.retryMs, 0))) {
        return false;
    }
    return openDevice();
}

std::optional<SdlPlayer::DeviceFormat> SdlPlayer::deviceFormat() const
{
    if (m_device == 0)
        return std::nullopt;
    return DeviceFormat{m_spec.freq, m_spec.channels, m_spec.samples};
}

void SdlPlayer::playEmbedded(const QString& name)
{
    startEmbedded(name);
    waitUntilHeard();
}

void SdlPlayer::playFile(const QString& path)
{
    startFile(path);
    waitUntilHeard();
}

void SdlPlayer::startEmbedded(const QString& name)
{
    if (!ensureDevice())
        return;
    const std::optional<PcmSound> sound = loadEmbeddedSound(name);
    start(sound ? *sound : defaultSound());
}

void SdlPlayer::startFile(const QString& path)
{
    if (!ensureDevice())
        return;
    const std::optional<PcmSound> sound = loadSoundFile(path);
    start(sound ? *sound : defaultSound());
}

void SdlPlayer::playAll(const QList<SoundRequest>& sounds)
{
    // All sounds are converted first and go into the queue together before
    // the wait, so the device plays the second right after the first:
    // waiting for each to be heard would put a buffer or two of silence
    // (some 50 ms) inside the phrase.
    if (sounds.isEmpty() || !ensureDevice())
        return;
    std::vector<Uint8> phrase;
    for (const SoundRequest& request : sounds) {
        const std::optional<PcmSound> sound = request.source == SoundRequest::Source::Embedded
            ? loadEmbeddedSound(request.name)
            : loadSoundFile(request.name);
        std::vector<Uint8> bytes;
        if ((sound && convert(*sound, bytes) && !bytes.empty()) || (convert(defaultSound(), bytes) && !bytes.empty()))
            phrase.insert(phrase.end(), bytes.begin(), bytes.end());
    }
    if (!phrase.empty()) {
        append(phrase);
        awaitQueue();
        waitUntilHeard();
    }
    closeWhenIdle();
}

void SdlPlayer::beep()
{
    if (!ensureDevice()) {
        // A beep marks a limit or a time that cannot be said; it must be heard.
        if (m_options.bell)
            m_options.bell();
        return;
    }
    enqueue(beepTone(m_spec.freq));
    closeWhenIdle();
}

std::uint64_t SdlPlayer::lastSoundStart() const
{
    if (m_device == 0)
        return 0;
    m_sdl->LockAudioDevice(m_device);
    const std::uint64_t start = m_lastStart;
    m_sdl->UnlockAudioDevice(m_device);
    return start;
}

void SDLCALL SdlPlayer::fill(void* self, Uint8* stream, int len)
{
    auto* player = static_cast<SdlPlayer*>(self);
    const std::size_t wanted = std::size_t(len);
    const std::size_t left = player->m_queue.size() - player->m_read;
    const std::size_t n = std::min(wanted, left);
    if (n > 0) {
        std::memcpy(stream, player->m_queue.data() + player->m_read, n);
        player->m_read += n;
        const std::uint64_t now = player->m_sdl->GetPerformanceCounter();
        if (player->m_startPending) {
            player->m_startPending = false;
            player->m_lastStart = now;
        }
        player->m_lastHandOff = now;
    }
    if (n < wanted)
        std::memset(stream + n, player->m_spec.silence, wanted - n);
}

bool SdlPlayer::convert(const PcmSound& sound, std::vector<Uint8>& out) const
{
    // SDL_BuildAudioCVT rather than SDL_AudioStream: the stream keeps back the
    // last frames of its resampler on flush, which would clip each word's end.
    SDL_AudioCVT cvt;
    const int built = m_sdl->BuildAudioCVT(&cvt, AUDIO_S16SYS, Uint8(sound.channels), sound.rate, m_spec.format,
                                           m_spec.channels, m_spec.freq);
    if (built < 0) {
        qWarning("Tikotak: nie można przekształcić dźwięku %d Hz o %d kanałach: %s", sound.rate, sound.channels,
                 m_sdl->GetError());
        return false;
    }
    const std::size_t bytes = sound.samples.size() * sizeof(std::int16_t);
    if (bytes > std::size_t(SDL_MAX_SINT32) / std::size_t(std::max(cvt.len_mult, 1)))
        return false;
    out.resize(bytes * std::size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(out.data(), sound.samples.data(), bytes);
    if (built == 0) {
        out.resize(bytes);
        return true;
    }
    cvt.buf = out.data();
    cvt.len = int(bytes);
    if (m_sdl->ConvertAudio(&cvt) != 0) {
        qWarning("Tikotak: nie udało się przekształcić dźwięku: %s", m_sdl->GetError());
        return false;
    }
    out.resize(std::size_t(cvt.len_cvt));
    return true;
}

bool SdlPlayer::enqueue(const PcmSound& sound)
{
    std::vector<Uint8> bytes;
    if (!convert(sound, bytes) || bytes.empty())
        return false;
    append(bytes);
    return true;
}

void SdlPlayer::append(const std::vector<Uint8>& bytes)
{
    m_sdl->LockAudioDevice(m_device);
    if (m_read == m_queue.size()) {
        m_queue.clear();
        m_read = 0;
    }
    m_startPending = true;
    m_queue.insert(m_queue.end(), bytes.begin(), bytes.end());
    m_sdl->UnlockAudioDevice(m_device);
}

void SdlPlayer::start(const PcmSound& sound)
{
    const bool queued = enqueue(sound) || (&sound != &defaultSound() && enqueue(defaultSound()));
    closeWhenIdle();
    if (queued)
        awaitQueue();
}

// Everything queued is to be heard by its length from now, with a margin for
// a device that stops taking sound.
void SdlPlayer::awaitQueue()
{
    const int frameBytes = int(SDL_AUDIO_BITSIZE(m_spec.format) / 8) * m_spec.channels;
    const std::uint64_t bytesPerSecond = std::uint64_t(frameBytes) * std::uint64_t(m_spec.freq);
    m_sdl->LockAudioDevice(m_device);
    const std::uint64_t queuedMs = (m_queue.size() - m_read) * 1000 / bytesPerSecond;
    m_sdl->UnlockAudioDevice(m_device);
    m_deadline = steadyMs() + queuedMs + stallMarginMs;
    m_awaiting = true;
}

bool SdlPlayer::readyForNext()
{
    if (!m_awaiting || m_device == 0)
        return !playing();
    // Less than one device buffer left to hand over: a sound queued now is
    // played right behind it, with no buffer of silence in between.
    const int frameBytes = int(SDL_AUDIO_BITSIZE(m_spec.format) / 8) * m_spec.channels;
    m_sdl->LockAudioDevice(m_device);
    const std::size_t left = m_queue.size() - m_read;
    m_sdl->UnlockAudioDevice(m_device);
    return left <= std::size_t(m_spec.samples) * std::size_t(frameBytes);
}

bool SdlPlayer::playing()
{
    if (!m_awaiting)
        return false;
    if (m_device == 0) {
        m_awaiting = false;
        return false;
    }
    if (steadyMs() > m_deadline || m_sdl->GetAudioDeviceStatus(m_device) != SDL_AUDIO_PLAYING) {
        qWarning("Tikotak: urządzenie dźwiękowe przestało przyjmować dźwięk; reszta nagrania przepada");
        dropQueue();
        return false;
    }
    m_sdl->LockAudioDevice(m_device);
    const bool drained = m_read == m_queue.size();
    const std::uint64_t handOff = m_lastHandOff;
    m_sdl->UnlockAudioDevice(m_device);
    if (!drained)
        return true;
    // The last samples were handed to the device's buffer; it plays them
    // within one buffer, after the one before it.
    const std::uint64_t bufferMs = std::uint64_t(m_spec.samples) * 1000 * 2 / std::uint64_t(m_spec.freq) + 1;
    const std::uint64_t heardAt = handOff + bufferMs * m_sdl->GetPerformanceFrequency() / 1000;
    if (m_sdl->GetPerformanceCounter() < heardAt)
        return true;
    m_awaiting = false;
    closeWhenIdle();
    return false;
}

void SdlPlayer::stop()
{
    if (m_device != 0)
        dropQueue();
    m_awaiting = false;
}

void SdlPlayer::dropQueue()
{
    m_sdl->LockAudioDevice(m_device);
    m_queue.clear();
    m_read = 0;
    m_startPending = false;
    m_sdl->UnlockAudioDevice(m_device);
    m_awaiting = false;
    closeWhenIdle();
}

void SdlPlayer::closeWhenIdle()
{
    // Restarted by every sound; a beep plays on for far less than the pause.
    if (m_idle.interval() > 0)
        m_idle.start();
}

void SdlPlayer::waitUntilHeard()
{
    while (playing())
        QThread::msleep(1);
}

bool SdlPlayer::available()
{
    prepare();
    return deviceOpen();
}

}  // namespace tikotak
