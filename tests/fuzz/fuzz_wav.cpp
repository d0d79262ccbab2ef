// libFuzzer entry for the WAV decoder: every input must either decode into a
// consistent sound or be refused, never read outside the buffer.
#include "voice/wav.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<tikotak::PcmSound> sound = tikotak::decodeWav(data, size);
    if (!sound)
        return 0;
    // What the player relies on: a known rate, 1..8 channels, whole frames.
    if (sound->rate < 1000 || sound->channels < 1 || sound->channels > 8 || sound->samples.empty() ||
        sound->samples.size() % std::size_t(sound->channels) != 0)
        std::abort();
    // What one sound may cost.
    if (sound->frames() > std::size_t(tikotak::maxSoundSeconds) * std::size_t(sound->rate) ||
        sound->samples.size() * sizeof(std::int16_t) > tikotak::maxSoundBytes)
        std::abort();
    return 0;
}
