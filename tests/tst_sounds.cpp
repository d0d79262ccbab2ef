#include "voice/sound_source.h"
#include "voice/wav.h"
#include "wav_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace wavfixture;
using tikotak::decodeWav;
using tikotak::PcmSound;

namespace {

std::optional<PcmSound> decode(const QByteArray& bytes)
{
    return decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

double rmsDb(const PcmSound& s)
{
    double sum = 0;
    for (std::int16_t v : s.samples)
        sum += double(v) * v;
    const double rms = std::sqrt(sum / double(std::max<std::size_t>(1, s.samples.size()))) / 32768.0;
    return 20 * std::log10(std::max(rms, 1e-9));
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class TestSounds : public QObject {
    Q_OBJECT

private slots:
    void decodesFormats_data();
    void decodesFormats();
    void everyCutOfAFileIsRefused();
    void recordings_data();
    void recordings();
    void embeddedSoundsFoundWithoutRegardToCase_data();
    void embeddedSoundsFoundWithoutRegardToCase();
    void folderFileIsNotTheEmbeddedSound();
    void fileFoundByBareNameThenWithExtension();
    void defaultSoundIsTheProgramsOwn();
};

void TestSounds::decodesFormats_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("firstSample");

    // Two frames: a positive half-scale sample, then zero.
    const QByteArray s16 = le16(16384) + le16(0);
    QTest::newRow("16-bit mono") << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("data", s16)) << 22050 << 1
                                 << 2 << 16384;
    QTest::newRow("18-byte format, fact chunk, as the old embedded set")
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16, 0)) + chunk("fact", le32(2)) + chunk("data", s16)) << 22050
        << 1 << 2 << 16384;
    QTest::newRow("16-bit stereo") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", s16 + s16))
                                   << 44100 << 2 << 2 << 16384;
    QTest::newRow("8-bit unsigned") << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) + chunk("data", QByteArray("\xC0\x80", 2)))
                                    << 8000 << 1 << 2 << 16384;
    QTest::newRow("24-bit") << riff(chunk("fmt ", fmtBody(1, 1, 48000, 24)) +
                                    chunk("data", QByteArray("\x00\x00\x40\x00\x00\x00", 6)))
                            << 48000 << 1 << 2 << 16384;
    QTest::newRow("32-bit float") << riff(chunk("fmt ", fmtBody(3, 1, 48000, 32)) +
                                          chunk("data", QByteArray("\x00\x00\x00\x3f\x00\x00\x00\x00", 8)))
                                  << 48000 << 1 << 2 << 16384;
    QByteArray extensible = fmtBody(0xFFFE, 2, 44100, 16, 22) + le16(16) + le32(3) + le16(1) +
                            QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    QTest::newRow("extensible PCM") << riff(chunk("fmt ", extensible) + chunk("data", s16 + s16)) << 44100 << 2 << 2
                                    << 16384;
    QTest::newRow("unknown odd-sized chunk before the data is skipped")
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("LIST", "abc") + chunk("data", s16)) << 22050 << 1
        << 2 << 16384;
    QTest::newRow("trailing half frame dropped")
        << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", s16 + s16 + le16(5))) << 44100 << 2 << 2
        << 16384;
}

void TestSounds::decodesFormats()
{
    QFETCH(QByteArray, file);
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(int, frames);
    QFETCH(int, firstSample);

    const std::optional<PcmSound> s = decode(file);
    QVERIFY(s);
    QCOMPARE(s->rate, rate);
    QCOMPARE(s->channels, channels);
    QCOMPARE(int(s->frames()), frames);
    QCOMPARE(int(s->samples.front()), firstSample);
    QCOMPARE(int(s->samples.back()), 0);
}

// A file cut anywhere, inside a chunk header, the format or the samples, is
// refused, and the decoder stays within the bytes it is given.
void TestSounds::everyCutOfAFileIsRefused()
{
    const QByteArray whole =
        riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("LIST", "abc") + chunk("data", tone16(1, 22050, 0.01)));
    QVERIFY(decode(whole));
    for (qsizetype n = 0; n < whole.size(); ++n) {
        const QByteArray cut(whole.constData(), n);  // a copy of exactly n bytes
        QVERIFY2(!decode(cut), qPrintable(QString::number(n)));
    }
}

void TestSounds::recordings_data()
{
    QTest::addColumn<QString>("path");
    for (const char* folder : {"/voice/sounds", "/Zasoby"}) {
        const QDir dir(QStringLiteral(TIKOTAK_SOURCE_DIR) + QLatin1String(folder));
        for (const QString& f : dir.entryList(QDir::Files))
            QTest::newRow(qPrintable(QLatin1String(folder + 1) + QLatin1Char('/') + f)) << dir.filePath(f);
    }
}

// Every committed recording is a 16-bit WAV that decodes, lasts as long as a
// spoken word, is loud enough to hear, and begins and ends its sound close to
// zero: a word cut off far from zero clicks.
void TestSounds::recordings()
{
    QFETCH(QString, path);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.size() > 36);
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16(16));
    const std::optional<PcmSound> s = decode(bytes);
    QVERIFY(s);
    QVERIFY2(s->seconds() >= 0.3 && s->seconds() <= 3.0, qPrintable(QString::number(s->seconds())));
    QVERIFY2(rmsDb(*s) > -35, qPrintable(QString::number(rmsDb(*s))));

    constexpr int edgeLimit = 200;  // of 32767; a faded edge starts within a few steps of zero
    const auto audible = [](std::int16_t v) { return v != 0; };
    const auto first = std::find_if(s->samples.begin(), s->samples.end(), audible);
    const auto last = std::find_if(s->samples.rbegin(), s->samples.rend(), audible);
    QVERIFY(first != s->samples.end());
    QVERIFY2(std::abs(*first) <= edgeLimit, qPrintable(QStringLiteral("starts at %1").arg(*first)));
    QVERIFY2(std::abs(*last) <= edgeLimit, qPrintable(QStringLiteral("ends at %1").arg(*last)));
}

void TestSounds::embeddedSoundsFoundWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    const QList<int> monoHours{1, 2, 3, 4, 5, 11, 12};
    for (int h = 1; h <= 12; ++h) {
        const bool mono = monoHours.contains(h);
        QTest::addRow("h_%02d", h) << QStringLiteral("h_%1").arg(h, 2, 10, QLatin1Char('0')) << (mono ? 22050 : 44100)
                                   << (mono ? 1 : 2);
    }
    for (int m = 0; m < 60; m += 5)
        QTest::addRow("m_%02d", m) << QStringLiteral("m_%1").arg(m, 2, 10, QLatin1Char('0')) << 44100 << 2;
    QTest::newRow("upper case H_07") << QStringLiteral("H_07") << 44100 << 2;
    QTest::newRow("no such hour h_13") << QStringLiteral("h_13") << 0 << 0;
    QTest::newRow("minute between the marks m_07") << QStringLiteral("m_07") << 22050 << 1;
    QTest::newRow("no such minute m_60") << QStringLiteral("m_60") << 0 << 0;
    QTest::newRow("the default sound is not a name") << QStringLiteral("default") << 0 << 0;
    QTest::newRow("empty name") << QString() << 0 << 0;
}

// Both audio forms are kept in the embedded set, so the player's conversion
// is exercised by the real sounds.
void TestSounds::embeddedSoundsFoundWithoutRegardToCase()
{
    QFETCH(QString, name);
    QFETCH(int, rate);
    QFETCH(int, channels);
    const std::optional<PcmSound> s = tikotak::loadEmbeddedSound(name);
    if (rate == 0) {
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    QCOMPARE(s->rate, rate);
    QCOMPARE(s->channels, channels);
}

void TestSounds::folderFileIsNotTheEmbeddedSound()
{
    const std::optional<PcmSound> file = tikotak::loadSoundFile(QStringLiteral(TIKOTAK_SOURCE_DIR "/Zasoby/h_07"));
    const std::optional<PcmSound> embedded = tikotak::loadEmbeddedSound(QStringLiteral("h_07"));
    QVERIFY(file && embedded);
    QCOMPARE(file->channels, 1);
    QCOMPARE(embedded->channels, 2);
    QVERIFY(!tikotak::loadEmbeddedSound(QStringLiteral("po-07")));
}

void TestSounds::fileFoundByBareNameThenWithExtension()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath("both"), pcm16(1, 8000, 0.1)));
    QVERIFY(writeFile(dir.filePath("both.wav"), pcm16(2, 8000, 0.1)));
    QVERIFY(writeFile(dir.filePath("only.wav"), pcm16(2, 11025, 0.1)));

    const std::optional<PcmSound> both = tikotak::loadSoundFile(dir.filePath("both"));
    QVERIFY(both);
    QCOMPARE(both->channels, 1);
    const std::optional<PcmSound> only = tikotak::loadSoundFile(dir.filePath("only"));
    QVERIFY(only);
    QCOMPARE(only->rate, 11025);
    QVERIFY(!tikotak::loadSoundFile(dir.filePath("none")));
    QVERIFY(!tikotak::loadSoundFile(dir.path()));
}

void TestSounds::defaultSoundIsTheProgramsOwn()
{
    const PcmSound& s = tikotak::defaultSound();
    QCOMPARE(s.rate, 22050);
    QVERIFY2(s.seconds() > 0.2 && s.seconds() < 1.0, qPrintable(QString::number(s.seconds())));
    QVERIFY(rmsDb(s) > -35);
}

QTEST_APPLESS_MAIN(TestSounds)
#include "tst_sounds.moc"
