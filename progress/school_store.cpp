/*
 * Talks to the school's PostgreSQL server through Qt's QPSQL driver: it finds the class, reads and
 * changes its children, and exchanges answers and stars. connect() must succeed first, because the
 * other calls depend on the open connection and most also on the class id it finds. Queries run
 * through a small helper that keeps the last error, which fail() turns into a fault and a Polish
 * sentence, dropping the connection if it was lost. libpq is used directly beside the driver to
 * read connection strings, ping the server and check that a connection still stands. The school's
 * settings file is read and written here too.
 */
#include "progress/school_store.h"

#include "exercise/settings.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#ifndef TIKOTAK_NO_LIBPQ
#include <libpq-fe.h>
#endif

#include <atomic>

namespace tikotak::progress {

namespace {

QString line(const QString& why)
{
    return QStringLiteral("Brak połączenia ze szkołą: ") + why;
}

#ifndef TIKOTAK_NO_LIBPQ
// libpq's own reading of a connection string; null when it cannot.
struct Parsed {
    // Allocated by libpq and freed by the destructor. A copy of this struct would free the same
    // list twice, so it is filled and passed by reference.
    PQconninfoOption* options = nullptr;
    QString error;
    ~Parsed()
    {
        if (options)
            PQconninfoFree(options);
    }
};
void parse(const QString& connection, Parsed& out)
{
    char* error = nullptr;
    // This only reads the text and contacts no server. On a malformed string it returns null and
    // usually leaves a message, which is libpq's memory and must go back through PQfreemem().
    out.options = PQconninfoParse(connection.toUtf8().constData(), &error);
    if (error) {
        out.error = QString::fromUtf8(error).trimmed();
        PQfreemem(error);
    }
}

// A key=value connection string from libpq's reading of the given one, a
// connection timeout and the program's name added unless given: what the
// driver is handed.
QString expanded(const QString& connection, int timeoutS)
{
    // A string libpq cannot read is handed back unchanged; connect() has already turned such a
    // string away by then.
    Parsed p;
    parse(connection, p);
    if (!p.options)
        return connection;
    QStringList parts;
    bool timeout = false;
    bool name = false;
    // The list holds an entry for each option libpq knows and ends with a null keyword. Options
    // the string did not give have a null value and are skipped.
    for (PQconninfoOption* o = p.options; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString key = QString::fromLatin1(o->keyword);
        // The password stays where libpq looks for it: never passed on.
        if (key == QLatin1String("password"))
            continue;
        timeout |= key == QLatin1String("connect_timeout");
        name |= key == QLatin1String("application_name");
        QString value = QString::fromUtf8(o->val);
        // Backslashes are doubled before quotes are escaped; the other way round, the backslash
        // put before a quote would itself be doubled and the quote would end the value early.
        // O'Hara becomes O\'Hara.
        value.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("'"), QLatin1String("\\'"));
        parts << QStringLiteral("%1='%2'").arg(key, value);
    }
    // With a timeout of 5, "host=szkola" ends up as host='szkola' connect_timeout=5
    // application_name=tikotak. A value given in the string wins over these.
    if (!timeout)
        parts << QStringLiteral("connect_timeout=%1").arg(timeoutS);
    if (!name)
        parts << QStringLiteral("application_name=tikotak");
    return parts.join(QLatin1Char(' '));
}

bool hasPassword(const QString& connection)
{
    Parsed p;
    parse(connection, p);
    if (!p.options)
        return false;
    // An empty password, as in "password=", does not count as one. PQconninfoParse() fills in no
    // defaults, so a password kept in the environment or in ~/.pgpass is not seen here.
    for (PQconninfoOption* o = p.options; o->keyword; ++o)
        if (o->val && qstrcmp(o->keyword, "password") == 0 && *o->val)
            return true;
    return false;
}

// libpq's connection under the driver, to ask whether it still stands.
bool connectionBroken(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.driver())
        return true;
    // The driver hands out its PGconn* inside a QVariant. When the type is a different one the
    // state cannot be asked, and the connection is then taken as standing.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "PGconn*") != 0)
        return false;
    // constData() points at the stored pointer, not at the connection, hence the extra
    // dereference.
    PGconn* conn = *static_cast<PGconn* const*>(handle.constData());
    return !conn || PQstatus(conn) != CONNECTION_OK;
}

// Whether nothing at the address takes connections now: no server at all,
// or one that is starting up, shutting down or recovering (it answers, but
// refuses everyone for the moment). Both pass by themselves, unlike a login
// that is refused.
bool noResponse(const QString& conninfo)
{
    // PQping() needs no valid user, password or database, so a server that would refuse the login
    // still counts as responding.
    const PGPing ping = PQping(conninfo.toUtf8().constData());
    return ping == PQPING_NO_RESPONSE || ping == PQPING_REJECT;
}
#else
// Built without libpq (the Windows build): no school's server is reached;
// checkConnectionString() gives the reason for any connection string.
QString expanded(const QString& connection, int)
{
    return connection;
}

bool connectionBroken(const QSqlDatabase&)
{
    return true;
}

bool noResponse(const QString&)
{
    return true;
}
#endif

}  // namespace

QString SchoolSettings::defaultPath()
{
    // XDG asks for relative paths in this variable to be ignored, so they lead to ~/.config just
    // as an unset one does.
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QDir::isRelativePath(base))
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Tikotak/szkola.ini");
}

SchoolSettings SchoolSettings::load(const QString& path)
{
    // Read as the program's own settings are: only a regular file, opened
    // without waiting, so that a pipe under the name cannot hold the start.
    const Settings file(path.isEmpty() ? defaultPath() : path);
    // Both values are trimmed, so a class name of spaces alone becomes empty, and connect() then
    // takes the first class the login sees.
    SchoolSettings s;
    s.connection = file.schoolConnection().trimmed();
    s.className = file.schoolClass().trimmed();
    return s;
}

bool SchoolSettings::save(const QString& path) const
{
    // Never written through a link or onto anything but a regular file.
    Settings file(path.isEmpty() ? defaultPath() : path);
    return file.setSchool(connection, className);
}

// Returns an empty text when the string can be used, else the sentence to show. Nothing is sent
// over the network, so it can also check text that has just been typed.
QString checkConnectionString(const QString& connection)
{
    if (connection.trimmed().isEmpty())
        return line(QStringLiteral("nie podano opisu połączenia."));
#ifdef TIKOTAK_NO_LIBPQ
    return line(QStringLiteral("ta wersja programu nie łączy się z serwerem szkoły."));
#else
    Parsed p;
    parse(connection, p);
    if (!p.options)
        return line(QStringLiteral("błędny opis połączenia (%1).").arg(p.error));
    if (hasPassword(connection))
        return line(QStringLiteral("hasła nie wpisuje się w opis połączenia; należy je do pliku ~/.pgpass."));
    return {};
#endif
}

QString schoolFaultText(SchoolStore::Fault fault)
{
    using F = SchoolStore::Fault;
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a fault is added.
    switch (fault) {
    case F::None:
        return {};
    case F::BadConnection:
        return line(QStringLiteral("błędny opis połączenia."));
    case F::Unreachable:
        return line(QStringLiteral("serwer szkoły nie odpowiada."));
    case F::Login:
        return line(QStringLiteral("serwer nie przyjął logowania (sprawdź użytkownika, bazę i plik ~/.pgpass)."));
    case F::NoSchema:
        return line(QStringLiteral("na serwerze nie ma tabel Tikotaka."));
    case F::Newer:
        return line(QStringLiteral("serwer ma nowszą wersję tabel Tikotaka; potrzebna jest nowsza wersja programu."));
    case F::NoClass:
        return line(QStringLiteral("tej klasy nie ma na serwerze albo ten użytkownik jej nie widzi."));
    case F::Refused:
        return line(QStringLiteral("ten użytkownik nie może tego zrobić na serwerze."));
    case F::Full:
        return line(QStringLiteral("na serwerze szkoły brakuje miejsca na dysku."));
    case F::Timeout:
        return line(QStringLiteral("serwer szkoły odpowiada zbyt wolno."));
    case F::Lost:
        return line(QStringLiteral("połączenie z serwerem szkoły zostało przerwane."));
    case F::Other:
        return line(QStringLiteral("serwer szkoły zgłosił błąd."));
    }
    return {};
}

QString waitingText(qint64 answers)
{
    return QStringLiteral("Odpowiedzi czekają na połączenie ze szkołą (%1).").arg(answers);
}

// The Qt connection with its registered name and the last error. Every failed prepare or run
// leaves its error in lastError, since the query that had it may be gone by the time fail() reads
// it.
struct SchoolStore::Db {
    QString connection;
    QSqlDatabase db;
    QSqlError lastError;

    bool run(QSqlQuery& q)
    {
        if (q.exec())
            return true;
        lastError = q.lastError();
        qWarning("tikotak: school server: %s", qPrintable(lastError.text()));
        return false;
    }
    bool prepare(QSqlQuery& q, const QString& sql)
    {
        if (q.prepare(sql))
            return true;
        lastError = q.lastError();
        qWarning("tikotak: school server: %s", qPrintable(lastError.text()));
        return false;
    }
    // Prepares, binds the values in the order of the placeholders and runs. Rows the statement
    // returns are lost with the local query, so this suits statements whose success is all that
    // matters.
    bool run(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db);
        if (!prepare(q, sql))
            return false;
        for (const QVariant& v : values)
            q.addBindValue(v);
        return run(q);
    }
};

SchoolStore::SchoolStore(Options options) : m_db(std::make_unique<Db>()), m_options(std::move(options))
{
    // Qt keeps connections in one list for the whole process, and adding a name again replaces the
    // older connection. The counter gives each store its own name, and being atomic it holds for
    // stores made on different threads.
    static std::atomic<int> serial{0};
    m_db->connection = QStringLiteral("tikotak-school-%1").arg(serial++);
}

SchoolStore::~SchoolStore()
{
    disconnect();
}

// Can be called in any state and more than once. The fault and its text are left alone, so the
// reason for a dropped connection can still be read afterwards.
void SchoolStore::disconnect()
{
    if (m_db->db.isValid()) {
        m_db->db.close();
        // Our handle has to go before removeDatabase(), which otherwise warns that the connection
        // is still in use.
        m_db->db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_db->connection);
    }
    m_class = 0;
}

bool SchoolStore::isConnected() const
{
    // The class is part of being connected: a connection that opened but found no class does not
    // count, and the queries below can rely on m_class.
    return m_db->db.isValid() && m_db->db.isOpen() && m_class != 0;
}

// Sorts m_db->lastError into a fault, so that error must be set before the call. It returns false
// in every case, which lets callers write "return fail(...)".
bool SchoolStore::fail(const QString& context)
{
    const QSqlError& e = m_db->lastError;
    const QString state = e.nativeErrorCode();
    // The driver gives PostgreSQL's five-character SQLSTATE: 53100 is a full disk, 57014 a
    // cancelled statement (as by the statement timeout), 42501 a missing right, 42P01 a missing
    // table and 3F000 a missing schema. Class 08 and the 57P codes mean the connection or the
    // server went away. A dropped connection may bring no code at all, so libpq is asked about it
    // last.
    if (state == QLatin1String("53100") || state == QLatin1String("53000"))
        m_fault = Fault::Full;
    else if (state == QLatin1String("57014"))
        m_fault = Fault::Timeout;
    else if (state == QLatin1String("42501"))
        m_fault = Fault::Refused;
    else if (state == QLatin1String("42P01") || state == QLatin1String("3F000"))
        m_fault = Fault::NoSchema;
    else if (state.startsWith(QLatin1String("08")) || state.startsWith(QLatin1String("57P")) ||
             connectionBroken(m_db->db))
        m_fault = Fault::Lost;
    else
        m_fault = Fault::Other;
    m_problem = schoolFaultText(m_fault);
    qWarning("tikotak: school server: %s: %s [%s]", qPrintable(context), qPrintable(e.text()), qPrintable(state));
    // Dropping a lost connection at once makes isConnected() false, so later calls return early
    // and the next connect() starts anew.
    if (m_fault == Fault::Lost)
        disconnect();
    return false;
}

// Goes through the steps in order: check the string, ping, log in, set up the session, check the
// table version, find the class. m_class is set last, so a failure at any step leaves the store
// not connected. Calling it on a connected store costs nothing and keeps the earlier fault and
// text.
bool SchoolStore::connect()
{
    if (isConnected())
        return true;
    // An earlier try may have left the connection open without a class; it is closed before its
    // name is registered again.
    disconnect();
    m_problem.clear();
    m_fault = Fault::None;
    m_version = 0;
    if (const QString why = checkConnectionString(m_options.connection); !why.isEmpty()) {
        m_fault = Fault::BadConnection;
        m_problem = why;
        return false;
    }
    const QString conninfo = expanded(m_options.connection, m_options.connectTimeoutS);
    // Whether anything answers at all: a server away and a login refused
    // are told apart this way, whatever language libpq's messages are in.
    if (noResponse(conninfo)) {
        m_fault = Fault::Unreachable;
        m_problem = schoolFaultText(m_fault);
        return false;
    }
    m_db->db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_db->connection);
    if (!m_db->db.isValid()) {
        m_fault = Fault::Other;
        m_problem = line(QStringLiteral("brak sterownika PostgreSQL dla Qt (pakiet libqt6sql6-psql)."));
        return false;
    }
    // The driver adds its connect options to the string it hands libpq as
    // they are (a ';' becomes a space): the rebuilt key=value string goes
    // there whole.
    m_db->db.setConnectOptions(conninfo);
    if (!m_db->db.open()) {
        qWarning("tikotak: school server: %s", qPrintable(m_db->db.lastError().text()));
        // The server is pinged again, because it may have gone away since the first ping. If it
        // still responds, the login is what failed.
        m_fault = noResponse(conninfo) ? Fault::Unreachable : Fault::Login;
        m_problem = schoolFaultText(m_fault);
        disconnect();
        return false;
    }
    // set_config() is used because a plain SET takes no placeholders; the last argument, false,
    // makes the setting last for the session, not just the transaction. The number is in
    // milliseconds, PostgreSQL's unit for this setting. The search path lets later statements name
    // tables without the schema.
    if (!m_db->run(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
                   {QString::number(m_options.statementTimeoutMs)}) ||
        !m_db->run(QStringLiteral("SELECT set_config('search_path', 'tikotak, pg_catalog', false)")))
        return fail(QStringLiteral("settings"));

    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!m_db->prepare(q, QStringLiteral("SELECT max(version) FROM tikotak.schema_version")) || !m_db->run(q)) {
        fail(QStringLiteral("schema version"));
        // An error that fits no other fault is read here as tables that are not there. More
        // telling ones, such as a missing right or a timeout, keep their own text.
        if (m_fault == Fault::Other)
            m_fault = Fault::NoSchema, m_problem = schoolFaultText(m_fault);
        disconnect();
        return false;
    }
    // max() over an empty table still returns one row, holding NULL, which becomes 0 and is
    // refused below like a missing schema.
    m_version = q.next() ? q.value(0).toInt() : 0;
    q.finish();
    // Accepted versions run from 4 to the one this program knows. Above that the fault is Newer,
    // below it NoSchema.
    if (m_version > Store::schemaVersion || m_version < 4) {
        m_fault = m_version > Store::schemaVersion ? Fault::Newer : Fault::NoSchema;
        m_problem = schoolFaultText(m_fault);
        disconnect();
        return false;
    }

    // The class: the one named, else the login's first.
    const bool named = !m_options.className.isEmpty();
    if (!m_db->prepare(q,
                       named ? QStringLiteral("SELECT id FROM classes WHERE name = ?")
                             : QStringLiteral("SELECT id FROM classes ORDER BY name LIMIT 1")))
        return fail(QStringLiteral("class"));
    if (named)
        q.addBindValue(m_options.className);
    if (!m_db->run(q))
        return fail(QStringLiteral("class"));
    // 0 stands for "no class": no row gives 0, and the connection is then closed instead of being
    // kept half ready.
    m_class = q.next() ? q.value(0).toLongLong() : 0;
    if (m_class == 0) {
        m_fault = Fault::NoClass;
        m_problem = schoolFaultText(m_fault);
        disconnect();
        return false;
    }
    return true;
}

// An empty list can mean that there are no classes, that nothing is connected or that the query
// failed; of these only the last sets the fault here.
QStringList SchoolStore::classes()
{
    QStringList list;
    if (!m_db->db.isOpen())
        return list;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!m_db->prepare(q, QStringLiteral("SELECT name FROM classes ORDER BY name")) || !m_db->run(q)) {
        fail(QStringLiteral("classes"));
        return list;
    }
    while (q.next())
        list << q.value(0).toString();
    return list;
}

// No value means the children could not be read, while an empty list means the class has none. The
// server's id is the first of each pair; the id inside Child stays 0, as it belongs to the local
// store.
std::optional<std::vector<std::pair<qint64, Child>>> SchoolStore::children()
{
    if (!isConnected())
        return std::nullopt;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!m_db->prepare(q, QStringLiteral("SELECT id, name, animal FROM children WHERE class = ? ORDER BY id"))) {
        fail(QStringLiteral("children"));
        return std::nullopt;
    }
    q.addBindValue(m_class);
    if (!m_db->run(q)) {
        fail(QStringLiteral("children"));
        return std::nullopt;
    }
    std::vector<std::pair<qint64, Child>> list;
    while (q.next())
        list.push_back({q.value(0).toLongLong(), Child{0, q.value(1).toString(), q.value(2).toString()}});
    return list;
}

// Returns the id of the new child, or of the one already in the class under that name. Names are
// compared without regard to case: with "Ola" there, adding "ola" gives Ola's id and leaves her
// name and animal as they are.
std::optional<qint64> SchoolStore::addChild(const QString& name, const QString& animal)
{
    if (!isConnected())
        return std::nullopt;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!m_db->prepare(q,
                       QStringLiteral("INSERT INTO children(class, name, animal) VALUES(?, ?, ?)"
                                      " ON CONFLICT (class, lower(name)) DO NOTHING RETURNING id"))) {
        fail(QStringLiteral("add child"));
        return std::nullopt;
    }
    q.addBindValue(m_class);
    q.addBindValue(cleanName(name));
    // A null QString would be bound as SQL NULL, so an empty but non-null text is sent instead.
    // The same is done for the other optional texts below.
    q.addBindValue(animal.isNull() ? QStringLiteral("") : animal);
    if (!m_db->run(q)) {
        fail(QStringLiteral("add child"));
        return std::nullopt;
    }
    // ON CONFLICT DO NOTHING returns no row for a name already taken, so a row here means the
    // child was added. Otherwise the existing one is looked up with the same cleaned name.
    if (q.next())
        return q.value(0).toLongLong();
    q.finish();
    if (!m_db->prepare(q, QStringLiteral("SELECT id FROM children WHERE class = ? AND lower(name) = lower(?)")))
        return std::nullopt;
    q.addBindValue(m_class);
    q.addBindValue(cleanName(name));
    if (!m_db->run(q) || !q.next()) {
        fail(QStringLiteral("add child"));
        return std::nullopt;
    }
    return q.value(0).toLongLong();
}

// The class in the condition keeps the change within the connected class. An id that matches no
// row there changes nothing and still returns true.
bool SchoolStore::updateChild(qint64 id, const QString& name, const QString& animal)
{
    if (!isConnected())
        return false;
    QSqlQuery q(m_db->db);
    if (!m_db->prepare(q, QStringLiteral("UPDATE children SET name = ?, animal = ? WHERE id = ? AND class = ?")))
        return fail(QStringLiteral("rename child"));
    q.addBindValue(cleanName(name));
    q.addBindValue(animal.isNull() ? QStringLiteral("") : animal);
    q.addBindValue(id);
    q.addBindValue(m_class);
    return m_db->run(q) || fail(QStringLiteral("rename child"));
}

bool SchoolStore::removeChild(qint64 id)
{
    if (!isConnected())
        return false;
    // A child already gone is a success too, so a removal can be repeated without harm.
    if (!m_db->run(QStringLiteral("DELETE FROM children WHERE id = ? AND class = ?"), {id, m_class}))
        return fail(QStringLiteral("remove child"));
    return true;
}

bool SchoolStore::send(const std::vector<Store::Outgoing>& answers)
{
    // Two computers adding answers of one child at once count them in the
    // same rows: the server may end one of the two transactions as a
    // deadlock, and it is simply tried again. The wait before each new try
    // is drawn at random, so that two computers that collided do not try
    // again in step and collide once more (this runs on the sender's thread).
    // A deadlock that a later try got past is no fault to report.
    const QString problemBefore = m_problem;
    const Fault faultBefore = m_fault;
    for (int attempt = 0;; ++attempt) {
        if (sendOnce(answers)) {
            m_problem = problemBefore;
            m_fault = faultBefore;
            return true;
        }
        // Only a deadlock (40P01) is tried again, up to ten tries in all; other errors would most
        // likely come back the same. Repeating a batch is harmless, since an answer whose uuid is
        // already there is passed over.
        if (attempt == 9 || m_db->lastError.nativeErrorCode() != QLatin1String("40P01") || !isConnected())
            return false;
        // The upper bound is exclusive and grows with the tries: 5 to 49 ms after the first, 5 to
        // 249 ms after the ninth.
        QThread::msleep(static_cast<unsigned long>(QRandomGenerator::global()->bounded(5, 25 * (attempt + 2))));
    }
}

bool SchoolStore::sendOnce(const std::vector<Store::Outgoing>& answers)
{
    if (answers.empty())
        return true;
    if (!isConnected())
        return false;
    // One statement, its own transaction: bounded by the statement timeout,
    // so that no batch stays open long enough for a computer reading the
    // class in the server's order to pass over it (see answersAfter). The
    // text holds placeholders only, one row of them per answer.
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(answers.size()));
    // Each row has 13 placeholders, so two answers need 26 values. Columns, placeholders and the
    // bindings below must keep the same order, because values are matched by position alone.
    for (std::size_t i = 0; i < answers.size(); ++i)
        rows << QStringLiteral("(CAST(? AS uuid), ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, CAST(? AS date))");
    QSqlQuery q(m_db->db);
    if (!m_db->prepare(q,
                       QStringLiteral("INSERT INTO answers(uuid, child, class, exercise, level, form, options, asked,"
                                      " answered, attempt, mistake, millis, at, day) VALUES %1"
                                      " ON CONFLICT (uuid) DO NOTHING")
                           .arg(rows.join(QStringLiteral(", ")))))
        return fail(QStringLiteral("send"));
    for (const Store::Outgoing& o : answers) {
        const Answer& a = o.answer;
        q.addBindValue(a.uuid);
        q.addBindValue(o.schoolChild);
        q.addBindValue(a.exercise);
        q.addBindValue(a.level);
        q.addBindValue(a.form.isNull() ? QStringLiteral("") : a.form);
        q.addBindValue(a.options.isNull() ? QStringLiteral("") : a.options);
        q.addBindValue(a.asked);
        q.addBindValue(a.answered);
        q.addBindValue(a.attempt);
        q.addBindValue(a.mistake.isNull() ? QStringLiteral("") : a.mistake);
        q.addBindValue(a.millis);
        // The moment goes as seconds since 1970, and the day separately as the date in the
        // answer's own time zone. The seconds alone would not give it: 00:30 on 15 December at
        // UTC+1 is still 14 December in UTC.
        q.addBindValue(a.at.toSecsSinceEpoch());
        q.addBindValue(a.at.date().toString(Qt::ISODate));
    }
    if (!m_db->run(q))
        return fail(QStringLiteral("send"));
    return true;
}

std::optional<SchoolStore::SchoolStars> SchoolStore::stars()
{
    if (!isConnected())
        return std::nullopt;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    if (!m_db->prepare(q, QStringLiteral("SELECT child, exercise, level, stars FROM stars WHERE class = ?"))) {
        fail(QStringLiteral("stars"));
        return std::nullopt;
    }
    q.addBindValue(m_class);
    if (!m_db->run(q)) {
        fail(QStringLiteral("stars"));
        return std::nullopt;
    }
    SchoolStars list;
    // Each entry is the server's child id with ((exercise, level), stars), the same shape
    // sendStars() takes.
    while (q.next())
        list.push_back({q.value(0).toLongLong(), {{q.value(1).toString(), q.value(2).toInt()}, q.value(3).toInt()}});
    return list;
}

bool SchoolStore::sendStars(const SchoolStars& stars)
{
    if (stars.empty())
        return true;
    if (!isConnected())
        return false;
    // Here each star is its own statement, so a transaction makes them count together: after a
    // failure none of them is kept.
    if (!m_db->db.transaction()) {
        m_db->lastError = m_db->db.lastError();
        return fail(QStringLiteral("begin"));
    }
    QSqlQuery q(m_db->db);
    // Stars can only go up. With 3 on the server, sending 2 leaves the row untouched, and sending
    // 3 again writes nothing either.
    if (!m_db->prepare(q,
                       QStringLiteral("INSERT INTO stars(child, class, exercise, level, stars) VALUES(?, 0, ?, ?, ?)"
                                      " ON CONFLICT (child, exercise, level)"
                                      " DO UPDATE SET stars = greatest(stars.stars, excluded.stars)"
                                      " WHERE stars.stars < excluded.stars"))) {
        m_db->db.rollback();
        return fail(QStringLiteral("stars"));
    }
    for (const auto& [child, s] : stars) {
        // Binding by position replaces the previous round's values, so the statement is prepared
        // once and run for each star.
        q.bindValue(0, child);
        q.bindValue(1, s.first.first);
        q.bindValue(2, s.first.second);
        q.bindValue(3, s.second);
        if (!m_db->run(q)) {
            // fail() judges by the statement's error, so that is held across the rollback. The
            // rollback comes first because fail() may drop the connection.
            const QSqlError error = m_db->lastError;
            m_db->db.rollback();
            m_db->lastError = error;
            return fail(QStringLiteral("stars"));
        }
    }
    q.finish();
    if (!m_db->db.commit()) {
        m_db->lastError = m_db->db.lastError();
        return fail(QStringLiteral("commit"));
    }
    return true;
}

// Reads up to `limit` answers of the class that come after `mark` in the server's order, oldest
// first. As the list is sorted by seq, a cut at the limit leaves only later answers out, and
// reading can go on from the last seq returned that is not 0.
std::optional<std::vector<Store::Incoming>> SchoolStore::answersAfter(qint64 mark, int limit)
{
    if (!isConnected())
        return std::nullopt;
    QSqlQuery q(m_db->db);
    q.setForwardOnly(true);
    // A batch takes its seq when it inserts and may commit after a later
    // one: an answer of the last seconds (longer than a statement may take,
    // and a batch is one statement) is read again next time.
    if (!m_db->prepare(q,
                       QStringLiteral("SELECT uuid::text, child, exercise, level, form, options, asked, answered,"
                                      " attempt, mistake, millis, at,"
                                      " CASE WHEN received < now() - interval '15 seconds' THEN seq ELSE 0 END"
                                      " FROM answers WHERE class = ? AND seq > ? ORDER BY seq LIMIT ?"))) {
        fail(QStringLiteral("answers"));
        return std::nullopt;
    }
    q.addBindValue(m_class);
    q.addBindValue(mark);
    q.addBindValue(limit);
    if (!m_db->run(q)) {
        fail(QStringLiteral("answers"));
        return std::nullopt;
    }
    std::vector<Store::Incoming> list;
    while (q.next()) {
        Store::Incoming in;
        Answer& a = in.answer;
        a.uuid = q.value(0).toString();
        in.schoolChild = q.value(1).toLongLong();
        a.exercise = q.value(2).toString();
        a.level = q.value(3).toInt();
        a.form = q.value(4).toString();
        a.options = q.value(5).toString();
        a.asked = q.value(6).toInt();
        a.answered = q.value(7).toInt();
        a.attempt = q.value(8).toInt();
        a.mistake = q.value(9).toString();
        a.millis = q.value(10).toInt();
        a.at = QDateTime::fromSecsSinceEpoch(q.value(11).toLongLong());
        // Is 0 for an answer received in the last 15 seconds. With seq 41 received 20 seconds ago
        // and 42 received 3 seconds ago, the list carries 41 and 0; a next call with mark 41 reads
        // 42 again, along with anything committed late in between. The same answer can therefore
        // arrive more than once and is recognised by its uuid.
        in.seq = q.value(12).toLongLong();
        list.push_back(std::move(in));
    }
    return list;
}

// Runs a statement and tells only whether it worked; rows it returns are dropped. It asks for an
// open connection and adds no condition on the class, so any such limit must be in the statement
// itself.
bool SchoolStore::exec(const QString& sql, const QVariantList& values)
{
    if (!m_db->db.isOpen())
        return false;
    if (values.isEmpty()) {
        // As it is, so that any statement can be tried (PREPARE takes few).
        QSqlQuery q(m_db->db);
        if (!q.exec(sql)) {
            m_db->lastError = q.lastError();
            return fail(QStringLiteral("statement"));
        }
        return true;
    }
    if (!m_db->run(sql, values))
        return fail(QStringLiteral("statement"));
    return true;
}

}  // namespace tikotak::progress
