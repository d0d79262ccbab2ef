#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The program's command line, read once by one QCommandLineParser that knows
// every option: the worksheet's, the report's, --help and --version, and Qt's
// own window options (-platform, -style, ...), so that anything else is a
// mistake to name rather than a wish to ignore. What the options mean is
// left to the worksheet (worksheet/options.h), the report (report/report_cli.h)
// and the program (app/worksheet_cli.h).
namespace tikotak::cli {

struct Given {
    QString name;  // without dashes, as declared: "worksheet", "platform"
    QString written;  // as typed, up to any '=': "--worksheet", "-platform"
    QString value;  // empty for a flag
};

struct CommandLine {
    bool help = false;  // --help or -h anywhere: wins over every mistake
    bool version = false;  // --version anywhere
    // The first mistake in the order the arguments were given, one Polish
    // line with control characters escaped: an unknown option, an option
    // given twice, a missing value, a value given to a flag, a stray word.
    QString error;
    QList<Given> options;  // in the order given

    bool isSet(const QString& name) const;
    QString value(const QString& name) const;
    const Given* find(const QString& name) const;
};

// Reads the arguments after the program's name.
CommandLine read(const QStringList& arguments);

// Qt's own options, which only the window takes.
bool isQtOption(const QString& name);

// Options that go with any command (--version, the school's setting): the
// worksheet and the report leave them to their readers.
bool isProgramWide(const QString& name);

}  // namespace tikotak::cli
