#pragma once

#include "exercise/tasks.h"

#include <QString>

#include <map>
#include <optional>

namespace tikotak {

namespace settings_keys {
struct Key;
}

// The program's one settings file and everything remembered in it between
// runs: each window's zoom and full screen, the main window's options and the
// exercise window's options (the stars are the progress store's). Every key is named once, in
// exercise/settings_keys.h; a file written by an earlier version is read
// under its old names. The file is ~/.config/Tikotak/Tikotak.conf
// ($XDG_CONFIG_HOME if set), in the INI format.
//
// The file is read and written only while it is a regular file (a link to
// one counts), opened without waiting, so that a pipe cannot hold the start
// and a device is never replaced. A file larger than maxBytes is not read,
// since parsing it would hold the window up for seconds. For either, or a
// file that cannot be opened, one line on stderr names it, the defaults are
// used and nothing is ever written to it. A save writes a whole new file
// and puts it in place at once, with what other windows saved since kept.
class Settings {
public:
    static constexpr qint64 maxBytes = 1024 * 1024;

    enum class Window { Main, Exercise, Calculation };

    enum class State {
        Ready,  // read (or missing: the first run), and saves go to it
        Damaged,  // read as far as it could be; the next save writes it anew
        TooLarge,  // over maxBytes: not read, never written
        NotAFile,  // a folder, pipe, device, broken link: not read, never written
        Unopened,  // there, but it could not be opened: never written
    };

    // The program's file, or the one at `path`.
    Settings();
    explicit Settings(const QString& path);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    static QString defaultPath();
    // The file of earlier versions, which held the stars alone; read only to
    // bring them over once.
    static QString earlierStarsPath();

    // A window's zoom in percent as kept (any number; the window checks it),
    // and whether it was in full screen.
    std::optional<int> zoomPercent(Window window) const;
    bool fullScreen(Window window) const;
    bool setZoom(Window window, int percent, bool fullScreen);

    // "Cyfry rzymskie": the window's face with I–XII; off when never set.
    bool romanNumerals(Window window) const;
    bool setRomanNumerals(Window window, bool on);

    // "Kreski minutowe" and "Zegar 24-godzinny" in the main window.
    bool minuteMarks() const;
    bool setMinuteMarks(bool on);
    bool mainClock24() const;
    bool setMainClock24(bool on);
    // The voice pack "Widok → Głos" chose, by its folder's name; empty for
    // the built-in voice.
    QString voice() const;
    bool setVoice(const QString& name);

    // The exercise window's "24 godziny", and its minute figures per level
    // (`fallback` where none is kept).
    bool exerciseClock24() const;
    bool setExerciseClock24(bool on);
    bool minuteFigures(int level, bool fallback) const;
    bool setMinuteFigures(int level, bool on);

    // "Czytaj mi" in a practice window (Exercise or Calculation), off where
    // none is kept.
    bool readAloud(Window window) const;
    bool setReadAloud(Window window, bool on);

    // The school's server and this computer's class, as the school's file
    // (szkola.ini) keeps them.
    QString schoolConnection() const;
    QString schoolClass() const;
    bool setSchool(const QString& connection, const QString& className);

    // The best stars earlier versions kept here, 1..3; 0 where none are kept
    // or the value makes no sense.
    int earlierExerciseStars(exercise::Task task, int level) const;
    int earlierCalculationStars(int level) const;

    // The setters answer whether the value reached the file.

    State state() const { return m_state; }
    // Whether the file could be read as it is (missing counts as readable).
    bool readable() const { return m_state == State::Ready; }
    bool tooLarge() const { return m_state == State::TooLarge; }
    QString fileName() const { return m_path; }

private:
    // A key with its %1 and %2 filled in.
    struct Named {
        QString name;
        QString earlier;  // empty when the key has always been called so
    };
    static Named named(const settings_keys::Key& key, const QString& arg1 = {}, const QString& arg2 = {});
    std::optional<QString> text(const Named& key) const;
    std::optional<bool> flag(const Named& key) const;
    int stars(const Named& key) const;
    bool save(std::initializer_list<std::pair<Named, QString>> values);

    QString m_path;
    State m_state = State::Ready;
    std::map<QString, QString> m_values;  // as written: "FOperacje/zoom" -> "150"
};

}  // namespace tikotak
