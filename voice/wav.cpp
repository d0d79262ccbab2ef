/*
 * Turns the bytes of a RIFF WAVE file into interleaved 16-bit samples. decodeWav walks the chunks
 * in file order: parseFormat checks the format chunk, and the first data chunk after it ends the
 * walk, with sampleAt converting each sample. A data chunk met before any format is refused, since
 * its bytes could not be cut into samples. Nothing is kept between calls.
 */
#include "voice/wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tikotak {

namespace {

constexpr std::uint16_t formatPcm = 1;
constexpr std::uint16_t formatFloat = 3;
constexpr std::uint16_t formatExtensible = 0xFFFE;
constexpr int minRate = 1000;
constexpr int maxRate = 384000;
constexpr int maxChannels = 8;

std::uint16_t le16(const std::uint8_t* p)
{
    return std::uint16_t(p[0] | (p[1] << 8));
}

// The bytes are widened before the shift: a top byte of 128 or more, shifted by 24 as an int,
// would not fit.
std::uint32_t le32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

bool tagIs(const std::uint8_t* p, const char* tag)
{
    return std::memcmp(p, tag, 4) == 0;
}

struct Format {
    std::uint16_t encoding = 0;  // formatPcm or formatFloat
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::optional<Format> parseFormat(const std::uint8_t* p, std::size_t size)
{
    if (size < 16)
        return std::nullopt;
    Format f;
    f.encoding = le16(p);
    f.channels = le16(p + 2);
    // Kept unsigned until the range check, as a rate above the int range could turn negative.
    const std::uint32_t rate = le32(p + 4);
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (f.encoding == formatExtensible) {
        // The sub-format GUID's first two bytes carry the plain format tag.
        if (size < 40)
            return std::nullopt;
        f.encoding = le16(p + 24);
    }
    if (rate < std::uint32_t(minRate) || rate > std::uint32_t(maxRate))
        return std::nullopt;
    f.rate = int(rate);
    if (f.channels < 1 || f.channels > maxChannels)
        return std::nullopt;
    const bool pcm = f.encoding == formatPcm && (f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32);
    const bool flt = f.encoding == formatFloat && f.bits == 32;
    if (!pcm && !flt)
        return std::nullopt;
    // Ties the frame size to the sample size, so that stepping by bits / 8 in decodeWav stays
    // inside the whole frames counted, and the divisor there is never zero.
    if (f.blockAlign != f.channels * f.bits / 8)
        return std::nullopt;
    return f;
}

std::int16_t sampleAt(const std::uint8_t* p, const Format& f)
{
    switch (f.bits) {
    case 8:
        // 8-bit samples are unsigned around 128: 0 gives -32768, 128 gives 0, 255 gives 32512.
        return std::int16_t((int(p[0]) - 128) * 256);
    case 16:
        return std::int16_t(le16(p));
    case 24:
        // Little-endian, so skipping the lowest byte keeps the top 16 bits; 32-bit PCM below skips
        // two.
        return std::int16_t(le16(p + 1));
    default:
        break;
    }
    if (f.encoding == formatPcm)
        return std::int16_t(le16(p + 2));
    float v;
    const std::uint32_t bits = le32(p);
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v))
        return 0;
    // Clamped before scaling so that the result fits: 1.5 gives 32767, and -1.0 gives -32767, not
    // -32768.
    return std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::optional<PcmSound> decodeWav(const std::uint8_t* data, std::size_t size, WavProblem* problem)
{
    WavProblem ignored;
    WavProblem& why = problem ? *problem : ignored;
    // Set first, so that each plain refusal below reports it; only the two limits and success
    // replace it.
    why = WavProblem::Unreadable;
    if (data == nullptr || size < 12 || size > maxWavBytes)
        return std::nullopt;
    if (!tagIs(data, "RIFF") || !tagIs(data + 8, "WAVE"))
        return std::nullopt;

    std::optional<Format> format;
    std::size_t pos = 12;
    while (size - pos >= 8) {
        const std::uint8_t* chunk = data + pos;
        std::size_t chunkSize = le32(chunk + 4);
        const std::size_t available = size - pos - 8;
        const std::uint8_t* body = chunk + 8;
        if (tagIs(chunk, "data")) {
            if (!format)
                return std::nullopt;
            // A recorder that was stopped before it wrote the final length
            // leaves a larger one: the samples that are there still play.
            chunkSize = std::min(chunkSize, available);
            // A partial last frame is dropped: 4103 bytes of 16-bit stereo, 4 bytes a frame, give
            // 1025 frames.
            const std::size_t frames = chunkSize / std::size_t(format->blockAlign);
            if (frames == 0)
                return std::nullopt;
            if (frames > std::size_t(maxSoundSeconds) * std::size_t(format->rate)) {
                why = WavProblem::TooLong;
                return std::nullopt;
            }
            if (frames * std::size_t(format->channels) * sizeof(std::int16_t) > maxSoundBytes) {
                why = WavProblem::TooLarge;
                return std::nullopt;
            }
            PcmSound sound;
            sound.rate = format->rate;
            sound.channels = format->channels;
            sound.samples.resize(frames * std::size_t(format->channels));
            const std::size_t bytesPerSample = std::size_t(format->bits / 8);
            for (std::size_t i = 0; i < sound.samples.size(); ++i)
                sound.samples[i] = sampleAt(body + i * bytesPerSample, *format);
            why = WavProblem::None;
            return sound;
        }
        if (chunkSize > available)
            return std::nullopt;  // cut before the samples
        if (tagIs(chunk, "fmt ")) {
            format = parseFormat(body, chunkSize);
            if (!format)
                return std::nullopt;
        }
        // Chunks are padded to an even length.
        pos += 8 + chunkSize + (chunkSize & 1);
        // An odd last chunk without its padding byte puts pos one past the end; size - pos would
        // then wrap round in the loop's condition.
        if (pos > size)
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace tikotak
