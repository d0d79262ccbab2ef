/*
 * Opens a web address in an external browser. The command comes from $BROWSER or falls back to
 * xdg-open, and is held as a program path and an argument pattern in which "%s" marks the address.
 * The pattern is split into arguments around the address and the program is started detached.
 * Failures travel back as text, which is logged and shown in a message box.
 */
#include "app/weblink.h"

#include "app/modal.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtGlobal>

namespace tikotak {

namespace {

const QString placeholder = QStringLiteral("%s");

const QRegularExpression& whitespace()
{
    static const QRegularExpression re(QStringLiteral("\\s+"));
    return re;
}

// A program named without a directory is looked up on PATH; empty if absent.
QString resolveProgram(const QString& program)
{
    // A name with a directory is not looked up here; if it is wrong, that shows only when the
    // start fails.
    if (program.contains(QDir::separator()))
        return program;
    return QStandardPaths::findExecutable(program);
}

}  // namespace

BrowserCommand findDefaultBrowser()
{
    const QString browserVar = qEnvironmentVariable("BROWSER").trimmed();
    if (!browserVar.isEmpty()) {
        // $BROWSER is a colon-separated list of commands; only the first is used.
        const QString entry = browserVar.section(QLatin1Char(':'), 0, 0).trimmed();
        // The entry is cut at its first whitespace, and quotes have no special meaning: "prog
        // -n:other" gives the program "prog" and the pattern "-n".
        const QString program = entry.section(whitespace(), 0, 0);
        QString pattern = entry.section(whitespace(), 1).trimmed();
        if (!pattern.contains(placeholder))
            pattern = pattern.isEmpty() ? placeholder : pattern + QLatin1Char(' ') + placeholder;
        return {resolveProgram(program), pattern};
    }
    return {resolveProgram(QStringLiteral("xdg-open")), placeholder};
}

// Fills only the first placeholder. Without one, the address goes directly in front: "-x" and "A"
// give "A-x", the same word browserArguments builds.
QString fillPattern(const QString& pattern, const QString& address)
{
    const qsizetype p = pattern.indexOf(placeholder);
    if (p < 0)
        return address + pattern;
    QString filled = pattern;
    filled.replace(p, placeholder.size(), address);
    return filled;
}

// Splits the text on either side of the address, never the address itself, so one with spaces
// stays a single argument. For example, "-a --url=%s! -b" with "A" gives "-a", "--url=A!" and
// "-b".
QStringList browserArguments(const QString& pattern, const QString& address)
{
    const qsizetype p = pattern.indexOf(placeholder);
    const QString before = p < 0 ? QString() : pattern.left(p);
    const QString after = p < 0 ? pattern : pattern.mid(p + placeholder.size());
    QStringList head = before.split(whitespace(), Qt::SkipEmptyParts);
    QStringList tail = after.split(whitespace(), Qt::SkipEmptyParts);

    // Text touching the placeholder belongs to the address's argument, as it
    // would after splitting the filled pattern.
    QString word = address;
    // The emptiness test comes first because back() needs at least one character. In "-n %s" the
    // space before the placeholder keeps "-n" an argument of its own.
    if (!before.isEmpty() && !before.back().isSpace() && !head.isEmpty())
        word.prepend(head.takeLast());
    if (!after.isEmpty() && !after.front().isSpace() && !tail.isEmpty())
        word.append(tail.takeFirst());
    return head + QStringList{word} + tail;
}

QString browserDiagnostic(const BrowserCommand& browser)
{
    return QStringLiteral("Path=") + browser.path + QStringLiteral(" Params=") + browser.pattern;
}

// Writes the error only on failure. True means that the program was started, not that the page was
// opened.
bool startBrowser(const BrowserCommand& browser, const QString& address, QString* error)
{
    if (browser.path.isEmpty()) {
        *error = QStringLiteral("Nie znaleziono przeglądarki internetowej.");
        return false;
    }
    if (!QProcess::startDetached(browser.path, browserArguments(browser.pattern, address))) {
        *error = QStringLiteral("Nie udało się uruchomić przeglądarki %1.").arg(browser.path);
        return false;
    }
    return true;
}

void OpenWebPage(QWidget* parent, const QString& address)
{
    const BrowserCommand browser = findDefaultBrowser();
    qInfo().noquote() << browserDiagnostic(browser);

    QString error;
    if (startBrowser(browser, address, &error))
        return;
    qWarning().noquote() << error;
    // Both values go into one arg call, which fills them in a single pass; in chained calls, a
    // "%2F" inside the address would be taken for the second place marker.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tikotak"),
                    QStringLiteral("Nie można otworzyć strony %1\n\n%2").arg(address, error), QMessageBox::Ok, parent);
    runModal(box);
}

}  // namespace tikotak
