#pragma once

#include "lang/readings.h"

#include <QList>
#include <QString>

#include <optional>

// A voice pack: a person's own recordings of the program's words, in a
// folder of the user's data ($XDG_DATA_HOME/Tikotak/glosy/<name>/) under the
// names the program already uses ("H_07.wav" for a sound carried in the
// program, "Zasoby/za-10.wav" for one of the sound folder), with a small
// manifest. A word the pack lacks is said by the built-in voice.
namespace tikotak::pack {

// The groups the recording window shows, as a person thinks of the words.
enum class Group { Hours, Minutes, Past, To, Half, DayTimes, Durations, Prompts };
QString groupTitle(Group group);

// One recording the program can say.
struct Entry {
    lang::Recording::Set set = lang::Recording::Set::Embedded;
    QString name;  // "H_07", "za-10"
    QString text;  // what is said: "siódma", "za dziesięć"
    Group group = Group::Hours;

    // Where it lies in a pack: "H_07.wav", "Zasoby/za-10.wav".
    QString fileInPack() const;
    bool operator==(const Entry&) const = default;
};

// Every recording, in the order of the word table the built-in set is made
// from (tools/make-recordings.tsv, carried in the program), grouped.
const QList<Entry>& catalogue();
// The entry a pack's file stands for, by its path in the pack without regard
// to case; nothing for any other path.
std::optional<Entry> entryForFile(const QString& pathInPack);

// A short sentence the recording is heard in, itself among the others
// ("za dziesięć" + "ósma" for the colloquial "ósma"), so that a person hears
// whether the new word fits beside the rest; the recording alone where it is
// said alone.
QList<Entry> sentenceFor(const Entry& entry);

// The manifest's file name in a pack.
inline constexpr char manifestFile[] = "manifest.json";

struct Manifest {
    QString name;  // shown in "Widok → Głos"
    QString author;  // who recorded it
    QString date;  // ISO date of the latest change
    QString licence;
    QString language = QStringLiteral("pl");
    bool operator==(const Manifest&) const = default;
};

// The folder that holds the packs, and the packs' folder names in it, sorted.
QString packsFolder();
QStringList packNames();
QString packFolder(const QString& name);
// A name that can be a folder of its own: no slashes, no leading dot, no
// control characters, at most 64 characters; empty when nothing is left.
QString safePackName(const QString& name);

std::optional<Manifest> readManifest(const QString& folder);
bool writeManifest(const QString& folder, const Manifest& manifest, QString* error = nullptr);
// The pack folder of that name, made with a manifest when it is not there.
QString ensurePack(const QString& name, const QString& author = {}, QString* error = nullptr);

// Whether the pack holds a recording of the entry (a regular file).
bool hasRecording(const QString& folder, const Entry& entry);
QString recordingPath(const QString& folder, const Entry& entry);

// Limits of a pack's file, as for the sound folder's recordings.
inline constexpr qint64 maxArchiveBytes = 256ll * 1024 * 1024;

struct ImportResult {
    bool ok = false;
    QString error;  // one Polish line when refused
    QString name;  // the pack's folder name
    int recordings = 0;
};

// Reads a pack's .zip and, when every entry in it passes, writes it as the
// pack of its manifest's name (else of the file's name), replacing one of
// that name. Refused whole, with nothing written, when an entry is not a
// regular file (a link, a device), has a path that is not one of the
// program's recordings or the manifest ("../", absolute, another name), is
// not a WAV file the program plays, or is over the sound folder's limits.
ImportResult importPack(const QString& zipPath);

// Writes the pack's manifest and recordings to a .zip; false with the reason.
bool exportPack(const QString& folder, const QString& zipPath, QString* error = nullptr);

}  // namespace tikotak::pack
