#pragma once

#include "voice/sdl_player.h"

#include <cstdint>

namespace tikotak {

// Plays through an SdlPlayer and notes when the first sound of an
// announcement reached the device; for measuring the delay from the speech
// timer's tick. Reset `firstStart` to 0 before each announcement; it is set
// once the sound has reached the device, which with a speech queue is after
// the tick has returned.
class LatencyProbe final : public SoundPlayer {
public:
    explicit LatencyProbe(SdlPlayer& player) : m_player(player) { }
    std::uint64_t firstStart = 0;

    void playEmbedded(const QString& name) override
    {
        startEmbedded(name);
        while (playing())
            SDL_Delay(1);
    }
    void playFile(const QString& path) override
    {
        startFile(path);
        while (playing())
            SDL_Delay(1);
    }
    void playAll(const QList<SoundRequest>& sounds) override
    {
        m_player.playAll(sounds);
        note();
    }
    void startEmbedded(const QString& name) override
    {
        mark();
        m_player.startEmbedded(name);
    }
    void startFile(const QString& path) override
    {
        mark();
        m_player.startFile(path);
    }
    bool playing() override
    {
        const bool on = m_player.playing();
        note();
        return on;
    }
    void stop() override { m_player.stop(); }
    void beep() override { m_player.beep(); }
    void prepare() override { m_player.prepare(); }

private:
    // The start of the sound before the first one; the first one's start is
    // whatever differs from it.
    void mark()
    {
        if (firstStart == 0 && !m_marked) {
            m_before = m_player.lastSoundStart();
            m_marked = true;
        }
    }
    void note()
    {
        if (firstStart != 0 || !m_marked)
            return;
        const std::uint64_t start = m_player.lastSoundStart();
        if (start != m_before) {
            firstStart = start;
            m_marked = false;
        }
    }
    SdlPlayer& m_player;
    bool m_marked = false;
    std::uint64_t m_before = 0;
};

}  // namespace tikotak
