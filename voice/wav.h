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

// What one sound may cost: a spoken word lasts a second or two, and the
// player holds a sound whole while it plays and waits for it to end.
inline constexpr int maxSoundSeconds = 20;
// Largest decoded sound, as 16-bit samples: 20 s of 96 kHz stereo fit.
inline constexpr std::size_t maxSoundBytes = 8u * 1024 * 1024;

// Why a file gave no sound.
enum class WavProblem {
    None,
    Unreadable,  // not a WAV file the decoder reads
    TooLong,  // lasts more than maxSoundSeconds
    TooLarge,  // its samples would take more than maxSoundBytes
};

// Decodes a RIFF WAVE file held in memory: PCM of 8, 16, 24 or 32 bits or
// 32-bit float (also in the extensible format), 1 to 8 channels. A data chunk
// that claims more bytes than the file holds (as streaming recorders leave
// it) gives the whole frames that are there. Anything else - empty, cut
// before the samples, not RIFF WAVE, another encoding, no samples, more than
// maxWavBytes - gives nothing, and so does a sound over the limits above,
// which is judged from the header before any sample is converted. Reads only
// inside [data, data + size). When problem is given, it is set to the reason.
std::optional<PcmSound> decodeWav(const std::uint8_t* data, std::size_t size, WavProblem* problem = nullptr);

}  // namespace tikotak
