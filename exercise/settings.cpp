#include "exercise/settings.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

namespace tikotak {

namespace {

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Tikotak");
}

// One line per file and run, however many windows open it.
void reportTooLarge(const QString& path)
{
    static QMutex lock;
    static QSet<QString> reported;
    const QMutexLocker locker(&lock);
    if (reported.contains(path))
        return;
    reported.insert(path);
    qWarning("Tikotak: plik %s jest większy niż %lld MB i nie zostanie odczytany; program użyje ustawień domyślnych, a plik zostaje bez zmian",
             qPrintable(path), static_cast<long long>(Settings::maxBytes / (1024 * 1024)));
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

Settings::Settings() : Settings(defaultPath()) {}

Settings::Settings(const QString& path) : m_path(path)
{
    // Sized before QSettings parses it, which happens as it is made.
    const QFileInfo info(path);
    if (info.exists() && info.size() > maxBytes) {
        m_tooLarge = true;
        reportTooLarge(path);
        return;
    }
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
}

Settings::~Settings() = default;

QVariant Settings::value(const QString& key, const QVariant& fallback) const
{
    // A damaged file still gives what could be read of it.
    if (!m_settings)
        return fallback;
    return m_settings->value(key, fallback);
}

bool Settings::setValue(const QString& key, const QVariant& value)
{
    if (!m_settings)
        return false;
    m_settings->setValue(key, value);
    m_settings->sync();
    // The status keeps the first error ever met, a damaged file read at the
    // start included; only reading the file back tells whether this save
    // reached it.
    const QSettings check(m_path, QSettings::IniFormat);
    return check.status() == QSettings::NoError && check.value(key).toString() == m_settings->value(key).toString();
}

bool Settings::readable() const
{
    return m_settings && m_settings->status() == QSettings::NoError;
}

}  // namespace tikotak
