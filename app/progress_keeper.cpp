#include "app/progress_keeper.h"

#include "exercise/earlier_stars.h"
#include "exercise/settings.h"
#include "exercise/levels.h"

#include <QDateTime>
#include <QSignalBlocker>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace tikotak {

namespace {
ProgressKeeper* theKeeper = nullptr;
}

ProgressKeeper* progressKeeper()
{
    return theKeeper;
}

void setProgressKeeper(ProgressKeeper* keeper)
{
    theKeeper = keeper;
}

progress::Answer answerFromRecord(const exercise::AnswerRecord& record)
{
    progress::Answer a;
    a.exercise = progress::exerciseKey(record.task);
    a.level = record.level;
    a.form = progress::formKey(record.form);
    a.options = progress::optionsKey(record.clock24);
    // A 24-hour answer keeps its own times of day: 19:50 asked and 7:50
    // answered is the wrong half of the day, not the same time.
    a.asked = record.clock24 ? record.askedOfDay.minutesSinceMidnight() : progress::minutesOfDay(record.asked);
    a.answered = record.clock24 ? record.answeredOfDay.minutesSinceMidnight() : progress::minutesOfDay(record.answered);
    a.attempt = record.attempt;
    a.mistake = progress::mistakeKey(record.mistake);
    // Rounded, not cut: 2.3456 s is kept as 2346 ms.
    a.millis = static_cast<int>(std::lround(record.seconds * 1000));
    return a;
}

progress::Answer answerFromCalculation(const exercise::CalculationAnswer& record)
{
    const exercise::CalculationTask& task = record.task;
    progress::Answer a;
    a.exercise = progress::calculationsKey();
    a.level = task.level;
    a.form = progress::askedKey(task.asked);
    if (task.asked == exercise::Asked::Duration) {
        a.asked = task.minutes;
        a.answered = record.answeredMinutes;
    } else {
        a.asked = task.asked == exercise::Asked::Start ? task.startOfDay : task.endOfDay();
        // The face shows twelve hours: the time set is taken as the one of
        // its two times of day nearer to the time asked.
        const int dial = record.answeredTime.hour % 12 * 60 + record.answeredTime.minute;
        // The distance runs around the 1440-minute day, so 23:50 and 0:10 are 20 minutes apart.
        // Asked 13:50 (830) with 1:45 set, dial is 105 and lies 715 away, while 825 lies 5 away,
        // so 13:45 is kept; a tie takes the earlier half.
        const auto apart = [&](int t) { return std::min(std::abs(t - a.asked), 1440 - std::abs(t - a.asked)); };
        a.answered = apart(dial) <= apart(dial + 720) ? dial : dial + 720;
    }
    a.attempt = record.attempt;
    a.mistake = progress::mistakeKey(record.mistake);
    a.millis = static_cast<int>(std::lround(record.seconds * 1000));
    return a;
}

ProgressKeeper::ProgressKeeper(progress::Store::Options options, QObject* parent)
    : QObject(parent),
      m_options(std::move(options))
{
    // The window's thread waits for another program's write (a few
    // milliseconds) but never for a lock held longer: an answer then waits in
    // the queue, a change of the profiles is refused with the line.
    m_workerTimeoutMs = std::max(m_options.busyTimeoutMs, 5000);
    m_options.busyTimeoutMs = std::min(m_options.busyTimeoutMs, windowBusyTimeoutMs);
    // How often answers kept waiting are tried again; each try returns at
    // once when the file is still busy.
    m_retry.setInterval(500);
    connect(&m_retry, &QTimer::timeout, this, &ProgressKeeper::retry);
}

ProgressKeeper::~ProgressKeeper()
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
        // Closed while the file was being opened: what was answered meanwhile
        // is kept all the same.
        if (!m_early.empty()) {
            const QSignalBlocker quiet(this);
            openStore(false);
        }
    }
    if (m_store) {
        // Nothing a child answered is lost when the program closes: what the
        // file cannot take now goes to the journal for the next start.
        if (!m_store->flushPending())
            m_store->spillPending();
    }
    if (theKeeper == this)
        theKeeper = nullptr;
}

void ProgressKeeper::open()
{
    openStore(m_options.check);
}

void ProgressKeeper::openInBackground()
{
    if (m_store || m_worker)
        return;
    progress::Store::Options options = m_options;
    options.busyTimeoutMs = m_workerTimeoutMs;  // off the window's thread: it may wait
    auto damaged = std::make_shared<std::atomic<bool>>(false);
    m_worker = QThread::create([options, damaged] {
        // The check and the migration, on a connection of the worker's own;
        // the store of the window's thread then finds the file up to date.
        const progress::Store store(options);
        *damaged = store.damaged();
    });
    connect(m_worker, &QThread::finished, this, [this, damaged] {
        m_worker->deleteLater();
        m_worker = nullptr;
        openStore(false, *damaged);
    });
    report();
    m_worker->start(QThread::LowPriority);
}

void ProgressKeeper::openStore(bool check, bool damaged)
{
    if (m_store)
        return;
    progress::Store::Options options = m_options;
    options.check = check;
    // The worker's check found it damaged: not read here as if whole.
    options.knownDamaged = damaged;
    m_store = std::make_unique<progress::Store>(options);
    if (m_store->state() == progress::Store::State::Ready && !m_store->starsImported()) {
        // The stars earned before profiles existed belong to the first child.
        const exercise::EarlierStars earlier = exercise::earlierStars(Settings());
        progress::Stars stars;
        for (const auto& [at, s] : earlier.exercises)
            stars[{progress::exerciseKey(at.first), at.second}] = s;
        for (const auto& [level, s] : earlier.calculations)
            stars[{progress::calculationsKey(), level}] = s;
        m_store->importStars(m_store->firstChild(), stars);
    }
    m_current = m_store->currentChild();
    for (progress::Answer& a : m_early) {
        if (a.child == 0)
            a.child = m_current;
        m_store->keep(a);
    }
    m_early.clear();
    retry();
    emit currentChildChanged();
    emit opened();
}

QString ProgressKeeper::problem() const
{
    const QString own = [this]() -> QString {
        if (m_worker) {
            return m_early.empty()
                ? QStringLiteral("Wczytuję postępy…")
                : QStringLiteral("Wczytuję postępy… ") + progress::pendingText(static_cast<qsizetype>(m_early.size()));
        }
        if (!m_store)
            return {};
        const qsizetype waiting = m_store->pendingCount();
        if (waiting == 0)
            return m_store->problem();
        const QString line = m_store->problem();
        return (line.isEmpty() ? QString() : line + QLatin1Char(' ')) + progress::pendingText(waiting);
    }();
    // --- A school's server ---
    if (!m_schoolLine.isEmpty())
        return own.isEmpty() ? m_schoolLine : own + QLatin1Char(' ') + m_schoolLine;
    // --- end ---
    return own;
}

void ProgressKeeper::setSchoolLine(const QString& line)
{
    m_schoolLine = line;
    report();
}

progress::ChildId ProgressKeeper::currentChild() const
{
    return m_store ? m_current : 0;
}

QString ProgressKeeper::currentName() const
{
    if (!m_store)
        return {};
    const auto child = m_store->child(m_current);
    return child ? child->name : QString();
}

int ProgressKeeper::bestStars(const QString& exercise, int level) const
{
    if (!m_store)
        return 0;
    const progress::Stars stars = m_store->stars(m_store->currentChild());
    const auto it = stars.find({exercise, level});
    return it == stars.end() ? 0 : it->second;
}

bool ProgressKeeper::keepStars(const QString& exercise, int level, int stars)
{
    if (!m_store)
        return false;
    const bool kept = m_store->recordStars(m_store->currentChild(), exercise, level, stars);
    report();
    return kept;
}

void ProgressKeeper::setCurrentChild(progress::ChildId id)
{
    if (!m_store || !m_store->child(id))
        return;
    m_current = id;
    // Remembered for the next start; this program goes on with its own.
    m_store->setCurrentChild(id);
    report();
    emit currentChildChanged();
}

void ProgressKeeper::childrenChanged()
{
    if (m_store && !m_store->child(m_current))
        m_current = m_store->unnamedChild();
    report();
    emit currentChildChanged();
}

void ProgressKeeper::keep(progress::Answer answer)
{
    if (!answer.at.isValid())
        answer.at = QDateTime::currentDateTime();
    if (!m_store) {
        // Not open yet: waits for the store (nothing is kept without one).
        if (m_worker) {
            m_early.push_back(answer);
            report();
        }
        return;
    }
    answer.child = m_current;
    m_store->keep(answer);
    retry();
}

void ProgressKeeper::retry()
{
    if (m_store && m_store->hasPending())
        m_store->flushPending();
    if (m_store && m_store->hasPending())
        m_retry.start();
    else
        m_retry.stop();
    report();
}

void ProgressKeeper::keepRecord(const exercise::AnswerRecord& record)
{
    keep(answerFromRecord(record));
}

void ProgressKeeper::keepCalculation(const exercise::CalculationAnswer& record)
{
    keep(answerFromCalculation(record));
}

void ProgressKeeper::report()
{
    const QString line = problem();
    // Sent on change only, so the same failure at each answer is announced once; a text that turns
    // empty is sent too, which lets a listener clear its line. The text is stored before the
    // signal, so a listener that calls back in does not trigger it again.
    if (line != m_lastProblem) {
        m_lastProblem = line;
        emit problemChanged(line);
    }
}

}  // namespace tikotak
