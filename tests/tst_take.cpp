// The cleaning every recording goes through, on small made-up takes whose
// word is known to the sample: where it is cut, how loud it comes out, its
// form, and which takes are refused.
#include "voice/take.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <numbers>

using tikotak::PcmSound;
namespace take = tikotak::take;

// Builds short synthetic recordings and checks what the cleaning, converting and saving functions
// make of them, against word times, loudness and pitch known from the sample's own parameters.
// makeTake supplies nearly every input, and a data table pairs parameters with the expected
// outcome. The registrations here let whole sounds and refusals be carried as columns of such a
// table. The tests share no state, so they can run singly or in any order.
Q_DECLARE_METATYPE(tikotak::PcmSound)
Q_DECLARE_METATYPE(tikotak::take::Refusal)

namespace {

// A take: `before` s of quiet, `word` s of a tone of peak `amplitude` (of
// full scale) at `frequency`, `after` s of quiet; `noise` adds a hum of that
// peak everywhere, as a room gives.
PcmSound makeTake(int rate, int channels, double before, double word, double after, double amplitude = 0.3,
                  double frequency = 440, double noise = 0)
{
    // Times are rounded to frames from the start of the take, not added up from rounded parts. A
    // word of 0 s makes first equal last, so no tone is written and only the quiet or the hum
    // remains.
    PcmSound s;
    s.rate = rate;
    s.channels = channels;
    const int total = int(std::lround((before + word + after) * rate));
    const int first = int(std::lround(before * rate));
    const int last = int(std::lround((before + word) * rate));
    for (int i = 0; i < total; ++i) {
        // The hum runs under the word too, so the two add up there. The tone's phase counts from
        // the word's first frame, so it starts at zero without a step.
        double v = noise * std::sin(2 * std::numbers::pi * 50.0 * i / rate);
        if (i >= first && i < last)
            v += amplitude * std::sin(2 * std::numbers::pi * frequency * (i - first) / rate);
        // Channels are interleaved and carry the same value. Clamping flattens an amplitude above
        // 1 at full scale instead of letting the 16-bit value wrap round, which is how the shouted
        // take gets its clipped tops.
        for (int c = 0; c < channels; ++c)
            s.samples.push_back(std::int16_t(std::clamp(std::lround(v * 32767), -32768L, 32767L)));
    }
    return s;
}

double seconds(std::size_t frames, int rate)
{
    return double(frames) / rate;
}

}  // namespace

// Qt Test runs a slot once per row of the slot named like it with _data added, and the column
// names there must match the QFETCH names.
class TestTake : public QObject {
    Q_OBJECT
private slots:
    void cleaned_data();
    void cleaned();
    void refused_data();
    void refused();
    void peakKeptUnderLimit();
    void resamplingKeepsToneAndDropsWhatCannotFit_data();
    void resamplingKeepsToneAndDropsWhatCannotFit();
    void savedFileReadsBackAndReplacesWhole();
};

void TestTake::cleaned_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("word");
    QTest::addColumn<double>("after");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<double>("noise");
    QTest::addColumn<int>("outRate");
    QTest::addColumn<int>("outChannels");

    QTest::newRow("synthesizer's word, as the set is made")
        << 22050 << 1 << 0.05 << 0.6 << 0.08 << 0.3 << 0.0 << 22050 << 1;
    QTest::newRow("microphone at 48 kHz with half a second around")
        << 48000 << 1 << 0.5 << 0.7 << 0.5 << 0.05 << 0.0 << 22050 << 1;
    QTest::newRow("stereo take made mono") << 44100 << 2 << 0.3 << 0.4 << 0.3 << 0.2 << 0.0 << 22050 << 1;
    QTest::newRow("quiet room hum under the threshold")
        << 22050 << 1 << 0.5 << 0.5 << 0.5 << 0.1 << 0.003 << 22050 << 1;
    QTest::newRow("loud word brought down") << 22050 << 1 << 0.2 << 0.5 << 0.2 << 0.9 << 0.0 << 22050 << 1;
    QTest::newRow("old stereo 44.1 kHz form") << 22050 << 1 << 0.1 << 0.5 << 0.1 << 0.3 << 0.0 << 44100 << 2;
    // With no quiet to cut from, the silence around the result has to be made, not kept from the
    // take.
    QTest::newRow("no quiet at either end") << 22050 << 1 << 0.0 << 0.5 << 0.0 << 0.3 << 0.0 << 22050 << 1;
}

void TestTake::cleaned()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(double, before);
    QFETCH(double, word);
    QFETCH(double, after);
    QFETCH(double, amplitude);
    QFETCH(double, noise);
    QFETCH(int, outRate);
    QFETCH(int, outChannels);

    const take::Cleaned c = take::clean(makeTake(rate, channels, before, word, after, amplitude, 440, noise),
                                        take::Form{outRate, outChannels});
    // Checked first because a refused take comes back without samples, and the indexing below
    // would then run outside the vector.
    QCOMPARE(c.refusal, take::Refusal::None);
    QCOMPARE(c.sound.rate, outRate);
    QCOMPARE(c.sound.channels, outChannels);
    // Found within a few milliseconds of the word's own ends.
    QVERIFY2(std::abs(c.wordStart - before) < 0.005, qPrintable(QString::number(c.wordStart)));
    QVERIFY2(std::abs(c.wordEnd - (before + word)) < 0.005, qPrintable(QString::number(c.wordEnd)));
    // The word with exactly the lead and tail of digital silence around it.
    const double length = c.sound.seconds();
    QVERIFY2(std::abs(length - (word + take::leadSeconds + take::tailSeconds)) < 0.006,
             qPrintable(QString::number(length)));
    // Seconds become whole frames before the channel count multiplies them, so in stereo the
    // boundary never falls between the left and right sample of a frame.
    const auto lead = std::size_t(take::leadSeconds * outRate) * std::size_t(outChannels);
    const auto tail = std::size_t(take::tailSeconds * outRate) * std::size_t(outChannels);
    for (std::size_t i = 0; i < lead; ++i)
        QCOMPARE(c.sound.samples[i], std::int16_t(0));
    // The length check above has already shown the sound to be longer than its tail, so this
    // unsigned subtraction can't wrap.
    for (std::size_t i = c.sound.samples.size() - tail; i < c.sound.samples.size(); ++i)
        QCOMPARE(c.sound.samples[i], std::int16_t(0));
    // The fades start and end the word near zero, so no click.
    QVERIFY(std::abs(int(c.sound.samples[lead])) < 200);
    QVERIFY(std::abs(int(c.sound.samples[c.sound.samples.size() - tail - 1])) < 200);
    // At the set's loudness, padding aside.
    PcmSound inner = c.sound;
    inner.samples.assign(c.sound.samples.begin() + std::ptrdiff_t(lead), c.sound.samples.end() - std::ptrdiff_t(tail));
    // The inputs lie far apart: a sine of peak 0.05 is about -29 dB RMS and one of 0.9 about -3.9
    // dB, yet both must land within half a decibel of the same target.
    QVERIFY2(std::abs(take::rmsDb(inner) - take::targetRmsDb) < 0.5, qPrintable(QString::number(take::rmsDb(inner))));
}

void TestTake::refused_data()
{
    QTest::addColumn<PcmSound>("sound");
    QTest::addColumn<take::Refusal>("refusal");

    QTest::newRow("digital silence") << makeTake(22050, 1, 1, 0, 1) << take::Refusal::Silence;
    // Peak 0.004 is just above the 0.003 hum that the cleaned rows carry under a real word.
    QTest::newRow("only the room's hum") << makeTake(22050, 1, 1, 0, 1, 0, 440, 0.004) << take::Refusal::Silence;
    // Refused for its length, not its level: 0.02 s is 441 frames at the same 0.3 peak that passes
    // when the word is longer.
    QTest::newRow("a click, not a word") << makeTake(22050, 1, 0.5, 0.02, 0.5) << take::Refusal::Silence;
    // Louder than the hum row but well under the 0.05 accepted above, so the refusal must be
    // TooQuiet and not Silence.
    QTest::newRow("whispered far away") << makeTake(22050, 1, 0.5, 0.6, 0.5, 0.0075) << take::Refusal::TooQuiet;
    // A sine of 1.6 is over full scale wherever its phase value exceeds 0.625, so more than half
    // of the tone is flattened.
    QTest::newRow("shouted into it") << makeTake(22050, 1, 0.5, 0.6, 0.5, 1.6) << take::Refusal::Clipped;
    QTest::newRow("talking to the end") << makeTake(22050, 1, 0.2, 5.0, 0) << take::Refusal::TooLong;
    QTest::newRow("empty") << PcmSound{22050, 1, {}} << take::Refusal::Silence;
}

void TestTake::refused()
{
    QFETCH(PcmSound, sound);
    QFETCH(take::Refusal, refusal);
    const take::Cleaned c = take::clean(sound);
    QCOMPARE(c.refusal, refusal);
    QVERIFY(c.sound.samples.empty());
    QVERIFY(!take::refusalText(refusal).isEmpty());
}

void TestTake::peakKeptUnderLimit()
{
    // Sparse loud clicks: the loudness alone would push them past full scale.
    PcmSound s{22050, 1, std::vector<std::int16_t>(22050, 0)};
    // 45 half-sine clicks of 30 samples, one every 400, spread over about 0.8 s. Their peak is
    // near -12 dB but their RMS only near -26.5 dB, so raising the RMS carries the peak up some 14
    // dB above it.
    for (std::size_t i = 2000; i < 20000; i += 400)
        for (std::size_t k = 0; k < 30; ++k)
            s.samples[i + k] = std::int16_t(std::lround(8000 * std::sin(std::numbers::pi * double(k) / 30)));
    const take::Cleaned c = take::clean(s);
    QCOMPARE(c.refusal, take::Refusal::None);
    QVERIFY2(take::peakDb(c.sound) <= take::peakLimitDb + 0.1, qPrintable(QString::number(take::peakDb(c.sound))));
    // Falling short of the target shows that the peak limit, not the loudness, decided the gain.
    QVERIFY(take::rmsDb(c.sound) < take::targetRmsDb);
}

void TestTake::resamplingKeepsToneAndDropsWhatCannotFit_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<bool>("kept");
    QTest::newRow("1 kHz from 44.1 kHz") << 44100 << 1000.0 << true;
    QTest::newRow("1 kHz from 16 kHz") << 16000 << 1000.0 << true;
    // At 22.05 kHz nothing above 11.025 kHz can be held. Unfiltered, 15 kHz would fold back to a
    // false tone at 7.05 kHz.
    QTest::newRow("15 kHz has no place at 22.05 kHz") << 44100 << 15000.0 << false;
}

void TestTake::resamplingKeepsToneAndDropsWhatCannotFit()
{
    QFETCH(int, from);
    QFETCH(double, frequency);
    QFETCH(bool, kept);
    const PcmSound in = makeTake(from, 1, 0, 1.0, 0, 0.5, frequency);
    const PcmSound out = take::convert(in, take::Form{});
    QCOMPARE(out.rate, 22050);
    QVERIFY(std::abs(double(out.frames()) - 22050) <= 1);
    // Away from the ends, where the filter has no samples beyond the sound.
    PcmSound middle = out;
    middle.samples.assign(out.samples.begin() + 1000, out.samples.end() - 1000);
    if (!kept) {
        QVERIFY2(take::rmsDb(middle) < -40, qPrintable(QString::number(take::rmsDb(middle))));
        return;
    }
    // A sine's RMS is its peak over the root of two: 0.5 gives 0.354, about -9 dB, which the
    // conversion must leave unchanged.
    QVERIFY(std::abs(take::rmsDb(middle) - 20 * std::log10(0.5 / std::sqrt(2.0))) < 0.2);
    int crossings = 0;
    for (std::size_t i = 1; i < middle.samples.size(); ++i)
        crossings += (middle.samples[i - 1] < 0) != (middle.samples[i] < 0);
    // A tone crosses zero twice per cycle: 1 kHz over the remaining 0.91 s gives about 1819
    // crossings, and half of that per second is 1000 Hz. One crossing miscounted shifts the result
    // by only about 0.5 Hz.
    const double heard = crossings / 2.0 / seconds(middle.frames(), 22050);
    QVERIFY2(std::abs(heard - frequency) < 5, qPrintable(QString::number(heard)));
}

void TestTake::savedFileReadsBackAndReplacesWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("H_08.wav"));
    const take::Cleaned first = take::clean(makeTake(22050, 1, 0.1, 0.4, 0.1));
    QVERIFY(take::saveWav(first.sound, path));
    // Twice as long a word as the first, so reading back the earlier file could not pass for this
    // one.
    const take::Cleaned second = take::clean(makeTake(22050, 1, 0.1, 0.8, 0.1));
    QVERIFY(take::saveWav(second.sound, path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const auto back =
        tikotak::decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
    QVERIFY(back);
    QCOMPARE(back->samples, second.sound.samples);
    QCOMPARE(back->rate, 22050);
    QCOMPARE(back->channels, 1);
    // Written beside and renamed: nothing else is left in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("H_08.wav")});
    // A folder that is not there: refused with the reason, nothing made.
    QString error;
    QVERIFY(!take::saveWav(second.sound, dir.filePath(QStringLiteral("brak/H_08.wav")), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(TestTake)
#include "tst_take.moc"
