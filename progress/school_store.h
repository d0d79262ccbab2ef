#pragma once

#include "progress/store.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// A school's PostgreSQL server (Qt SQL's QPSQL driver), where the answers of
// a class given at any of the school's computers come together.
//
// The connection is a libpq connection string or URI ("service=tikotak",
// "host=serwer dbname=tikotak user=pracownia sslmode=verify-full"): host,
// database, user and TLS come from it or from pg_service.conf, the password
// from ~/.pgpass, as libpq reads them. Nothing here writes a password.
//
// Every call may block for as long as the server takes (up to the connection
// and statement timeouts), so a SchoolStore lives on a thread of its own (see
// sender.h), never on the windows' thread. Like Store, it belongs to the
// thread that made it. It never throws: a failure leaves one Polish line in
// problem() and fault() says what kind it was.
namespace tikotak::progress {

// The school's settings of this computer, kept in
// $XDG_CONFIG_HOME/Tikotak/szkola.ini: the connection and the class; no
// password.
struct SchoolSettings {
    QString connection;  // empty: no school, the computer keeps its own answers only
    QString className;  // empty: the login's first class
    static QString defaultPath();
    static SchoolSettings load(const QString& path = {});
    bool save(const QString& path = {}) const;
    friend bool operator==(const SchoolSettings&, const SchoolSettings&) = default;
};

// Why a connection string cannot be used, in one Polish line; empty when libpq
// takes it.
QString checkConnectionString(const QString& connection);

class SchoolStore {
public:
    struct Options {
        QString connection;
        QString className;
        int connectTimeoutS = 5;  // unless the connection string says
        int statementTimeoutMs = 10000;
    };

    enum class Fault {
        None,
        BadConnection,  // the connection string is not libpq's
        Unreachable,  // no answer from the server (network, server stopped)
        Login,  // the server refused the login, or has no such database
        NoSchema,  // no tables of ours on the server
        Newer,  // tables of a newer version
        NoClass,  // the class is not there, or not this login's
        Refused,  // the login may not do it (roles)
        Full,  // the server's disk is full
        Timeout,  // a statement took too long
        Lost,  // the connection broke during the work
        Other,
    };

    explicit SchoolStore(Options options);
    ~SchoolStore();
    SchoolStore(const SchoolStore&) = delete;
    SchoolStore& operator=(const SchoolStore&) = delete;

    // Connects (again, when the connection was lost) and checks the schema
    // and the class; false with problem() set.
    bool connect();
    bool isConnected() const;
    void disconnect();

    QString problem() const { return m_problem; }
    void clearProblem() { m_problem.clear(), m_fault = Fault::None; }
    Fault fault() const { return m_fault; }
    qint64 classId() const { return m_class; }
    int serverVersion() const { return m_version; }

    // The classes this login may read, by name.
    QStringList classes();
    // The class's children with the server's ids.
    std::optional<std::vector<std::pair<qint64, Child>>> children();
    // A new child of the class (the teachers' role may); its id, or the id
    // of the child of that name already there.
    std::optional<qint64> addChild(const QString& name, const QString& animal);

    // A child's new name and picture, and a child removed with its answers
    // (the teachers' role may).
    bool updateChild(qint64 id, const QString& name, const QString& animal);
    bool removeChild(qint64 id);

    // Adds the answers in one statement (its own transaction); those the
    // server already has are left as they are. True once the server has
    // committed.
    bool send(const std::vector<Store::Outgoing>& answers);
    // The best stars of the class's children, and taking in better ones.
    using SchoolStars = std::vector<std::pair<qint64, std::pair<std::pair<QString, int>, int>>>;
    std::optional<SchoolStars> stars();
    bool sendStars(const SchoolStars& stars);
    // The class's answers after `mark` in the server's order, at most
    // `limit`. An answer younger than a few seconds comes with seq 0: a
    // transaction still open may yet commit one before it.
    std::optional<std::vector<Store::Incoming>> answersAfter(qint64 mark, int limit);

    // A statement with bound values, for tests and the administrator's checks.
    bool exec(const QString& sql, const QVariantList& values = {});

private:
    struct Db;
    bool fail(const QString& context);
    bool sendOnce(const std::vector<Store::Outgoing>& answers);
    std::unique_ptr<Db> m_db;
    Options m_options;
    QString m_problem;
    Fault m_fault = Fault::None;
    qint64 m_class = 0;
    int m_version = 0;
};

// The line a fault is shown with.
QString schoolFaultText(SchoolStore::Fault fault);
// "Odpowiedzi czekają na połączenie ze szkołą (12)."
QString waitingText(qint64 answers);

}  // namespace tikotak::progress
