/*
 * Decodes WAV bytes built in memory and checks samples, limits and refusals, then holds the
 * recordings in the source tree to rules of length, loudness and edges. The rest asks which
 * recording a name leads to, in the embedded set, a given folder, the working directory or the
 * installed copy. Where several files could answer, they are given different sample rates or
 * channel counts, so the format of the decoded sound tells which one was read. The folder test
 * changes the process's working directory and creates a share folder beside the program, so two
 * runs from one build folder must not overlap.
 */
#include "voice/sound_source.h"
#include "voice/wav.h"
#include "wav_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace wavfixture;
using tikotak::decodeWav;
using tikotak::PcmSound;

// Lets a WavProblem be stored in a test table's column and fetched back; the macro has to stand at
// global scope, ahead of the first such use.
Q_DECLARE_METATYPE(tikotak::WavProblem)

namespace {

// Drops the reason for a refusal; limits() calls decodeWav itself because it needs that reason.
std::optional<PcmSound> decode(const QByteArray& bytes)
{
    return decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()));
}

// Level in decibels against full scale, taken over the interleaved samples of all channels
// together. A constant 16384 gives 0.5, about -6 dB. Silence or an empty sound has a root of 0,
// which is raised to 1e-9 and gives -180 dB instead of minus infinity.
double rmsDb(const PcmSound& s)
{
    double sum = 0;
    // Summed in double because two squares of -32768, 2^30 each, already pass the range of int.
    for (std::int16_t v : s.samples)
        sum += double(v) * v;
    const double rms = std::sqrt(sum / double(std::max<std::size_t>(1, s.samples.size()))) / 32768.0;
    return 20 * std::log10(std::max(rms, 1e-9));
}

// A short write counts as failure. The file is flushed and closed when f goes out of scope, so it
// is complete before the caller has it looked up.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// its namesake, which then runs once for each row. There are no members, so nothing carries over
// from one row to the next.
class TestSounds : public QObject {
    Q_OBJECT

private slots:
    void decodesFormats_data();
    void decodesFormats();
    void everyCutOfAFile();
    void limits_data();
    void limits();
    void recordings_data();
    void recordings();
    void embeddedSoundsFoundWithoutRegardToCase_data();
    void embeddedSoundsFoundWithoutRegardToCase();
    void folderFileIsNotTheEmbeddedSound();
    void fileLookup_data();
    void fileLookup();
    void soundFolder_data();
    void soundFolder();
    void defaultSoundIsTheProgramsOwn();
    void chimeAndBeepAsLoudAsTheWords_data();
    void chimeAndBeepAsLoudAsTheWords();
};

// The rows carry the same signal in different encodings, so they share the expected first sample,
// 16384, which is half of 32768, and a last sample of zero.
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
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16, 0)) + chunk("fact", le32(2)) + chunk("data", s16)) << 22050 << 1
        << 2 << 16384;
    // Samples are interleaved: 16384, 0, 16384, 0 makes two frames with the tone on the left and
    // silence on the right.
    QTest::newRow("16-bit stereo") << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + chunk("data", s16 + s16)) << 44100
                                   << 2 << 2 << 16384;
    // 8-bit WAV samples are unsigned around 128: 0xC0 is 192, so (192 - 128) * 256 = 16384, and
    // 0x80 is zero.
    QTest::newRow("8-bit unsigned") << riff(chunk("fmt ", fmtBody(1, 1, 8000, 8)) +
                                            chunk("data", QByteArray("\xC0\x80", 2)))
                                    << 8000 << 1 << 2 << 16384;
    // Little-endian 00 00 40 is 0x400000; without its lowest byte that is 0x4000, or 16384. The
    // explicit length is needed because the literal contains zero bytes, which would otherwise end
    // it.
    QTest::newRow("24-bit") << riff(chunk("fmt ", fmtBody(1, 1, 48000, 24)) +
                                    chunk("data", QByteArray("\x00\x00\x40\x00\x00\x00", 6)))
                            << 48000 << 1 << 2 << 16384;
    // Format tag 3 is IEEE float; the bytes 00 00 00 3f are 0.5, and 0.5 * 32768 = 16384.
    QTest::newRow("32-bit float") << riff(chunk("fmt ", fmtBody(3, 1, 48000, 32)) +
                                          chunk("data", QByteArray("\x00\x00\x00\x3f\x00\x00\x00\x00", 8)))
                                  << 48000 << 1 << 2 << 16384;
    // Tag 0xFFFE says that the real format stands in the extension. Its 22 bytes are the valid
    // bits (2), the speaker mask (4), then the subformat identifier, whose first two bytes hold
    // the ordinary tag, here 1 for PCM, followed by the other 14.
    QByteArray extensible = fmtBody(0xFFFE, 2, 44100, 16, 22) + le16(16) + le32(3) + le16(1) +
        QByteArray("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    QTest::newRow("extensible PCM") << riff(chunk("fmt ", extensible) + chunk("data", s16 + s16)) << 44100 << 2 << 2
                                    << 16384;
    // RIFF pads a chunk of odd length to an even one, so a decoder that steps 3 bytes past "abc"
    // instead of 4 misses the data header.
    QTest::newRow("unknown odd-sized chunk before the data is skipped")
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + chunk("LIST", "abc") + chunk("data", s16)) << 22050 << 1 << 2
        << 16384;
    // The data header is put together by hand so that its length can be false: 1000 bytes claimed,
    // 4 present, hence two frames.
    QTest::newRow("data chunk claims more than the file holds: the frames there")
        << riff(chunk("fmt ", fmtBody(1, 1, 22050, 16)) + QByteArray("data") + le32(1000) + s16) << 22050 << 1 << 2
        << 16384;
    // A length this close to 2^32 wraps round if it is added to an offset in 32 bits. Of the 10
    // bytes present, 8 make two stereo frames and the last 2 are dropped.
    QTest::newRow("data chunk claims 4 GB: the frames there")
        << riff(chunk("fmt ", fmtBody(1, 2, 44100, 16)) + QByteArray("data") + le32(0xFFFFFFF0u) + s16 + s16 + le16(5))
        << 44100 << 2 << 2 << 16384;
    // If the odd sample were kept, the last sample would be 5 and the check for a closing zero
    // would fail.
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

// A file cut anywhere before its samples is refused; one cut in its samples
// (as a recorder stopped before it wrote the final length leaves it) gives
// the whole frames that are there. The decoder stays within the bytes it is given.
void TestSounds::everyCutOfAFile()
{
    // The data header is appended after riff() has done its work, so the RIFF length does not
    // count it yet; both lengths are written in below, once the sample count is known.
    const QByteArray head = riff(chunk("fmt ", fmtBody(1, 2, 22050, 16)) + chunk("LIST", "abc")) + "data" + le32(0);
    const QByteArray samples = tone16(2, 22050, 0.01);
    QByteArray whole = head + samples;
    // The last four bytes of the head are the data chunk's length field.
    whole.replace(head.size() - 4, 4, le32(quint32(samples.size())));
    // The RIFF length at offset 4 counts everything after the first 8 bytes. Both fields keep the
    // full lengths in the cuts, so each cut claims more than it holds.
    whole.replace(4, 4, le32(quint32(whole.size() - 8)));
    const std::optional<PcmSound> full = decode(whole);
    QVERIFY(full);
    for (qsizetype n = 0; n < whole.size(); ++n) {
        // Decoding a shortened view of the whole file would let a read past n find valid bytes and
        // go unnoticed.
        const QByteArray cut(whole.constData(), n);  // a copy of exactly n bytes
        // A 16-bit stereo frame takes 4 bytes. A cut 7 bytes into the samples holds one frame; a
        // cut 3 bytes in holds none and must be refused like one in the header. Cuts inside the
        // head would give a negative count, hence the max.
        const qsizetype frames = std::max<qsizetype>(0, n - head.size()) / 4;
        const std::optional<PcmSound> s = decode(cut);
        const QString at = QString::number(n);
        if (frames == 0) {
            QVERIFY2(!s, qPrintable(at));
            continue;
        }
        QVERIFY2(s, qPrintable(at));
        QCOMPARE(qsizetype(s->frames()), frames);
        // The frame counts were compared first, so this walks no further than the full sound's
        // samples reach.
        QVERIFY2(std::equal(s->samples.begin(), s->samples.end(), full->samples.begin()), qPrintable(at));
    }
}

void TestSounds::limits_data()
{
    using tikotak::WavProblem;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<WavProblem>("problem");

    // Builds a file of the given size; the fill byte does not matter, since only length and size
    // are judged.
    const auto wav = [](int channels, int rate, int bits, qsizetype frames) {
        return riff(chunk("fmt ", fmtBody(1, channels, rate, bits)) +
                    chunk("data", QByteArray(frames * channels * bits / 8, char(0x90))));
    };
    // The limit itself is allowed: 20000 frames at 1000 Hz are exactly 20 s, and the next row goes
    // over by one frame, a millisecond.
    QTest::newRow("20 s plays") << wav(1, 1000, 16, 20 * 1000) << WavProblem::None;
    QTest::newRow("20 s and a frame is too long") << wav(1, 1000, 16, 20 * 1000 + 1) << WavProblem::TooLong;
    // Only 168000 bytes, so the length limit has to work apart from the size limit.
    QTest::newRow("21 s of 8-bit 8 kHz, a small file, is too long")
        << wav(1, 8000, 8, 21 * 8000) << WavProblem::TooLong;
    // 8 channels at 384 kHz: 8 MB of 16-bit samples in 1.4 s, from a 4 MB file.
    QTest::newRow("8 MB once converted plays") << wav(8, 384000, 8, 524288) << WavProblem::None;
    // 524288 frames * 8 channels * 2 bytes is exactly 8 MiB, and one more frame adds 16 bytes. At
    // about 1.4 s the length limit plays no part.
    QTest::newRow("a frame over 8 MB is too large") << wav(8, 384000, 8, 524289) << WavProblem::TooLarge;
    // Judged by what the file holds, not by what its header claims.
    QByteArray claims = wav(1, 1000, 16, 1000);
    // The 1000 frames take the last 2000 bytes and the length field is the 4 bytes before them.
    // The new value, 120000 bytes, means 60 s at 2 bytes and 1000 Hz, which would be refused as
    // too long if it were believed.
    claims.replace(claims.size() - 2000 - 4, 4, le32(2 * 60 * 1000));
    QTest::newRow("claims a minute, holds a second: plays") << claims << WavProblem::None;
    QTest::newRow("not a WAV file") << QByteArray("RIFF") << WavProblem::Unreadable;
}

// What one sound may cost is bounded, and the reason is told apart from a
// damaged file so that the user can be told which limit the file is over.
void TestSounds::limits()
{
    QFETCH(QByteArray, file);
    QFETCH(tikotak::WavProblem, problem);
    // Starts as a failure, so a row that expects None passes only if the decoder reports success
    // itself.
    tikotak::WavProblem got = tikotak::WavProblem::Unreadable;
    const std::optional<PcmSound> s =
        decodeWav(reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()), &got);
    QCOMPARE(int(got), int(problem));
    QCOMPARE(bool(s), problem == tikotak::WavProblem::None);
}

// One row for each file in the two folders. No name filter is set, so any other kind of file put
// there becomes a row too and fails. The folder is part of the row's name, which tells files of
// the same name apart.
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
    // The stored sample width has to be read from the file, as the decoder turns other widths into
    // 16 bits as well. It sits at offset 34 when the format chunk comes first: 12 bytes of RIFF
    // header, 8 of chunk header, 14 into the body. The size check above keeps this read inside the
    // file.
    QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 34), quint16(16));
    const std::optional<PcmSound> s = decode(bytes);
    QVERIFY(s);
    // A word or two, or one of the practice windows' sentences and phrases
    // ("do" between two times is short, a story's opening long).
    const bool sentence = path.contains(QStringLiteral("/EX_")) || path.contains(QStringLiteral("/t_"));
    // Names with /t_ may last 0.2 to 8 s, those with /EX_ 0.3 to 8 s, and the others 0.3 to 3 s.
    const double shortest = path.contains(QStringLiteral("/t_")) ? 0.2 : 0.3;
    const double longest = sentence ? 8.0 : 3.0;
    QVERIFY2(s->seconds() >= shortest && s->seconds() <= longest, qPrintable(QString::number(s->seconds())));
    QVERIFY2(rmsDb(*s) > -35, qPrintable(QString::number(rmsDb(*s))));

    constexpr int edgeLimit = 200;  // of 32767; a faded edge starts within a few steps of zero
    // Zero samples at either end are skipped, so that silence around a word cannot hide a hard
    // cut: after a run of zeros, a first sample of 5000 still fails.
    const auto audible = [](std::int16_t v) { return v != 0; };
    const auto first = std::find_if(s->samples.begin(), s->samples.end(), audible);
    const auto last = std::find_if(s->samples.rbegin(), s->samples.rend(), audible);
    // Guards both dereferences below: if one sample is not zero, the search from the end finds one
    // too.
    QVERIFY(first != s->samples.end());
    QVERIFY2(std::abs(*first) <= edgeLimit, qPrintable(QStringLiteral("starts at %1").arg(*first)));
    QVERIFY2(std::abs(*last) <= edgeLimit, qPrintable(QStringLiteral("ends at %1").arg(*last)));
}

// A rate of 0 marks a name that must not be found. The other rows pin the format of the embedded
// recordings, so replacing one with a recording in another format means changing its row here.
void TestSounds::embeddedSoundsFoundWithoutRegardToCase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    // These hours are 22050 Hz mono; the rest of 1 to 12 are 44100 Hz stereo.
    const QList<int> monoHours{1, 2, 3, 4, 5, 11, 12};
    for (int h = 1; h <= 12; ++h) {
        const bool mono = monoHours.contains(h);
        QTest::addRow("h_%02d", h) << QStringLiteral("h_%1").arg(h, 2, 10, QLatin1Char('0')) << (mono ? 22050 : 44100)
                                   << (mono ? 1 : 2);
    }
    for (int m = 0; m < 60; m += 5)
        QTest::addRow("m_%02d", m) << QStringLiteral("m_%1").arg(m, 2, 10, QLatin1Char('0')) << 44100 << 2;
    // The hours of the 24-hour reading and midnight, recorded later in one form.
    for (int h : {0, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        QTest::addRow("h_%02d", h) << QStringLiteral("h_%1").arg(h, 2, 10, QLatin1Char('0')) << 22050 << 1;
    QTest::newRow("polnoc") << QStringLiteral("polnoc") << 22050 << 1;
    QTest::newRow("upper case H_07") << QStringLiteral("H_07") << 44100 << 2;
    QTest::newRow("no such hour h_24") << QStringLiteral("h_24") << 0 << 0;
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

// h_07 exists in both places, mono in the folder and stereo in the embedded set, so the channel
// count shows which of the two was read.
void TestSounds::folderFileIsNotTheEmbeddedSound()
{
    const std::optional<PcmSound> file = tikotak::loadSoundFile(QStringLiteral(TIKOTAK_SOURCE_DIR "/Zasoby/h_07"));
    const std::optional<PcmSound> embedded = tikotak::loadEmbeddedSound(QStringLiteral("h_07"));
    QVERIFY(file && embedded);
    QCOMPARE(file->channels, 1);
    QCOMPARE(embedded->channels, 2);
    QVERIFY(!tikotak::loadEmbeddedSound(QStringLiteral("po-07")));
}

// The rows fix the order of preference: the exact bare name, the exact name with .wav, then names
// that differ only in case.
void TestSounds::fileLookup_data()
{
    QTest::addColumn<QStringList>("files");  // each written with its own rate, 8000 + 1000 * index
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");  // empty: nothing

    QTest::newRow("bare name before the extension") << QStringList{"both", "both.wav"} << "both"
                                                    << "both";
    QTest::newRow("with the extension") << QStringList{"only.wav"} << "only"
                                        << "only.wav";
    QTest::newRow("upper case H_07.WAV") << QStringList{"H_07.WAV"} << "h_07"
                                         << "H_07.WAV";
    QTest::newRow("mixed case Za-10.wav") << QStringList{"Za-10.wav"} << "za-10"
                                          << "Za-10.wav";
    QTest::newRow("bare name in another case") << QStringList{"PO-07"} << "po-07"
                                               << "PO-07";
    // The two names differ only in case, so this row needs a file system that tells them apart.
    // h_07.wav is second in the list, so a rate of 9000 proves it was chosen over H_07.WAV at
    // 8000.
    QTest::newRow("exact name before another case") << QStringList{"H_07.WAV", "h_07.wav"} << "h_07"
                                                    << "h_07.wav";
    QTest::newRow("exact name with extension before a bare one in another case")
        << QStringList{"H_07", "h_07.wav"} << "h_07"
        << "h_07.wav";
    QTest::newRow("another name") << QStringList{"h_08.wav"} << "h_07"
                                  << "";
    QTest::newRow("nothing there") << QStringList{} << "h_07"
                                   << "";
}

// People name their own recordings as they like; exact names still win.
void TestSounds::fileLookup()
{
    QFETCH(QStringList, files);
    QFETCH(QString, asked);
    QFETCH(QString, found);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The rate is the file's mark: index 0 gets 8000 Hz, index 1 gets 9000 Hz.
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(writeFile(dir.filePath(files[i]), pcm16(1, 8000 + 1000 * i, 0.05)));

    const std::optional<PcmSound> s = tikotak::loadSoundFile(dir.filePath(asked));
    if (found.isEmpty()) {
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    QCOMPARE(s->rate, 8000 + 1000 * int(files.indexOf(found)));
    QVERIFY(!tikotak::loadSoundFile(dir.path()));  // a folder is not a sound
}

void TestSounds::soundFolder_data()
{
    QTest::addColumn<bool>("inWorkingDirectory");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<QString>("heardFrom");  // where h_07 is read from; empty: nowhere

    QTest::newRow("working directory first") << true << true << "working";
    QTest::newRow("working directory alone") << true << false << "working";
    QTest::newRow("started elsewhere: the installed folder") << false << true << "installed";
    QTest::newRow("neither") << false << false << "";
}

// The recordings are looked for in the working directory, as a program
// unpacked into a folder of its own is started there; a program started from
// a terminal finds the copy installed beside it, in share/tikotak/Zasoby.
void TestSounds::soundFolder()
{
    QFETCH(bool, inWorkingDirectory);
    QFETCH(bool, installed);
    QFETCH(QString, heardFrom);

    QTemporaryDir work;
    QVERIFY(work.isValid());
    // The installed layout beside this test's own program: bin/ and share/ share a parent.
    const QString share = QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share"));
    // Must come before the clean-up guard is set: the guard deletes the whole share folder, so one
    // that was already there has to stop the test first and be left alone.
    QVERIFY2(!QFileInfo::exists(share), qPrintable(share + QStringLiteral(" is in the way")));
    const QString installedFolder = share + QStringLiteral("/tikotak/Zasoby");
    const auto cleanUp = qScopeGuard([&] { QDir(share).removeRecursively(); });
    if (installed) {
        QVERIFY(QDir().mkpath(installedFolder));
        QVERIFY(writeFile(installedFolder + QStringLiteral("/h_07.wav"), pcm16(1, 11025, 0.05)));
    }
    if (inWorkingDirectory) {
        QVERIFY(QDir(work.path()).mkdir(QStringLiteral("Zasoby")));
        QVERIFY(writeFile(work.filePath(QStringLiteral("Zasoby/h_07.wav")), pcm16(1, 16000, 0.05)));
    }
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(work.path()));
    // Guards and locals are undone in reverse order, so the old working directory is back before
    // the temporary one is deleted. The early return for the "neither" row relies on this as well.
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous); });

    // Holds in all rows, so the path is given whether or not the folder exists.
    QCOMPARE(tikotak::installedSoundFolder(), installedFolder);
    const QString folder = tikotak::findSoundFolder();
    // The same relative path is asked for in each row. With only the installed copy there is no
    // Zasoby in the working directory, so the loader itself has to turn to the installed folder.
    const std::optional<PcmSound> s = tikotak::loadSoundFile(QStringLiteral("Zasoby/h_07"));
    if (heardFrom.isEmpty()) {
        QVERIFY2(folder.isEmpty(), qPrintable(folder));
        QVERIFY(!s);
        return;
    }
    QVERIFY(s);
    // The working copy was written at 16000 Hz and the installed one at 11025 Hz.
    QCOMPARE(s->rate, heardFrom == QLatin1String("working") ? 16000 : 11025);
    // Compared in canonical form, since one folder can be spelled as a relative path or reached
    // through a symbolic link.
    QCOMPARE(
        QFileInfo(folder).canonicalFilePath(),
        QFileInfo(heardFrom == QLatin1String("working") ? work.filePath(QStringLiteral("Zasoby")) : installedFolder)
            .canonicalFilePath());
}

void TestSounds::defaultSoundIsTheProgramsOwn()
{
    const PcmSound& s = tikotak::defaultSound();
    QCOMPARE(s.rate, 22050);
    QVERIFY2(s.seconds() > 0.2 && s.seconds() < 1.0, qPrintable(QString::number(s.seconds())));
    QVERIFY(rmsDb(s) > -35);
}

void TestSounds::chimeAndBeepAsLoudAsTheWords_data()
{
    QTest::addColumn<int>("which");  // 0: the default chime, 1: the beep
    QTest::newRow("default chime") << 0;
    QTest::newRow("beep") << 1;
}

// The sounds the program makes itself stand beside the words: within a
// decibel of the recordings' average loudness, not louder as they were.
void TestSounds::chimeAndBeepAsLoudAsTheWords()
{
    // The mean is taken over the files' decibel values, so a short word weighs as much as a long
    // sentence. With words at -20 dB on average, -21 to -19 dB passes. Adding or replacing
    // recordings moves the mean and can fail this test with the chime and beep unchanged.
    QFETCH(int, which);
    double sum = 0;
    int count = 0;
    for (const char* folder : {"/voice/sounds", "/Zasoby"}) {
        const QDir dir(QStringLiteral(TIKOTAK_SOURCE_DIR) + QLatin1String(folder));
        for (const QString& f : dir.entryList({QStringLiteral("*.wav")}, QDir::Files)) {
            const std::optional<PcmSound> s = tikotak::loadSoundFile(dir.filePath(f));
            QVERIFY(s);
            sum += rmsDb(*s);
            ++count;
        }
    }
    // Without this, folders with no recordings would lead to a division of zero by zero.
    QVERIFY(count > 0);
    const double words = sum / count;
    const double level = rmsDb(which == 0 ? tikotak::defaultSound() : tikotak::beepTone(44100));
    QVERIFY2(std::abs(level - words) <= 1.0,
             qPrintable(QStringLiteral("%1 dB against the words' %2 dB").arg(level, 0, 'f', 2).arg(words, 0, 'f', 2)));
}

// Runs without a display, but still creates the application object that applicationDirPath() needs
// in soundFolder().
QTEST_GUILESS_MAIN(TestSounds)
#include "tst_sounds.moc"
