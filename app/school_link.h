#pragma once

#include "progress/school_store.h"
#include "progress/sender.h"

#include <QObject>
#include <QStringList>

#include <memory>
#include <optional>

namespace tikotak {

class ProgressKeeper;

// The program's link to its school's server: the sender of the settings'
// connection, started once the progress file is open (after the first
// frame), its line handed to the practice windows, and the children's list
// told to look again when the class changed. No school set: nothing runs.
class SchoolLink : public QObject {
    Q_OBJECT
public:
    explicit SchoolLink(ProgressKeeper& keeper, QObject* parent = nullptr);
    ~SchoolLink() override;

    // Starts the sender of `settings` (stopping the one before); with no
    // connection the computer keeps its own answers only.
    void apply(const progress::SchoolSettings& settings);
    progress::SchoolSettings settings() const { return m_settings; }
    bool active() const { return m_sender != nullptr; }
    progress::SchoolSender::Status status() const;

signals:
    void statusChanged();

private:
    ProgressKeeper& m_keeper;
    progress::SchoolSettings m_settings;
    std::unique_ptr<progress::SchoolSender> m_sender;
};

// The program's link, set by main(); null in a test that makes none.
SchoolLink* schoolLink();
void setSchoolLink(SchoolLink* link);

// `--szkola "OPIS"` and `--klasa NAZWA` read from the command line and
// kept as this computer's setting (an empty OPIS: no school). Before
// `--report`, the class is brought from the server into the progress file,
// so the report covers every computer. A status to end with on an error.
std::optional<int> takeSchoolArguments(int& argc, char** argv);

}  // namespace tikotak
