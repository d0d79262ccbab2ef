#pragma once

#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace tikotak {

// The program's one settings file: everything remembered between runs (the
// windows' zoom and full screen, the stars earned, the options a user sets)
// lives in it, under keys such as "FOperacje/zoom". The file is
// ~/.config/Tikotak/Tikotak.conf ($XDG_CONFIG_HOME if set).
//
// A file larger than maxBytes is not read, since parsing it would hold the
// window up for seconds: the defaults are used, one warning line names the
// file, and nothing is written to it, so it is left as it is.
class Settings {
public:
    static constexpr qint64 maxBytes = 1024 * 1024;

    // The program's file, or the one at `path`.
    Settings();
    explicit Settings(const QString& path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static QString defaultPath();

    // The value at `key`; `fallback` when it is missing or the file is not read.
    QVariant value(const QString& key, const QVariant& fallback = {}) const;
    // Writes `value` at `key` and saves the file; false when it did not reach
    // the file (too large to touch, not writable, damaged).
    bool setValue(const QString& key, const QVariant& value);

    // Whether the file could be read as it is (missing counts as readable).
    bool readable() const;
    bool tooLarge() const { return m_tooLarge; }
    QString fileName() const { return m_path; }

    // The file of earlier versions, which held the stars alone; read only to
    // bring them over once (see exercise/progress.h).
    static QString earlierStarsPath();

private:
    QString m_path;
    bool m_tooLarge = false;
    std::unique_ptr<QSettings> m_settings;  // none when the file is too large
};

}  // namespace tikotak
