#include "progress/store.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QtDebug>

#include "lang/plural.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <deque>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tikotak::progress {

namespace {

struct AnimalRow {
    const char* key;
    const char* name;
};
constexpr AnimalRow animalRows[] = {
    {"kot", "Kot"}, {"pies", "Pies"},   {"lis", "Lis"},   {"sowa", "Sowa"},     {"jez", "Jeż"}, {"zaba", "Żaba"},
    {"mis", "Miś"}, {"zajac", "Zając"}, {"slon", "Słoń"}, {"zyrafa", "Żyrafa"}, {"lew", "Lew"}, {"pingwin", "Pingwin"},
};

// Keys of rows in the settings table. The first row holds a child's id as decimal text, the second
// the UTC moment of the import; for the second it is the row's presence that counts.
const QString keyCurrentChild = QStringLiteral("current_child");
const QString keyStarsImported = QStringLiteral("stars_imported");

// A child's "Czytaj mi", one setting a child.
QString readAloudKey(ChildId id)
{
    return QStringLiteral("read_aloud/%1").arg(id);
}

// SQLite's primary result codes that decide what the window is told.
enum SqliteCode { Busy = 5, Locked = 6, ReadOnlyDb = 8, Corrupt = 11, Full = 13, NotADb = 26 };

// SQLite's extended codes carry the primary code in their low byte: 261, a kind of busy, gives 261
// & 0xff = 5. An error without a number gives -1, which matches none of the codes above and so
// ends in the general message.
int primaryCode(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : -1;
}

QString line(const QString& why)
{
    return QStringLiteral("Nie można zapisać postępów: ") + why;
}
QString folderText(const QString& dir)
{
    return line(QStringLiteral("nie udało się utworzyć folderu %1.").arg(dir));
}
QString damagedText(const QString& path)
{
    return line(QStringLiteral("plik %1 jest uszkodzony.").arg(path));
}
QString readOnlyText(const QString& path)
{
    return line(QStringLiteral("plik %1 jest tylko do odczytu.").arg(path));
}
QString lockedText()
{
    return line(QStringLiteral("plik jest zajęty przez inny program."));
}
QString newerText()
{
    return line(QStringLiteral("zapisała je nowsza wersja Tikotaka."));
}
QString fullText()
{
    return line(QStringLiteral("brak miejsca na dysku."));
}
QString otherText(const QString& path)
{
    return line(QStringLiteral("błąd pliku %1.").arg(path));
}
QString notRegularText(const QString& path)
{
    return line(QStringLiteral("%1 nie jest zwykłym plikiem.").arg(path));
}
QString emptyText(const QString& path)
{
    return QStringLiteral("Nie ma jeszcze zapisanych postępów (plik %1 nie istnieje albo jest pusty).").arg(path);
}

// The tables of version 2, made at once in a new file; the steps after
// version 2 follow as for an older file.
const char* const createSchema[] = {
    "CREATE TABLE children(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, animal TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE answers(id INTEGER PRIMARY KEY,"
    " child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
    " exercise TEXT NOT NULL, level INTEGER NOT NULL, form TEXT NOT NULL DEFAULT '',"
    " options TEXT NOT NULL DEFAULT '', asked INTEGER NOT NULL, answered INTEGER NOT NULL,"
    " attempt INTEGER NOT NULL DEFAULT 1, mistake TEXT NOT NULL DEFAULT '',"
    " millis INTEGER NOT NULL DEFAULT 0, at INTEGER NOT NULL)",
    "CREATE INDEX answers_by_child ON answers(child)",
    "CREATE TABLE stars(child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
    " exercise TEXT NOT NULL, level INTEGER NOT NULL, stars INTEGER NOT NULL,"
    " PRIMARY KEY(child, exercise, level)) WITHOUT ROWID",
    "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
};

// Version 3 counts the answers as they are written, per level and per day,
// and keeps each level's latest first tries at hand: the progress window
// reads a few hundred rows instead of every answer, and the file grows by
// little. The counts are derived from the answers: a later version may
// rebuild them.
const char* const migrate2to3[] = {
    "CREATE TABLE counts(child INTEGER NOT NULL, exercise TEXT NOT NULL, level INTEGER NOT NULL,"
    " attempt INTEGER NOT NULL, mistake TEXT NOT NULL, answers INTEGER NOT NULL, last INTEGER NOT NULL,"
    " PRIMARY KEY(child, exercise, level, attempt, mistake)) WITHOUT ROWID",
    "CREATE TABLE days(child INTEGER NOT NULL, day TEXT NOT NULL, answers INTEGER NOT NULL,"
    " right INTEGER NOT NULL, PRIMARY KEY(child, day)) WITHOUT ROWID",
    "CREATE TABLE recent(child INTEGER NOT NULL, exercise TEXT NOT NULL, level INTEGER NOT NULL,"
    " at INTEGER NOT NULL, answer INTEGER NOT NULL, PRIMARY KEY(child, exercise, level, at, answer)) WITHOUT ROWID",
    "INSERT INTO counts SELECT child, exercise, level, attempt, mistake, count(*), max(at)"
    " FROM answers GROUP BY child, exercise, level, attempt, mistake",
    "INSERT INTO days SELECT child, date(at, 'unixepoch', 'localtime') AS day, count(*), sum(mistake = '')"
    " FROM answers WHERE attempt = 1 GROUP BY child, day",
    "INSERT INTO recent SELECT child, exercise, level, at, id FROM (SELECT *, row_number() OVER"
    " (PARTITION BY child, exercise, level ORDER BY at DESC, id DESC) AS r FROM answers WHERE attempt = 1)"
    " WHERE r <= 20",
    "CREATE TRIGGER answers_counted AFTER INSERT ON answers BEGIN"
    " INSERT INTO counts VALUES(NEW.child, NEW.exercise, NEW.level, NEW.attempt, NEW.mistake, 1, NEW.at)"
    "  ON CONFLICT(child, exercise, level, attempt, mistake)"
    "  DO UPDATE SET answers = answers + 1, last = max(last, excluded.last);"
    " INSERT INTO days SELECT NEW.child, date(NEW.at, 'unixepoch', 'localtime'), 1, NEW.mistake = ''"
    "  WHERE NEW.attempt = 1"
    "  ON CONFLICT(child, day) DO UPDATE SET answers = answers + 1, right = right + excluded.right;"
    " INSERT INTO recent SELECT NEW.child, NEW.exercise, NEW.level, NEW.at, NEW.id WHERE NEW.attempt = 1;"
    " DELETE FROM recent WHERE NEW.attempt = 1"
    "  AND child = NEW.child AND exercise = NEW.exercise AND level = NEW.level"
    "  AND (at, answer) < (SELECT at, answer FROM recent"
    "   WHERE child = NEW.child AND exercise = NEW.exercise AND level = NEW.level"
    "   ORDER BY at DESC, answer DESC LIMIT 1 OFFSET 19);"
    " END",
};
// The number stands in the SQL as "r <= 20" and "OFFSET 19". The trigger finds the 20th newest try
// of the level and deletes what is older; with fewer than 20 the inner SELECT has no row, the
// comparison is NULL and nothing is deleted. A different number needs a new migration as well,
// because files already at version 3 keep the trigger they were made with.
static_assert(recentAnswers == 20, "the triggers and the migration keep 20 latest first tries");

// --- School server: each answer's own id and whether the school has it ----
// Version 4 gives every answer a UUID, made when it is given, so that a copy
// on a school's server can be told from a second copy of it; `sent` marks
// the ones the server has committed. A child listed from the school's
// server keeps the server's id (school_id), which its answers are sent with;
// an answer read from the server keeps its place in the server's order
// (school_seq), from where the next read goes on.
// Answers kept before version 4 get an id of their own here.
const char* const migrate3to4[] = {
    "ALTER TABLE answers ADD COLUMN uuid TEXT",
    "ALTER TABLE answers ADD COLUMN sent INTEGER NOT NULL DEFAULT 0",
    "UPDATE answers SET uuid = lower(hex(randomblob(4)) || '-' || hex(randomblob(2)) || '-4'"
    " || substr(hex(randomblob(2)), 2) || '-' || substr('89ab', 1 + (abs(random()) % 4), 1)"
    " || substr(hex(randomblob(2)), 2) || '-' || hex(randomblob(6)))",
    "CREATE UNIQUE INDEX answers_by_uuid ON answers(uuid)",
    "CREATE INDEX answers_unsent ON answers(id) WHERE sent = 0",
    "ALTER TABLE answers ADD COLUMN school_seq INTEGER",
    "CREATE INDEX answers_by_school_seq ON answers(school_seq) WHERE school_seq IS NOT NULL",
    "ALTER TABLE children ADD COLUMN school_id INTEGER",
    "CREATE UNIQUE INDEX children_by_school_id ON children(school_id)",
};
// --- end of the school server's columns ----------------------------------

// Version 1 kept a child's name only, and each answer as right or wrong with
// its times as "HH:MM" and its moment as UTC "YYYY-MM-DDTHH:MM:SS". Its
// answers become first tries; a wrong one's kind was not kept ("inny").
const char* const migrate1to2[] = {
    "ALTER TABLE children ADD COLUMN animal TEXT NOT NULL DEFAULT ''",
    "CREATE TABLE answers_v2(id INTEGER PRIMARY KEY,"
    " child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
    " exercise TEXT NOT NULL, level INTEGER NOT NULL, form TEXT NOT NULL DEFAULT '',"
    " options TEXT NOT NULL DEFAULT '', asked INTEGER NOT NULL, answered INTEGER NOT NULL,"
    " attempt INTEGER NOT NULL DEFAULT 1, mistake TEXT NOT NULL DEFAULT '',"
    " millis INTEGER NOT NULL DEFAULT 0, at INTEGER NOT NULL)",
    "INSERT INTO answers_v2(id, child, exercise, level, asked, answered, attempt, mistake, at)"
    " SELECT id, child, exercise, level,"
    " CAST(substr(asked, 1, 2) AS INTEGER) * 60 + CAST(substr(asked, 4, 2) AS INTEGER),"
    " CAST(substr(answered, 1, 2) AS INTEGER) * 60 + CAST(substr(answered, 4, 2) AS INTEGER),"
    " 1, CASE WHEN right THEN '' ELSE 'inny' END, CAST(strftime('%s', at) AS INTEGER) FROM answers",
    "DROP TABLE answers",
    "ALTER TABLE answers_v2 RENAME TO answers",
    "CREATE INDEX answers_by_child ON answers(child)",
    "CREATE TABLE stars(child INTEGER NOT NULL REFERENCES children(id) ON DELETE CASCADE,"
    " exercise TEXT NOT NULL, level INTEGER NOT NULL, stars INTEGER NOT NULL,"
    " PRIMARY KEY(child, exercise, level)) WITHOUT ROWID",
};

// Counts characters as a reader sees them: a letter followed by a combining accent is two QChars
// but one grapheme. toNextBoundary() returns -1 past the end, which ends the loop.
int graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

// An empty key is not in the list, so addChild and setAnimal refuse it. Children brought over from
// version 1 have an empty animal until setAnimal gives them one.
bool isAnimal(const QString& key)
{
    return animalKeys().contains(key);
}

// The columns an Answer is read from, each with `table` before it.
QString answerColumns(const QString& table = {})
{
    QStringList columns;
    for (const char* c :
         {"child", "exercise", "level", "form", "options", "asked", "answered", "attempt", "mistake", "millis", "at"})
        columns << table + QLatin1String(c);
    return columns.join(QStringLiteral(", "));
}

// A null QString would be bound as NULL; an empty text is what is meant.
QString text(const QString& s)
{
    // The text columns are NOT NULL, so a NULL, say for the mistake of a right answer, would fail
    // the insert and roll back the whole batch.
    return s.isNull() ? QStringLiteral("") : s;
}

// The query must stand on a row whose columns are those of answerColumns(), in that order. The
// moment is stored as seconds since the epoch and comes back as local time.
Answer answerFrom(const QSqlQuery& q)
{
    Answer a;
    a.child = q.value(0).toLongLong();
    a.exercise = q.value(1).toString();
    a.level = q.value(2).toInt();
    a.form = q.value(3).toString();
    a.options = q.value(4).toString();
    a.asked = q.value(5).toInt();
    a.answered = q.value(6).toInt();
    a.attempt = q.value(7).toInt();
    a.mistake = q.value(8).toString();
    a.millis = q.value(9).toInt();
    a.at = QDateTime::fromSecsSinceEpoch(q.value(10).toLongLong());
    return a;
}

}  // namespace

QStringList animalKeys()
{
    QStringList keys;
    for (const auto& row : animalRows)
        keys << QString::fromLatin1(row.key);
    return keys;
}

// Gives an empty text for a key that is not in the table, including the empty key of a child
// without an animal.
QString animalName(const QString& key)
{
    for (const auto& row : animalRows)
        if (key == QLatin1String(row.key))
            return QString::fromUtf8(row.name);
    return {};
}

QString cleanName(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C).simplified();
}

QString nameKey(const QString& name)
{
    // Folding may undo the composed form ("İ" folds to i and a dot above).
    return cleanName(name).toCaseFolded().normalized(QString::NormalizationForm_C);
}

namespace {

// Characters that change the direction of the text around them: a name
// with them shows other letters than it is made of, and reorders a line it
// is part of.
bool directionFormat(char32_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Nothing on the screen: spaces, format characters, marks with nothing to
// sit on, and the letters that are drawn as blanks.
bool invisible(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
        return true;
    default:
        return c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0 || c == 0x2800 || c == 0x180E;
    }
}

}  // namespace

struct Store::Db {
    QString connection;
    QSqlDatabase db;
    std::optional<QSqlQuery> insert;
    std::optional<QSqlQuery> keepInsert;
    // The latest failure. A statement that succeeds does not clear it, so write() empties it
    // before it starts.
    QSqlError lastError;

    // Runs a statement with its values bound; keeps the error when it fails.
    bool run(QSqlQuery& q)
    {
        if (q.exec())
            return true;
        lastError = q.lastError();
        // A lock held elsewhere or a full disk is waited out, not a fault
        // worth a line at each try: the window's line says it.
        if (const int code = primaryCode(lastError); code != Busy && code != Locked && code != Full)
            qWarning("tikotak: progress store: %s", qPrintable(lastError.text()));
        return false;
    }
    bool run(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db);
        if (!q.prepare(sql)) {
            lastError = q.lastError();
            qWarning("tikotak: progress store: %s", qPrintable(lastError.text()));
            return false;
        }
        for (const QVariant& v : values)
            q.addBindValue(v);
        return run(q);
    }
    // Undoes the transaction, if a failed statement has not already undone it.
    void rollback()
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    // The first column of the first row, or nothing.
    std::optional<QVariant> value(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            lastError = q.lastError();
            return std::nullopt;
        }
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!run(q))
            return std::nullopt;
        if (!q.next()) {
            // No row, or a step that failed on a damaged page.
            if (q.lastError().isValid()) {
                lastError = q.lastError();
                return std::nullopt;
            }
            return QVariant();
        }
        return q.value(0);
    }
};

// A journal is a text file beside the progress file, "postepy.sqlite.czeka-ID":
// a first line with its id, then one answer a line. It is locked by the
// program that writes it; a later start takes over one whose program has
// gone. Its answers are written with a mark "journal:ID" in the same
// transaction, so that a journal found again after that (the program ended
// before removing it) is not written twice.
struct Store::Pending {
    struct Journal {
        QString path;
        QString id;
        std::unique_ptr<QLockFile> lock;
        std::vector<Answer> answers;  // what it holds, oldest first
    };
    std::vector<Journal> journals;  // older ones first; the last may be this program's own
    bool ownOpen = false;  // the last journal is this program's and takes more
    std::deque<Answer> memory;  // after every journal
    struct StarsKept {
        ChildId child;
        QString exercise;
        int level;
        int stars;
    };
    std::vector<StarsKept> stars;  // a round's stars the file could not take
    std::vector<QString> forget;  // marks of journals removed, to be dropped

    qsizetype count() const
    {
        qsizetype n = static_cast<qsizetype>(memory.size());
        for (const Journal& j : journals)
            n += static_cast<qsizetype>(j.answers.size());
        return n;
    }
};

QString Store::defaultPath()
{
#ifdef Q_OS_WIN
    // %LOCALAPPDATA%, where Windows programs keep their users' data.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        QStringLiteral("/Tikotak/postepy.sqlite");
#else
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/Tikotak/postepy.sqlite");
#endif
}

Store::Store(const Options& options)
    : m_db(std::make_unique<Db>()),
      m_pending(std::make_unique<Pending>()),
      m_options(options)
{
    static std::atomic<int> serial{0};
    m_db->connection = QStringLiteral("tikotak-progress-%1").arg(serial++);
    m_path = options.path.isEmpty() ? defaultPath() : options.path;
    m_options.pendingInMemory = std::max(1, options.pendingInMemory);
    open(options);
    if (m_state == State::Unavailable && m_db->db.isOpen())
        m_db->db.close();
    if (!options.readOnly)
        adoptJournals();
}

Store::Store() : Store(Options{}) { }

Store::~Store()
{
    m_db->insert.reset();
    m_db->keepInsert.reset();
    if (m_db->db.isValid())
        m_db->db.close();
    m_db->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_db->connection);
}

bool Store::connect(bool readOnly, bool immutable)
{
    if (m_db->db.isValid()) {
        m_db->insert.reset();
        m_db->keepInsert.reset();
        m_db->db.close();
        m_db->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_db->connection);
    }
    m_db->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_db->connection);
    QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(0, m_options.busyTimeoutMs));
    if (readOnly)
        opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
    if (immutable) {
        // Nothing beside the file: no program has it open, and all of it is
        // in the file itself. Read as it is, so that no -wal or -shm is
        // made (a read-only connection could not remove them afterwards).
        QUrl url = QUrl::fromLocalFile(m_path);
        url.setQuery(QStringLiteral("mode=ro&immutable=1"));
        m_db->db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        opts += QStringLiteral(";QSQLITE_OPEN_URI");
    } else {
        m_db->db.setDatabaseName(m_path);
    }
    m_db->db.setConnectOptions(opts);
    if (!m_db->db.open()) {
        m_db->lastError = m_db->db.lastError();
        qWarning("tikotak: progress store: %s", qPrintable(m_db->lastError.text()));
        return false;
    }
    return true;
}

bool Store::damaged() const
{
    return m_problem == damagedText(m_path);
}

void Store::open(const Options& options)
{
    if (options.knownDamaged) {
        m_problem = damagedText(m_path);
        return;
    }
    const QFileInfo info(m_path);
    const QString dir = info.absolutePath();
    if (!options.readOnly && (!QDir().mkpath(dir) || !QFileInfo(dir).isDir())) {
        m_problem = folderText(dir);
        return;
    }

    // Only a regular file is opened: a FIFO would block the first read for
    // ever, and a device or a folder is nobody's progress. Asked without
    // opening, then opened without blocking and asked again.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat st { };
    const bool exists = ::stat(native.constData(), &st) == 0;
    if (!exists) {
        struct stat link { };
        if (errno != ENOENT || ::lstat(native.constData(), &link) == 0) {
            // A link to nowhere would make a file where it points.
            m_problem = errno == ENOENT || S_ISLNK(link.st_mode) ? notRegularText(m_path) : otherText(m_path);
            return;
        }
        if (options.readOnly) {
            m_problem = emptyText(m_path);
            return;
        }
    } else if (!S_ISREG(st.st_mode)) {
        m_problem = notRegularText(m_path);
        return;
    }
    // SQLite opens the files beside it by their names too.
    for (const char* beside : {"-wal", "-shm", "-journal"}) {
        struct stat other { };
        const QByteArray name = native + beside;
        if (::lstat(name.constData(), &other) == 0 && !S_ISREG(other.st_mode)) {
            m_problem = notRegularText(QFile::decodeName(name));
            return;
        }
    }

    // A file that is not SQLite's is left alone: opening it would only fail,
    // and nothing must be written over what may be someone's data.
    bool readOnly = options.readOnly;
    bool empty = !exists;
    if (exists) {
        const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            m_problem = otherText(m_path);
            return;
        }
        char head[16] = {};
        struct stat opened { };
        const bool regular = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
        const ssize_t got = regular ? ::read(fd, head, sizeof head) : -1;
        ::close(fd);
        if (!regular) {
            m_problem = notRegularText(m_path);
            return;
        }
        empty = opened.st_size == 0;
        if (!empty && (got != 16 || QByteArray(head, 16) != QByteArray("SQLite format 3\0", 16))) {
            m_problem = damagedText(m_path);
            return;
        }
        // Marked read-only by its owner: kept so, even for a user (root) whom
        // the system would let write.
        const bool writeBits = (opened.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
        readOnly = readOnly || !writeBits || !info.isWritable();
    }
    if (empty && readOnly) {
        // Nothing to read, and nothing to be made by asking.
        m_problem = options.readOnly ? emptyText(m_path) : readOnlyText(m_path);
        return;
    }

    if (!empty) {
        // The file is read first through a read-only connection: its version,
        // whether it is ours, and whether it is whole.
        const bool alone =
            !QFileInfo::exists(m_path + QStringLiteral("-wal")) && !QFileInfo::exists(m_path + QStringLiteral("-shm"));
        if (!connect(true, alone)) {
            m_problem = otherText(m_path);
            return;
        }
        const auto version = m_db->value(QStringLiteral("PRAGMA user_version"));
        const auto tables = m_db->value(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!version || !tables) {
            const int code = primaryCode(m_db->lastError);
            m_problem = code == Corrupt || code == NotADb ? damagedText(m_path) : otherText(m_path);
            return;
        }
        if (version->toInt() == 0 && tables->toInt() > 0) {
            // Tables without our version: another program's database.
            m_problem = damagedText(m_path);
            return;
        }
        if (options.check) {
            const auto check = m_db->value(QStringLiteral("PRAGMA quick_check(1)"));
            if (!check || check->toString() != QLatin1String("ok")) {
                const int code = check ? Corrupt : primaryCode(m_db->lastError);
                m_problem = code == Corrupt || code == NotADb ? damagedText(m_path) : otherText(m_path);
                return;
            }
        }
        m_version = version->toInt();
        const bool newer = m_version > schemaVersion;
        if (newer || readOnly) {
            if (m_version == 0) {
                // An SQLite file without tables: no answers in it yet.
                m_problem = options.readOnly ? emptyText(m_path) : readOnlyText(m_path);
                return;
            }
            m_state = State::ReadOnly;
            // Asked to read only: nothing to say. Otherwise the window says
            // why nothing is written.
            m_problem = options.readOnly ? QString() : newer ? newerText() : readOnlyText(m_path);
            if (m_version == 1)
                readVersion1();
            m_unnamed = m_db->value(QStringLiteral("SELECT id FROM children WHERE name = ''"))
                            .value_or(QVariant())
                            .toLongLong();
            return;
        }
    }

    if (!connect(false, false)) {
        m_problem = otherText(m_path);
        return;
    }
    m_db->run(QStringLiteral("PRAGMA foreign_keys = ON"));
    // WAL: a reader never waits for a writer, and a commit needs no sync of
    // the file (NORMAL), which keeps an answer's write short.
    const auto mode = m_db->value(QStringLiteral("PRAGMA journal_mode = WAL"));
    if (!mode || mode->toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
        const int code = primaryCode(m_db->lastError);
        m_problem = code == Busy || code == Locked ? lockedText() : otherText(m_path);
        return;
    }
    m_db->run(QStringLiteral("PRAGMA synchronous = NORMAL"));

    m_state = State::Ready;
    if (!migrate()) {
        const int code = primaryCode(m_db->lastError);
        m_state = State::Unavailable;
        m_problem = code == Busy || code == Locked ? lockedText()
            : code == Corrupt || code == NotADb    ? damagedText(m_path)
            : code == Full                         ? fullText()
                                                   : otherText(m_path);
        return;
    }
    m_db->insert.emplace(m_db->db);
    m_db->insert->prepare(QStringLiteral("INSERT INTO answers(%1, uuid) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                              .arg(answerColumns()));
    // A kept answer whose child was removed meanwhile (by another program)
    // goes to the unnamed child rather than nowhere.
    m_db->keepInsert.emplace(m_db->db);
    m_db->keepInsert->prepare(
        QStringLiteral("INSERT INTO answers(%1, uuid) VALUES(coalesce((SELECT id FROM children WHERE id = ?),"
                       " (SELECT id FROM children WHERE name = '')), ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(answerColumns()));
}

// A file of the first version read where it cannot be brought up to date:
// views of this connection's own show it as today's tables look, as the
// migration would make them.
void Store::readVersion1()
{
    for (const char* sql : {
             "CREATE TEMP VIEW children AS SELECT id, name, '' AS animal FROM main.children",
             "CREATE TEMP VIEW answers AS SELECT id, child, exercise, level, '' AS form, '' AS options,"
             " CAST(substr(asked, 1, 2) AS INTEGER) * 60 + CAST(substr(asked, 4, 2) AS INTEGER) AS asked,"
             " CAST(substr(answered, 1, 2) AS INTEGER) * 60 + CAST(substr(answered, 4, 2) AS INTEGER) AS answered,"
             " 1 AS attempt, CASE WHEN right THEN '' ELSE 'inny' END AS mistake, 0 AS millis,"
             " CAST(strftime('%s', at) AS INTEGER) AS at FROM main.answers",
             "CREATE TEMP TABLE stars(child INTEGER, exercise TEXT, level INTEGER, stars INTEGER)",
         })
        m_db->run(QString::fromLatin1(sql));
}
bool Store::migrate()
{
    const auto current = [&] {
        return m_db->value(QStringLiteral("PRAGMA user_version")).value_or(QVariant(-1)).toInt();
    };
    const auto unnamed = [&] {
        return m_db->value(QStringLiteral("SELECT id FROM children WHERE name = ''")).value_or(QVariant()).toLongLong();
    };
    // Up to date: nothing to write, so a file another program is writing to
    // opens without waiting.
    if (current() == schemaVersion && (m_unnamed = unnamed()) != 0)
        return true;

    if (!m_db->run(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    const auto steps = [&] {
        // Read again under the lock: another instance may have done it.
        const int version = current();
        if (version < 0)
            return false;
        const auto run = [&](const auto& statements) {
            for (const char* sql : statements)
                if (!m_db->run(QString::fromLatin1(sql)))
                    return false;
            return true;
        };
        // A new file gets version 2's tables and goes on from there, as an
        // older file does.
        if (version == 0 && !run(createSchema))
            return false;
        if (version == 1 && !run(migrate1to2))
            return false;
        if (version <= 2 && !run(migrate2to3))
            return false;
        if (version <= 3 && !run(migrate3to4))
            return false;
        // The version is this program's constant, not text from outside.
        if (version < schemaVersion && !m_db->run(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))
            return false;
        return m_db->run(QStringLiteral("INSERT OR IGNORE INTO children(name, animal) VALUES('', '')"));
    };
    if (!steps() || !m_db->run(QStringLiteral("COMMIT"))) {
        const QSqlError error = m_db->lastError;
        m_db->rollback();
        m_db->lastError = error;
        return false;
    }
    m_version = schemaVersion;
    m_unnamed = unnamed();
    return m_unnamed != 0;
}

bool Store::write(const std::function<bool()>& work)
{
    if (!writable())
        return false;
    m_db->lastError = QSqlError();
    if (!m_db->run(QStringLiteral("BEGIN IMMEDIATE")))
        return fail();
    if (!work()) {
        const QSqlError error = m_db->lastError;
        m_db->rollback();
        m_db->lastError = error;
        // A refusal by the rules (a name taken, no such child) is no fault of
        // the file.
        return error.type() == QSqlError::NoError ? false : fail();
    }
    if (!m_db->run(QStringLiteral("COMMIT"))) {
        const QSqlError error = m_db->lastError;
        m_db->rollback();
        m_db->lastError = error;
        return fail();
    }
    m_problem.clear();
    return true;
}

bool Store::fail()
{
    const int code = primaryCode(m_db->lastError);
    m_lastFaultPasses = code == Busy || code == Locked || code == Full;
    switch (code) {
    case Busy:
    case Locked:
        m_problem = lockedText();
        break;
    case ReadOnlyDb:
        m_state = State::ReadOnly;
        m_problem = readOnlyText(m_path);
        break;
    case Corrupt:
    case NotADb:
        m_state = State::Unavailable;
        m_problem = damagedText(m_path);
        break;
    case Full:
        m_problem = fullText();
        break;
    default:
        m_problem = otherText(m_path);
    }
    m_db->lastError = QSqlError();
    return false;
}

QString Store::setting(const QString& key) const
{
    if (m_state == State::Unavailable)
        return {};
    const auto value = m_db->value(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key});
    if (!value)
        readFault();
    return value.value_or(QVariant()).toString();
}

// Opens no transaction of its own; it is meant to be called from the work given to write(), so
// that the setting is kept or dropped with the rest.
bool Store::putSetting(const QString& key, const QString& value)
{
    return m_db->run(QStringLiteral("INSERT INTO settings(key, value) VALUES(?, ?)"
                                    " ON CONFLICT(key) DO UPDATE SET value = excluded.value"),
                     {key, value});
}

std::vector<Child> Store::children() const
{
    std::vector<Child> list;
    if (m_state == State::Unavailable)
        return list;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT id, name, animal FROM children WHERE name <> ''")) || !m_db->run(q)) {
        readFault();
        return list;
    }
    while (q.next())
        list.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
    if (!finished(q))
        return {};
    QCollator collator{QLocale(QLocale::Polish, QLocale::Poland)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(),
                     [&](const Child& a, const Child& b) { return collator.compare(a.name, b.name) < 0; });
    return list;
}

ChildId Store::firstChild() const
{
    if (m_state == State::Unavailable)
        return 0;
    const auto id = m_db->value(QStringLiteral("SELECT min(id) FROM children WHERE name <> ''"));
    if (!id)
        readFault();
    return id && !id->isNull() ? id->toLongLong() : m_unnamed;
}

std::optional<Child> Store::child(ChildId id) const
{
    if (m_state == State::Unavailable)
        return std::nullopt;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT id, name, animal FROM children WHERE id = ?")))
        return std::nullopt;
    q.addBindValue(id);
    if (!m_db->run(q)) {
        readFault();
        return std::nullopt;
    }
    if (!q.next()) {
        finished(q);
        return std::nullopt;
    }
    return Child{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

Store::NameCheck Store::checkName(const QString& name, ChildId self) const
{
    const QString clean = cleanName(name);
    const auto points = clean.toUcs4();
    if (std::all_of(points.begin(), points.end(), invisible))
        return NameCheck::Empty;
    if (std::any_of(points.begin(), points.end(),
                    [](char32_t c) { return QChar::category(c) == QChar::Other_Control || directionFormat(c); }))
        return NameCheck::BadCharacters;
    if (graphemeCount(clean) > maxNameLength)
        return NameCheck::TooLong;
    const QString key = nameKey(clean);
    for (const Child& c : children())
        if (c.id != self && nameKey(c.name) == key)
            return NameCheck::Taken;
    return NameCheck::Ok;
}

// The name is checked before the transaction starts. Should another instance add the very same
// name in between, the UNIQUE column makes the insert fail and nothing is added.
std::optional<ChildId> Store::addChild(const QString& name, const QString& animal)
{
    if (!writable() || !isAnimal(animal) || checkName(name) != NameCheck::Ok)
        return std::nullopt;
    ChildId id = 0;
    const bool ok = write([&] {
        QSqlQuery q(m_db->db);
        q.prepare(QStringLiteral("INSERT INTO children(name, animal) VALUES(?, ?)"));
        q.addBindValue(cleanName(name));
        q.addBindValue(animal);
        if (!m_db->run(q))
            return false;
        // Handed out through the captured variable; if the COMMIT then fails, ok is false and the
        // id is dropped.
        id = q.lastInsertId().toLongLong();
        return true;
    });
    return ok && id != 0 ? std::optional<ChildId>(id) : std::nullopt;
}

bool Store::renameChild(ChildId id, const QString& name)
{
    if (!writable() || id == m_unnamed || checkName(name, id) != NameCheck::Ok)
        return false;
    return write([&] {
        QSqlQuery q(m_db->db);
        q.prepare(QStringLiteral("UPDATE children SET name = ? WHERE id = ? AND name <> ''"));
        q.addBindValue(cleanName(name));
        q.addBindValue(id);
        // An unknown id changes no row and raises no SQL error, so the row count is what turns it
        // into a refusal.
        return m_db->run(q) && q.numRowsAffected() == 1;
    });
}

bool Store::setAnimal(ChildId id, const QString& animal)
{
    if (!writable() || id == m_unnamed || !isAnimal(animal))
        return false;
    return write([&] {
        QSqlQuery q(m_db->db);
        q.prepare(QStringLiteral("UPDATE children SET animal = ? WHERE id = ? AND name <> ''"));
        q.addBindValue(animal);
        q.addBindValue(id);
        // As in renameChild(), an unknown id shows by the number of changed rows.
        return m_db->run(q) && q.numRowsAffected() == 1;
    });
}

bool Store::removeChild(ChildId id)
{
    if (!writable() || id == m_unnamed)
        return false;
    const bool wasCurrent = currentChild() == id;
    return write([&] {
        // The answers and stars go with the child, also in a file whose
        // connection did not turn foreign keys on.
        if (!m_db->run(QStringLiteral("DELETE FROM answers WHERE child = ?"), {id}) ||
            !m_db->run(QStringLiteral("DELETE FROM counts WHERE child = ?"), {id}) ||
            !m_db->run(QStringLiteral("DELETE FROM days WHERE child = ?"), {id}) ||
            !m_db->run(QStringLiteral("DELETE FROM recent WHERE child = ?"), {id}) ||
            !m_db->run(QStringLiteral("DELETE FROM stars WHERE child = ?"), {id}))
            return false;
        QSqlQuery q(m_db->db);
        q.prepare(QStringLiteral("DELETE FROM children WHERE id = ? AND name <> ''"));
        q.addBindValue(id);
        if (!m_db->run(q) || q.numRowsAffected() != 1)
            return false;
        if (!m_db->run(QStringLiteral("DELETE FROM settings WHERE key = ?"), {readAloudKey(id)}))
            return false;
        return !wasCurrent || putSetting(keyCurrentChild, QString::number(m_unnamed));
    });
}

bool Store::readAloud(ChildId id) const
{
    return setting(readAloudKey(id)) == QLatin1String("1");
}

bool Store::setReadAloud(ChildId id, bool on)
{
    if (!writable())
        return false;
    return write([&] {
        QSqlQuery q(m_db->db);
        q.prepare(QStringLiteral("SELECT 1 FROM children WHERE id = ?"));
        q.addBindValue(id);
        if (!m_db->run(q) || !q.next())
            return false;
        return putSetting(readAloudKey(id), on ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

ChildId Store::currentChild() const
{
    bool ok = false;
    const ChildId id = setting(keyCurrentChild).toLongLong(&ok);
    // A missing setting, one that is no number and the id of a child no longer there all lead to
    // the unnamed child.
    return ok && child(id) ? id : m_unnamed;
}

bool Store::setCurrentChild(ChildId id)
{
    if (!writable() || !child(id))
        return false;
    return write([&] { return putSetting(keyCurrentChild, QString::number(id)); });
}

bool Store::addAnswer(const Answer& answer)
{
    return addAnswers({answer});
}

namespace {

// An answer's values in the order of the answers' INSERT, `at` its moment.
void bindAnswer(QSqlQuery& q, const Answer& a, qint64 at)
{
    q.bindValue(0, a.child);
    q.bindValue(1, text(a.exercise));
    q.bindValue(2, a.level);
    q.bindValue(3, text(a.form));
    q.bindValue(4, text(a.options));
    q.bindValue(5, a.asked);
    q.bindValue(6, a.answered);
    q.bindValue(7, a.attempt);
    q.bindValue(8, text(a.mistake));
    q.bindValue(9, a.millis);
    q.bindValue(10, at);
    // The answer's own id, made now unless it came with one.
    q.bindValue(11, a.uuid.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : a.uuid);
}

}  // namespace

bool Store::addAnswers(const std::vector<Answer>& answers)
{
    if (!writable() || !m_db->insert)
        return false;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return write([&] {
        QSqlQuery& q = *m_db->insert;
        for (const Answer& a : answers) {
            bindAnswer(q, a, a.at.isValid() ? a.at.toSecsSinceEpoch() : now);
            if (!m_db->run(q))
                return false;
        }
        q.finish();
        return true;
    });
}

std::vector<Answer> Store::answers(const std::vector<ChildId>& children) const
{
    std::vector<Answer> list;
    forEachAnswer(children, [&](const Answer& a) {
        list.push_back(a);
        return true;
    });
    return list;
}

void Store::forEachRow(const QString& sql, ChildId child, const std::function<void(const QSqlQuery&)>& row) const
{
    if (m_state == State::Unavailable)
        return;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return;
    q.addBindValue(child);
    if (!m_db->run(q)) {
        readFault();
        return;
    }
    while (q.next())
        row(q);
    finished(q);
}

std::vector<Tally> Store::tallies(ChildId child) const
{
    // A file of an older version opened read-only has no counts: counted here.
    const QString sql = m_version >= 3
        ? QStringLiteral("SELECT exercise, level, attempt, mistake, answers, last FROM counts WHERE child = ?")
        : QStringLiteral("SELECT exercise, level, attempt, mistake, count(*), max(at) FROM answers WHERE child = ?"
                         " GROUP BY exercise, level, attempt, mistake");
    std::vector<Tally> list;
    forEachRow(sql, child, [&](const QSqlQuery& q) {
        list.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString(),
                        q.value(4).toInt(), QDateTime::fromSecsSinceEpoch(q.value(5).toLongLong())});
    });
    return list;
}

std::vector<DayTally> Store::dayTallies(ChildId child) const
{
    const QString sql = m_version >= 3
        ? QStringLiteral("SELECT day, answers, right FROM days WHERE child = ? ORDER BY day")
        : QStringLiteral("SELECT date(at, 'unixepoch', 'localtime') AS day, count(*), sum(mistake = '')"
                         " FROM answers WHERE child = ? AND attempt = 1 GROUP BY day ORDER BY day");
    std::vector<DayTally> list;
    forEachRow(sql, child, [&](const QSqlQuery& q) {
        list.push_back({QDate::fromString(q.value(0).toString(), Qt::ISODate), q.value(1).toInt(), q.value(2).toInt()});
    });
    return list;
}

std::vector<Answer> Store::recentFirstTries(ChildId child) const
{
    const QString sql = m_version >= 3
        ? QStringLiteral("SELECT %1 FROM recent JOIN answers ON answers.id = recent.answer"
                         " WHERE recent.child = ? ORDER BY recent.at, recent.answer")
              .arg(answerColumns(QStringLiteral("answers.")))
        : QStringLiteral("SELECT %1 FROM (SELECT *, row_number() OVER"
                         " (PARTITION BY exercise, level ORDER BY at DESC, id DESC) AS r"
                         " FROM answers WHERE child = ? AND attempt = 1) WHERE r <= %2 ORDER BY at, id")
              .arg(answerColumns())
              .arg(recentAnswers);
    std::vector<Answer> list;
    forEachRow(sql, child, [&](const QSqlQuery& q) { list.push_back(answerFrom(q)); });
    return list;
}

qint64 Store::answerCount() const
{
    if (m_state == State::Unavailable)
        return 0;
    const auto count = m_db->value(QStringLiteral("SELECT count(*) FROM answers"));
    if (!count)
        readFault();
    return count.value_or(QVariant(0)).toLongLong();
}

bool Store::recordStars(ChildId child, const QString& exercise, int level, int stars)
{
    if (!writable() || stars < 1 || stars > 3)
        return false;
    const bool written = write([&] {
        return m_db->run(
            QStringLiteral("INSERT INTO stars(child, exercise, level, stars) VALUES(?, ?, ?, ?)"
                           " ON CONFLICT(child, exercise, level) DO UPDATE SET stars = max(stars, excluded.stars)"),
            {child, exercise, level, stars});
    });
    if (written || !m_lastFaultPasses)
        return written;
    // A round's stars wait with the answers for the file to be free.
    m_pending->stars.push_back({child, exercise, level, stars});
    return true;
}

Stars Store::stars(ChildId child) const
{
    Stars result;
    if (m_state == State::Unavailable)
        return result;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT exercise, level, stars FROM stars WHERE child = ?")))
        return result;
    q.addBindValue(child);
    if (!m_db->run(q)) {
        readFault();
        return result;
    }
    while (q.next())
        result[{q.value(0).toString(), q.value(1).toInt()}] = q.value(2).toInt();
    finished(q);
    return result;
}

bool Store::importStars(ChildId child, const Stars& stars)
{
    if (!writable() || !this->child(child))
        return false;
    return write([&] {
        // Asked again inside the transaction: two instances starting at once
        // import only once.
        const auto done = m_db->value(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {keyStarsImported});
        if (!done || !done->isNull())
            return false;
        for (const auto& [key, count] : stars) {
            if (count < 1 || count > 3)
                continue;
            if (!m_db->run(QStringLiteral(
                               "INSERT INTO stars(child, exercise, level, stars) VALUES(?, ?, ?, ?)"
                               " ON CONFLICT(child, exercise, level) DO UPDATE SET stars = max(stars, excluded.stars)"),
                           {child, key.first, key.second, count}))
                return false;
        }
        return putSetting(keyStarsImported, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    });
}

// A quick look outside any transaction, also false when the setting cannot be read; importStars()
// asks again under the lock.
bool Store::starsImported() const
{
    return !setting(keyStarsImported).isEmpty();
}

// --- A school's server -----------------------------------------------------

std::vector<Store::Outgoing> Store::unsentAnswers(int limit) const
{
    std::vector<Outgoing> list;
    if (m_state == State::Unavailable || m_version < 4)
        return list;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT %1, answers.uuid, children.school_id FROM answers"
                                  " JOIN children ON children.id = answers.child"
                                  " WHERE answers.sent = 0 AND children.school_id IS NOT NULL"
                                  " ORDER BY answers.id LIMIT ?")
                       .arg(answerColumns(QStringLiteral("answers.")))))
        return list;
    q.addBindValue(limit);
    if (!m_db->run(q))
        return list;
    while (q.next()) {
        Outgoing o{answerFrom(q), q.value(12).toLongLong()};
        o.answer.uuid = q.value(11).toString();
        list.push_back(std::move(o));
    }
    return list;
}

qint64 Store::unsentCount() const
{
    if (m_state == State::Unavailable || m_version < 4)
        return 0;
    return m_db
        ->value(QStringLiteral("SELECT count(*) FROM answers JOIN children ON children.id = answers.child"
                               " WHERE answers.sent = 0 AND children.school_id IS NOT NULL"))
        .value_or(QVariant(0))
        .toLongLong();
}

bool Store::markSent(const QStringList& uuids)
{
    if (uuids.isEmpty())
        return true;
    return write([&] {
        QSqlQuery q(m_db->db);
        if (!q.prepare(QStringLiteral("UPDATE answers SET sent = 1 WHERE uuid = ?")))
            return false;
        for (const QString& id : uuids) {
            q.bindValue(0, id);
            if (!m_db->run(q))
                return false;
        }
        return true;
    });
}

bool Store::cacheSchoolChildren(const std::vector<std::pair<qint64, Child>>& listed)
{
    return write([&] {
        QVariantList keep;
        for (const auto& [schoolId, c] : listed) {
            const QString name = cleanName(c.name);
            if (name.isEmpty())
                continue;
            keep << schoolId;
            // A name another local child has would break the names' unique
            // key: that child is taken to be this one.
            if (!m_db->run(QStringLiteral("UPDATE children SET school_id = ? WHERE school_id IS NULL AND name = ?"
                                          " AND NOT EXISTS (SELECT 1 FROM children WHERE school_id = ?)"),
                           {schoolId, name, schoolId}) ||
                !m_db->run(QStringLiteral("UPDATE children SET name = ?, animal = ? WHERE school_id = ?"
                                          " AND NOT EXISTS (SELECT 1 FROM children o WHERE o.name = ? AND"
                                          " (o.school_id IS NULL OR o.school_id <> ?))"),
                           {name, text(c.animal), schoolId, name, schoolId}) ||
                !m_db->run(QStringLiteral("INSERT INTO children(name, animal, school_id) SELECT ?, ?, ?"
                                          " WHERE NOT EXISTS (SELECT 1 FROM children WHERE school_id = ? OR name = ?)"),
                           {name, text(c.animal), schoolId, schoolId, name}))
                return false;
        }
        // Gone from the server: forgotten here once nothing of it waits.
        QSqlQuery q(m_db->db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT id, school_id FROM children WHERE school_id IS NOT NULL")) ||
            !m_db->run(q))
            return false;
        std::vector<ChildId> gone;
        while (q.next())
            if (!keep.contains(q.value(1)))
                gone.push_back(q.value(0).toLongLong());
        q.finish();
        for (ChildId id : gone) {
            const auto waiting =
                m_db->value(QStringLiteral("SELECT count(*) FROM answers WHERE child = ? AND sent = 0"), {id});
            if (!waiting)
                return false;
            if (waiting->toLongLong() > 0)
                continue;
            for (const char* sql : {"DELETE FROM answers WHERE child = ?", "DELETE FROM counts WHERE child = ?",
                                    "DELETE FROM days WHERE child = ?", "DELETE FROM recent WHERE child = ?",
                                    "DELETE FROM stars WHERE child = ?", "DELETE FROM children WHERE id = ?"})
                if (!m_db->run(QString::fromLatin1(sql), {id}))
                    return false;
            if (setting(keyCurrentChild).toLongLong() == id && !putSetting(keyCurrentChild, QString::number(m_unnamed)))
                return false;
        }
        return true;
    });
}

bool Store::mergeSchoolAnswers(const std::vector<Incoming>& incoming)
{
    if (incoming.empty())
        return true;
    return write([&] {
        QSqlQuery child(m_db->db);
        QSqlQuery q(m_db->db);
        if (!child.prepare(QStringLiteral("SELECT id FROM children WHERE school_id = ?")) ||
            !q.prepare(QStringLiteral("INSERT INTO answers(%1, uuid, sent, school_seq)"
                                      " VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)"
                                      " ON CONFLICT(uuid) DO UPDATE SET sent = 1,"
                                      " school_seq = coalesce(excluded.school_seq, school_seq)")
                           .arg(answerColumns())))
            return false;
        for (const Incoming& in : incoming) {
            child.bindValue(0, in.schoolChild);
            if (!m_db->run(child))
                return false;
            if (!child.next())
                continue;  // a child not listed here (yet)
            // The server's answer under this file's own id of its child.
            Answer a = in.answer;
            a.child = child.value(0).toLongLong();
            child.finish();
            bindAnswer(q, a, a.at.toSecsSinceEpoch());
            q.bindValue(12, in.seq > 0 ? QVariant(in.seq) : QVariant(QMetaType(QMetaType::LongLong)));
            if (!m_db->run(q))
                return false;
        }
        return true;
    });
}

qint64 Store::schoolMark() const
{
    if (m_state == State::Unavailable || m_version < 4)
        return 0;
    return m_db->value(QStringLiteral("SELECT max(school_seq) FROM answers")).value_or(QVariant()).toLongLong();
}

qint64 Store::schoolId(ChildId id) const
{
    if (m_state == State::Unavailable || m_version < 4)
        return 0;
    return m_db->value(QStringLiteral("SELECT school_id FROM children WHERE id = ?"), {id})
        .value_or(QVariant())
        .toLongLong();
}

ChildId Store::childForSchoolId(qint64 schoolId) const
{
    if (m_state == State::Unavailable || m_version < 4)
        return 0;
    return m_db->value(QStringLiteral("SELECT id FROM children WHERE school_id = ?"), {schoolId})
        .value_or(QVariant())
        .toLongLong();
}

// --- end of the school server's part ----------------------------------------

// --- Answers waiting for the file -----------------------------------------

namespace {

const QString journalMark = QStringLiteral("tikotak-czekajace-odpowiedzi 1 ");
QString journalKey(const QString& id)
{
    return QStringLiteral("journal:") + id;
}

QByteArray journalLine(const Answer& a)
{
    const QJsonObject o{{QStringLiteral("child"), a.child},
                        {QStringLiteral("exercise"), a.exercise},
                        {QStringLiteral("level"), a.level},
                        {QStringLiteral("form"), a.form},
                        {QStringLiteral("options"), a.options},
                        {QStringLiteral("asked"), a.asked},
                        {QStringLiteral("answered"), a.answered},
                        {QStringLiteral("attempt"), a.attempt},
                        {QStringLiteral("mistake"), a.mistake},
                        {QStringLiteral("millis"), a.millis},
                        {QStringLiteral("at"), a.at.toSecsSinceEpoch()},
                        {QStringLiteral("uuid"), a.uuid}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n';
}

std::optional<Answer> journalAnswer(const QByteArray& line)
{
    const QJsonDocument doc = QJsonDocument::fromJson(line);
    if (!doc.isObject())
        return std::nullopt;
    const QJsonObject o = doc.object();
    Answer a;
    a.child = o.value(QStringLiteral("child")).toInteger();
    a.exercise = o.value(QStringLiteral("exercise")).toString();
    a.level = o.value(QStringLiteral("level")).toInt();
    a.form = o.value(QStringLiteral("form")).toString();
    a.options = o.value(QStringLiteral("options")).toString();
    a.asked = o.value(QStringLiteral("asked")).toInt();
    a.answered = o.value(QStringLiteral("answered")).toInt();
    a.attempt = o.value(QStringLiteral("attempt")).toInt(1);
    a.mistake = o.value(QStringLiteral("mistake")).toString();
    a.millis = o.value(QStringLiteral("millis")).toInt();
    a.at = QDateTime::fromSecsSinceEpoch(o.value(QStringLiteral("at")).toInteger());
    a.uuid = o.value(QStringLiteral("uuid")).toString();
    if (a.exercise.isEmpty() || a.child == 0)
        return std::nullopt;
    return a;
}

}  // namespace

void Store::adoptJournals()
{
    const QFileInfo info(m_path);
    const QDir dir = info.absoluteDir();
    const QString prefix = info.fileName() + QStringLiteral(".czeka-");
    const auto files = dir.entryInfoList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        if (file.fileName().endsWith(QLatin1String(".lock")) || file.isSymLink())
            continue;
        Pending::Journal j;
        j.path = file.absoluteFilePath();
        j.lock = std::make_unique<QLockFile>(j.path + QStringLiteral(".lock"));
        j.lock->setStaleLockTime(0);  // a lock is stale only when its program is gone
        if (!j.lock->tryLock(0))
            continue;  // another running program's
        QFile in(j.path);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray first = in.readLine().trimmed();
        if (!first.startsWith(journalMark.toUtf8()))
            continue;  // not one of ours: left alone
        j.id = QString::fromUtf8(first.mid(journalMark.toUtf8().size()));
        while (!in.atEnd())
            if (const auto a = journalAnswer(in.readLine()))
                j.answers.push_back(*a);
        in.close();
        if (m_state != State::Unavailable && !setting(journalKey(j.id)).isEmpty()) {
            // Written before its program could remove it.
            QFile::remove(j.path);
            m_pending->forget.push_back(j.id);
            continue;
        }
        m_pending->journals.push_back(std::move(j));
    }
}

bool Store::keep(Answer answer)
{
    if (!answer.at.isValid())
        answer.at = QDateTime::currentDateTime();
    // Its own id from the moment it is given, kept with it while it waits.
    if (answer.uuid.isEmpty())
        answer.uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_pending->memory.push_back(std::move(answer));
    return flushPending();
}

qsizetype Store::pendingCount() const
{
    return m_pending->count();
}

bool Store::hasPending() const
{
    return m_pending->count() > 0 || !m_pending->stars.empty();
}

bool Store::flushPending()
{
    if (!hasPending())
        return true;
    if (writable() && m_db->keepInsert) {
        std::vector<Answer> all;
        for (const Pending::Journal& j : m_pending->journals)
            all.insert(all.end(), j.answers.begin(), j.answers.end());
        all.insert(all.end(), m_pending->memory.begin(), m_pending->memory.end());
        // The window does not wait: a lock held by another program now is
        // tried again later.
        m_db->run(QStringLiteral("PRAGMA busy_timeout = 0"));
        const bool written = write([&] {
            for (const QString& id : m_pending->forget)
                if (!m_db->run(QStringLiteral("DELETE FROM settings WHERE key = ?"), {journalKey(id)}))
                    return false;
            for (const Pending::Journal& j : m_pending->journals)
                if (!putSetting(journalKey(j.id), QStringLiteral("1")))
                    return false;
            for (const auto& st : m_pending->stars)
                if (!m_db->run(QStringLiteral("INSERT INTO stars(child, exercise, level, stars) VALUES(?, ?, ?, ?)"
                                              " ON CONFLICT(child, exercise, level) DO UPDATE SET"
                                              " stars = max(stars, excluded.stars)"),
                               {st.child, st.exercise, st.level, st.stars}))
                    return false;
            QSqlQuery& q = *m_db->keepInsert;
            for (const Answer& a : all) {
                bindAnswer(q, a, a.at.toSecsSinceEpoch());
                if (!m_db->run(q))
                    return false;
            }
            q.finish();
            return true;
        });
        m_db->run(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, m_options.busyTimeoutMs)));
        if (written) {
            m_pending->forget.clear();
            for (Pending::Journal& j : m_pending->journals) {
                QFile::remove(j.path);
                m_pending->forget.push_back(j.id);
            }
            m_pending->journals.clear();
            m_pending->ownOpen = false;
            m_pending->memory.clear();
            m_pending->stars.clear();
            return true;
        }
    }
    if (static_cast<int>(m_pending->memory.size()) > m_options.pendingInMemory)
        spillPending();
    return false;
}

void Store::spillPending()
{
    Pending& p = *m_pending;
    if (p.memory.empty())
        return;
    if (!p.ownOpen) {
        Pending::Journal j;
        j.id = QUuid::createUuid().toString(QUuid::Id128);
        j.path = m_path + QStringLiteral(".czeka-") + j.id;
        j.lock = std::make_unique<QLockFile>(j.path + QStringLiteral(".lock"));
        j.lock->setStaleLockTime(0);
        if (!j.lock->tryLock(0))
            return;  // the folder cannot be written: they stay in memory
        QFile out(j.path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
            out.write((journalMark + j.id + QLatin1Char('\n')).toUtf8()) < 0 || !out.flush()) {
            out.remove();
            return;
        }
        p.journals.push_back(std::move(j));
        p.ownOpen = true;
    }
    Pending::Journal& own = p.journals.back();
    QByteArray lines;
    for (const Answer& a : p.memory)
        lines += journalLine(a);
    QFile out(own.path);
    const qint64 before = QFileInfo(own.path).size();
    // Handed to the system, as the file's own commits are (synchronous =
    // NORMAL): a program that ends loses nothing; the window does not wait
    // for the disk.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append) || out.write(lines) != lines.size() || !out.flush()) {
        // A full disk: cut back what was half written; they stay in memory.
        out.close();
        out.resize(before);
        return;
    }
    own.answers.insert(own.answers.end(), p.memory.begin(), p.memory.end());
    p.memory.clear();
}

QString pendingText(qsizetype count)
{
    const int n = static_cast<int>(std::min<qsizetype>(count, 1000000000));
    return QStringLiteral("%1 %2 na zapisanie.")
        .arg(n)
        .arg(lang::pluralForm(n, QStringLiteral("odpowiedź czeka"), QStringLiteral("odpowiedzi czekają"),
                              QStringLiteral("odpowiedzi czeka")));
}

// --- Reads ----------------------------------------------------------------

void Store::readFault() const
{
    m_readFailed = true;
    const int code = primaryCode(m_db->lastError);
    if (code == Corrupt || code == NotADb) {
        m_state = State::Unavailable;
        m_problem = damagedText(m_path);
    } else if (m_problem.isEmpty()) {
        m_problem = otherText(m_path);
    }
}

bool Store::finished(const QSqlQuery& q) const
{
    if (!q.lastError().isValid())
        return true;
    m_db->lastError = q.lastError();
    qWarning("tikotak: progress store: %s", qPrintable(m_db->lastError.text()));
    readFault();
    return false;
}

bool Store::forEachAnswer(const std::vector<ChildId>& children, const std::function<bool(const Answer&)>& row) const
{
    if (m_state == State::Unavailable)
        return false;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    QString where;
    QString order = QStringLiteral("id");
    if (children.size() == 1) {
        where = QStringLiteral(" WHERE child = ?");
    } else if (!children.empty()) {
        QStringList marks;
        for (std::size_t i = 0; i < children.size(); ++i)
            marks << QStringLiteral("?");
        where = QStringLiteral(" WHERE child IN (%1)").arg(marks.join(QLatin1Char(',')));
        order = QStringLiteral("at, id");
    }
    if (!q.prepare(QStringLiteral("SELECT %1 FROM answers%2 ORDER BY %3").arg(answerColumns(), where, order))) {
        m_db->lastError = q.lastError();
        readFault();
        return false;
    }
    for (ChildId id : children)
        q.addBindValue(id);
    if (!m_db->run(q)) {
        readFault();
        return false;
    }
    while (q.next())
        if (!row(answerFrom(q)))
            return false;
    return finished(q);
}

qint64 Store::answerCount(const std::vector<ChildId>& children) const
{
    if (children.empty())
        return answerCount();
    qint64 total = 0;
    for (ChildId id : children) {
        const auto n = m_db->value(QStringLiteral("SELECT count(*) FROM answers WHERE child = ?"), {id});
        if (!n) {
            readFault();
            return total;
        }
        total += n->toLongLong();
    }
    return total;
}

}  // namespace tikotak::progress
