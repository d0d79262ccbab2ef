#pragma once

#include "exercise/tasks.h"

#include <QString>

#include <map>
#include <memory>
#include <utility>


// The best stars per exercise and level, kept between runs in the user's
// settings. A record that cannot be read or written never stops the
// exercises: the stars of this run are kept in memory and the window says in
// one line what went wrong. A damaged file is written anew at the next save.
namespace tikotak {
class Settings;
}

namespace tikotak::exercise {

class ProgressRecord {
public:
    // The record in the program's settings file (exercise/settings.h). Stars
    // kept by earlier versions in Tikotak.ini beside it are brought over once,
    // when the settings hold none yet; that file is left as it is.
    ProgressRecord();
    // The record in the settings file at `path` (INI format).
    explicit ProgressRecord(const QString& path);
    ~ProgressRecord();
    ProgressRecord(const ProgressRecord&) = delete;
    ProgressRecord& operator=(const ProgressRecord&) = delete;

    // 0..3; 0 where nothing has been earned or kept.
    int bestStars(Task task, int level) const;
    // Keeps `stars` when better than the best so far, and saves the record.
    void record(Task task, int level, int stars);

    // Whether the latest reading or saving of the settings failed, and the
    // line the window shows then; empty when all is well.
    bool failed() const { return !m_problem.isEmpty(); }
    QString problem() const { return m_problem; }
    static QString unreadableText();
    static QString unsavedText();

    // The calculations' best stars per level, kept alike.
    int bestCalculationStars(int level) const;
    void recordCalculation(int level, int stars);

    // The settings file the record lives in, where the exercise windows
    // keep their options too.
    Settings& settings() { return *m_settings; }

    // Where the record lives, for the user who wonders.
    QString fileName() const;

private:
    void load();
    void bringOverEarlierStars();

    std::unique_ptr<Settings> m_settings;
    std::map<std::pair<Task, int>, int> m_best;
    QString m_problem;
};

}  // namespace tikotak::exercise
