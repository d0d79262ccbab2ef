/*
 * Turns a raw take into a sound ready to be played among others, or refuses it with a reason, and
 * writes sounds out as WAV. The path runs through clean: it finds the word, rejects what cannot be
 * used, cuts and levels the word, has convert bring it to the wanted rate and channel count, then
 * fades and pads it. Measuring is done in fractions of full scale or in decibels relative to it,
 * while the sounds themselves stay interleaved 16-bit samples. No state is kept between calls.
 */
#include "voice/take.h"

#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace tikotak::take {

namespace {

// Dividing by 32768 maps the lowest sample to exactly -1.0 and the highest, 32767, to just under
// 1.0.
constexpr double fullScale = 32768.0;

// A ratio of 0.1 gives -20 dB. Zero gives minus infinity, which compares as quieter than any
// finite limit.
double toDb(double ratio)
{
    return ratio > 0 ? 20 * std::log10(ratio) : -std::numeric_limits<double>::infinity();
}

// The frames' channels averaged, as plain numbers of full scale.
std::vector<double> mono(const PcmSound& sound)
{
    const std::size_t frames = sound.frames();
    std::vector<double> out(frames);
    const int c = std::max(1, sound.channels);
    for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (int k = 0; k < c; ++k)
            sum += sound.samples[i * std::size_t(c) + std::size_t(k)];
        out[i] = sum / c / fullScale;
    }
    return out;
}

// The index must be below the sound's channel count; convert calls this only when the source and
// the form have equally many channels.
std::vector<double> channel(const PcmSound& sound, int which)
{
    const std::size_t frames = sound.frames();
    std::vector<double> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = sound.samples[i * std::size_t(sound.channels) + std::size_t(which)] / fullScale;
    return out;
}

double sinc(double x)
{
    return x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
}

// One channel from rate `from` to rate `to`: a Blackman-windowed sinc whose
// cut-off lies a little under the lower rate's half, so that nothing above it
// folds back as a whistle.
std::vector<double> resample(const std::vector<double>& in, int from, int to)
{
    // At an unchanged rate the samples skip the filter, so they are neither smoothed nor shortened
    // at the edges.
    if (from == to || in.empty())
        return in;
    const double ratio = double(to) / from;
    // From 44100 to 22050 the ratio is 0.5 and the cut-off 0.2375 of the input rate, about 10474
    // Hz, under the new half rate of 11025. The kernel then reaches 32 input samples each side
    // instead of 16, as a lower cut-off needs a longer filter.
    const double cutoff = 0.5 * std::min(1.0, ratio) * 0.95;  // of the input rate
    const double half = 16.0 / std::min(1.0, ratio);  // input samples each side
    const auto outFrames = std::size_t(std::llround(double(in.size()) * ratio));
    std::vector<double> out(outFrames);
    const auto last = std::ptrdiff_t(in.size()) - 1;
    for (std::size_t n = 0; n < outFrames; ++n) {
        const double t = double(n) / ratio;
        // Near the ends the kernel is cut to the samples that exist, so the input counts as silent
        // beyond them.
        const auto lo = std::max<std::ptrdiff_t>(0, std::ptrdiff_t(std::ceil(t - half)));
        const auto hi = std::min<std::ptrdiff_t>(last, std::ptrdiff_t(std::floor(t + half)));
        double sum = 0;
        for (std::ptrdiff_t k = lo; k <= hi; ++k) {
            const double d = t - double(k);
            // The window is 1 at the centre and falls to 0 at a distance of half, so the kernel
            // ends without a step.
            const double w =
                0.42 + 0.5 * std::cos(std::numbers::pi * d / half) + 0.08 * std::cos(2 * std::numbers::pi * d / half);
            sum += in[std::size_t(k)] * 2 * cutoff * sinc(2 * cutoff * d) * w;
        }
        out[n] = sum;
    }
    return out;
}

// Clamped before narrowing, because filtering can overshoot full scale and 1.0 itself becomes
// 32768, which would wrap to a negative sample.
std::int16_t toSample(double v)
{
    return std::int16_t(std::clamp(std::lround(v * fullScale), -32768L, 32767L));
}

}  // namespace

QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::Silence:
        return QStringLiteral("Nic nie słychać. Nagraj jeszcze raz, trochę bliżej mikrofonu.");
    case Refusal::TooQuiet:
        return QStringLiteral("Nagranie jest za ciche. Powiedz to trochę głośniej.");
    case Refusal::Clipped:
        return QStringLiteral("Nagranie jest za głośne i zniekształcone. Mów trochę dalej od mikrofonu.");
    case Refusal::TooLong:
        return QStringLiteral("Nagranie jest za długie. Powiedz tylko te słowa i chwilę poczekaj.");
    case Refusal::None:
        break;
    }
    return {};
}

// The span counts frames, not samples, and its end is one past the last frame kept. It is empty
// when no window is loud enough.
Span wordSpan(const PcmSound& sound)
{
    const std::vector<double> m = mono(sound);
    if (m.empty() || sound.rate <= 0)
        return {};
    // The quiet ends where a window of soundBeforeCut first carries more than
    // the threshold, at either end.
    const std::size_t window = std::max<std::size_t>(1, std::size_t(soundBeforeCut * sound.rate));
    // Running sums of squares: energy[b] - energy[a] is the energy of frames a to b - 1, so
    // testing a window costs the same whatever its length.
    std::vector<double> energy(m.size() + 1, 0.0);
    for (std::size_t i = 0; i < m.size(); ++i)
        energy[i + 1] = energy[i] + m[i] * m[i];
    // Mean squares are compared with the squared threshold, which spares a root per window.
    const double limit = silenceThreshold * silenceThreshold;
    const auto loud = [&](std::size_t from, std::size_t to) {
        return (energy[to] - energy[from]) / double(to - from) > limit;
    };
    // A take shorter than one window is judged as a whole and, if loud, returned untrimmed.
    if (m.size() < window)
        return loud(0, m.size()) ? Span{0, m.size()} : Span{};
    Span span;
    std::size_t i = 0;
    while (i + window <= m.size() && !loud(i, i + window))
        ++i;
    // A mean square above the limit needs at least one sample above the threshold, so the scan
    // that follows stops within this window.
    if (i + window > m.size())
        return {};
    // The window's first sample that is itself above the threshold.
    while (std::abs(m[i]) <= silenceThreshold)
        ++i;
    span.first = i;
    std::size_t j = m.size();
    // The loud window found from the front also bounds this search from the back.
    while (j >= window && !loud(j - window, j))
        --j;
    while (j > span.first && std::abs(m[j - 1]) <= silenceThreshold)
        --j;
    span.end = j;
    return span;
}

double rmsDb(const PcmSound& sound)
{
    if (sound.samples.empty())
        return toDb(0);
    double sum = 0;
    for (const std::int16_t s : sound.samples)
        sum += double(s) * s;
    return toDb(std::sqrt(sum / double(sound.samples.size())) / fullScale);
}

// Widened to int first, since the magnitude of -32768 does not fit in 16 bits.
double peakDb(const PcmSound& sound)
{
    int peak = 0;
    for (const std::int16_t s : sound.samples)
        peak = std::max(peak, std::abs(int(s)));
    return toDb(peak / fullScale);
}

// Looks for clippedRun samples in a row at or above the level, in one channel at a time, because
// neighbours in the interleaved data belong to different channels. A single lower sample starts
// the count again.
bool isClipped(const PcmSound& sound)
{
    const int level = int(clipLevel * fullScale);
    const int c = std::max(1, sound.channels);
    for (int k = 0; k < c; ++k) {
        int run = 0;
        for (std::size_t i = std::size_t(k); i < sound.samples.size(); i += std::size_t(c)) {
            run = std::abs(int(sound.samples[i])) >= level ? run + 1 : 0;
            if (run >= clippedRun)
                return true;
        }
    }
    return false;
}

PcmSound convert(const PcmSound& sound, Form form)
{
    std::vector<std::vector<double>> channels;
    // When the channel counts differ, every output channel gets the same average; equal counts
    // above one keep their channels apart.
    if (form.channels == 1 || sound.channels != form.channels) {
        const std::vector<double> m = mono(sound);
        channels.assign(std::size_t(form.channels), m);
    } else {
        for (int k = 0; k < form.channels; ++k)
            channels.push_back(channel(sound, k));
    }
    for (auto& c : channels)
        c = resample(c, sound.rate, form.rate);
    PcmSound out;
    out.rate = form.rate;
    out.channels = form.channels;
    const std::size_t frames = channels.empty() ? 0 : channels.front().size();
    out.samples.resize(frames * std::size_t(form.channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int k = 0; k < form.channels; ++k)
            out.samples[i * std::size_t(form.channels) + std::size_t(k)] = toSample(channels[std::size_t(k)][i]);
    return out;
}

Cleaned clean(const PcmSound& take, Form form)
{
    Cleaned result;
    // Checked before anything divides by the rate; an impossible format is reported as silence.
    if (take.rate <= 0 || take.channels <= 0 || form.rate <= 0 || form.channels <= 0) {
        result.refusal = Refusal::Silence;
        return result;
    }
    const Span span = wordSpan(take);
    const double heard = double(span.end - span.first) / take.rate;
    if (span.empty() || heard < shortestWord) {
        result.refusal = Refusal::Silence;
        return result;
    }
    // Set before the remaining checks, so a take refused as clipped, too long or too quiet still
    // tells where the word lies.
    result.wordStart = double(span.first) / take.rate;
    result.wordEnd = double(span.end) / take.rate;
    // The whole take is tested, not just the word, and before the gain, which would move flattened
    // peaks away from the clipping level.
    if (isClipped(take)) {
        result.refusal = Refusal::Clipped;
        return result;
    }
    if (heard > longestWord) {
        result.refusal = Refusal::TooLong;
        return result;
    }
    PcmSound word;
    word.rate = take.rate;
    word.channels = take.channels;
    // Frames become sample offsets: in stereo, frame 100 starts at sample 200.
    word.samples.assign(take.samples.begin() + std::ptrdiff_t(span.first * std::size_t(take.channels)),
                        take.samples.begin() + std::ptrdiff_t(span.end * std::size_t(take.channels)));
    // Measured on the cut word, so quiet ends do not pull the level down.
    const double rms = rmsDb(word);
    if (rms < quietestRmsDb) {
        result.refusal = Refusal::TooQuiet;
        return result;
    }
    // The peak limit wins over the target: a word 10 dB under the target whose peak is 6 dB under
    // the limit is raised by 6 dB.
    double gain = targetRmsDb - rms;
    const double peak = peakDb(word);
    if (peak + gain > peakLimitDb)
        gain = peakLimitDb - peak;
    result.gainDb = gain;

    // The gain on the samples as they are, then the form, then the fades.
    const double factor = std::pow(10.0, gain / 20);
    PcmSound level = word;
    for (std::int16_t& v : level.samples)
        v = std::int16_t(std::clamp(std::lround(v * factor), -32768L, 32767L));
    PcmSound formed = convert(level, form);

    const std::size_t frames = formed.frames();
    // At most half the word, so the two fades never overlap; a word of 10 frames fades over 5 at
    // most.
    const auto fade = std::min(frames / 2, std::size_t(fadeSeconds * form.rate));
    for (std::size_t i = 0; i < fade; ++i) {
        // A quarter sine starting at 0, so the outermost frames become silent and meet the padding
        // without a click.
        const double g = std::sin(std::numbers::pi / 2 * double(i) / double(fade));
        for (int k = 0; k < form.channels; ++k) {
            auto& head = formed.samples[i * std::size_t(form.channels) + std::size_t(k)];
            auto& tail = formed.samples[(frames - 1 - i) * std::size_t(form.channels) + std::size_t(k)];
            head = std::int16_t(std::lround(head * g));
            tail = std::int16_t(std::lround(tail * g));
        }
    }

    // Rounded to whole frames before multiplying by the channels, otherwise the padding could
    // shift the samples into the wrong channel.
    const auto lead = std::size_t(std::lround(leadSeconds * form.rate)) * std::size_t(form.channels);
    const auto tail = std::size_t(std::lround(tailSeconds * form.rate)) * std::size_t(form.channels);
    result.sound.rate = form.rate;
    result.sound.channels = form.channels;
    result.sound.samples.assign(lead, 0);
    result.sound.samples.insert(result.sound.samples.end(), formed.samples.begin(), formed.samples.end());
    result.sound.samples.insert(result.sound.samples.end(), tail, 0);
    return result;
}

QByteArray encodeWav(const PcmSound& sound)
{
    const auto dataBytes = quint32(sound.samples.size() * sizeof(std::int16_t));
    QByteArray out;
    out.reserve(qsizetype(44 + dataBytes));
    const auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        out.append(b, 2);
    };
    const auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    };
    out.append("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 100 stereo frames are 400 data bytes, giving
    // 436 in a file of 444.
    put32(36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(16);
    put16(1);
    put16(quint16(sound.channels));
    put32(quint32(sound.rate));
    put32(quint32(sound.rate * sound.channels * 2));
    put16(quint16(sound.channels * 2));
    put16(16);
    out.append("data", 4);
    put32(dataBytes);
    for (const std::int16_t s : sound.samples)
        put16(quint16(s));
    return out;
}

// QSaveFile puts the new content in place only at commit, so a failed or short write leaves an
// existing file as it was. The error text is set only on failure, and the pointer may be null.
bool saveWav(const PcmSound& sound, const QString& path, QString* error)
{
    QSaveFile file(path);
    const QByteArray bytes = encodeWav(sound);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace tikotak::take
