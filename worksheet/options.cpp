/*
 * Turns the command line into a Request and supplies the Polish texts that go with it.
 * parseArguments goes through the arguments once, splits names from values and passes each value
 * to apply, which checks it and stores it in the Request. Problems do not stop the pass: the first
 * one is kept, and the kind of request is settled only after the last argument. taskArgument and
 * formArgument give the spellings that apply compares values with, so a name is accepted exactly
 * as it is written there.
 */
#include "worksheet/options.h"

#include "lang/readings.h"
#include "worksheet/safe_write.h"

#include <algorithm>
#include <iterator>

namespace tikotak::worksheet {

QString taskArgument(Task task)
{
    switch (task) {
    case Task::Draw: return QStringLiteral("draw");
    case Task::Read: return QStringLiteral("read");
    case Task::Match: return QStringLiteral("match");
    case Task::Elapsed: return QStringLiteral("elapsed");
    }
    // Reached only by a value outside the enum, which gives an empty string; the switch has no
    // default, so a compiler can warn about a task added without a name.
    return {};
}

QString formArgument(Form form)
{
    switch (form) {
    case Form::Digits: return QStringLiteral("digits");
    case Form::Digital: return QStringLiteral("digital");
    case Form::Colloquial: return QStringLiteral("colloquial");
    }
    return {};
}

QString taskTitle(Task task)
{
    switch (task) {
    case Task::Draw: return QStringLiteral("Narysuj wskazówki");
    case Task::Read: return QStringLiteral("Która godzina?");
    case Task::Match: return QStringLiteral("Zegar elektroniczny");
    case Task::Elapsed: return QStringLiteral("Ile czasu minęło?");
    }
    return {};
}

// Differs from taskTitle for Read and Elapsed only; the texts for Draw and Match are repeated, so
// a change of wording there has to be made in both.
QString taskLabel(Task task)
{
    switch (task) {
    case Task::Draw: return QStringLiteral("Narysuj wskazówki");
    case Task::Read: return QStringLiteral("Napisz, która godzina");
    case Task::Match: return QStringLiteral("Zegar elektroniczny");
    case Task::Elapsed: return QStringLiteral("Obliczenia zegarowe");
    }
    return {};
}

namespace {

const QString worksheetOption = QStringLiteral("--worksheet");
const QString answersOption = QStringLiteral("--answers");
const QString monoOption = QStringLiteral("--mono");
// The options that take a value. parseArguments recognises them by this list, while apply treats
// whatever it has not matched as --seed, so a name added here also needs its own branch in apply.
// worksheetOption must stay defined above, as this list copies it during start-up.
const QStringList valueOptions{worksheetOption,          QStringLiteral("--task"),  QStringLiteral("--level"),
                               QStringLiteral("--form"), QStringLiteral("--per-page"), QStringLiteral("--pages"),
                               QStringLiteral("--seed"), QStringLiteral("--clock")};

QString badValue(const QString& option, const QString& value, const QString& allowed)
{
    // All three texts go in through a single arg call, which replaces the markers in one pass;
    // with chained calls, a typed value containing "%3" could be taken for a marker.
    return QStringLiteral("%1: niedozwolona wartość „%2” (dozwolone: %3)").arg(option, printable(value), allowed);
}

// A whole number in [low, high], written in plain decimal digits.
std::optional<qint64> number(const QString& text, qint64 low, qint64 high)
{
    // Ten digits at most keeps the conversion below from overflowing. isDigit also accepts digits
    // of other scripts, hence the limit to ASCII. Signs and spaces are refused, while leading
    // zeros pass: "007" gives 7.
    if (text.isEmpty() || text.size() > 10 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
        return std::nullopt;
    const qint64 n = text.toLongLong();
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

// Sets one option from its value; returns the problem, or nothing.
QString apply(Request& r, const QString& option, const QString& value)
{
    Options& o = r.options;
    if (option == worksheetOption) {
        r.file = value;
        // An empty name, as in "--worksheet=", is reported here; parseArguments keeps the first
        // problem, so its later complaint about a missing file does not replace this one.
        return value.isEmpty() ? QStringLiteral("%1: pusta nazwa pliku").arg(option) : QString();
    }
    if (option == QLatin1String("--task")) {
        // The match is exact, letter case included: "Draw" is refused. The list in the message
        // below is written by hand and has to follow allSheetTasks.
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
    if (option == QLatin1String("--form")) {
        // Unlike the tasks, the forms are listed on the spot, so a new Form is not accepted until
        // it is added here and to the message.
        for (Form f : {Form::Digits, Form::Digital, Form::Colloquial})
            if (value == formArgument(f)) {
                o.form = f;
                return {};
            }
        return badValue(option, value, QStringLiteral("digits, digital, colloquial"));
    }
    if (option == QLatin1String("--level")) {
        const auto n = number(value, 1, 5);
        if (!n)
            return badValue(option, value, QStringLiteral("od 1 do 5"));
        o.level = static_cast<int>(*n);
        return {};
    }
    if (option == QLatin1String("--per-page")) {
        const auto n = number(value, 1, 12);
        // The range only filters roughly; allowedPerPage decides. 5 passes number() but is not in
        // the table, so it is refused. The test of n must come first, as the search dereferences
        // it.
        if (!n || std::find(std::begin(allowedPerPage), std::end(allowedPerPage), *n) == std::end(allowedPerPage))
            return badValue(option, value, QStringLiteral("4, 6, 9, 12"));
        o.perPage = static_cast<int>(*n);
        return {};
    }
    if (option == QLatin1String("--pages")) {
        const auto n = number(value, 1, maxPages);
        if (!n)
            return badValue(option, value, QStringLiteral("od 1 do %1").arg(maxPages));
        o.pages = static_cast<int>(*n);
        return {};
    }
    // --seed
    const auto n = number(value, 0, maxSeed);
    if (!n)
        return badValue(option, value, QStringLiteral("od 0 do %1").arg(maxSeed));
    // maxSeed fits in 32 bits, so the cast loses nothing. seedGiven is needed because the default
    // seed is 1, which "--seed 1" could not be told from by value.
    o.seed = static_cast<std::uint32_t>(*n);
    r.seedGiven = true;
    return {};
}

}  // namespace

Request parseArguments(const QStringList& arguments)
{
    Request r;
    bool help = false;
    bool worksheet = false;
    QString error;
    QStringList others;
    QStringList seen;  // each option once: a second value is more likely a slip than a wish
    // Keeps the first problem only. An empty text changes nothing, which lets the result of apply
    // be passed straight in, whether it succeeded or not.
    auto fail = [&error](const QString& e) {
        if (error.isEmpty())
            error = e;
    };

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            help = true;
            continue;
        }
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        // Splits at the first '=' only, so "--worksheet=a=b.pdf" gives the value "a=b.pdf". From
        // here on, name differing from arg means that a value was attached, even an empty one.
        const QString name = arg.startsWith(QLatin1String("--")) && eq > 0 ? arg.left(eq) : arg;
        if (name == answersOption || valueOptions.contains(name)) {
            if (seen.contains(name))
                fail(QStringLiteral("opcja %1 podana więcej niż raz").arg(name));
            seen << name;
        }
        if (name == answersOption) {
            worksheet = true;
            if (name != arg)
                fail(QStringLiteral("opcja %1 nie przyjmuje wartości").arg(answersOption));
            r.options.answers = true;
            continue;
        }
        if (name == monoOption) {
            worksheet = true;
            if (name != arg)
                fail(QStringLiteral("opcja %1 nie przyjmuje wartości").arg(monoOption));
            r.options.mono = true;
            continue;
        }
        if (!valueOptions.contains(name)) {
            // Not judged yet, because a worksheet option may still follow: in "-platform offscreen
            // --worksheet a.pdf" the first argument becomes an error only once the whole line is
            // known.
            others << arg;
            continue;
        }
        worksheet = true;
        QString value;
        if (name != arg) {
            // An attached value may be empty or begin with "--"; apply decides whether it will do.
            value = arg.mid(eq + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
            // Takes the next argument and moves the loop past it. Only a leading "--" prevents
            // this, so in "--task -h" the "-h" is read as the task's value, not as a call for
            // help, whereas "--task --help" shows the help.
            value = arguments[++i];
        } else {
            // The argument that follows is not consumed, so it is still read as an option of its
            // own in the next round.
            fail(QStringLiteral("opcja %1 wymaga wartości").arg(name));
            continue;
        }
        fail(apply(r, name, value));
    }

    // Help outranks everything else on the line: problems found on the way are dropped, and the
    // error text stays empty.
    if (help) {
        r.kind = Request::Kind::Help;
    } else if (!worksheet) {
        // No problem can be pending here, since each failure in the loop belongs to an option that
        // also marks the line as a worksheet's.
        r.kind = Request::Kind::Window;
    } else {
        // These checks wait for the end of the loop because options may come in any order. A
        // problem met during the loop has already been kept and wins over them.
        if (!others.isEmpty())
            fail(QStringLiteral("nieznana opcja „%1” (zobacz tikotak --help)").arg(printable(others.first())));
        // Any worksheet option leads here, not just --worksheet: "--mono" alone ends in this error
        // instead of opening the window.
        if (r.file.isEmpty())
            fail(QStringLiteral("brak nazwy pliku: podaj --worksheet PLIK.pdf"));
        // The calculations' faces show the dial only; a 24-hour sheet of them
        // would look no different, so it is refused rather than ignored.
        if (r.options.clock24 && r.options.task == Task::Elapsed)
            fail(QStringLiteral("--clock 24: obliczenia zegarowe (--task elapsed) mają tylko zegar 12-godzinny"));
        // On an error, the options and file read so far stay in the Request, so callers have to
        // look at kind before using them.
        r.kind = error.isEmpty() ? Request::Kind::Worksheet : Request::Kind::Error;
        r.error = error;
    }
    return r;
}

QString usageText()
{
    // The defaults and limits are written out by hand: the initial values in Options, maxPages,
    // maxSeed, allowedPerPage and the level range in apply all appear here as text, and a change
    // to one of them must be repeated. The report options are described too, though parseArguments
    // does not know them and puts them with the other arguments.
    return QStringLiteral(
        "Użycie: tikotak [--worksheet PLIK.pdf [opcje]]\n"
        "       tikotak --report PLIK.pdf|PLIK.csv [--child IMIĘ]\n"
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
        "  --level 1-5               1 pełne godziny, 2 wpół do, 3 kwadranse,\n"
        "                            4 co 5 minut, 5 co minutę (domyślnie 1);\n"
        "                            przy elapsed: 1 pełne godziny, 2 kwadranse,\n"
        "                            3 co 5 minut w godzinie, 4 co 5 minut przez\n"
        "                            pełną godzinę, 5 dowolne minuty\n"
        "  --form digits|digital|colloquial\n"
        "                            zapis godzin: cyframi, słownie jak zegar\n"
        "                            elektroniczny, słownie potocznie (domyślnie digits)\n"
        "  --per-page 4|6|9|12       tarcz na stronie (domyślnie 6)\n"
        "  --pages N                 liczba stron, od 1 do 20 (domyślnie 1)\n"
        "  --answers                 dołącz odpowiedzi po kartach\n"
        "  --mono                    czarno-biała: białe tarcze, czarne wskazówki,\n"
        "                            bez kolorów\n"
        "  --seed N                  numer karty, od 0 do 999999999; ten sam numer\n"
        "                            i te same opcje dają tę samą kartę (domyślnie losowy)\n"
        "  --report PLIK.pdf|PLIK.csv\n"
        "                            raport postępów dzieci: PDF (strona na dziecko,\n"
        "                            przegląd klasy na początku) albo CSV (każda odpowiedź)\n"
        "  --child IMIĘ              raport tylko tego dziecka\n"
        "  -h, --help                ta pomoc\n"
        "\n"
        "Kod wyjścia: 0 gdy karta lub raport zapisane, 2 przy błędnej opcji lub błędzie zapisu.\n");
}

}  // namespace tikotak::worksheet
