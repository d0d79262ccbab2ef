// Voice packs: the list of the program's recordings, the chosen pack looked
// in first with the built-in voice for the rest, and a pack's .zip out and
// back in, with hostile archives refused and nothing written anywhere.
#include "voice/pack.h"
#include "voice/sound_source.h"
#include "voice/take.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <archive.h>
#include <archive_entry.h>

#include <chrono>
#include <cmath>
#include <future>
#include <numbers>

#include <sys/stat.h>

using tikotak::PcmSound;
namespace pack = tikotak::pack;
namespace take = tikotak::take;

namespace {

// Rows brace-initialise this in field order, so a plain file needs just a name and bytes, while a
// link passes {} for its bytes and then gives its kind and target.
struct ZipItem {
    enum Kind { File, Dir, Symlink, Hardlink };
    QString name;
    QByteArray bytes;
    Kind kind = File;
    QString target;  // of a link
};

// Writes the items in order with their names as given, so a row can put "../" or an absolute path
// in the archive. A failed QVERIFY here returns from this helper alone, not from the test that
// called it, so the caller has to ask QTest::currentTestFailed() before going on.
void writeZip(const QString& path, const QList<ZipItem>& items)
{
    archive* w = archive_write_new();
    QVERIFY(archive_write_set_format_zip(w) == ARCHIVE_OK);
    QVERIFY(archive_write_open_filename(w, QFile::encodeName(path).constData()) == ARCHIVE_OK);
    for (const ZipItem& item : items) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, item.name.toUtf8().constData());
        archive_entry_set_perm(e, 0644);
        switch (item.kind) {
        case ZipItem::File:
            archive_entry_set_filetype(e, AE_IFREG);
            // The size goes into the entry before its header is written, because libarchive takes
            // no more data for an entry than the header declared.
            archive_entry_set_size(e, item.bytes.size());
            break;
        case ZipItem::Dir:
            archive_entry_set_filetype(e, AE_IFDIR);
            break;
        case ZipItem::Symlink:
            archive_entry_set_filetype(e, AE_IFLNK);
            archive_entry_set_symlink(e, item.target.toUtf8().constData());
            break;
        // libarchive has no file type for a hard link: it is a regular entry that also carries the
        // path of its target.
        case ZipItem::Hardlink:
            archive_entry_set_filetype(e, AE_IFREG);
            archive_entry_set_hardlink(e, item.target.toUtf8().constData());
            break;
        }
        QVERIFY(archive_write_header(w, e) == ARCHIVE_OK);
        // Folders and links have no bytes, so their header alone makes the entry.
        if (!item.bytes.isEmpty())
            QCOMPARE(archive_write_data(w, item.bytes.constData(), std::size_t(item.bytes.size())), item.bytes.size());
        archive_entry_free(e);
    }
    // Closing writes the zip's closing directory of entries, so an archive is complete only after
    // this, and a late write error shows up here.
    QVERIFY(archive_write_close(w) == ARCHIVE_OK);
    archive_write_free(w);
}

// A recording as a file: `word` s of tone with `quiet` s of faint hum on
// each side, as an imported take may come.
QByteArray recording(double word, double quiet = 0, int rate = 22050)
{
    PcmSound s{rate, 1, {}};
    // recording(0.5, 1.0) gives (0.5 + 2 × 1.0) × 22050 = 55125 samples, that is 2.5 s, of which
    // the middle half second carries the tone.
    const int total = int((word + 2 * quiet) * rate);
    for (int i = 0; i < total; ++i) {
        const double t = double(i) / rate;
        double v = 0.002 * std::sin(2 * std::numbers::pi * 50 * t);
        if (t >= quiet && t < quiet + word)
            v += 0.3 * std::sin(2 * std::numbers::pi * 300 * t);
        // The hum runs under the tone too, so the peak is at most 0.302, about 9896 after scaling,
        // well inside 16 bits.
        s.samples.push_back(std::int16_t(std::lround(v * 32767)));
    }
    return take::encodeWav(s);
}

// Every file and link under a folder, relative to it.
QStringList everything(const QString& folder)
{
    // Holds paths and not contents: comparing two lists shows what was added or removed, not a
    // file rewritten in place.
    QStringList out;
    // Hidden and System bring in dot files, pipes and dangling links, which a plain listing would
    // leave out and a comparison would then miss.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order, so two lists of the same folder compare equal only once
    // sorted.
    out.sort();
    return out;
}

}  // namespace

// QFETCH and addColumn need these types known to Qt's meta-type system. QList<ZipItem> follows
// from ZipItem and needs no line of its own.
Q_DECLARE_METATYPE(pack::Group)
Q_DECLARE_METATYPE(ZipItem)

class TestPack : public QObject {
    Q_OBJECT
private slots:
    // Qt Test knows these three slots by name: initTestCase() runs once before the tests, init()
    // and cleanup() around each test function and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void catalogueHoldsEveryRecordingOnce();
    // A slot ending in _data fills the table for the slot of the same name, which then runs once
    // for each row.
    void groups_data();
    void groups();
    void chosenPackFirstThenBuiltIn();
    void exportedPackComesBack();
    void hostileArchiveRefused_data();
    void hostileArchiveRefused();
    void manifestNotAFile_data();
    void manifestNotAFile();
    void importOfNoZip_data();
    void importOfNoZip();

private:
    QTemporaryDir m_root;
    // Lies inside m_root, so archives put beside it outlast the wiping of the home, and a listing
    // of m_root covers both.
    QString m_home;
};

// Points the home and data folders into the temporary folder before any pack function runs. The
// last check proves the redirection took, as otherwise the tests would read and write the user's
// own packs.
void TestPack::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_home = m_root.filePath(QStringLiteral("home"));
    qputenv("HOME", QFile::encodeName(m_home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home + QStringLiteral("/.local/share")));
    QCOMPARE(pack::packsFolder(), m_home + QStringLiteral("/.local/share/Tikotak/glosy"));
}

// cleanup() removes the whole home, so each row starts by making it again, empty of packs.
void TestPack::init()
{
    QVERIFY(QDir().mkpath(m_home));
}

// The chosen pack is state of the whole process and would carry over to the next test, so it is
// reset before its folder goes. Qt Test runs this after a failed test too.
void TestPack::cleanup()
{
    tikotak::setVoicePack({});
    QDir(m_home).removeRecursively();
}

// Works in both directions: each entry must have its own file on disk, and the number of entries
// must equal the number of files. Together these rule out a missing, a doubled and a forgotten
// recording.
void TestPack::catalogueHoldsEveryRecordingOnce()
{
    const QList<pack::Entry>& all = pack::catalogue();
    QSet<QString> files;
    for (const pack::Entry& e : all) {
        QVERIFY2(!e.text.isEmpty(), qPrintable(e.name));
        // Compared in lower case, since looking up a pack's file ignores case. The folder stays
        // part of the key, so POLNOC.wav and Zasoby/polnoc.wav count as two recordings.
        QVERIFY2(!files.contains(e.fileInPack().toLower()), qPrintable(e.fileInPack()));
        files.insert(e.fileInPack().toLower());
        // Each is a recording the program has: carried in it or in Zasoby/.
        if (e.set == tikotak::lang::Recording::Set::Embedded)
            QVERIFY2(
                QFile::exists(QStringLiteral(TIKOTAK_SOURCE_DIR "/voice/sounds/") + e.name + QStringLiteral(".wav")),
                qPrintable(e.name));
        else
            QVERIFY2(QFile::exists(QStringLiteral(TIKOTAK_SOURCE_DIR "/Zasoby/") + e.name + QStringLiteral(".wav")),
                     qPrintable(e.name));
    }
    // And every recording the program has is in it.
    const int built =
        int(QDir(QStringLiteral(TIKOTAK_SOURCE_DIR "/voice/sounds")).entryList({QStringLiteral("*.wav")}).size() +
            QDir(QStringLiteral(TIKOTAK_SOURCE_DIR "/Zasoby")).entryList({QStringLiteral("*.wav")}).size());
    // A .wav added to either folder without a catalogue entry makes the two counts differ here.
    QCOMPARE(int(all.size()), built);
    // Grouped: a group's rows together.
    for (qsizetype i = 1; i < all.size(); ++i)
        QVERIFY(int(all[i - 1].group) <= int(all[i].group));
}

void TestPack::groups_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<pack::Group>("group");
    QTest::addColumn<QString>("text");
    QTest::newRow("digital hour") << "H_07.wav" << pack::Group::Hours << "siódma";
    QTest::newRow("colloquial hour") << "Zasoby/h_08.wav" << pack::Group::Hours << "ósma";
    QTest::newRow("midnight as an hour") << "POLNOC.wav" << pack::Group::Hours << "północ";
    QTest::newRow("minute") << "M_22.wav" << pack::Group::Minutes << "dwadzieścia dwie";
    QTest::newRow("po") << "Zasoby/po-07.wav" << pack::Group::Past << "po siódmej";
    QTest::newRow("za") << "Zasoby/za-10.wav" << pack::Group::To << "za dziesięć";
    // The file is named after the clock time and the words after the coming hour: 07-30 is half an
    // hour before eight, "wpół do ósmej".
    QTest::newRow("wpół do") << "Zasoby/07-30.wav" << pack::Group::Half << "wpół do ósmej";
    // Begins with "po-" just like po-07, yet is no "past the hour" phrase, so the prefix alone
    // cannot decide the group.
    QTest::newRow("po południu is a time of day") << "Zasoby/po-poludniu.wav" << pack::Group::DayTimes << "po południu";
    // Differs from the POLNOC.wav row by its folder, case being ignored, and that alone moves it
    // from the hours to the times of day.
    QTest::newRow("midnight as a time of day") << "Zasoby/polnoc.wav" << pack::Group::DayTimes << "północ";
    QTest::newRow("duration") << "Zasoby/d_poltorej-godziny.wav" << pack::Group::Durations << "półtorej godziny";
    QTest::newRow("praise") << "EX_BRAWO.wav" << pack::Group::Prompts << "Brawo!";
    QTest::newRow("any letter case") << "zasoby/ZA-10.WAV" << pack::Group::To << "za dziesięć";
}

void TestPack::groups()
{
    QFETCH(QString, file);
    QFETCH(pack::Group, group);
    QFETCH(QString, text);
    const std::optional<pack::Entry> e = pack::entryForFile(file);
    // Stops here when the file is unknown, since the lines below dereference the optional.
    QVERIFY(e);
    QCOMPARE(e->group, group);
    QCOMPARE(e->text, text);
    QVERIFY(!pack::groupTitle(group).isEmpty());
}

// Tells the voices apart by length and samples: the pack's words are test tones of a known
// duration, and the built-in ones are loaded as references while no pack is chosen.
void TestPack::chosenPackFirstThenBuiltIn()
{
    QString error;
    const QString folder = pack::ensurePack(QStringLiteral("Mama"), QStringLiteral("Ania"), &error);
    QVERIFY2(!folder.isEmpty(), qPrintable(error));
    // Half a second of tone inside a whole second of hum at each end.
    for (const QString& file : {QStringLiteral("H_07.wav"), QStringLiteral("Zasoby/za-10.wav")}) {
        QFile f(folder + QLatin1Char('/') + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(recording(0.5, 1.0));
    }
    // Has to come before setVoicePack(), or these would be the pack's own recordings instead of
    // the built-in references.
    const auto builtInZa = tikotak::loadSoundFile(QStringLiteral("Zasoby/za-10"));
    const auto builtInHour = tikotak::loadEmbeddedSound(QStringLiteral("H_07"));
    QVERIFY(builtInHour);

    tikotak::setVoicePack(folder);
    // The files written above last 2.5 s. A loaded length of half a second plus the lead and tail
    // shows both that the pack was used and that the hum around the word was cut.
    const double own = 0.5 + take::leadSeconds + take::tailSeconds;
    // Asked for in lower case although the pack holds H_07.wav, so the lookup in the pack must
    // ignore case as well.
    const auto hour = tikotak::loadEmbeddedSound(QStringLiteral("h_07"));
    QVERIFY(hour);
    QVERIFY2(std::abs(hour->seconds() - own) < 0.01, qPrintable(QString::number(hour->seconds())));
    // A word the pack lacks: the built-in one.
    const auto eight = tikotak::loadEmbeddedSound(QStringLiteral("H_08"));
    QVERIFY(eight);
    QCOMPARE(eight->samples, tikotak::loadEmbeddedSound(QStringLiteral("H_08"))->samples);
    if (builtInZa) {
        // The sound folder is found from the build's test folder only when it is there.
        const auto za = tikotak::loadSoundFile(QStringLiteral("Zasoby/za-10"));
        QVERIFY(za);
        QVERIFY(std::abs(za->seconds() - own) < 0.01);
    }
    // A pack's file that is no sound: the built-in voice says it.
    {
        // The inner block closes the file, so its bytes are on disk before the sound is loaded.
        QFile f(folder + QStringLiteral("/H_09.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a sound");
    }
    const auto nine = tikotak::loadEmbeddedSound(QStringLiteral("H_09"));
    QVERIFY(nine);
    // Unchosen first, so the sounds loaded below come from the built-in voice and not from the
    // pack again.
    tikotak::setVoicePack({});
    QCOMPARE(nine->samples, tikotak::loadEmbeddedSound(QStringLiteral("H_09"))->samples);
    // The pack's version of this hour was loaded earlier, so this also shows that it is not kept
    // once the pack is unchosen.
    QCOMPARE(tikotak::loadEmbeddedSound(QStringLiteral("h_07"))->samples, builtInHour->samples);
}

// A round trip: a pack with a changed manifest and two recordings is exported, deleted, imported
// and compared with what went in.
void TestPack::exportedPackComesBack()
{
    const QString folder = pack::ensurePack(QStringLiteral("Tata"), QStringLiteral("Piotr"));
    QVERIFY(!folder.isEmpty());
    pack::Manifest m = *pack::readManifest(folder);
    // Changed from what ensurePack() wrote, so the manifest comparison after the import also
    // covers an edited field.
    m.licence = QStringLiteral("CC BY 4.0");
    QVERIFY(pack::writeManifest(folder, m));
    const QByteArray hour = recording(0.4);
    const QByteArray za = recording(0.6);
    for (const auto& [file, bytes] :
         {std::pair{QStringLiteral("H_07.wav"), hour}, std::pair{QStringLiteral("Zasoby/za-10.wav"), za}}) {
        QFile f(folder + QLatin1Char('/') + file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const QString zip = m_root.filePath(QStringLiteral("tata.zip"));
    QString error;
    QVERIFY2(pack::exportPack(folder, zip, &error), qPrintable(error));
    // With the folder gone, whatever is found after the import can only have come out of the
    // archive.
    QVERIFY(QDir(folder).removeRecursively());

    const pack::ImportResult r = pack::importPack(zip);
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.name, QStringLiteral("Tata"));
    QCOMPARE(r.recordings, 2);
    QCOMPARE(*pack::readManifest(pack::packFolder(r.name)), m);
    QFile f(pack::packFolder(r.name) + QStringLiteral("/Zasoby/za-10.wav"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Byte for byte what was written: neither the export nor the import may trim or re-encode a
    // recording.
    QCOMPARE(f.readAll(), za);
    QCOMPARE(pack::packNames(), QStringList{QStringLiteral("Tata")});
    QVERIFY(QFile::remove(zip));
}

// All rows but "no recording at all" start with a good recording, so passing means the whole
// archive was refused and not merely its bad entry left out.
void TestPack::hostileArchiveRefused_data()
{
    QTest::addColumn<QList<ZipItem>>("items");
    const QByteArray good = recording(0.3);
    const ZipItem fine{QStringLiteral("H_01.wav"), good};
    // A WAV header that says 50 million samples and carries them: 100 MB.
    QByteArray huge = take::encodeWav(PcmSound{22050, 1, std::vector<std::int16_t>(50'000'000, 1)});

    QTest::newRow("../ out of the pack") << QList<ZipItem>{fine, {QStringLiteral("../H_02.wav"), good}};
    // The first "../" only cancels "Zasoby", and the other two climb two levels above the folder
    // being unpacked into. A check of the path's beginning alone would let it through.
    QTest::newRow("../ inside the sound folder")
        << QList<ZipItem>{fine, {QStringLiteral("Zasoby/../../../H_02.wav"), good}};
    // The path points inside m_root, so a file written there would show up in the listing compared
    // after the import.
    QTest::newRow("absolute path") << QList<ZipItem>{fine, {m_root.filePath(QStringLiteral("H_02.wav")), good}};
    QTest::newRow("symlink named as a recording") << QList<ZipItem>{
        fine, {QStringLiteral("H_02.wav"), {}, ZipItem::Symlink, m_root.filePath(QStringLiteral("x"))}};
    QTest::newRow("hard link") << QList<ZipItem>{
        fine, {QStringLiteral("H_02.wav"), {}, ZipItem::Hardlink, QStringLiteral("H_01.wav")}};
    QTest::newRow("100 MB WAV") << QList<ZipItem>{fine, {QStringLiteral("H_02.wav"), huge}};
    QTest::newRow("not a WAV under a recording's name")
        << QList<ZipItem>{fine, {QStringLiteral("H_02.wav"), "#!/bin/sh\nrm -rf ~\n"}};
    // A harmless text under an unknown name: the import has to refuse it, not skip it quietly.
    QTest::newRow("a name the program does not use") << QList<ZipItem>{fine, {QStringLiteral("czytaj.txt"), "hej"}};
    QTest::newRow("a folder of its own") << QList<ZipItem>{fine, {QStringLiteral("inne/"), {}, ZipItem::Dir}};
    QTest::newRow("no recording at all") << QList<ZipItem>{{QLatin1String(pack::manifestFile), "{\"name\":\"x\"}"}};
    QTest::newRow("a voice in another language")
        << QList<ZipItem>{fine, {QLatin1String(pack::manifestFile), "{\"name\":\"x\",\"language\":\"en\"}"}};
}

void TestPack::hostileArchiveRefused()
{
    QFETCH(QList<ZipItem>, items);
    const QString zip = m_root.filePath(QStringLiteral("obcy.zip"));
    // A row whose archive could not be built must stop here, or the refusal below might be for the
    // wrong reason.
    writeZip(zip, items);
    if (QTest::currentTestFailed())
        return;
    // Taken once the archive exists, so the archive is in both lists and any difference is the
    // import's doing.
    const QStringList before = everything(m_root.path());
    const pack::ImportResult r = pack::importPack(zip);
    QVERIFY(!r.ok);
    QVERIFY(r.error.startsWith(QStringLiteral("Nie można wczytać tego głosu")));
    // Nothing written anywhere: no pack, nothing beside the archive.
    QCOMPARE(everything(m_root.path()), before);
    QVERIFY(pack::packNames().isEmpty());
    QVERIFY(QFile::remove(zip));
}

void TestPack::manifestNotAFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a pipe") << QStringLiteral("fifo");
    QTest::newRow("a link to an endless device") << QStringLiteral("zero");
    QTest::newRow("a folder") << QStringLiteral("folder");
}

// "Widok → Głos" and "Nagraj głos…" read each pack's manifest: something
// that is not a regular file under its name is no manifest, and reading it
// must not wait for a writer or read for ever.
void TestPack::manifestNotAFile()
{
    QFETCH(QString, kind);
    const QString folder = pack::packFolder(QStringLiteral("Mama"));
    // Only the pack's folder is made for real. The thing under the manifest's name is then a pipe,
    // a link or a folder, depending on the row.
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QLatin1Char('/') + QLatin1String(pack::manifestFile);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir().mkpath(path));
    // launch::async forces a thread of its own, as a deferred call would never become ready in
    // wait_for(). The future's destructor waits for that thread, so leaving the test with a failed
    // check would hang as well, which is why a timeout ends in qFatal().
    auto read = std::async(std::launch::async, [&folder] { return pack::readManifest(folder).has_value(); });
    // A reader held in open() cannot be let go reliably: the test ends here.
    if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        qFatal("reading the manifest %s waited", qPrintable(path));
    QVERIFY(!read.get());
}

void TestPack::importOfNoZip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");  // the line, after "Nie można wczytać tego głosu: "
    QTest::newRow("a pipe") << QStringLiteral("fifo") << QStringLiteral("to nie jest zwykły plik.");
    QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("to nie jest zwykły plik.");
    QTest::newRow("no such file") << QStringLiteral("missing") << QStringLiteral("nie ma takiego pliku.");
    QTest::newRow("a text") << QStringLiteral("text") << QStringLiteral("to nie jest plik .zip.");
}

// "Importuj…" and --voice with something that is no pack's .zip: the import
// neither waits for a pipe's writer nor gives the archive library's English
// words, only one Polish line saying why.
void TestPack::importOfNoZip()
{
    QFETCH(QString, kind);
    QFETCH(QString, why);
    // Each kind is named .zip, so the refusal has to come from what the path is or holds and not
    // from its ending.
    const QString zip = m_root.filePath(kind + QStringLiteral(".zip"));
    // "missing" matches no branch, so nothing is made at that path.
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(zip).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(zip));
    } else if (kind == QLatin1String("text")) {
        QFile text(zip);
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("Mama nagrała głos.\n");
    }
    auto imported = std::async(std::launch::async, [&zip] { return pack::importPack(zip); });
    // An import held in open() cannot be let go reliably: the test ends here.
    if (imported.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        qFatal("importing %s waited", qPrintable(zip));
    const pack::ImportResult r = imported.get();
    QVERIFY(!r.ok);
    // The whole line is compared, so any extra words after the Polish reason would fail the test.
    QCOMPARE(r.error, QStringLiteral("Nie można wczytać tego głosu: ") + why);
    QVERIFY(pack::packNames().isEmpty());
    // Unchecked, since neither call suits all kinds: the first removes the pipe or the text, the
    // second the folder. They lie beside the home, where cleanup() does not reach.
    QFile::remove(zip);
    QDir(zip).removeRecursively();
}

// The guiless main gives the tests a QCoreApplication only, so they run without a display.
QTEST_GUILESS_MAIN(TestPack)
#include "tst_pack.moc"
