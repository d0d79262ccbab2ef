#pragma once

#include "exercise/calculation_round.h"
#include "exercise/round.h"
#include "progress/answer.h"
#include "progress/store.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QThread;

namespace tikotak {

// The program's progress store and who is practising. The store is opened
// once the first frame is out (see main.cpp), on a worker thread with a
// connection of its own (the check of the file and a migration after an
// update may take seconds with a long-used file), so that the window never
// waits for the file. Until it is open, and while the file cannot take them
// (another program's lock, a full disk, a damaged file), answers wait in the
// store's queue and the exercises go on; the line the windows show says so.
//
// Each running program keeps its own current child: another program
// choosing another child changes what the file remembers for the next
// start, not whose answers this one keeps.
//
// Every exercise window hands each answer, first try and second, to keep():
// the exercise window and the calculations window through their `answered`
// signals; an exercise
// added later calls keep(progress::Answer) with its own keys (the 24-hour
// ones with their minutes of the day and options "24h").
class ProgressKeeper : public QObject {
    Q_OBJECT
public:
    // How long a write on the window's thread waits for another program's.
    static constexpr int windowBusyTimeoutMs = 20;

    explicit ProgressKeeper(progress::Store::Options options = {}, QObject* parent = nullptr);
    ~ProgressKeeper() override;

    // Opens the store (once) on this thread; the stars earlier versions kept
    // in the settings file are taken in for the first child the first time.
    void open();
    // Checks and brings the file up to date on a worker, then opens the
    // store here; opened() follows. Answers given meanwhile wait.
    void openInBackground();
    bool isOpen() const { return m_store != nullptr; }
    bool isOpening() const { return m_worker != nullptr; }
    // The store, or null before open().
    progress::Store* store() { return m_store.get(); }

    // One line for the exercise windows when answers cannot be kept; empty
    // when all is well (and before the store is opened).
    QString problem() const;

    // The child practising now: the unnamed one (0 before the store is
    // open, or when it cannot be read) until a profile is chosen.
    progress::ChildId currentChild() const;
    // The name the exercise windows show; empty for the unnamed child.
    QString currentName() const;
    void setCurrentChild(progress::ChildId id);
    // The current child's best stars of an exercise (its key) and level, 0
    // where none; and a finished round's, kept when better.
    int bestStars(const QString& exercise, int level) const;
    bool keepStars(const QString& exercise, int level, int stars);
    // Tell the windows that the children changed (added, renamed, removed).
    void childrenChanged();

    // --- A school's server (school_link.h) ---
    // The school's line for the practice windows, shown after the file's own.
    void setSchoolLine(const QString& line);
    // --- end ---

public slots:
    // Keeps one answer for the current child (answer.child is set here).
    void keep(tikotak::progress::Answer answer);
    // The exercise window's record of one answer.
    void keepRecord(const tikotak::exercise::AnswerRecord& record);
    // The calculations window's answer.
    void keepCalculation(const tikotak::exercise::CalculationAnswer& record);

signals:
    void problemChanged(const QString& line);
    void currentChildChanged();
    void opened();

private:
    void openStore(bool check, bool damaged = false);
    void retry();
    void report();

    progress::Store::Options m_options;
    std::unique_ptr<progress::Store> m_store;
    QThread* m_worker = nullptr;
    std::vector<progress::Answer> m_early;  // given while the store was opening
    progress::ChildId m_current = 0;
    int m_workerTimeoutMs = 5000;
    QTimer m_retry;
    QString m_lastProblem;
    QString m_schoolLine;
};

// The program's keeper, set by main(); null in a test that makes none.
ProgressKeeper* progressKeeper();
void setProgressKeeper(ProgressKeeper* keeper);

// An exercise record as the store keeps it (its child left 0).
progress::Answer answerFromRecord(const exercise::AnswerRecord& record);
// A calculation's answer likewise (see progress::askedKey for its times).
progress::Answer answerFromCalculation(const exercise::CalculationAnswer& record);

}  // namespace tikotak
