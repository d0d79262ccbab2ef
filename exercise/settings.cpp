/*
 * Reads and writes the settings as an INI file of text values. The constructor loads the file into
 * m_values and notes in m_state how that went; the getters look a key up there and fall back to a
 * default when it is missing or makes no sense. The setters go through save(), which keeps the
 * value in memory, reads the file again, lays the changed keys over it and replaces the file as a
 * whole. A file that is too large, not a regular one or impossible to open is left alone, because
 * save() stops at those states.
 */
#include "exercise/settings.h"

#include "exercise/settings_keys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tikotak {

namespace keys = settings_keys;

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tikotak");
}

// A path as a line can show it: control characters written out.
QString shownPath(const QString& path)
{
    QString shown;
    for (const QChar c : path) {
        // A tab in the path comes out as \x09, and a line break cannot split the message in two.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}

// One line per file and run, however many windows open it.
void reportOnce(const QString& path, Settings::State state, const QString& reason = {})
{
    // Shared by all Settings objects in the process, hence the lock around the set.
    static QMutex lock;
    static QSet<QString> reported;
    const QMutexLocker locker(&lock);
    // The state is part of the id, so a file that is first too large and later cannot be opened
    // gets a line for each.
    const QString id = QString::number(static_cast<int>(state)) + path;
    if (reported.contains(id))
        return;
    reported.insert(id);
    QString line;
    switch (state) {
    case Settings::State::TooLarge:
        line = QStringLiteral("Tikotak: plik ustawień %1 ma ponad %2 MB, więc nie jest czytany; program używa "
                              "ustawień domyślnych i zostawia plik bez zmian.")
                   .arg(shownPath(path))
                   .arg(Settings::maxBytes / (1024 * 1024));
        break;
    case Settings::State::NotAFile:
        line = QStringLiteral("Tikotak: %1 nie jest zwykłym plikiem, więc ustawienia nie są z niego czytane ani "
                              "w nim zapisywane; program używa ustawień domyślnych.")
                   .arg(shownPath(path));
        break;
    case Settings::State::Unopened:
        line = QStringLiteral("Tikotak: pliku ustawień %1 nie udało się otworzyć (%2); program używa ustawień "
                              "domyślnych i niczego w nim nie zapisuje.")
                   .arg(shownPath(path), reason);
        break;
    case Settings::State::Ready:
    case Settings::State::Damaged:
        return;
    }
    qWarning("%s", qUtf8Printable(line));
}

struct FileContent {
    Settings::State state = Settings::State::Ready;
    QByteArray bytes;
    QString reason;  // why it could not be opened
};

// The file's bytes, when it is a regular file of at most maxBytes. Its kind
// is looked at before it is opened, and again on what was opened, so that
// neither a pipe (open would wait for a writer) nor a device is ever read.
FileContent readRegularFile(const QString& path)
{
    using State = Settings::State;
    const QByteArray name = QFile::encodeName(path);
    struct stat info { };
    // stat() follows links, so a link to a regular file is read like the file itself.
    if (::stat(name.constData(), &info) != 0) {
        // Saved at once, because the lstat() below may overwrite errno.
        const int error = errno;
        struct stat link { };
        // A link to nothing: a save would follow it and make its target.
        if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return {State::NotAFile, {}, {}};
        // Missing (or under a file that is no folder): the first run.
        if (error == ENOENT || error == ENOTDIR)
            return {};
        return {State::Unopened, {}, QString::fromLocal8Bit(std::strerror(error))};
    }
    if (!S_ISREG(info.st_mode))
        return {State::NotAFile, {}, {}};
    if (info.st_size > Settings::maxBytes)
        return {State::TooLarge, {}, {}};

    // Should a pipe have taken the file's place since the check, O_NONBLOCK keeps open() from
    // waiting for a writer. O_NOCTTY keeps a terminal from becoming the controlling one, and
    // O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        // The file was removed between the check and the opening, which counts as missing, like
        // above.
        if (error == ENOENT)
            return {};
        return {State::Unopened, {}, QString::fromLocal8Bit(std::strerror(error))};
    }
    FileContent content;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        content.state = State::NotAFile;
    } else {
        // Read one byte past the limit to see a file that grew meanwhile.
        content.bytes.resize(Settings::maxBytes + 1);
        qint64 got = 0;
        // read() may deliver less than asked for, so it is repeated until the end of the file or a
        // full buffer. A call interrupted by a signal is simply tried again.
        while (got < content.bytes.size()) {
            const ssize_t n = ::read(fd, content.bytes.data() + got, static_cast<size_t>(content.bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                content.state = State::Unopened;
                content.reason = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        content.bytes.truncate(got);
        if (content.state == State::Ready && got > Settings::maxBytes)
            content.state = State::TooLarge;
    }
    ::close(fd);
    // Bytes of a file that failed halfway are dropped, so that a part is never parsed as if it
    // were the whole.
    if (content.state != State::Ready)
        content.bytes.clear();
    return content;
}

// The INI format as QSettings writes it: "[group]" lines, then "key=value";
// "General" is the group of keys without one and '\' separates a key's
// parts. Values are kept as written, so that a key this version does not
// know goes back into the file unchanged. A line that is neither makes the
// file damaged; what could be read of it is kept.
std::map<QString, QString> parseIni(QByteArray bytes, bool* damaged)
{
    std::map<QString, QString> values;
    *damaged = false;
    // A UTF-8 byte order mark would otherwise stick to the first line and hide a "[" at its start.
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    QString group;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        // Trimming also removes the '\r' of Windows line ends.
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        if (line.startsWith('[')) {
            const int close = line.indexOf(']');
            if (close < 0)
                *damaged = true;
            // Without a closing bracket the rest of the line is taken as the group name, so the
            // keys below do not land in the group before.
            group = QString::fromUtf8(line.mid(1, close < 0 ? -1 : close - 1)).trimmed();
            if (group == QLatin1String("General"))
                group.clear();
            continue;
        }
        const int equals = line.indexOf('=');
        // Minus one means no '=' at all, 0 an empty key; either way the line is skipped. Only the
        // first '=' separates, so a value may contain more of them.
        if (equals <= 0) {
            *damaged = true;
            continue;
        }
        // Inside "[a]", the line "b\c=1" is kept under "a/b/c" with the value "1".
        QString key = QString::fromUtf8(line.left(equals)).trimmed().replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!group.isEmpty())
            key = group + QLatin1Char('/') + key;
        // When a key appears twice, the later line wins.
        values[key] = QString::fromUtf8(line.mid(equals + 1)).trimmed();
    }
    return values;
}

// The reverse of parseIni(): "a/b/c" is split at its first slash and goes under "[a]" as "b\c".
// The map is sorted, so the same values give the same bytes. Blank lines and comments, which
// parseIni() skips, do not come back.
QByteArray writeIni(const std::map<QString, QString>& values)
{
    std::map<QString, QByteArray> groups;
    for (const auto& [key, value] : values) {
        const int slash = key.indexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QStringLiteral("General") : key.left(slash);
        const QString name = slash < 0 ? key : key.mid(slash + 1).replace(QLatin1Char('/'), QLatin1Char('\\'));
        groups[group] += name.toUtf8() + '=' + value.toUtf8() + '\n';
    }
    QByteArray out;
    const auto add = [&out](const QString& group, const QByteArray& lines) {
        if (!out.isEmpty())
            out += '\n';
        out += '[' + group.toUtf8() + "]\n" + lines;
    };
    // Written first, then erased so that the loop below does not write it a second time.
    if (const auto general = groups.find(QStringLiteral("General")); general != groups.end()) {
        add(general->first, general->second);
        groups.erase(general);
    }
    for (const auto& [group, lines] : groups)
        add(group, lines);
    return out;
}

// A value as QSettings would give it: quotes and their escapes removed.
QString unquoted(const QString& raw)
{
    // Text without an opening quote, such as a number or a bool, is returned as it is.
    if (raw.size() < 2 || !raw.startsWith(QLatin1Char('"')))
        return raw;
    QString out;
    for (qsizetype i = 1; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        // The closing quote ends the value; whatever follows it is ignored.
        if (c == QLatin1Char('"'))
            return out;
        // The character after a backslash is taken literally, so an escaped quote does not end the
        // value.
        if (c == QLatin1Char('\\') && i + 1 < raw.size())
            out += raw.at(++i);
        else
            out += c;
    }
    return raw;  // never closed: damaged, kept as it stands
}

// Free text as QSettings writes it, in quotes, so that the file reads the
// same either way; a line break would end the value, so control characters
// become spaces.
QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // The counterpart of unquoted(): a quote or a backslash gets a backslash before it, which
        // unquoted() takes off again.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c.category() == QChar::Other_Control ? QChar(QLatin1Char(' ')) : c;
    }
    return out + QLatin1Char('"');
}

// Calculation leaves the switch and gets the last return, so that every path gives a key. A window
// added to the enum would end up there too until it gets a case of its own.
keys::Key zoomKey(Settings::Window window)
{
    switch (window) {
    case Settings::Window::Main:
        return keys::mainZoom;
    case Settings::Window::Exercise:
        return keys::exerciseZoom;
    case Settings::Window::Calculation:
        break;
    }
    return keys::calculationZoom;
}

keys::Key fullScreenKey(Settings::Window window)
{
    switch (window) {
    case Settings::Window::Main:
        return keys::mainFullScreen;
    case Settings::Window::Exercise:
        return keys::exerciseFullScreen;
    case Settings::Window::Calculation:
        break;
    }
    return keys::calculationFullScreen;
}

// These names go into the keys of stored stars, so a changed name would no longer find the stars
// kept under the old one.
QString starsName(exercise::Task task)
{
    switch (task) {
    case exercise::Task::ReadClock:
        return QStringLiteral("ktora_godzina");
    case exercise::Task::SetClock:
        return QStringLiteral("ustaw_zegar");
    case exercise::Task::ListenAndSet:
        return QStringLiteral("posluchaj_i_ustaw");
    case exercise::Task::ElectronicClock:
        break;
    }
    return QStringLiteral("zegar_elektroniczny");
}

// Must write exactly the two words that flag() accepts.
QString boolText(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace

QString Settings::defaultPath()
{
    return configFolder() + QStringLiteral("/Tikotak.conf");
}

QString Settings::earlierStarsPath()
{
    return configFolder() + QStringLiteral("/Tikotak.ini");
}

Settings::Settings() : Settings(defaultPath()) { }

// A missing file comes back as Ready with no bytes, so a first run is the same as an empty file.
// In the states that return early m_values stays empty, and every lookup ends in its default.
Settings::Settings(const QString& path) : m_path(path)
{
    const FileContent content = readRegularFile(path);
    m_state = content.state;
    if (m_state != State::Ready) {
        reportOnce(path, m_state, content.reason);
        return;
    }
    bool damaged = false;
    m_values = parseIni(content.bytes, &damaged);
    if (damaged)
        m_state = State::Damaged;
}

Settings::~Settings() = default;

// Fills the placeholders of a key's pattern, and of its earlier name if it has one, with the same
// arguments: "x/%1" with "3" becomes "x/3". A null argument is skipped, so a key without
// placeholders passes through unchanged.
Settings::Named Settings::named(const keys::Key& key, const QString& arg1, const QString& arg2)
{
    const auto fill = [&](const char* pattern) {
        QString s = QString::fromLatin1(pattern);
        if (!arg1.isNull())
            s = s.arg(arg1);
        if (!arg2.isNull())
            s = s.arg(arg2);
        return s;
    };
    return {fill(key.name), key.earlier ? fill(key.earlier) : QString()};
}

std::optional<QString> Settings::text(const Named& key) const
{
    // The current name goes first; the earlier one counts only where the current one is absent.
    auto it = m_values.find(key.name);
    if (it == m_values.end() && !key.earlier.isEmpty())
        it = m_values.find(key.earlier);
    if (it == m_values.end())
        return std::nullopt;
    return unquoted(it->second);
}

// "true" or "false" as QSettings writes a bool; anything else is no answer.
std::optional<bool> Settings::flag(const Named& key) const
{
    const std::optional<QString> value = text(key);
    // A missing value equals neither word and so falls through to no answer.
    if (value == QLatin1String("true"))
        return true;
    if (value == QLatin1String("false"))
        return false;
    return std::nullopt;
}

int Settings::stars(const Named& key) const
{
    bool ok = false;
    const int value = text(key).value_or(QString()).trimmed().toInt(&ok);
    // Only 1 to 3 are stars: "2" gives 2, while "0", "7", "abc" and a missing key all give 0.
    return ok && value >= 1 && value <= 3 ? value : 0;
}

// Returns true only when the values have reached the file. On false they still hold in memory for
// this object.
bool Settings::save(std::initializer_list<std::pair<Named, QString>> values)
{
    // Kept for this run whatever becomes of the file.
    for (const auto& [key, value] : values) {
        m_values[key.name] = value;
        // The value moves to its current name, so the earlier name is dropped here and from the
        // file below.
        if (!key.earlier.isEmpty())
            m_values.erase(key.earlier);
    }
    // The file could not be used before, so it is not touched now. Nothing below is reached then,
    // and later calls on this object stop here too.
    if (m_state != State::Ready && m_state != State::Damaged)
        return false;
    // What is in the file now, with what other windows saved since this one
    // read it; a damaged file is written anew from what could be read.
    const FileContent now = readRegularFile(m_path);
    if (now.state != State::Ready) {
        m_state = now.state;
        reportOnce(m_path, m_state, now.reason);
        return false;
    }
    bool damaged = false;
    std::map<QString, QString> merged = parseIni(now.bytes, &damaged);
    // Only the keys being set are laid over the file. If another window has saved its zoom
    // meanwhile, that zoom survives a save of the minute marks here.
    for (const auto& [key, value] : values) {
        merged[key.name] = value;
        if (!key.earlier.isEmpty())
            merged.erase(key.earlier);
    }
    const QFileInfo info(m_path);
    // On a first run the folder may not exist yet; mkpath() also succeeds when it already does.
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and puts it in place of the old one in commit(). If
    // opening, writing or committing fails, the old file stays whole.
    QSaveFile file(m_path);
    const QByteArray bytes = writeIni(merged);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // From here on the getters also see what other windows have saved.
    m_values = std::move(merged);
    m_state = State::Ready;
    return true;
}

std::optional<int> Settings::zoomPercent(Window window) const
{
    bool ok = false;
    const int percent = text(named(zoomKey(window))).value_or(QString()).trimmed().toInt(&ok);
    // No value tells the caller that nothing usable was kept. The number is not checked against a
    // range here, so the caller has to expect any int.
    return ok ? std::optional<int>(percent) : std::nullopt;
}

bool Settings::fullScreen(Window window) const
{
    return flag(named(fullScreenKey(window))).value_or(false);
}

// Both values go into one save, so the file is rewritten once and the zoom and the full screen
// flag arrive together.
bool Settings::setZoom(Window window, int percent, bool fullScreen)
{
    return save(
        {{named(zoomKey(window)), QString::number(percent)}, {named(fullScreenKey(window)), boolText(fullScreen)}});
}

namespace {

keys::Key romanKey(Settings::Window window)
{
    switch (window) {
    case Settings::Window::Main:
        return keys::mainRomanNumerals;
    case Settings::Window::Exercise:
        return keys::exerciseRomanNumerals;
    case Settings::Window::Calculation:
        break;
    }
    return keys::calculationRomanNumerals;
}

}  // namespace

bool Settings::romanNumerals(Window window) const
{
    return flag(named(romanKey(window))).value_or(false);
}

bool Settings::setRomanNumerals(Window window, bool on)
{
    return save({{named(romanKey(window)), boolText(on)}});
}

bool Settings::minuteMarks() const
{
    return flag(named(keys::mainMinuteMarks)).value_or(false);
}

bool Settings::setMinuteMarks(bool on)
{
    return save({{named(keys::mainMinuteMarks), boolText(on)}});
}

bool Settings::mainClock24() const
{
    return flag(named(keys::mainClock24)).value_or(false);
}

bool Settings::setMainClock24(bool on)
{
    return save({{named(keys::mainClock24), boolText(on)}});
}

QString Settings::voice() const
{
    return text(named(keys::mainVoice)).value_or(QString());
}

bool Settings::setVoice(const QString& name)
{
    return save({{named(keys::mainVoice), name}});
}

QString Settings::schoolConnection() const
{
    return text(named(keys::schoolConnection)).value_or(QString());
}

QString Settings::schoolClass() const
{
    return text(named(keys::schoolClass)).value_or(QString());
}

// Both texts are saved together, so the file cannot end up with a new connection beside the old
// class. The quotes added here are removed again by text().
bool Settings::setSchool(const QString& connection, const QString& className)
{
    return save({{named(keys::schoolConnection), quoted(connection)}, {named(keys::schoolClass), quoted(className)}});
}

bool Settings::exerciseClock24() const
{
    return flag(named(keys::exerciseClock24)).value_or(false);
}

bool Settings::setExerciseClock24(bool on)
{
    return save({{named(keys::exerciseClock24), boolText(on)}});
}

bool Settings::readAloud(Window window) const
{
    // There is no such key for the main window, and without this test it would get the calculation
    // window's.
    if (window == Window::Main)
        return false;
    return flag(named(window == Window::Exercise ? keys::exerciseReadAloud : keys::calculationReadAloud))
        .value_or(false);
}

bool Settings::setReadAloud(Window window, bool on)
{
    // False here means that nothing was kept, not even in memory.
    if (window == Window::Main)
        return false;
    return save(
        {{named(window == Window::Exercise ? keys::exerciseReadAloud : keys::calculationReadAloud), boolText(on)}});
}

bool Settings::minuteFigures(int level, bool fallback) const
{
    // The level is part of the key, so each level has a choice of its own. `fallback` applies when
    // nothing is kept for that level or the value is neither "true" nor "false".
    return flag(named(keys::exerciseMinuteFigures, QString::number(level))).value_or(fallback);
}

bool Settings::setMinuteFigures(int level, bool on)
{
    return save({{named(keys::exerciseMinuteFigures, QString::number(level)), boolText(on)}});
}

int Settings::earlierExerciseStars(exercise::Task task, int level) const
{
    // The task's name fills the first placeholder and the level the second, for instance
    // "ktora_godzina" and "3". The result is 0 when nothing valid is kept.
    return stars(named(keys::earlierExerciseStars, starsName(task), QString::number(level)));
}

int Settings::earlierCalculationStars(int level) const
{
    return stars(named(keys::earlierCalculationStars, QString::number(level)));
}

}  // namespace tikotak
