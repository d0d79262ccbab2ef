#pragma once

#include "progress/school_store.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

// Ships a computer's answers to the school's server and brings the class
// back, on a thread of its own with its own connections to the local file
// and to the server, so that no window ever waits for the network.
//
// Each round it sends the local answers the server has not committed, in
// batches of `batch`, each in one server transaction, and marks a batch sent
// in the local file only after the server's commit. A batch whose commit was
// not acknowledged stays unsent and goes again; the server keeps one copy of
// each answer id, so nothing is counted twice. Every `classEveryMs` it lists
// the class into the local file (and sends it the children made, renamed or
// removed here, when the login may change the class), takes
// in the answers given at the other computers and both ways the best stars:
// the local file then holds the class's answers from every computer, and
// everything that reads it (stars, "Co ćwiczyć dalej", "Postępy", the
// report) sees all of them.
//
// When the server cannot be reached it tries again after 0.5 s, then 1, 2,
// up to `maxBackoffMs`; a setting the server refuses is tried again only
// after `settingBackoffMs`, or when the setting changes.
namespace tikotak::progress {

class SchoolWorker;
struct SenderRef;

class SchoolSender : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString storePath;  // the local file
        SchoolStore::Options school;
        int batch = 500;
        int pollMs = 250;  // how often the local file is looked at
        int classEveryMs = 20000;  // how often the class is read again
        int firstBackoffMs = 500;
        int maxBackoffMs = 4000;  // a server back is found within this
        int settingBackoffMs = 60000;  // a refused login, a missing class: tried again after this
    };

    explicit SchoolSender(Options options, QObject* parent = nullptr);
    ~SchoolSender() override;  // waits for the batch under way, then stops

    void start();
    // Asks for a round now (an answer was just kept, the class is wanted).
    void poke();
    // Reads the class now rather than at its next time.
    void refreshClass();

    struct Status {
        bool connected = false;
        qint64 waiting = -1;  // answers not yet on the server; -1 before the first look
        QString problem;  // one Polish line; empty when all is well
        qint64 shipped = 0;  // answers committed by the server since start
        SchoolStore::Fault fault = SchoolStore::Fault::None;
        // Children added at this computer that its login may not add to the
        // class: they practise here only.
        QStringList localOnly;
        friend bool operator==(const Status&, const Status&) = default;
    };
    Status status() const;
    // The window's line: empty while the answers go to the server as they
    // are given; else the fault and how many answers wait.
    static QString line(const Status& status);

signals:
    void statusChanged(const tikotak::progress::SchoolSender::Status& status);
    // The class or its answers changed in the local file.
    void classChanged();

private:
    friend class SchoolWorker;
    friend bool syncOnce(const Options& options, QString* error);
    void setStatus(const Status& status);

    std::unique_ptr<QThread> m_thread;
    SchoolWorker* m_worker = nullptr;
    std::shared_ptr<SenderRef> m_ref;  // how the worker reaches this, while this lives
    mutable QMutex m_mutex;
    Status m_status;
};

// One blocking round for the command line: connects, sends what waits and
// brings the class into the local file. The line of what failed in `error`.
bool syncOnce(const SchoolSender::Options& options, QString* error);

}  // namespace tikotak::progress
