#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace tikotak {

// A decoded sound: signed 16-bit samples, frames of interleaved channels.
struct PcmSound {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / std::size_t(channels) : 0; }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// Largest WAV file the program reads; a spoken word is a small fraction of it.
inline constexpr std::size_t maxWavBytes = 16u * 1024 * 1024;

// Decodes a RIFF WAVE file held in memory: PCM of 8, 16, 24 or 32 bits or
// 32-bit float (also in the extensible format), 1 to 8 channels. Anything
// else - empty, truncated, not RIFF WAVE, another encoding, no samples, more
// than maxWavBytes - gives nothing. Reads only inside [data, data + size).
std::optional<PcmSound> decodeWav(const std::uint8_t* data, std::size_t size);

}  // namespace tikotak
