#pragma once

#include "voice/wav.h"

#include <QByteArray>
#include <QString>

#include <optional>

// How a spoken word becomes a recording the program plays: the rules the
// built-in set was made with, for a person's own take from the microphone as
// for the synthesizer's words (tools/make-recordings.sh calls tikotak-take,
// built from these).
namespace tikotak::take {

// The levels and lengths every recording is cleaned to.
inline constexpr double silenceThreshold = 0.005;  // of full scale: below it is quiet
inline constexpr double soundBeforeCut = 0.010;  // s of sound that ends the quiet at each end
inline constexpr double targetRmsDb = -20;  // loudness of the whole set
inline constexpr double peakLimitDb = -1;  // never louder than this at its peak
inline constexpr double fadeSeconds = 0.004;  // in and out of the word itself
inline constexpr double leadSeconds = 0.010;  // digital silence before the word
inline constexpr double tailSeconds = 0.005;  // and after it
// A take of which less than this is heard gives no word; more is not a word
// but a sentence or a room left recording.
inline constexpr double shortestWord = 0.050;
inline constexpr double longestWord = 4.5;
// Quieter than this after trimming, a take would bring up its noise with it.
inline constexpr double quietestRmsDb = -45;
// Samples this close to full scale, this many in a row, were cut off.
inline constexpr double clipLevel = 0.985;
inline constexpr int clippedRun = 3;

// The shape of what is written: the built-in set is mono 16-bit 22,050 Hz,
// but for a few old stereo 44.1 kHz files.
struct Form {
    int rate = 22050;
    int channels = 1;
};

// Why a take gives no recording; each has one line for the person recording.
enum class Refusal { None, Silence, TooQuiet, Clipped, TooLong };

QString refusalText(Refusal refusal);

// What the cleaning found and did.
struct Cleaned {
    PcmSound sound;  // in the asked form, padded
    Refusal refusal = Refusal::None;
    double gainDb = 0;  // applied to bring it to the set's loudness
    double wordStart = 0;  // s into the take where the word was found
    double wordEnd = 0;
};

// Where the word is in a take: the first and last frame (half-open) of the
// stretch between the quiet at its two ends; empty when all of it is quiet.
struct Span {
    std::size_t first = 0;
    std::size_t end = 0;
    bool empty() const { return end <= first; }
};
Span wordSpan(const PcmSound& sound);

// Root mean square and peak of a sound's samples, in dB of full scale
// (-inf for digital silence).
double rmsDb(const PcmSound& sound);
double peakDb(const PcmSound& sound);

// Whether a run of clippedRun samples in a row reaches clipLevel.
bool isClipped(const PcmSound& sound);

// The sound in another form: channels averaged (or copied), then resampled
// with a windowed-sinc filter that keeps what lies under the lower rate's
// half.
PcmSound convert(const PcmSound& sound, Form form);

// The whole cleaning: trim, refuse, gain, form, fades, padding. A refused
// take gives an empty sound with the reason.
Cleaned clean(const PcmSound& take, Form form = {});

// A 16-bit PCM WAV file of the sound.
QByteArray encodeWav(const PcmSound& sound);

// Writes the file beside its final name and renames it into place, so a
// recording there stays whole until the new one is; false with the reason.
bool saveWav(const PcmSound& sound, const QString& path, QString* error = nullptr);

}  // namespace tikotak::take
