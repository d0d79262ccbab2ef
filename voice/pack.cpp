/*
 * Keeps voice packs: folders of WAV recordings with a JSON manifest, which can be created, listed,
 * imported from a .zip and exported to one. A catalogue read once from an embedded table decides
 * which recordings exist, and each path in a pack is derived from its entries. Import reads and
 * checks the whole archive in memory, writes it to a staging folder and renames that into place,
 * so a refused archive leaves an installed pack as it was. Export goes the other way, walking the
 * catalogue and adding the recordings found in the folder.
 */
#include "voice/pack.h"

#include "voice/announcement.h"
#include "voice/wav.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <memory>

#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

// Stands outside the namespaces because Q_INIT_RESOURCE declares the resource's function where it
// is used, and inside a namespace that name would not link.
static void registerRecordingList()
{
    Q_INIT_RESOURCE(recordings);
}

namespace tikotak::pack {

namespace {

using Set = lang::Recording::Set;

// Sorts a recording by its name alone, ignoring case: "po-07" goes to Past, "07-30" to Half,
// "za-10" to To. What matches no pattern falls through to DayTimes. The set matters for one name
// only: "polnoc" is an hour when embedded and a time of day in the folder.
Group groupOf(Set set, const QString& name)
{
    static const QRegularExpression past(QStringLiteral("^po-\\d\\d$"));
    static const QRegularExpression half(QStringLiteral("^\\d\\d-30$"));
    const QString n = name.toLower();
    // "hd_07" is the hour after "o", "od", "do", "hn_07" after "przed"; "n_2" a number counted;
    // "t_" a phrase of a practice window's sentences.
    if (n.startsWith(QLatin1String("h_")) || n.startsWith(QLatin1String("hd_")) || n.startsWith(QLatin1String("hn_")) ||
        (set == Set::Embedded && n == QLatin1String("polnoc")))
        return Group::Hours;
    if (n.startsWith(QLatin1String("m_")) || n.startsWith(QLatin1String("n_")))
        return Group::Minutes;
    if (n.startsWith(QLatin1String("ex_")) || n.startsWith(QLatin1String("t_")))
        return Group::Prompts;
    if (n.startsWith(QLatin1String("d_")))
        return Group::Durations;
    if (past.match(n).hasMatch())
        return Group::Past;
    if (n.startsWith(QLatin1String("za-")))
        return Group::To;
    if (half.match(n).hasMatch())
        return Group::Half;
    return Group::DayTimes;
}

QList<Entry> readCatalogue()
{
    // The comma expression runs the registration once, on the first call, and before the table is
    // opened, since the path below resolves only for a registered resource.
    static const bool registered = (registerRecordingList(), true);
    (void)registered;
    QFile table(QStringLiteral(":/voice/recordings.tsv"));
    QList<Entry> entries;
    // Without the table the catalogue is empty, and then importPack recognises no recording and
    // exportPack writes only the manifest.
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return entries;
    const QString voiceFolder = QStringLiteral("voice/sounds");
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        // The first, second and fourth columns are used, so a line with fewer than four is
        // skipped.
        if (columns.size() < 4)
            continue;
        Entry e;
        e.set = columns[0] == voiceFolder ? Set::Embedded : Set::Folder;
        e.name = columns[1];
        e.text = columns[3];
        e.group = groupOf(e.set, e.name);
        entries << e;
    }
    // Groups follow the order of the enum's values; the stable sort keeps the table's order inside
    // a group.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return int(a.group) < int(b.group); });
    return entries;
}

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// Frees the archive on each of importPack's early returns.
struct ArchiveReader {
    archive* a = archive_read_new();
    ~ArchiveReader() { archive_read_free(a); }
};

struct ArchiveWriter {
    archive* a = archive_write_new();
    ~ArchiveWriter() { archive_write_free(a); }
};

// The reason completes the sentence after the colon, so callers pass it in lower case and with its
// own full stop.
QString refused(const QString& why)
{
    return QStringLiteral("Nie można wczytać tego głosu: %1").arg(why);
}

// An entry's path as a relative path inside the pack, or empty when it leads
// anywhere else.
QString relativePathIn(const QString& raw)
{
    // A backslash is refused because Windows would take it as a separator, which the split on "/"
    // below does not see.
    if (raw.isEmpty() || raw.startsWith(QLatin1Char('/')) || raw.contains(QLatin1Char('\\')))
        return {};
    // Any "." or ".." part refuses the whole path, even one that would lead back inside:
    // "Zasoby/../h_07.wav" gives empty, "Zasoby/za-10.wav" comes back unchanged.
    for (const QString& part : raw.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return {};
    return raw;
}

}  // namespace

QString groupTitle(Group group)
{
    switch (group) {
    case Group::Hours:
        return QStringLiteral("Godziny");
    case Group::Minutes:
        return QStringLiteral("Minuty");
    case Group::Past:
        return QStringLiteral("„po …”");
    case Group::To:
        return QStringLiteral("„za …”");
    case Group::Half:
        return QStringLiteral("„wpół do …”");
    case Group::DayTimes:
        return QStringLiteral("Pory dnia");
    case Group::Durations:
        return QStringLiteral("Czas trwania");
    case Group::Prompts:
        return QStringLiteral("Polecenia i pochwały");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

// The embedded "h_07" becomes "h_07.wav" at the top of the pack and the folder's "za-10" becomes
// "Zasoby/za-10.wav", so the same name in both sets gives two different files.
QString Entry::fileInPack() const
{
    return set == Set::Embedded ? name + QStringLiteral(".wav")
                                : QLatin1String(soundFolder) + QLatin1Char('/') + name + QStringLiteral(".wav");
}

// Puts a recording between neighbours from the same set, so that it is heard within a phrase. The
// folder's "h_08" gives "za-10", "h_08"; the embedded "h_07" gives "h_07", "M_50". The entry
// itself is in the result in each case, alone where its group has no neighbours.
QList<Entry> sentenceFor(const Entry& entry)
{
    const auto find = [](Set set, const QString& name) {
        for (const Entry& e : catalogue())
            if (e.set == set && e.name.compare(name, Qt::CaseInsensitive) == 0)
                return e;
        // A neighbour missing from the catalogue still yields an entry, with its name as the text,
        // so the sentence keeps its length and order. The group given here is only a filler.
        return Entry{set, name, name, Group::Hours};
    };
    const QString n = entry.name.toLower();
    const bool embedded = entry.set == Set::Embedded;
    switch (entry.group) {
    case Group::Hours:
        if (n == QLatin1String("polnoc"))
            return {entry};
        // The hour comes first in the embedded set, followed by "M_15" after "h_00" and by "M_50"
        // after the others; in the folder set below, the hour comes last.
        if (embedded)
            return {entry,
                    find(Set::Embedded, n == QLatin1String("h_00") ? QStringLiteral("M_15") : QStringLiteral("M_50"))};
        return {find(Set::Folder, QStringLiteral("za-10")), entry};
    case Group::Minutes:
        if (embedded)
            return {find(Set::Embedded, QStringLiteral("H_07")), entry};
        return {entry, find(Set::Folder, QStringLiteral("po-07"))};
    case Group::Past:
        return {find(Set::Folder, QStringLiteral("m_10")), entry};
    case Group::To:
        return {entry, find(Set::Folder, QStringLiteral("h_08"))};
    case Group::DayTimes:
        // These two stand alone; another time of day follows an hour, as in "za-10", "h_08" and
        // then the entry.
        if (n == QLatin1String("poludnie") || n == QLatin1String("polnoc"))
            return {entry};
        return {find(Set::Folder, QStringLiteral("za-10")), find(Set::Folder, QStringLiteral("h_08")), entry};
    case Group::Half:
    case Group::Durations:
    case Group::Prompts:
        break;
    }
    return {entry};
}

// Built on the first call and kept until the program ends, so references to its entries stay
// valid. The lookups here search it from front to back.
const QList<Entry>& catalogue()
{
    static const QList<Entry> entries = readCatalogue();
    return entries;
}

// Case is ignored, so "zasoby/ZA-10.WAV" finds the entry of "za-10". A caller that writes the file
// should take the spelling from the entry's fileInPack(), as importPack does.
std::optional<Entry> entryForFile(const QString& pathInPack)
{
    for (const Entry& e : catalogue())
        if (e.fileInPack().compare(pathInPack, Qt::CaseInsensitive) == 0)
            return e;
    return std::nullopt;
}

QString packsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tikotak/glosy");
}

QStringList packNames()
{
    QStringList names = QDir(packsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Names with a leading dot are left out because importPack keeps its staging folder and the
    // pack being replaced under such names. The dot alone does not hide a folder on Windows, so
    // the listing's own filter is not enough.
    names.erase(
        std::remove_if(names.begin(), names.end(), [](const QString& n) { return n.startsWith(QLatin1Char('.')); }),
        names.end());
    return names;
}

QString packFolder(const QString& name)
{
    return packsFolder() + QLatin1Char('/') + name;
}

// Makes a folder name from free text by dropping separators and control characters: "My/Voice"
// becomes "MyVoice". The result can be empty, so callers test for that before building a path.
QString safePackName(const QString& name)
{
    QString out;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            continue;
        out += c;
    }
    out = out.trimmed();
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    // Trimmed a second time because the cut at 64 characters can leave a space at the end.
    return out.left(64).trimmed();
}

// Gives nothing when the file is absent, unreadable, too large or not a JSON object. A field that
// is missing or not a string is no failure and comes back empty.
std::optional<Manifest> readManifest(const QString& folder)
{
    const QString path = folder + QLatin1Char('/') + QLatin1String(manifestFile);
    QFile file;
#ifdef _WIN32
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
#else
    // Opened without waiting and read only when what was opened is a regular
    // file: a pipe under the name would hold the window listing the voices.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    struct stat st { };
    // The check is made on the open descriptor and not on the path, so what is tested is the same
    // file that is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
#endif
    // Tested before readAll(), so an oversized file is not loaded into memory. importPack sets the
    // same limit for a manifest in an archive.
    if (file.size() > 64 * 1024)
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    Manifest m;
    m.name = o.value(QLatin1String("name")).toString();
    m.author = o.value(QLatin1String("author")).toString();
    m.date = o.value(QLatin1String("date")).toString();
    m.licence = o.value(QLatin1String("licence")).toString();
    m.language = o.value(QLatin1String("language")).toString();
    return m;
}

bool writeManifest(const QString& folder, const Manifest& m, QString* error)
{
    QJsonObject o;
    o.insert(QLatin1String("name"), m.name);
    o.insert(QLatin1String("author"), m.author);
    o.insert(QLatin1String("date"), m.date);
    o.insert(QLatin1String("licence"), m.licence);
    o.insert(QLatin1String("language"), m.language);
    // QSaveFile writes beside the manifest and replaces it at commit(), so a failed write leaves
    // the previous one whole.
    QSaveFile file(folder + QLatin1Char('/') + QLatin1String(manifestFile));
    const QByteArray bytes = QJsonDocument(o).toJson();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

// Returns the pack's folder, or an empty string with the reason in error. It can be called again
// for an existing pack: a readable manifest is kept, and then the author passed in is not used.
QString ensurePack(const QString& name, const QString& author, QString* error)
{
    const QString safe = safePackName(name);
    if (safe.isEmpty()) {
        if (error)
            *error = QStringLiteral("Głos musi mieć nazwę.");
        return {};
    }
    const QString folder = packFolder(safe);
    // One call makes both the pack's folder and the sound folder in it, and it also succeeds when
    // they exist.
    if (!QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(soundFolder))) {
        if (error)
            *error = QStringLiteral("Nie można utworzyć folderu %1.").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    if (!readManifest(folder)) {
        Manifest m;
        m.name = safe;
        m.author = author;
        m.date = today();
        if (!writeManifest(folder, m, error))
            return {};
    }
    return folder;
}

QString recordingPath(const QString& folder, const Entry& entry)
{
    return folder + QLatin1Char('/') + entry.fileInPack();
}

bool hasRecording(const QString& folder, const Entry& entry)
{
    // lstat does not follow links, so a symbolic link under a recording's name counts as no
    // recording and exportPack leaves it out.
    struct stat st { };
    return ::lstat(QFile::encodeName(recordingPath(folder, entry)).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

// Works in stages: open the file, read and check each entry, settle the manifest and name, write
// the staging folder, swap it in. result.ok stays false until the swap has succeeded, and each
// earlier return carries its reason in result.error.
ImportResult importPack(const QString& zipPath)
{
    ImportResult result;
    ArchiveReader reader;
    archive_read_support_format_zip(reader.a);
#ifdef _WIN32
    if (archive_read_open_filename_w(reader.a, reinterpret_cast<const wchar_t*>(zipPath.utf16()), 64 * 1024) !=
        ARCHIVE_OK) {
        result.error = refused(QFileInfo::exists(zipPath) ? QStringLiteral("to nie jest plik .zip.")
                                                          : QStringLiteral("nie ma takiego pliku."));
        return result;
    }
#else
    // Opened without waiting, and read only as a regular file: a pipe under
    // the name would hold the program (or the window importing) for ever.
    const int fd = ::open(QFile::encodeName(zipPath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result.error = refused(errno == ENOENT || errno == ENOTDIR ? QStringLiteral("nie ma takiego pliku.")
                                                                   : QStringLiteral("pliku nie daje się otworzyć."));
        return result;
    }
    // archive_read_open_fd leaves the descriptor open for its caller, so it is closed here on
    // every way out.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = refused(QStringLiteral("to nie jest zwykły plik."));
        return result;
    }
    // The library's own words are English: the line says it in Polish.
    if (archive_read_open_fd(reader.a, fd, 64 * 1024) != ARCHIVE_OK) {
        result.error = refused(QStringLiteral("to nie jest plik .zip."));
        return result;
    }
#endif
    // Everything is read and checked before anything is written.
    std::map<QString, QByteArray> files;  // path in the pack -> bytes
    QByteArray manifestBytes;
    qint64 total = 0;
    archive_entry* entry = nullptr;
    int status = ARCHIVE_OK;
    while ((status = archive_read_next_header(reader.a, &entry)) == ARCHIVE_OK) {
        // The UTF-8 name is null when the stored name cannot be converted; the raw one is tried
        // then. With neither, the path is empty and the archive is refused below.
        const char* rawName = archive_entry_pathname_utf8(entry);
        if (!rawName)
            rawName = archive_entry_pathname(entry);
        const QString raw = rawName ? QString::fromUtf8(rawName) : QString();
        const QString path = relativePathIn(raw);
        if (path.isEmpty()) {
            result.error = refused(QStringLiteral("plik „%1” leży poza folderem głosu.").arg(raw));
            return result;
        }
        const auto type = archive_entry_filetype(entry);
        // The sound folder is the one directory a pack may list, with or without its closing
        // slash. It needs no handling, since the staging folder gets its own.
        if (type == AE_IFDIR) {
            if (path.compare(QLatin1String(soundFolder), Qt::CaseInsensitive) != 0 &&
                path.compare(QLatin1String(soundFolder) + QLatin1Char('/'), Qt::CaseInsensitive) != 0) {
                result.error = refused(QStringLiteral("folder „%1” nie należy do głosu.").arg(raw));
                return result;
            }
            continue;
        }
        // Links are asked about separately because a hard link entry can carry the type of a
        // regular file.
        if (type != AE_IFREG || archive_entry_hardlink(entry) || archive_entry_symlink(entry)) {
            result.error = refused(QStringLiteral("„%1” nie jest zwykłym plikiem.").arg(raw));
            return result;
        }
        // The manifest's name must match exactly, while recordings match in any case. Past the
        // refusal below, an entry that is not the manifest has a value in `known`.
        const bool isManifest = path == QLatin1String(manifestFile);
        const std::optional<Entry> known = isManifest ? std::nullopt : entryForFile(path);
        if (!isManifest && !known) {
            result.error = refused(QStringLiteral("„%1” nie jest nagraniem programu.").arg(raw));
            return result;
        }
        const qint64 limit = isManifest ? 64 * 1024 : qint64(maxWavBytes);
        // An archive that admits to an oversized file is turned away before any of it is unpacked.
        if (archive_entry_size_is_set(entry) && archive_entry_size(entry) > limit) {
            result.error = refused(QStringLiteral("plik „%1” jest za duży.").arg(raw));
            return result;
        }
        // The declared size is not trusted: reading stops one byte past the limit.
        QByteArray bytes;
        char buffer[64 * 1024];
        la_ssize_t n = 0;
        while ((n = archive_read_data(reader.a, buffer, sizeof buffer)) > 0) {
            bytes.append(buffer, qsizetype(n));
            // The loop ends after the block that crosses the limit, so one entry holds at most the
            // limit and one 64 KiB buffer in memory.
            if (bytes.size() > limit)
                break;
        }
        if (n < 0) {
            result.error = refused(QStringLiteral("plik .zip jest uszkodzony."));
            return result;
        }
        if (bytes.size() > limit) {
            result.error = refused(QStringLiteral("plik „%1” jest za duży.").arg(raw));
            return result;
        }
        // Counts unpacked bytes over all entries, the manifest included, which bounds what many
        // small or highly compressed files can take together.
        total += bytes.size();
        if (total > maxArchiveBytes) {
            result.error = refused(QStringLiteral("w pliku jest za dużo danych."));
            return result;
        }
        if (isManifest) {
            manifestBytes = bytes;
            continue;
        }
        // Decoded only as a check; the pack keeps the file's original bytes.
        if (!decodeWav(reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size()))) {
            result.error = refused(QStringLiteral("„%1” nie jest nagraniem WAV, które program odtworzy.").arg(raw));
            return result;
        }
        // Keyed by the catalogue's spelling, so entries that differ only in case are one
        // recording: the later one replaces the earlier and result.recordings counts it once.
        files[known->fileInPack()] = bytes;
    }
    // The loop ends on any status but ARCHIVE_OK, a warning included; only the regular end of the
    // archive goes on from here.
    if (status != ARCHIVE_EOF) {
        result.error = refused(QStringLiteral("plik .zip jest uszkodzony."));
        return result;
    }
    if (files.empty()) {
        result.error = refused(QStringLiteral("nie ma w nim żadnego nagrania."));
        return result;
    }

    Manifest manifest;
    // A manifest is optional, and one that is not a JSON object reads as if its fields were
    // missing. A missing language counts as "pl", but one given as an empty string is refused.
    if (!manifestBytes.isEmpty()) {
        const QJsonDocument doc = QJsonDocument::fromJson(manifestBytes);
        const QJsonObject o = doc.object();
        manifest.name = o.value(QLatin1String("name")).toString();
        manifest.author = o.value(QLatin1String("author")).toString();
        manifest.date = o.value(QLatin1String("date")).toString();
        manifest.licence = o.value(QLatin1String("licence")).toString();
        manifest.language = o.value(QLatin1String("language")).toString(QStringLiteral("pl"));
        if (manifest.language != QLatin1String("pl")) {
            result.error = refused(QStringLiteral("to nie jest głos polski."));
            return result;
        }
    }
    // The name comes from the manifest, else from the archive's file name, else a fixed word:
    // without a manifest name, "glos-1.2.zip" gives "glos-1.2".
    QString name = safePackName(manifest.name);
    if (name.isEmpty())
        name = safePackName(QFileInfo(zipPath).completeBaseName());
    if (name.isEmpty())
        name = QStringLiteral("Głos");
    // The manifest is rewritten with the cleaned name, so it agrees with the folder the pack ends
    // up in.
    manifest.name = name;
    if (manifest.date.isEmpty())
        manifest.date = today();

    // Written into a fresh folder beside the packs under paths made here, not
    // taken from the archive, then put in place of a pack of that name.
    if (!QDir().mkpath(packsFolder())) {
        result.error =
            refused(QStringLiteral("nie można utworzyć folderu %1.").arg(QDir::toNativeSeparators(packsFolder())));
        return result;
    }
    // Lies in the packs' folder so that the move to its final place is a rename and not a copy
    // between file systems. Until auto-removal is turned off, each return below deletes it with
    // its contents.
    QTemporaryDir staging(packsFolder() + QStringLiteral("/.import-XXXXXX"));
    if (!staging.isValid() || !QDir().mkpath(staging.filePath(QLatin1String(soundFolder)))) {
        result.error =
            refused(QStringLiteral("nie można zapisać w folderze %1.").arg(QDir::toNativeSeparators(packsFolder())));
        return result;
    }
    QString error;
    for (const auto& [path, bytes] : files) {
        QFile out(staging.filePath(path));
        // The flush brings out a write error, such as a full disk, while the installed pack is
        // still untouched.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(bytes) != bytes.size() || !out.flush()) {
            result.error = refused(out.errorString());
            return result;
        }
    }
    if (!writeManifest(staging.path(), manifest, &error)) {
        result.error = refused(error);
        return result;
    }
    const QString target = packFolder(name);
    QString old;
    // A rename does not replace an existing pack, so that one is moved aside first, under a name
    // made from the current time in milliseconds.
    if (QFileInfo::exists(target)) {
        old = packsFolder() + QStringLiteral("/.old-") + QString::number(QDateTime::currentMSecsSinceEpoch());
        if (!QDir().rename(target, old)) {
            result.error = refused(QStringLiteral("nie można zastąpić głosu „%1”.").arg(name));
            return result;
        }
    }
    // If the new pack cannot take its place, the one moved aside is put back under its name.
    if (!QDir().rename(staging.path(), target)) {
        if (!old.isEmpty())
            QDir().rename(old, target);
        result.error = refused(QStringLiteral("nie można zapisać głosu „%1”.").arg(name));
        return result;
    }
    // The folder now bears the pack's name and no longer belongs to the temporary object. This
    // comes after the rename so that a failed one still cleans up.
    staging.setAutoRemove(false);
    // The replaced pack is deleted last, once the new one is in place; the import counts as done
    // whether or not the deletion succeeds.
    if (!old.isEmpty())
        QDir(old).removeRecursively();
    result.ok = true;
    result.name = name;
    result.recordings = int(files.size());
    return result;
}

bool exportPack(const QString& folder, const QString& zipPath, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // The archive is built in a temporary file and appears at zipPath only at commit(), so any
    // failure on the way leaves a file already there unchanged.
    QSaveFile out(zipPath);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    // Declared after `out`, so it is destroyed first, while the descriptor it writes to is still
    // open.
    ArchiveWriter writer;
    if (archive_write_set_format_zip(writer.a) != ARCHIVE_OK ||
        archive_write_open_fd(writer.a, int(out.handle())) != ARCHIVE_OK)
        return fail(QString::fromLocal8Bit(archive_error_string(writer.a)));

    const auto add = [&](const QString& path, const QByteArray& bytes) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(), archive_entry_free);
        archive_entry_set_pathname_utf8(e.get(), path.toUtf8().constData());
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        // The size has to be known before the header is written, and libarchive takes no more data
        // than it declares; a shorter count from the write below is therefore a failure.
        archive_entry_set_size(e.get(), bytes.size());
        archive_entry_set_mtime(e.get(), QDateTime::currentSecsSinceEpoch(), 0);
        if (archive_write_header(writer.a, e.get()) != ARCHIVE_OK ||
            archive_write_data(writer.a, bytes.constData(), std::size_t(bytes.size())) != bytes.size())
            return false;
        return true;
    };

    // A folder without a readable manifest can still be exported: its own name serves as the
    // pack's name and the other fields keep their defaults.
    Manifest manifest = readManifest(folder).value_or(Manifest{});
    if (manifest.name.isEmpty())
        manifest.name = QFileInfo(folder).fileName();
    QJsonObject o;
    o.insert(QLatin1String("name"), manifest.name);
    o.insert(QLatin1String("author"), manifest.author);
    o.insert(QLatin1String("date"), manifest.date);
    o.insert(QLatin1String("licence"), manifest.licence);
    // An empty language is written as "pl", since importPack would refuse an empty one.
    o.insert(QLatin1String("language"), manifest.language.isEmpty() ? QStringLiteral("pl") : manifest.language);
    if (!add(QLatin1String(manifestFile), QJsonDocument(o).toJson()))
        return fail(QString::fromLocal8Bit(archive_error_string(writer.a)));
    for (const Entry& e : catalogue()) {
        if (!hasRecording(folder, e))
            continue;
        QFile file(recordingPath(folder, e));
        // A recording that cannot be opened or is over importPack's limit for one file is left
        // out, and the export goes on with the rest.
        if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(maxWavBytes))
            continue;
        if (!add(e.fileInPack(), file.readAll()))
            return fail(QString::fromLocal8Bit(archive_error_string(writer.a)));
    }
    // Closing writes the zip's central directory, without which the archive cannot be read as a
    // whole, so it must succeed before the commit.
    if (archive_write_close(writer.a) != ARCHIVE_OK)
        return fail(QString::fromLocal8Bit(archive_error_string(writer.a)));
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

}  // namespace tikotak::pack
