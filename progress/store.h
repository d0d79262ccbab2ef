#pragma once

#include "progress/answer.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The children who practise and every answer they give, in one SQLite file
// (Qt SQL's QSQLITE driver) in the user's data folder.
//
// The store never throws and never stops the exercises. When the file cannot
// be used (a missing folder that cannot be made, a damaged file, something
// that is not a regular file under its name, a file marked read-only, a lock
// held by another program, a full disk, a file written by a newer version)
// it says so in one Polish line, problem(), which the window shows as it is;
// it overwrites nothing, and writes become no-ops that return false. A file
// from a newer version, or one marked read-only, is still read.
//
// The file is checked when opened (PRAGMA quick_check) and every read's error
// is looked at: a damaged file is Unavailable, neither read on as if whole
// nor written; readFailed() tells a reader that what it got is not all.
//
// A Store belongs to the thread that made it (its connection is that
// thread's). Two stores, in one program or two, may use one file at once:
// the file is in WAL mode, readers never wait, and a writer waits up to the
// busy timeout for another writer's lock.
//
// A child's answer goes through keep(): it is written at once when the file
// can take it without waiting, and otherwise kept (in memory, and past
// Options::pendingInMemory in a small journal beside the file, which a later
// start takes over) until flushPending() finds the file free; the answers
// waiting are written in order, each once. tools/bench.sh store measures the
// writes with 100,000 answers already kept and under another program's lock.
//
// How the windows use it: the program opens the store after the first frame
// and, once, hands it the settings file's stars (importStars(firstChild(),
// ...)); "Kto ćwiczy?" lists children(), adds, renames and removes them and
// calls setCurrentChild(); an exercise window writes each answer with
// addAnswer() for currentChild() (the times as minutesOfDay(), the keys from
// answer.h) and the stars of a finished round with recordStars(), and shows
// problem() when it is not empty; "Postępy", the PDF report and the CSV
// export read answers() and stars() and pass them to rules.h and csv.h.
class QSqlQuery;

namespace tikotak::progress {

// A profile: a name and a picture; no other personal data is kept.
struct Child {
    ChildId id = 0;
    QString name;  // empty for the unnamed child
    QString animal;  // one of animalKeys()
    friend bool operator==(const Child&, const Child&) = default;
};

// The pictures a child can choose, as keys ("kot", "pies", ...), and the
// animal's Polish name for an accessible name or a list.
QStringList animalKeys();
QString animalName(const QString& key);

// The longest name, in characters as a reader counts them (an emoji is one).
inline constexpr int maxNameLength = 40;
// A name as kept: in Unicode's composed form (NFC), surrounding white space
// removed, inner runs of white space (new lines too) made one space.
QString cleanName(const QString& name);
// What two names are compared by: the cleaned name case-folded, so that
// "OLA" and "Ola", or "Zoë" typed either way, are one child.
QString nameKey(const QString& name);

// Answers of one exercise, level, try and mistake kind, counted by the
// database as they are written: what the progress window and the report sum
// up, without reading every answer.
struct Tally {
    QString exercise;
    int level = 0;
    int attempt = 1;
    QString mistake;  // empty: right
    int count = 0;
    QDateTime last;  // the latest of them
};

// The first tries of one local day, counted likewise.
struct DayTally {
    QDate day;
    int answers = 0;
    int right = 0;
};

// How many of a level's latest first tries the store keeps at hand: what
// "Co ćwiczyć dalej" looks at.
inline constexpr int recentAnswers = 20;

// The best stars of each exercise (its key) and level.
using Stars = std::map<std::pair<QString, int>, int>;

// "3 odpowiedzi czekają na zapisanie.": the line for answers kept waiting.
QString pendingText(qsizetype count);

class Store {
public:
    // The schema this version writes; a file with a higher
    // PRAGMA user_version is opened read-only.
    static constexpr int schemaVersion = 4;

    struct Options {
        QString path;  // empty: defaultPath()
        int busyTimeoutMs = 1000;  // how long a write waits for another program's lock
        // What only reads (the report, the CSV export): the file is opened
        // read-only and left as it was, byte for byte, with no -wal or -shm
        // left beside it; nothing is made, migrated or switched to WAL.
        bool readOnly = false;
        bool check = true;  // PRAGMA quick_check when opened
        bool knownDamaged = false;  // found damaged by another connection's check: not opened
        int pendingInMemory = 100;  // answers kept waiting in memory before the journal
    };

    // $XDG_DATA_HOME/Tikotak/postepy.sqlite, else ~/.local/share/Tikotak/postepy.sqlite.
    static QString defaultPath();

    // Opens (or makes) the file, its folder and its tables, bringing an older
    // schema up to date. Check problem() afterwards.
    // Nothing is made when the file is missing or empty and `readOnly` is
    // set (the line then says there are no answers yet).
    explicit Store(const Options& options);
    Store();  // at defaultPath()
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    enum class State {
        Ready,  // read and written
        ReadOnly,  // read, not written (a newer version's file, a file marked read-only)
        Unavailable,  // neither; nothing is read, nothing written
    };
    State state() const { return m_state; }
    QString path() const { return m_path; }

    // One line for the window, "Nie można zapisać postępów: …"; empty when
    // the latest operation went well. A lock held too long is reported by
    // the write that met it, and cleared by the next write that succeeds.
    QString problem() const { return m_problem; }
    // Whether a read since opening met an error: what it returned is not the
    // whole of the file.
    bool readFailed() const { return m_readFailed; }
    // Whether the file was found damaged (the problem line says so).
    bool damaged() const;

    // --- Profiles ---------------------------------------------------------

    // The named children, by name in Polish order. The unnamed child is not
    // among them.
    std::vector<Child> children() const;
    // The child whose answers are kept while nobody has been chosen; always
    // there in a usable file (0 when the file cannot be read).
    ChildId unnamedChild() const { return m_unnamed; }
    // The first named child made, else the unnamed one: where the stars of
    // the settings file go.
    ChildId firstChild() const;
    std::optional<Child> child(ChildId id) const;

    enum class NameCheck { Ok, Empty, TooLong, Taken, BadCharacters };
    // Whether `name` (cleaned) can be given to a child; `self` is the child
    // being renamed, whose own name is not "taken". Names are unique by
    // nameKey(). A name of invisible characters only is Empty; control and
    // text-direction characters are BadCharacters.
    NameCheck checkName(const QString& name, ChildId self = 0) const;

    // The new child's id; nullopt when the name does not pass checkName, the
    // animal is not one of animalKeys(), or the file cannot be written.
    std::optional<ChildId> addChild(const QString& name, const QString& animal);
    bool renameChild(ChildId id, const QString& name);
    bool setAnimal(ChildId id, const QString& animal);
    // Whether the practice windows start with "Czytaj mi" for the child (one
    // who cannot read yet): every task, answer and hint said aloud. Kept in
    // the file's settings, so the children's table stays as it is; false
    // for a child never set and when the file cannot be read.
    bool readAloud(ChildId id) const;
    bool setReadAloud(ChildId id, bool on);
    // Removes the child with all of its answers and stars. When it was the
    // current child, the unnamed child becomes current.
    bool removeChild(ChildId id);

    // The child chosen last, remembered in the file for the next start; the
    // unnamed child until one is chosen. A running program keeps its own
    // current child (another program may choose another meanwhile).
    ChildId currentChild() const;
    bool setCurrentChild(ChildId id);

    // --- Answers and stars ------------------------------------------------

    // Keeps one answer in a transaction of its own; answer.at defaults to now.
    // Waits up to the busy timeout and returns false when it cannot.
    bool addAnswer(const Answer& answer);
    // A child's answer, never lost: written now when the file takes it
    // without waiting (true), else kept waiting behind the ones before it.
    // An answer whose child has been removed meanwhile goes to the unnamed
    // child.
    bool keep(Answer answer);
    // Writes the answers waiting, oldest first, in one transaction; true when
    // none waits any more. Never waits for a lock.
    bool flushPending();
    qsizetype pendingCount() const;  // answers
    // Answers or a round's stars wait (recordStars() keeps them likewise
    // when another program's lock or a full disk refuses them).
    bool hasPending() const;
    // Puts the answers waiting in memory into the journal (the program is
    // closing and the file still cannot take them).
    void spillPending();
    // Keeps many answers in one transaction (an import, a fixture).
    bool addAnswers(const std::vector<Answer>& answers);
    // The answers of the given children (all children when empty), oldest
    // first.
    std::vector<Answer> answers(const std::vector<ChildId>& children = {}) const;
    // The same one at a time, without holding them: `row` returns false to
    // stop. A one-child read reads that child's rows only. False when the
    // read failed or was stopped.
    bool forEachAnswer(const std::vector<ChildId>& children, const std::function<bool(const Answer&)>& row) const;
    qint64 answerCount() const;
    qint64 answerCount(const std::vector<ChildId>& children) const;
    // One child's answers counted as Tally rows.
    std::vector<Tally> tallies(ChildId child) const;
    // One child's first tries counted per day, oldest first.
    std::vector<DayTally> dayTallies(ChildId child) const;
    // One child's latest recentAnswers first tries of each exercise and
    // level, oldest first, as answers() lists them: enough for nextPractice().
    std::vector<Answer> recentFirstTries(ChildId child) const;

    // Keeps `stars` for a child's exercise and level when better than the
    // best so far. Under another program's lock or on a full disk they wait
    // in memory with the answers (true), for the next flushPending().
    bool recordStars(ChildId child, const QString& exercise, int level, int stars);
    Stars stars(ChildId child) const;

    // The stars of the old settings file, taken once into `child` (see
    // firstChild()); later calls do nothing and return false. Whether it has
    // happened is kept in the file.
    bool importStars(ChildId child, const Stars& stars);
    bool starsImported() const;

    // --- A school's server (see school_store.h and sender.h) --------------

    // An answer waiting for the school's server, with the server's id of its
    // child.
    struct Outgoing {
        Answer answer;  // uuid set
        qint64 schoolChild = 0;
    };
    // The oldest `limit` answers of the school's children that the server
    // has not committed yet.
    std::vector<Outgoing> unsentAnswers(int limit) const;
    qint64 unsentCount() const;
    // Marks answers as committed by the server.
    bool markSent(const QStringList& uuids);
    // The class as the server lists it, kept here for when the server is
    // away: a child already here (by the server's id, else by name) is
    // updated, a new one added; a school child the server no longer lists
    // goes when none of its answers waits to be sent.
    bool cacheSchoolChildren(const std::vector<std::pair<qint64, Child>>& children);
    // Answers read from the server (their own uuid set): kept here as
    // already sent, once each; `seq` is the server's order, 0 when the next
    // read is to look at it again.
    struct Incoming {
        Answer answer;
        qint64 schoolChild = 0;
        qint64 seq = 0;
    };
    bool mergeSchoolAnswers(const std::vector<Incoming>& answers);
    // Where the next read from the server goes on: the highest seq kept.
    qint64 schoolMark() const;
    // The server's id of a child listed from it, 0 for a child of this computer.
    qint64 schoolId(ChildId id) const;
    ChildId childForSchoolId(qint64 schoolId) const;

private:
    struct Db;
    struct Pending;
    void open(const Options& options);
    bool connect(bool readOnly, bool immutable);
    void readVersion1();
    void adoptJournals();
    bool writeAnswers(const std::vector<Answer>& answers, const QString& journalId, qsizetype journalLines);
    void readFault() const;
    bool finished(const QSqlQuery& q) const;
    bool migrate();
    bool write(const std::function<bool()>& work);
    bool fail();
    bool writable() const { return m_state == State::Ready; }
    // Runs a query bound to one child and hands each row to `row`.
    void forEachRow(const QString& sql, ChildId child, const std::function<void(const QSqlQuery&)>& row) const;
    QString setting(const QString& key) const;
    bool putSetting(const QString& key, const QString& value);

    std::unique_ptr<Db> m_db;
    std::unique_ptr<Pending> m_pending;
    Options m_options;
    QString m_path;
    // Reads are const; a read that finds the file damaged still says so.
    mutable State m_state = State::Unavailable;
    mutable QString m_problem;
    mutable bool m_readFailed = false;
    ChildId m_unnamed = 0;
    int m_version = 0;  // the file's schema version once opened
    bool m_lastFaultPasses = false;  // the latest failed write met a lock or a full disk
};

}  // namespace tikotak::progress
