#include "worksheet/safe_write.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tikotak {

QString printable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u == u'\r')
            out += QLatin1String("\\r");
        else if (u < 0x20 || (u >= 0x7f && u < 0xa0))
            out += QStringLiteral("\\x%1").arg(int(u), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

QString fileErrorText(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("brak takiego katalogu");
    case ENOTDIR:
        return QStringLiteral("w ścieżce jest plik zamiast katalogu");
    case EISDIR:
        return QStringLiteral("to jest katalog");
    case EACCES:
    case EPERM:
        return QStringLiteral("brak uprawnień");
    case EROFS:
        return QStringLiteral("dysk tylko do odczytu");
    case ENOSPC:
        return QStringLiteral("brak miejsca na dysku");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("brak miejsca w przydziale użytkownika");
#endif
    case ENAMETOOLONG:
        return QStringLiteral("za długa nazwa");
    case ELOOP:
        return QStringLiteral("za dużo dowiązań symbolicznych");
    case EIO:
        return QStringLiteral("błąd odczytu lub zapisu dysku");
    default:
        break;
    }
    return QStringLiteral("błąd zapisu (kod %1)").arg(error);
}

bool isReservedDeviceName(const QString& fileName)
{
    // Windows reads the name up to the first dot, without trailing spaces.
    QString base = fileName.section(QLatin1Char('.'), 0, 0);
    while (base.endsWith(QLatin1Char(' ')))
        base.chop(1);
    base = base.toUpper();
    if (base == QLatin1String("NUL") || base == QLatin1String("CON") || base == QLatin1String("PRN") ||
        base == QLatin1String("AUX") || base == QLatin1String("CONIN$") || base == QLatin1String("CONOUT$"))
        return true;
    // The digits include 0 and the superscripts ¹ ² ³, which Windows treats alike.
    if (base.size() != 4 || !(base.startsWith(QLatin1String("COM")) || base.startsWith(QLatin1String("LPT"))))
        return false;
    const char16_t digit = base[3].unicode();
    return (digit >= u'0' && digit <= u'9') || digit == u'\u00b9' || digit == u'\u00b2' || digit == u'\u00b3';
}

namespace {

QString reservedNameText()
{
    return QStringLiteral("ta nazwa jest zastrzeżona dla urządzenia");
}

#ifdef Q_OS_WIN
// Windows has no FIFOs or device nodes among files; what is not a file nor a
// folder under a name is a reserved device, refused by name above.
QString targetProblem(const QString& path)
{
    if (isReservedDeviceName(QFileInfo(path).fileName()))
        return reservedNameText();
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (info.isDir())
        return fileErrorText(EISDIR);
    if (!info.isFile())
        return QStringLiteral("to nie jest zwykły plik");
    return {};
}

// Folder permissions on Windows live in access lists that a plain check does
// not read; a folder closed to writing is found when the save fails.
int folderError(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return ENOENT;
    if (!folder.isDir())
        return ENOTDIR;
    return 0;
}
#else
// The problem with what is already at `path`, following links; empty when it
// is missing or a regular file.
QString targetProblem(const QString& path)
{
    if (isReservedDeviceName(QFileInfo(path).fileName()))
        return reservedNameText();
    struct stat st { };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};  // missing, or its folder is: the save says which
    if (S_ISDIR(st.st_mode))
        return fileErrorText(EISDIR);
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("to nie jest zwykły plik");
    return {};
}

// Why the temporary file beside `path` cannot be made: the folder is
// missing, not a folder, or closed to writing.
int folderError(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat st { };
    if (::stat(folder.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode))
        return ENOTDIR;
    if (::access(folder.constData(), W_OK) != 0)
        return errno;
    return 0;
}
#endif

// The error number of a failed open or commit: errno where the system set
// it, else what Qt says went wrong.
int saveError(const QSaveFile& file)
{
    if (errno)
        return errno;
    return file.error() == QFileDevice::PermissionsError ? EACCES : EIO;
}

}  // namespace

bool writeRegularFile(const QString& path, const std::function<QString(QIODevice&)>& write, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = QStringLiteral("nie można zapisać pliku „%1”: %2").arg(printable(path), why);
        return false;
    };
    if (const QString problem = targetProblem(path); !problem.isEmpty())
        return fail(problem);
    if (const int e = folderError(path))
        return fail(fileErrorText(e));
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return fail(fileErrorText(saveError(file)));
    if (const QString problem = write(file); !problem.isEmpty()) {
        file.cancelWriting();
        return fail(problem);
    }
    // Checked again just before the rename: something may have taken the
    // name while the file was written.
    if (const QString problem = targetProblem(path); !problem.isEmpty()) {
        file.cancelWriting();
        return fail(problem);
    }
    errno = 0;
    if (!file.commit())
        return fail(fileErrorText(saveError(file)));
    return true;
}

}  // namespace tikotak
