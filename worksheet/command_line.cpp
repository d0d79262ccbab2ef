#include "worksheet/command_line.h"

#include "worksheet/safe_write.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>

namespace tikotak::cli {

namespace {

struct Declared {
    const char* name;
    const char* alias;  // a second name, or nullptr
    bool takesValue;
    bool qt;  // Qt's own, for the window only
};

// Every option the program knows. A new option is declared here, once, and
// read where it is used (a worksheet's in worksheet/options.cpp, the report's
// in report/report_cli.cpp, the program's in app/worksheet_cli.cpp).
constexpr Declared declared[] = {
    {"help", "h", false, false},
    {"version", nullptr, false, false},
    // A worksheet.
    {"worksheet", nullptr, true, false},
    {"task", nullptr, true, false},
    {"level", nullptr, true, false},
    {"form", nullptr, true, false},
    {"per-page", nullptr, true, false},
    {"pages", nullptr, true, false},
    {"seed", nullptr, true, false},
    {"clock", nullptr, true, false},
    {"answers", nullptr, false, false},
    {"mono", nullptr, false, false},
    {"numerals", nullptr, true, false},
    // The progress report.
    {"report", nullptr, true, false},
    {"child", nullptr, true, false},
    // The school's shared store: this computer's connection and class, kept
    // as its setting, beside any other command.
    {"szkola", nullptr, true, false},
    {"klasa", nullptr, true, false},
    // A voice pack to import.
    {"voice", nullptr, true, false},

    // Qt's own, as QGuiApplication and QApplication read them (one dash or two).
    {"platform", nullptr, true, true},
    {"platformpluginpath", nullptr, true, true},
    {"platformtheme", nullptr, true, true},
    {"plugin", nullptr, true, true},
    {"qwindowgeometry", nullptr, true, true},
    {"qwindowicon", nullptr, true, true},
    {"qwindowtitle", nullptr, true, true},
    {"qmljsdebugger", nullptr, true, true},
    {"session", nullptr, true, true},
    {"display", nullptr, true, true},
    {"geometry", nullptr, true, true},
    {"style", nullptr, true, true},
    {"stylesheet", nullptr, true, true},
    {"title", nullptr, true, true},
    {"name", nullptr, true, true},
    {"reverse", nullptr, false, true},
    {"widgetcount", nullptr, false, true},
    {"nograb", nullptr, false, true},
    {"dograb", nullptr, false, true},
    {"sync", nullptr, false, true},
    {"testability", nullptr, false, true},
};

const Declared* declaration(const QString& name)
{
    const auto it = std::find_if(std::begin(declared), std::end(declared), [&name](const Declared& d) {
        return name == QLatin1String(d.name) || (d.alias && name == QLatin1String(d.alias));
    });
    return it == std::end(declared) ? nullptr : it;
}

// "--level=3" -> "--level"; "-platform" -> "-platform".
QString writtenName(const QString& arg)
{
    const qsizetype eq = arg.indexOf(QLatin1Char('='));
    return eq > 0 ? arg.left(eq) : arg;
}

QString bareName(const QString& written)
{
    return written.startsWith(QLatin1String("--")) ? written.mid(2) : written.mid(1);
}

bool looksLikeOption(const QString& arg)
{
    return arg.size() > 1 && arg.startsWith(QLatin1Char('-'));
}

// The first mistake, in the order given, worded for a person; the words a
// user typed are shown escaped, so that the line stays one line and cannot
// act on the terminal.
QString firstMistake(const QStringList& arguments, QStringList* written)
{
    QStringList seen;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--"))
            return QStringLiteral("nieoczekiwany argument „--” (zobacz tikotak --help)");
        if (!looksLikeOption(arg))
            return QStringLiteral("nieoczekiwany argument „%1” (zobacz tikotak --help)").arg(printable(arg));
        const QString name = writtenName(arg);
        const Declared* d = declaration(bareName(name));
        if (!d || name.startsWith(QLatin1String("---")))
            return QStringLiteral("nieznana opcja „%1” (zobacz tikotak --help)").arg(printable(name));
        const QString canonical = QLatin1String(d->name);
        // A second value is more likely a slip than a wish.
        if (seen.contains(canonical))
            return QStringLiteral("opcja %1 podana więcej niż raz").arg(printable(name));
        seen << canonical;
        written->append(name);
        const bool inline_ = name.size() < arg.size();
        if (!d->takesValue) {
            if (inline_)
                return QStringLiteral("opcja %1 nie przyjmuje wartości").arg(printable(name));
            continue;
        }
        if (inline_) {
            if (arg.size() == name.size() + 1)
                return QStringLiteral("opcja %1 wymaga wartości").arg(printable(name));
            continue;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].startsWith(QLatin1String("--")))
            return QStringLiteral("opcja %1 wymaga wartości").arg(printable(name));
        ++i;
    }
    return {};
}

}  // namespace

bool CommandLine::isSet(const QString& name) const
{
    return find(name) != nullptr;
}

QString CommandLine::value(const QString& name) const
{
    const Given* g = find(name);
    return g ? g->value : QString();
}

const Given* CommandLine::find(const QString& name) const
{
    const auto it = std::find_if(options.begin(), options.end(), [&name](const Given& g) { return g.name == name; });
    return it == options.end() ? nullptr : &*it;
}

bool isQtOption(const QString& name)
{
    const Declared* d = declaration(name);
    return d && d->qt;
}

bool isProgramWide(const QString& name)
{
    return name == QLatin1String("version") || name == QLatin1String("szkola") || name == QLatin1String("klasa");
}

CommandLine read(const QStringList& arguments)
{
    CommandLine line;
    for (const QString& arg : arguments) {
        if (arg == QLatin1String("--"))
            break;
        line.help = line.help || arg == QLatin1String("--help") || arg == QLatin1String("-h");
        line.version = line.version || arg == QLatin1String("--version");
    }
    QStringList written;
    line.error = firstMistake(arguments, &written);
    if (!line.error.isEmpty())
        return line;

    QCommandLineParser parser;
    // Qt's options have one dash and long names; ours two. Both spellings work.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const Declared& d : declared) {
        QStringList names{QLatin1String(d.name)};
        if (d.alias)
            names << QLatin1String(d.alias);
        QCommandLineOption option(names);
        if (d.takesValue)
            option.setValueName(QStringLiteral("x"));
        parser.addOption(option);
    }
    if (!parser.parse(QStringList{QStringLiteral("tikotak")} + arguments)) {
        // Every mistake the parser can find is worded above; this is a safe net.
        line.error = printable(parser.errorText());
        return line;
    }
    const QStringList names = parser.optionNames();
    for (qsizetype i = 0; i < names.size(); ++i) {
        const Declared* d = declaration(names[i]);
        Given g{QLatin1String(d->name), i < written.size() ? written[i] : QStringLiteral("--") + names[i], {}};
        if (d->takesValue)
            g.value = parser.value(names[i]);
        line.options << g;
    }
    return line;
}

}  // namespace tikotak::cli
