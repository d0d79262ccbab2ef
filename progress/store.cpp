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
#include <QTextBoundaryFinder>
#include <QVariant>
#include <QtDebug>

#include <algorithm>
#include <atomic>
#include <optional>

namespace tikotak::progress {

namespace {

struct AnimalRow {
    const char* key;
    const char* name;
};
constexpr AnimalRow animalRows[] = {
    {"kot", "Kot"},         {"pies", "Pies"},     {"lis", "Lis"},       {"sowa", "Sowa"},
    {"jez", "Jeż"},         {"zaba", "Żaba"},     {"mis", "Miś"},       {"zajac", "Zając"},
    {"slon", "Słoń"},       {"zyrafa", "Żyrafa"}, {"lew", "Lew"},       {"pingwin", "Pingwin"},
};

const QString keyCurrentChild = QStringLiteral("current_child");
const QString keyStarsImported = QStringLiteral("stars_imported");

// SQLite's primary result codes that decide what the window is told.
enum SqliteCode { Busy = 5, Locked = 6, ReadOnlyDb = 8, Corrupt = 11, Full = 13, NotADb = 26 };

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
QString folderText(const QString& dir) { return line(QStringLiteral("nie udało się utworzyć folderu %1.").arg(dir)); }
QString damagedText(const QString& path) { return line(QStringLiteral("plik %1 jest uszkodzony.").arg(path)); }
QString readOnlyText(const QString& path) { return line(QStringLiteral("plik %1 jest tylko do odczytu.").arg(path)); }
QString lockedText() { return line(QStringLiteral("plik jest zajęty przez inny program.")); }
QString newerText() { return line(QStringLiteral("zapisała je nowsza wersja Tikotaka.")); }
QString fullText() { return line(QStringLiteral("brak miejsca na dysku.")); }
QString otherText(const QString& path) { return line(QStringLiteral("błąd pliku %1.").arg(path)); }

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
static_assert(recentAnswers == 20, "the triggers and the migration keep 20 latest first tries");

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

int graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

bool isAnimal(const QString& key)
{
    return animalKeys().contains(key);
}

// The columns an Answer is read from, each with `table` before it.
QString answerColumns(const QString& table = {})
{
    QStringList columns;
    for (const char* c : {"child", "exercise", "level", "form", "options", "asked", "answered", "attempt", "mistake",
                          "millis", "at"})
        columns << table + QLatin1String(c);
    return columns.join(QStringLiteral(", "));
}

// A null QString would be bound as NULL; an empty text is what is meant.
QString text(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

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

QString animalName(const QString& key)
{
    for (const auto& row : animalRows)
        if (key == QLatin1String(row.key))
            return QString::fromUtf8(row.name);
    return {};
}

QString cleanName(const QString& name)
{
    return name.simplified();
}

struct Store::Db {
    QString connection;
    QSqlDatabase db;
    std::optional<QSqlQuery> insert;
    QSqlError lastError;

    // Runs a statement with its values bound; keeps the error when it fails.
    bool run(QSqlQuery& q)
    {
        if (q.exec())
            return true;
        lastError = q.lastError();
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
        if (!q.next())
            return QVariant();
        return q.value(0);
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
    : m_db(std::make_unique<Db>())
{
    static std::atomic<int> serial{0};
    m_db->connection = QStringLiteral("tikotak-progress-%1").arg(serial++);
    m_path = options.path.isEmpty() ? defaultPath() : options.path;
    open(options);
    if (m_state == State::Unavailable && m_db->db.isOpen())
        m_db->db.close();
}

Store::Store()
    : Store(Options{})
{
}

Store::~Store()
{
    m_db->insert.reset();
    if (m_db->db.isValid())
        m_db->db.close();
    m_db->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_db->connection);
}

void Store::open(const Options& options)
{
    const QFileInfo info(m_path);
    const QString dir = info.absolutePath();
    if (!QDir().mkpath(dir) || !QFileInfo(dir).isDir()) {
        m_problem = folderText(dir);
        return;
    }

    // A file that is not SQLite's is left alone: opening it would only fail,
    // and nothing must be written over what may be someone's data.
    bool readOnly = false;
    if (info.exists()) {
        QFile file(m_path);
        if (!file.open(QIODevice::ReadOnly)) {
            m_problem = otherText(m_path);
            return;
        }
        const QByteArray head = file.read(16);
        if (file.size() > 0 && head != QByteArray("SQLite format 3\0", 16)) {
            m_problem = damagedText(m_path);
            return;
        }
        // Marked read-only by its owner: kept so, even for a user (root) whom
        // the system would let write.
        const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        readOnly = !(file.permissions() & writeBits) || !info.isWritable();
    }

    const auto connect = [&](bool ro) {
        if (m_db->db.isValid()) {
            m_db->db.close();
            m_db->db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_db->connection);
        }
        m_db->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_db->connection);
        m_db->db.setDatabaseName(m_path);
        QString opts = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(0, options.busyTimeoutMs));
        if (ro)
            opts += QStringLiteral(";QSQLITE_OPEN_READONLY");
        m_db->db.setConnectOptions(opts);
        if (!m_db->db.open()) {
            m_db->lastError = m_db->db.lastError();
            qWarning("tikotak: progress store: %s", qPrintable(m_db->lastError.text()));
            return false;
        }
        return true;
    };

    if (!connect(readOnly)) {
        m_problem = otherText(m_path);
        return;
    }
    // Reading the schema is the first real read of the file: a damaged page
    // shows here.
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

    m_version = version->toInt();
    const bool newer = m_version > schemaVersion;
    if (newer && !readOnly) {
        if (!connect(true)) {
            m_problem = otherText(m_path);
            return;
        }
    }
    if (newer || readOnly) {
        m_state = State::ReadOnly;
        m_problem = newer ? newerText() : readOnlyText(m_path);
        m_unnamed = m_db->value(QStringLiteral("SELECT id FROM children WHERE name = ''")).value_or(QVariant()).toLongLong();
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
                    : code == Corrupt || code == NotADb ? damagedText(m_path)
                    : code == Full ? fullText()
                                   : otherText(m_path);
        return;
    }
    m_db->insert.emplace(m_db->db);
    m_db->insert->prepare(QStringLiteral("INSERT INTO answers(%1) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(answerColumns()));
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
        // The version is this program's constant, not text from outside.
        if (version < schemaVersion && !m_db->run(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))
            return false;
        return m_db->run(QStringLiteral("INSERT OR IGNORE INTO children(name, animal) VALUES('', '')"));
    };
    if (!steps() || !m_db->run(QStringLiteral("COMMIT"))) {
        const QSqlError error = m_db->lastError;
        m_db->run(QStringLiteral("ROLLBACK"));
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
        m_db->run(QStringLiteral("ROLLBACK"));
        m_db->lastError = error;
        // A refusal by the rules (a name taken, no such child) is no fault of
        // the file.
        return error.type() == QSqlError::NoError ? false : fail();
    }
    if (!m_db->run(QStringLiteral("COMMIT"))) {
        const QSqlError error = m_db->lastError;
        m_db->run(QStringLiteral("ROLLBACK"));
        m_db->lastError = error;
        return fail();
    }
    m_problem.clear();
    return true;
}

bool Store::fail()
{
    switch (primaryCode(m_db->lastError)) {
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
    return m_db->value(QStringLiteral("SELECT value FROM settings WHERE key = ?"), {key}).value_or(QVariant()).toString();
}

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
    if (!q.prepare(QStringLiteral("SELECT id, name, animal FROM children WHERE name <> ''")) || !m_db->run(q))
        return list;
    while (q.next())
        list.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()});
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
    if (!m_db->run(q) || !q.next())
        return std::nullopt;
    return Child{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString()};
}

Store::NameCheck Store::checkName(const QString& name, ChildId self) const
{
    const QString clean = cleanName(name);
    if (clean.isEmpty())
        return NameCheck::Empty;
    if (graphemeCount(clean) > maxNameLength)
        return NameCheck::TooLong;
    const QString folded = clean.toCaseFolded();
    for (const Child& c : children())
        if (c.id != self && c.name.toCaseFolded() == folded)
            return NameCheck::Taken;
    return NameCheck::Ok;
}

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
        return !wasCurrent || putSetting(keyCurrentChild, QString::number(m_unnamed));
    });
}

ChildId Store::currentChild() const
{
    bool ok = false;
    const ChildId id = setting(keyCurrentChild).toLongLong(&ok);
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

bool Store::addAnswers(const std::vector<Answer>& answers)
{
    if (!writable() || !m_db->insert)
        return false;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    return write([&] {
        QSqlQuery& q = *m_db->insert;
        for (const Answer& a : answers) {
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
            q.bindValue(10, a.at.isValid() ? a.at.toSecsSinceEpoch() : now);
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
    if (m_state == State::Unavailable)
        return list;
    const auto read = [&](std::optional<ChildId> child) {
        QSqlQuery q(m_db->db);
        q.setForwardOnly(true);
        const QString where = child ? QStringLiteral(" WHERE child = ?") : QString();
        if (!q.prepare(QStringLiteral("SELECT %1 FROM answers%2 ORDER BY id").arg(answerColumns(), where)))
            return;
        if (child)
            q.addBindValue(*child);
        if (!m_db->run(q))
            return;
        while (q.next())
            list.push_back(answerFrom(q));
    };
    if (children.empty()) {
        read(std::nullopt);
    } else {
        for (ChildId id : children)
            read(id);
        std::stable_sort(list.begin(), list.end(), [](const Answer& a, const Answer& b) { return a.at < b.at; });
    }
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
    if (!m_db->run(q))
        return;
    while (q.next())
        row(q);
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
    return m_db->value(QStringLiteral("SELECT count(*) FROM answers")).value_or(QVariant(0)).toLongLong();
}

bool Store::recordStars(ChildId child, const QString& exercise, int level, int stars)
{
    if (!writable() || stars < 1 || stars > 3)
        return false;
    return write([&] {
        return m_db->run(QStringLiteral("INSERT INTO stars(child, exercise, level, stars) VALUES(?, ?, ?, ?)"
                                        " ON CONFLICT(child, exercise, level) DO UPDATE SET stars = max(stars, excluded.stars)"),
                         {child, exercise, level, stars});
    });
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
    if (!m_db->run(q))
        return result;
    while (q.next())
        result[{q.value(0).toString(), q.value(1).toInt()}] = q.value(2).toInt();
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
            if (!m_db->run(QStringLiteral("INSERT INTO stars(child, exercise, level, stars) VALUES(?, ?, ?, ?)"
                                          " ON CONFLICT(child, exercise, level) DO UPDATE SET stars = max(stars, excluded.stars)"),
                           {child, key.first, key.second, count}))
                return false;
        }
        return putSetting(keyStarsImported, QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    });
}

bool Store::starsImported() const
{
    return !setting(keyStarsImported).isEmpty();
}

}  // namespace tikotak::progress
