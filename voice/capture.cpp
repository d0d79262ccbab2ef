/*
 * Records one mono 16-bit take from the default microphone. SDL's audio thread appends blocks to
 * m_incoming in fill(), and a 30 ms timer moves them into m_take in poll(), which also works out
 * the meter level and decides when the take is over. Both sides share m_incoming, so it changes
 * hands only under the device lock. start() clears the state of the last take before it opens the
 * device, and both stop() and the destructor release the device through close().
 */
#include "voice/capture.h"

#include "voice/sdl_library.h"
#include "voice/take.h"

#include <cmath>
#include <cstring>

namespace tikotak {

Capture::Capture(Options options, QObject* parent) : QObject(parent), m_options(options)
{
    m_poll.setInterval(30);
    connect(&m_poll, &QTimer::timeout, this, &Capture::poll);
}

Capture::~Capture()
{
    close();
}

bool Capture::start()
{
    // A second start during a take reports success and leaves that take as it is.
    if (m_device != 0)
        return true;
    m_error.clear();
    m_take = PcmSound{};
    m_level = 0;
    m_heard = false;
    m_quietFrames = 0;
    const char* why = "";
    m_sdl = sdlLibrary(&why);
    if (!m_sdl) {
        m_error = QString::fromUtf8(why);
        return false;
    }
    m_sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (m_sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        m_error = QString::fromUtf8(m_sdl->GetError());
        return false;
    }
    // Remembered so that close() pairs this with one QuitSubSystem, also when opening the device
    // fails below.
    m_audioInitialised = true;
    SDL_AudioSpec want{};
    want.freq = m_options.rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Capture::fill;
    want.userdata = this;
    // The default microphone; SDL converts to one channel of 16 bits.
    m_device = m_sdl->OpenAudioDevice(nullptr, 1, &want, &m_spec, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (m_device == 0) {
        m_error = QString::fromUtf8(m_sdl->GetError());
        close();
        return false;
    }
    // The device may grant another rate than the one asked for, so the lengths in frames are
    // worked out from the granted one.
    m_take.rate = m_spec.freq;
    m_take.channels = 1;
    m_take.samples.reserve(std::size_t(m_options.longest * m_spec.freq) + 4096);
    m_sdl->PauseAudioDevice(m_device, 0);
    m_poll.start();
    return true;
}

void SDLCALL Capture::fill(void* self, Uint8* stream, int len)
{
    auto* c = static_cast<Capture*>(self);
    const std::size_t n = std::size_t(len) / sizeof(std::int16_t);
    const std::size_t at = c->m_incoming.size();
    // More than a whole take between two polls: a driver running ahead of
    // real time; the rest would be cut off anyway.
    if (at + n > std::size_t(c->m_options.longest * c->m_spec.freq) + n)
        return;
    c->m_incoming.resize(at + n);
    std::memcpy(c->m_incoming.data() + at, stream, n * sizeof(std::int16_t));
}

void Capture::poll()
{
    if (m_device == 0)
        return;
    std::vector<std::int16_t> fresh;
    // Swapping vectors keeps the lock for a moment only; copying here could hold up the audio
    // thread.
    m_sdl->LockAudioDevice(m_device);
    fresh.swap(m_incoming);
    m_sdl->UnlockAudioDevice(m_device);

    const auto longest = std::size_t(m_options.longest * m_take.rate);
    const std::size_t room = longest > m_take.samples.size() ? longest - m_take.samples.size() : 0;
    if (fresh.size() > room)
        fresh.resize(room);
    m_take.samples.insert(m_take.samples.end(), fresh.begin(), fresh.end());

    // The meter shows the latest 50 ms; quiet is judged on 10 ms windows.
    const auto meterFrames = std::min(m_take.samples.size(), std::size_t(0.05 * m_take.rate));
    double sum = 0;
    for (std::size_t i = m_take.samples.size() - meterFrames; i < m_take.samples.size(); ++i)
        sum += double(m_take.samples[i]) * m_take.samples[i];
    const double level = meterFrames ? std::sqrt(sum / double(meterFrames)) / 32768.0 : 0.0;
    if (level != m_level) {
        m_level = level;
        emit levelChanged(level);
    }
    const auto window = std::max<std::size_t>(1, std::size_t(take::soundBeforeCut * m_take.rate));
    for (std::size_t from = 0; from + window <= fresh.size(); from += window) {
        double e = 0;
        for (std::size_t i = from; i < from + window; ++i)
            e += double(fresh[i]) * fresh[i];
        const bool loud = std::sqrt(e / double(window)) / 32768.0 > take::silenceThreshold;
        // Quiet counts only after the first loud window, so a slow start does not end the take,
        // and each loud window starts the count again.
        if (loud) {
            m_heard = true;
            m_quietFrames = 0;
        } else if (m_heard) {
            m_quietFrames += window;
        }
    }
    // At 22050 Hz the default 0.6 s of quiet is 13230 frames, and the longest take of 5 s is
    // 110250 samples.
    if (m_take.samples.size() >= longest || (m_heard && double(m_quietFrames) / m_take.rate >= m_options.quietStop))
        stop();
}

void Capture::stop()
{
    if (m_device == 0)
        return;
    m_poll.stop();
    close();
    m_level = 0;
    // The device is already closed here, so a slot sees recording() as false and may read take()
    // or start again.
    emit levelChanged(0);
    emit finished();
}

void Capture::close()
{
    // Closing the device ends its callbacks, which is why m_incoming can be cleared afterwards
    // without the lock.
    if (m_device != 0)
        m_sdl->CloseAudioDevice(m_device);
    m_device = 0;
    m_incoming.clear();
    if (m_audioInitialised)
        m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
    m_audioInitialised = false;
}

}  // namespace tikotak
