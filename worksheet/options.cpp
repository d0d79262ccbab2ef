/*
 * Turns the program's arguments into a worksheet Request, and holds the words that tasks, forms
 * and levels go by, with the help text. parseArguments takes the options cli::read has split,
 * decides whether they ask for a worksheet, and hands those with a value to apply, which fills the
 * Request or returns a complaint in Polish. The first complaint is the one reported. The argument
 * words are shared: apply compares what was typed with what taskArgument and formArgument return,
 * so both directions agree.
 */
#include "worksheet/options.h"

#include "lang/readings.h"
#include "worksheet/command_line.h"
#include "worksheet/safe_write.h"

#include <algorithm>
#include <iterator>

namespace tikotak::worksheet {

// The word --task takes for this task. Changing one changes what the command line accepts, while
// the lists in apply's message and in usageText are written out separately and have to follow.
QString taskArgument(Task task)
{
    switch (task) {
    case Task::Draw:
        return QStringLiteral("draw");
    case Task::Read:
        return QStringLiteral("read");
    case Task::Match:
        return QStringLiteral("match");
    case Task::Elapsed:
        return QStringLiteral("elapsed");
    }
    return {};
}

// The word --form takes, matched by apply in the same way; a value outside the enum gives an empty
// string.
QString formArgument(Form form)
{
    switch (form) {
    case Form::Digits:
        return QStringLiteral("digits");
    case Form::Digital:
        return QStringLiteral("digital");
    case Form::Colloquial:
        return QStringLiteral("colloquial");
    }
    return {};
}

QString taskTitle(Task task)
{
    switch (task) {
    case Task::Draw:
        return QStringLiteral("Narysuj wskazówki");
    case Task::Read:
        return QStringLiteral("Która godzina?");
    case Task::Match:
        return QStringLiteral("Zegar elektroniczny");
    case Task::Elapsed:
        return QStringLiteral("Ile czasu minęło?");
    }
    return {};
}

// Differs from taskTitle for Read and Elapsed only; the other two texts are repeated, so a change
// of wording there belongs in both.
QString taskLabel(Task task)
{
    switch (task) {
    case Task::Draw:
        return QStringLiteral("Narysuj wskazówki");
    case Task::Read:
        return QStringLiteral("Napisz, która godzina");
    case Task::Match:
        return QStringLiteral("Zegar elektroniczny");
    case Task::Elapsed:
        return QStringLiteral("Obliczenia zegarowe");
    }
    return {};
}

// The levels from level to levelTo, both included. A single level has levelTo 0, which the max
// lifts back to level, so the list is never empty: 3 and 0 give {3}, 2 and 4 give {2, 3, 4}.
std::vector<int> sheetLevels(const Options& options)
{
    std::vector<int> levels;
    for (int l = options.level; l <= std::max(options.level, options.levelTo); ++l)
        levels.push_back(l);
    return levels;
}

// The reverse of how apply reads --level: 2 and 4 give "2-4", and a levelTo not above level gives
// the one number.
QString levelArgument(const Options& options)
{
    if (options.levelTo <= options.level)
        return QString::number(options.level);
    return QStringLiteral("%1-%2").arg(options.level).arg(options.levelTo);
}

namespace {

// The options that ask for a worksheet, without their dashes.
const QStringList worksheetOptions{QStringLiteral("worksheet"), QStringLiteral("task"),     QStringLiteral("level"),
                                   QStringLiteral("form"),      QStringLiteral("per-page"), QStringLiteral("pages"),
                                   QStringLiteral("seed"),      QStringLiteral("clock"),    QStringLiteral("answers"),
                                   QStringLiteral("mono")};
// Options of a worksheet that the window takes too, without asking for one.
const QStringList sharedOptions{QStringLiteral("numerals")};
// With its dashes, unlike the lists above: those are compared with declared names, this with the
// option as apply is given it.
const QString worksheetOption = QStringLiteral("--worksheet");

// All three texts go into one arg call, which fills the places in a single pass; chained calls
// would take a "%1" typed by the user for a place to fill.
QString badValue(const QString& option, const QString& value, const QString& allowed)
{
    return QStringLiteral("%1: niedozwolona wartość „%2” (dozwolone: %3)").arg(option, printable(value), allowed);
}

// A whole number in [low, high], written in plain decimal digits.
std::optional<qint64> number(const QString& text, qint64 low, qint64 high)
{
    // Ten characters at most keep the conversion far from overflow. Signs, spaces and digits of
    // other scripts are refused, though isDigit alone would let the last through. Leading zeros
    // pass: "007" is 7.
    if (text.isEmpty() || text.size() > 10 ||
        !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    const qint64 n = text.toLongLong();
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

// Sets one option from its value; returns the problem, or nothing.
QString apply(Request& r, const QString& option, const QString& value)
{
    // The option comes with two dashes and its declared name. A refused value leaves its field as
    // it was, except for the file name. What no branch below matches is read as --seed, so a new
    // option with a value needs its own branch; answers and mono take none and are set by
    // parseArguments.
    Options& o = r.options;
    if (option == worksheetOption) {
        r.file = value;
        return value.isEmpty() ? QStringLiteral("%1: pusta nazwa pliku").arg(option) : QString();
    }
    // The match is exact, so "Draw" is refused, and only tasks listed in allSheetTasks can be
    // chosen.
    if (option == QLatin1String("--task")) {
        for (Task t : allSheetTasks)
            if (value == taskArgument(t)) {
                o.task = t;
                return {};
            }
        return badValue(option, value, QStringLiteral("draw, read, match, elapsed"));
    }
    if (option == QLatin1String("--clock")) {
        if (value != QLatin1String("12") && value != QLatin1String("24"))
            return badValue(option, value, QStringLiteral("12, 24"));
        o.clock24 = value == QLatin1String("24");
        return {};
    }
    if (option == QLatin1String("--numerals")) {
        if (value != QLatin1String("roman") && value != QLatin1String("arabic"))
            return badValue(option, value, QStringLiteral("roman, arabic"));
        o.roman = value == QLatin1String("roman");
        // Set for either word, so that an explicit choice can be told from no option at all.
        r.numeralsGiven = true;
        return {};
    }
    if (option == QLatin1String("--form")) {
        // The forms are listed by hand: a new one has to be added here as well as in formArgument
        // and the message below.
        for (Form f : {Form::Digits, Form::Digital, Form::Colloquial})
            if (value == formArgument(f)) {
                o.form = f;
                return {};
            }
        return badValue(option, value, QStringLiteral("digits, digital, colloquial"));
    }
    if (option == QLatin1String("--level")) {
        // One level, or a range of them: "2-4".
        const qsizetype dash = value.indexOf(QLatin1Char('-'));
        // "2-4" splits at its first dash into 2 and 4; "3" has no dash and uses the same number
        // twice. "2-" and "-3" leave an empty half, "2-3-4" leaves "3-4" as its second, and number
        // refuses them; "4-2" fails the order check.
        const auto from = number(dash < 0 ? value : value.left(dash), 1, 5);
        const auto to = dash < 0 ? from : number(value.mid(dash + 1), 1, 5);
        if (!from || !to || *to < *from)
            return badValue(option, value, QStringLiteral("od 1 do 5 albo zakres, np. 2-4"));
        o.level = static_cast<int>(*from);
        // A range of one level is stored as a single level, so "3-3" and "3" give the same
        // options.
        o.levelTo = *to > *from ? static_cast<int>(*to) : 0;
        return {};
    }
    if (option == QLatin1String("--per-page")) {
        // The range only bounds the number; a value within it must still be in allowedPerPage. The
        // message spells out its list, so the two have to be changed together.
        const auto n = number(value, 1, 12);
        if (!n || std::find(std::begin(allowedPerPage), std::end(allowedPerPage), *n) == std::end(allowedPerPage))
            return badValue(option, value, QStringLiteral("4, 6, 9, 12"));
        o.perPage = static_cast<int>(*n);
        return {};
    }
    if (option == QLatin1String("--pages")) {
        const auto n = number(value, 1, maxPages);
        // The message takes its limit from maxPages, but the help text has the number written out.
        if (!n)
            return badValue(option, value, QStringLiteral("od 1 do %1").arg(maxPages));
        o.pages = static_cast<int>(*n);
        return {};
    }
    // --seed
    const auto n = number(value, 0, maxSeed);
    if (!n)
        return badValue(option, value, QStringLiteral("od 0 do %1").arg(maxSeed));
    o.seed = static_cast<std::uint32_t>(*n);
    // Zero is a valid seed, so the number alone could not show whether one was given.
    r.seedGiven = true;
    return {};
}

}  // namespace

// Mistakes are ranked: help wins over everything, then what cli::read found wrong, then the first
// bad value or misplaced option in the order given, and last the checks that need all the options
// together.
Request parseArguments(const QStringList& arguments)
{
    Request r;
    const cli::CommandLine line = cli::read(arguments);
    if (line.help) {
        r.kind = Request::Kind::Help;
        return r;
    }
    // Starts with the reader's own mistake, if there is one, and fail never replaces a complaint
    // already there.
    QString error = line.error;
    auto fail = [&error](const QString& e) {
        if (error.isEmpty())
            error = e;
    };
    // One such option is enough, even --mono alone; a missing file name is then reported below
    // instead of the window being opened.
    const bool worksheet = std::any_of(line.options.begin(), line.options.end(),
                                       [](const cli::Given& g) { return worksheetOptions.contains(g.name); });
    // After a mistake cli::read returns no options, so worksheet is false as well; the error test
    // sends that case past this branch, through an empty loop, to the end where it becomes an
    // Error.
    if (!worksheet && error.isEmpty()) {
        // The window's, or another command's; "--numerals" is the window's too.
        for (const cli::Given& g : line.options)
            if (sharedOptions.contains(g.name))
                fail(apply(r, QStringLiteral("--") + g.name, g.value));
        if (!error.isEmpty()) {
            r.kind = Request::Kind::Error;
            r.error = error;
        }
        // Without a bad --numerals the kind stays as Request starts with it, and the options of
        // other commands pass without complaint.
        return r;
    }

    // Names come as declared, whatever was typed, so "-level" and "--level" both reach apply as
    // "--level". An option of another command or of Qt, such as --report or -style, is refused
    // beside a worksheet, while --szkola, --klasa and --version pass without effect here. The loop
    // goes on after a complaint.
    for (const cli::Given& g : line.options) {
        if (g.name == QLatin1String("answers"))
            r.options.answers = true;
        else if (g.name == QLatin1String("mono"))
            r.options.mono = true;
        else if (worksheetOptions.contains(g.name) || sharedOptions.contains(g.name))
            fail(apply(r, QStringLiteral("--") + g.name, g.value));
        else if (!cli::isProgramWide(g.name))
            fail(QStringLiteral("opcja %1 nie działa z --worksheet (zobacz tikotak --help)").arg(g.written));
    }
    // This and the clock check wait for the end of the loop because options come in any order:
    // --clock 24 may stand before or after --task elapsed.
    if (worksheet && r.file.isEmpty())
        fail(QStringLiteral("brak nazwy pliku: podaj --worksheet PLIK.pdf"));
    // The calculations' faces show the dial only; a 24-hour sheet of them
    // would look no different, so it is refused rather than ignored.
    if (r.options.clock24 && r.options.task == Task::Elapsed)
        fail(QStringLiteral("--clock 24: obliczenia zegarowe (--task elapsed) mają tylko zegar 12-godzinny"));
    // On an Error the options that were read stay filled in, so kind has to be looked at before
    // they are used.
    r.kind = error.isEmpty() ? Request::Kind::Worksheet : Request::Kind::Error;
    r.error = error;
    return r;
}

// The limits and defaults are part of the text, not built from maxPages, maxSeed or the values
// Options starts with; a change to any of them has to be made here by hand. An option added to the
// command line likewise shows in the help only once it has its own lines here.
QString usageText()
{
    return QStringLiteral(
        "Użycie: tikotak [--worksheet PLIK.pdf [opcje]]\n"
        "       tikotak --report PLIK.pdf|PLIK.csv [--child IMIĘ]\n"
        "       tikotak --voice GŁOS.zip\n"
        "\n"
        "Bez opcji otwiera okno zegara. Z --worksheet zapisuje kartę pracy w PDF\n"
        "(A4, do druku) bez otwierania okna, także bez ekranu.\n"
        "\n"
        "  --worksheet PLIK.pdf      plik, do którego zapisać kartę\n"
        "  --task draw|read|match|elapsed\n"
        "                            draw: narysuj wskazówki, read: napisz, która godzina,\n"
        "                            match: zegar elektroniczny obok tarczy,\n"
        "                            elapsed: obliczenia zegarowe (ile czasu minęło,\n"
        "                            o której się skończy); domyślnie read\n"
        "  --clock 12|24             24: godziny całej doby, zapis 24-godzinny i pora dnia\n"
        "                            przy tarczy (domyślnie 12; nie przy elapsed)\n"
        "  --level N albo OD-DO      1 pełne godziny, 2 wpół do, 3 kwadranse,\n"
        "                            4 co 5 minut, 5 co minutę (domyślnie 1); zakres,\n"
        "                            np. 2-4, miesza poziomy na jednej karcie;\n"
        "                            przy elapsed: 1 pełne godziny, 2 kwadranse,\n"
        "                            3 co 5 minut w godzinie, 4 co 5 minut przez\n"
        "                            pełną godzinę, 5 dowolne minuty\n"
        "  --form digits|digital|colloquial\n"
        "                            zapis godzin: cyframi, słownie jak zegar\n"
        "                            elektroniczny, słownie potocznie (domyślnie digits)\n"
        "  --per-page 4|6|9|12       tarcz na stronie (domyślnie 6); gdy dziecko rysuje\n"
        "                            wskazówki, mniej, tak aby tarcza miała 5 cm\n"
        "  --pages N                 liczba stron, od 1 do 20 (domyślnie 1)\n"
        "  --answers                 dołącz odpowiedzi po kartach\n"
        "  --mono                    czarno-biała: białe tarcze, czarne wskazówki,\n"
        "                            bez kolorów\n"
        "  --numerals roman|arabic   cyfry na tarczach karty albo, bez --worksheet, okna:\n"
        "                            rzymskie (I–XII) albo arabskie (domyślnie arabic)\n"
        "  --seed N                  numer karty, od 0 do 999999999; ten sam numer\n"
        "                            i te same opcje dają tę samą kartę (domyślnie losowy)\n"
        "  --report PLIK.pdf|PLIK.csv\n"
        "                            raport postępów dzieci: PDF (strona na dziecko,\n"
        "                            przegląd klasy na początku) albo CSV (każda odpowiedź)\n"
        "  --child IMIĘ              raport tylko tego dziecka\n"
        "  --szkola OPIS             zapamiętaj serwer szkoły (PostgreSQL), np. \"service=tikotak\";\n"
        "                            pusty opis: bez serwera\n"
        "  --klasa NAZWA             zapamiętaj klasę tego komputera\n"
        "  --voice GŁOS.zip          wczytaj głos nagrany w innym miejscu i wybierz go\n"
        "  -h, --help                ta pomoc\n"
        "  --version                 wersja programu\n"
        "\n"
        "Okno przyjmuje też opcje Qt (-platform, -style, -display i inne).\n"
        "Kod wyjścia: 0 gdy karta, raport lub głos zapisane, 1 gdy głos odrzucony,\n"
        "2 przy błędnej lub nieznanej opcji albo błędzie zapisu.\n");
}

}  // namespace tikotak::worksheet
