#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace tikotak {

// The browser to start for a web address: its program and a parameter
// pattern in which "%s" marks where the address goes.
struct BrowserCommand {
    QString path;  // empty when no browser was found
    QString pattern;
};

// The user's default browser: the first entry of $BROWSER when it is set,
// else xdg-open found on PATH. A program name without a directory is looked
// up on PATH too.
BrowserCommand findDefaultBrowser();

// The pattern with its first "%s" replaced by the address; without "%s" the
// address goes in front of the pattern, with nothing between them.
QString fillPattern(const QString& pattern, const QString& address);

// The arguments of the filled pattern, split at whitespace. The pattern is
// split before the address goes in, so the address, whatever characters it
// holds, stays within a single argument.
QStringList browserArguments(const QString& pattern, const QString& address);

// The line written to the diagnostic log before a browser is started.
QString browserDiagnostic(const BrowserCommand& browser);

// Starts the browser on the address without a shell and without waiting for
// it. On failure returns false and says why in *error.
bool startBrowser(const BrowserCommand& browser, const QString& address, QString* error);

// Opens the address in the default browser; when none can be started, tells
// the user in a modal message box over parent.
void OpenWebPage(QWidget* parent, const QString& address);

}  // namespace tikotak
