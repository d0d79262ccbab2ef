#pragma once

#include "voice/wav.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace tikotak {

struct SdlLibrary;

// A take from the default microphone through SDL's audio capture (SDL loaded
// at run time, as for the player). It stops by itself once the speaker has
// been quiet for `quietStop` after being heard, or at `longest`; `level`
// follows what comes in, for a meter.
class Capture final : public QObject {
    Q_OBJECT
public:
    struct Options {
        double quietStop = 0.6;  // s of quiet after sound that end a take
        double longest = 5.0;  // s a take lasts at most
        int rate = 22050;  // asked of the device; it may give another
    };

    explicit Capture(QObject* parent = nullptr) : Capture(Options{}, parent) { }
    explicit Capture(Options options, QObject* parent = nullptr);
    ~Capture() override;
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Opens the microphone and records; false with the reason in error().
    bool start();
    // Ends the take now; `finished` follows.
    void stop();
    bool recording() const { return m_device != 0; }
    // What the latest take holds (mono, the device's rate).
    const PcmSound& take() const { return m_take; }
    // The level of the latest 50 ms, 0..1 of full scale (root mean square).
    double level() const { return m_level; }
    QString error() const { return m_error; }

signals:
    void levelChanged(double level);
    void finished();

private:
    static void SDLCALL fill(void* self, Uint8* stream, int len);
    void poll();
    void close();

    Options m_options;
    const SdlLibrary* m_sdl = nullptr;
    SDL_AudioDeviceID m_device = 0;
    bool m_audioInitialised = false;
    SDL_AudioSpec m_spec{};
    PcmSound m_take;
    double m_level = 0;
    bool m_heard = false;
    std::size_t m_quietFrames = 0;
    QString m_error;
    QTimer m_poll;

    // Filled by the device's thread; guarded by the device's lock.
    std::vector<std::int16_t> m_incoming;
};

}  // namespace tikotak
