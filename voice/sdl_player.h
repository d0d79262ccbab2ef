#pragma once

#include "voice/player.h"
#include "voice/wav.h"

#include <QTimer>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tikotak {

struct SdlLibrary;

// How an SdlPlayer treats its device.
struct SdlPlayerOptions {
    static constexpr int defaultIdleCloseMs = 10000;
    // How long the device stays open after the latest sound; 0 keeps it open.
    int idleCloseMs = defaultIdleCloseMs;
    // How long after a failed opening the next sound, beep or prepare may
    // try again.
    int retryMs = 1000;
    // Whether the constructor opens the device; otherwise `open`, `prepare`
    // or the first sound does.
    bool openAtOnce = true;
    // Rung in place of the beep when there is no device; none: silent.
    std::function<void()> bell;
};

// The program's sound player on SDL audio. The device is opened here (or,
// when asked, later) and kept running while sounds come, so an announcement
// starts without waiting for it; after idleCloseMs without a sound it is
// closed, as a running device wakes the program dozens of times a second,
// and opened again at the next sound. Without a device the player is silent
// but for the bell, and says, on the diagnostic log, why. A device that could
// not be opened, or that was lost (the sound server went away), is tried
// again at the next sound, at most once per retryMs, so that a missing server
// costs one quick failed attempt per announcement. Sounds can also be started
// without waiting (see SoundPlayer), as the speech queue does.
class SdlPlayer final : public SoundPlayer {
public:
    struct DeviceFormat {
        int rate = 0;
        int channels = 0;
        int bufferFrames = 0;
    };

    using Options = SdlPlayerOptions;
    static constexpr int defaultIdleCloseMs = Options::defaultIdleCloseMs;

    SdlPlayer() : SdlPlayer(Options{}) { }
    explicit SdlPlayer(Options options);
    ~SdlPlayer() override;
    SdlPlayer(const SdlPlayer&) = delete;
    SdlPlayer& operator=(const SdlPlayer&) = delete;

    // Whether a device is open now.
    bool deviceOpen() const { return m_device != 0; }
    // The device's format; nothing when there is no device.
    std::optional<DeviceFormat> deviceFormat() const;
    // Opens the device unless it is open, or was tried a moment ago.
    void open();

    void playEmbedded(const QString& name) override;
    void playFile(const QString& path) override;
    void playAll(const QList<SoundRequest>& sounds) override;
    void beep() override;
    void prepare() override;
    // Opens the device now if it is resting; whether it is open.
    bool available() override;
    void startEmbedded(const QString& name) override;
    void startFile(const QString& path) override;
    bool playing() override;
    bool readyForNext() override;
    void stop() override;

    // SDL's performance counter when the device took the first sample of the
    // latest sound; 0 before any. For measuring the start-up delay.
    std::uint64_t lastSoundStart() const;

private:
    void awaitQueue();
    bool openDevice();
    void closeDevice();
    // True when a device is open and running, after reopening it if needed.
    bool ensureDevice();
    static void SDLCALL fill(void* self, Uint8* stream, int len);
    bool convert(const PcmSound& sound, std::vector<Uint8>& out) const;
    void append(const std::vector<Uint8>& bytes);
    bool enqueue(const PcmSound& sound);
    void start(const PcmSound& sound);
    void waitUntilHeard();
    void dropQueue();
    void closeWhenIdle();

    Options m_options;
    bool m_audioInitialised = false;
    const SdlLibrary* m_sdl = nullptr;  // loaded at the first opening
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_spec{};
    bool m_attempted = false;  // an opening was tried
    std::uint64_t m_lastAttempt = 0;  // steady ms of the latest opening
    bool m_warned = false;  // the lack of a device was reported
    bool m_closedIdle = false;  // closed for want of sounds, not failed
    bool m_awaiting = false;  // a started sound is still to be heard
    std::uint64_t m_deadline = 0;  // steady ms past which it has stalled
    QTimer m_idle;

    // Shared with the device's thread; guarded by the device's lock.
    std::vector<Uint8> m_queue;
    std::size_t m_read = 0;
    bool m_startPending = false;
    std::uint64_t m_lastStart = 0;
    std::uint64_t m_lastHandOff = 0;
};

}  // namespace tikotak
