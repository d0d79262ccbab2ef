#include "progress/sender.h"

#include <QDeadlineTimer>
#include <QSet>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>

namespace tikotak::progress {

// The worker's way to its sender: cleared, under the lock, when the sender
// goes while the worker still waits for the server.
struct SenderRef {
    QMutex mutex;
    SchoolSender* owner = nullptr;
};

// Lives on the sender's thread; everything it holds was made there.
class SchoolWorker : public QObject {
    Q_OBJECT
public:
    SchoolWorker(SchoolSender::Options options, std::shared_ptr<SenderRef> owner)
        : m_options(std::move(options)),
          m_owner(std::move(owner))
    {
        m_sinceClass.start();
    }

    // One round: connect when it is time, send, read the class when due.
    // False when the server could not be used.
    bool round()
    {
        if (!m_store)
            m_store = std::make_unique<Store>(Store::Options{m_options.storePath});
        if (!m_school)
            m_school = std::make_unique<SchoolStore>(m_options.school);
        bool ok = true;
        if (!m_school->isConnected()) {
            if (!m_retry.isForever() && !m_retry.hasExpired())
                ok = false;
            else if (!m_school->connect())
                ok = failed();
            else
                m_classDue = true, m_refused.clear();
        }
        if (ok)
            ok = sendWaiting();
        if (ok && (m_classDue || m_sinceClass.hasExpired(m_options.classEveryMs)))
            ok = syncClass();
        if (ok) {
            m_backoffMs = 0;
            m_retry = QDeadlineTimer(QDeadlineTimer::Forever);
        }
        report();
        return ok;
    }

    void shutdown()
    {
        if (m_timer)
            m_timer->stop();
        m_school.reset();
        m_store.reset();
        delete m_timer;
        m_timer = nullptr;
    }

    QString problem() const { return m_school ? m_school->problem() : QString(); }

public slots:
    void begin()
    {
        m_timer = new QTimer(this);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, &SchoolWorker::tick);
        tick();
    }
    void tick()
    {
        round();
        if (m_timer)
            m_timer->start(m_options.pollMs);
    }
    void wantClass()
    {
        m_classDue = true;
        tick();
    }

private:
    bool failed()
    {
        using F = SchoolStore::Fault;
        const F f = m_school->fault();
        // A setting that is wrong is not put right by trying often.
        const bool setting =
            f == F::BadConnection || f == F::Login || f == F::Newer || f == F::NoSchema || f == F::NoClass;
        m_backoffMs = setting ? m_options.settingBackoffMs
                              : std::clamp(m_backoffMs * 2, m_options.firstBackoffMs, m_options.maxBackoffMs);
        m_retry = QDeadlineTimer(m_backoffMs);
        if (m_school->isConnected() && f != F::Refused)
            m_school->disconnect();
        return false;
    }

    bool sendWaiting()
    {
        for (;;) {
            const auto batch = m_store->unsentAnswers(m_options.batch);
            if (batch.empty())
                return true;
            if (!m_school->send(batch))
                return failed();
            QStringList ids;
            ids.reserve(static_cast<qsizetype>(batch.size()));
            for (const auto& o : batch)
                ids << o.answer.uuid;
            // Committed on the server: a failure to mark them here only
            // means they go again, and the server keeps its one copy.
            if (!m_store->markSent(ids))
                return true;
            m_shipped += static_cast<qint64>(batch.size());
            if (static_cast<int>(batch.size()) < m_options.batch)
                return true;
        }
    }

    bool syncClass()
    {
        m_classDue = false;
        m_sinceClass.restart();
        // What was changed here since the class was last kept: a child
        // renamed or removed at this computer is renamed or removed in the
        // class (when the login may; else the class's copy comes back).
        if (m_known) {
            std::map<qint64, Child> now;
            for (const Child& c : m_store->children())
                if (const qint64 sid = m_store->schoolId(c.id); sid != 0)
                    now[sid] = c;
            for (const auto& [sid, before] : *m_known) {
                const auto it = now.find(sid);
                const bool ok = it == now.end() ? m_school->removeChild(sid)
                    : it->second.name != before.name || it->second.animal != before.animal
                    ? m_school->updateChild(sid, it->second.name, it->second.animal)
                    : true;
                if (!ok && !m_school->isConnected())
                    return failed();
                if (!ok)
                    m_school->clearProblem();
            }
        }
        auto listed = m_school->children();
        if (!listed)
            return failed();
        // Children made at this computer go to the class (when the login
        // may add them), then the class is kept here as the server lists it.
        bool added = false;
        m_localOnly.clear();
        for (const Child& c : m_store->children()) {
            if (m_store->schoolId(c.id) != 0)
                continue;
            const bool known = std::any_of(listed->begin(), listed->end(), [&](const auto& l) {
                return l.second.name.toCaseFolded() == c.name.toCaseFolded();
            });
            if (known)
                continue;
            // Asked once a connection: each refusal is an error in the
            // server's log; a right granted meanwhile is used from the next.
            if (m_refused.contains(c.name.toCaseFolded())) {
                m_localOnly << c.name;
                continue;
            }
            if (m_school->addChild(c.name, c.animal))
                added = true;
            else if (!m_school->isConnected())
                return failed();
            else if (m_school->fault() == SchoolStore::Fault::Refused) {
                // A pupils' login may not add to the class: the child
                // practises at this computer only, as at home, and the
                // window says so.
                m_school->clearProblem();
                m_localOnly << c.name;
                m_refused.insert(c.name.toCaseFolded());
            }
        }
        if (added && !(listed = m_school->children()))
            return failed();
        const auto before = m_store->children();
        if (!m_store->cacheSchoolChildren(*listed))
            return true;
        bool changed = m_store->children() != before;
        m_known.emplace();
        for (const Child& c : m_store->children())
            if (const qint64 sid = m_store->schoolId(c.id); sid != 0)
                (*m_known)[sid] = c;

        // The class's answers from every computer, from where the last read ended.
        qint64 cursor = m_store->schoolMark();
        for (;;) {
            const auto answers = m_school->answersAfter(cursor, 5000);
            if (!answers)
                return failed();
            if (answers->empty())
                break;
            if (!m_store->mergeSchoolAnswers(*answers))
                break;
            changed = true;
            for (const auto& in : *answers)
                cursor = std::max(cursor, in.seq);
            if (answers->size() < 5000 || answers->back().seq == 0)
                break;
        }

        // The best stars, both ways.
        SchoolStore::SchoolStars ours;
        std::map<std::pair<qint64, std::pair<QString, int>>, int> best;
        for (const Child& c : m_store->children()) {
            const qint64 sid = m_store->schoolId(c.id);
            if (sid == 0)
                continue;
            for (const auto& [key, count] : m_store->stars(c.id)) {
                ours.push_back({sid, {key, count}});
                best[{sid, key}] = count;
            }
        }
        const auto theirs = m_school->stars();
        if (!theirs)
            return failed();
        SchoolStore::SchoolStars better;
        for (const auto& s : ours) {
            const auto it = std::find_if(theirs->begin(), theirs->end(), [&](const auto& t) {
                return t.first == s.first && t.second.first == s.second.first;
            });
            if (it == theirs->end() || it->second.second < s.second.second)
                better.push_back(s);
        }
        if (!m_school->sendStars(better) && !m_school->isConnected())
            return failed();
        for (const auto& [sid, s] : *theirs) {
            const auto it = best.find({sid, s.first});
            if (it != best.end() && it->second >= s.second)
                continue;
            if (const ChildId local = m_store->childForSchoolId(sid); local != 0) {
                m_store->recordStars(local, s.first.first, s.first.second, s.second);
                changed = true;
            }
        }
        if (changed) {
            QMutexLocker lock(&m_owner->mutex);
            if (m_owner->owner)
                emit m_owner->owner->classChanged();
        }
        return true;
    }

    void report()
    {
        SchoolSender::Status s;
        s.connected = m_school && m_school->isConnected();
        s.waiting = m_store ? m_store->unsentCount() : 0;
        s.problem = m_school ? m_school->problem() : QString();
        if (s.connected && m_school->fault() == SchoolStore::Fault::None)
            s.problem.clear();
        s.shipped = m_shipped;
        s.fault = s.problem.isEmpty() ? SchoolStore::Fault::None : m_school->fault();
        s.localOnly = m_localOnly;
        QMutexLocker lock(&m_owner->mutex);
        if (m_owner->owner)
            m_owner->owner->setStatus(s);
    }

    SchoolSender::Options m_options;
    std::shared_ptr<SenderRef> m_owner;
    std::unique_ptr<Store> m_store;
    std::unique_ptr<SchoolStore> m_school;
    QTimer* m_timer = nullptr;
    QDeadlineTimer m_retry;
    int m_backoffMs = 0;
    bool m_classDue = true;
    QElapsedTimer m_sinceClass;
    qint64 m_shipped = 0;
    // The class as this computer last kept it, by the server's ids.
    std::optional<std::map<qint64, Child>> m_known;
    QStringList m_localOnly;
    // Children this connection's login was not let add to the class.
    QSet<QString> m_refused;
};

SchoolSender::SchoolSender(Options options, QObject* parent)
    : QObject(parent),
      m_thread(std::make_unique<QThread>()),
      m_ref(std::make_shared<SenderRef>())
{
    qRegisterMetaType<tikotak::progress::SchoolSender::Status>();
    m_ref->owner = this;
    m_thread->setObjectName(QStringLiteral("tikotak-school"));
    m_worker = new SchoolWorker(std::move(options), m_ref);
    m_worker->moveToThread(m_thread.get());
}

SchoolSender::~SchoolSender()
{
    if (m_thread->isRunning()) {
        // The worker ends at its next turn of the event loop: at once, or
        // after the statement or connection attempt under way.
        QMetaObject::invokeMethod(
            m_worker,
            [w = m_worker] {
                w->shutdown();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
        if (!m_thread->wait(QDeadlineTimer(2000))) {
            // A server that does not answer must not keep the program from
            // ending: the thread is left to the end of the process. What it
            // had committed locally is in the file; the rest goes next time.
            qWarning("tikotak: school server: the sender did not stop in time; left to the end of the program");
            {
                QMutexLocker lock(&m_ref->mutex);
                m_ref->owner = nullptr;
            }
            (void)m_thread.release();
            m_worker = nullptr;
            return;
        }
    }
    delete m_worker;
}

void SchoolSender::start()
{
    if (m_thread->isRunning())
        return;
    m_thread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, &SchoolWorker::begin, Qt::QueuedConnection);
}

void SchoolSender::poke()
{
    QMetaObject::invokeMethod(m_worker, &SchoolWorker::tick, Qt::QueuedConnection);
}

void SchoolSender::refreshClass()
{
    QMetaObject::invokeMethod(m_worker, &SchoolWorker::wantClass, Qt::QueuedConnection);
}

SchoolSender::Status SchoolSender::status() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

void SchoolSender::setStatus(const Status& status)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_status == status)
            return;
        m_status = status;
    }
    emit statusChanged(status);
}

QString SchoolSender::line(const Status& status)
{
    if (status.connected && status.problem.isEmpty()) {
        if (status.localOnly.isEmpty())
            return {};
        if (status.localOnly.size() == 1)
            return QStringLiteral("„%1” ćwiczy tylko na tym komputerze: dzieci do klasy dopisuje nauczyciel.")
                .arg(status.localOnly.front());
        return QStringLiteral("Dzieci dopisane tutaj (%1) ćwiczą tylko na tym komputerze:"
                              " do klasy dopisuje je nauczyciel.")
            .arg(status.localOnly.size());
    }
    if (status.waiting <= 0)
        return status.problem;
    // Two sentences, one line: why, and that nothing is lost.
    const bool away = status.fault == SchoolStore::Fault::Unreachable || status.fault == SchoolStore::Fault::Lost;
    return status.problem.isEmpty() || away ? waitingText(status.waiting)
                                            : status.problem + QLatin1Char(' ') + waitingText(status.waiting);
}

bool syncOnce(const SchoolSender::Options& options, QString* error)
{
    SchoolSender owner(options);
    SchoolWorker worker(options, owner.m_ref);
    const bool ok = worker.round();
    if (!ok && error)
        *error = worker.problem();
    worker.shutdown();
    return ok;
}

}  // namespace tikotak::progress

#include "sender.moc"
