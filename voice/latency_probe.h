#pragma once

#include "voice/sdl_player.h"

#include <cstdint>

namespace tikotak {

// Plays through an SdlPlayer and notes when the first sound of an
// announcement reached the device; for measuring the delay from the speech
// timer's tick. Reset `firstStart` to 0 before each announcement.
class LatencyProbe final : public SoundPlayer {
public:
    explicit LatencyProbe(SdlPlayer& player) : m_player(player) {}
    std::uint64_t firstStart = 0;

    void playEmbedded(const QString& name) override
    {
        m_player.playEmbedded(name);
        note();
    }
    void playFile(const QString& path) override
    {
        m_player.playFile(path);
        note();
    }
    void playAll(const QList<SoundRequest>& sounds) override
    {
        m_player.playAll(sounds);
        note();
    }
    void beep() override { m_player.beep(); }
    void prepare() override { m_player.prepare(); }

private:
    void note()
    {
        if (firstStart == 0)
            firstStart = m_player.lastSoundStart();
    }
    SdlPlayer& m_player;
};

}  // namespace tikotak
