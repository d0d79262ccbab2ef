/*
 * Turns the command line into a report request and carries it out without a window. parseArguments
 * only checks the words and fills a Request; runReport then opens the store read-only, has
 * chosenChildren pick whom the report is about, and hands them to writeReport, which branches on
 * the file's ending. Failures travel as one line of text through `error`. A failed read shows up
 * in the store's own flag and not in the results, so that flag is checked after reading and before
 * results are relied on.
 */
#include "report/report_cli.h"

#include "progress/csv.h"
#include "progress/rules.h"
#include "report/report.h"
#include "worksheet/command_line.h"
#include "worksheet/safe_write.h"

#include <QFileInfo>
#include <QIODevice>

namespace tikotak::report {

using progress::Child;

Request parseArguments(const QStringList& arguments)
{
    Request r;
    const cli::CommandLine line = cli::read(arguments);
    const bool report = line.isSet(QStringLiteral("report"));
    const bool childGiven = line.isSet(QStringLiteral("child"));
    // A lone --child still goes on, so that it ends in an error line and not in Kind::None.
    if (line.help || (!report && !childGiven))
        return r;  // the help, the window's or another command's
    QString error = line.error;
    // The first complaint stays, and one from cli::read comes before all found here; the order of
    // the checks below therefore decides which line is shown.
    auto fail = [&error](const QString& e) {
        if (error.isEmpty())
            error = e;
    };
    // An option present twice leaves its later value in the request.
    for (const cli::Given& g : line.options) {
        if (g.name == QLatin1String("report")) {
            r.file = g.value;
        } else if (g.name == QLatin1String("child")) {
            r.child = progress::cleanName(g.value);
            if (r.child.isEmpty())
                fail(QStringLiteral("opcja --child wymaga imienia"));
        } else if (!cli::isProgramWide(g.name)) {
            fail(QStringLiteral("opcja %1 nie działa z --report (zobacz tikotak --help)").arg(g.written));
        }
    }
    if (!report)
        fail(QStringLiteral("opcja --child działa tylko z --report PLIK.pdf|PLIK.csv"));
    if (report && r.file.isEmpty())
        fail(QStringLiteral("--report: pusta nazwa pliku"));
    // Only the part after the last dot counts: "klasa.2.PDF" gives "pdf", while "raport" gives an
    // empty suffix and is refused below.
    const QString suffix = QFileInfo(r.file).suffix().toLower();
    if (report && !r.file.isEmpty() && suffix != QLatin1String("pdf") && suffix != QLatin1String("csv"))
        fail(QStringLiteral("plik raportu „%1” musi kończyć się na .pdf albo .csv").arg(printable(r.file)));
    r.kind = error.isEmpty() ? Request::Kind::Report : Request::Kind::Error;
    r.error = error;
    return r;
}

std::vector<Child> chosenChildren(const progress::Store& store, const QString& name, QString* error)
{
    const std::vector<Child> named = store.children();
    if (!name.isEmpty()) {
        const QString key = progress::nameKey(name);
        // Both sides go through nameKey, so they compare in the same form; the first match is
        // returned.
        for (const Child& c : named)
            if (progress::nameKey(c.name) == key)
                return {c};
        if (error)
            *error = QStringLiteral("nie ma dziecka o imieniu „%1”").arg(name);
        return {};
    }
    if (!named.empty())
        return named;
    // Reached only when no name was asked for and there are no named children.
    if (const auto unnamed = store.child(store.unnamedChild()))
        return {*unnamed};
    if (error)
        *error = QStringLiteral("w pliku postępów nie ma żadnego dziecka");
    return {};
}

bool writeReport(const progress::Store& store, const std::vector<Child>& children, const QString& file,
                 const QDate& today, QString* error, const ReportProgress& progress)
{
    const auto readProblem = [&store] {
        return store.problem().isEmpty() ? QStringLiteral("błąd odczytu pliku postępów") : store.problem();
    };
    // Any ending other than csv falls through to the PDF; parseArguments has already refused other
    // endings for the command line.
    if (QFileInfo(file).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
        std::vector<progress::ChildId> ids;
        for (const Child& c : children)
            ids.push_back(c.id);
        // Counted beforehand, as the total that `progress` gets with each count of written
        // answers.
        const qint64 total = store.answerCount(ids);
        return writeRegularFile(
            file,
            [&](QIODevice& out) {
                return progress::writeAnswersCsv(out, store, children,
                                                 [&](qint64 written) { return !progress || progress(written, total); });
            },
            error);
    }

    // The pages from the counts: a child's page reads a few hundred rows,
    // however many answers there are.
    std::vector<ChildPage> pages;
    const qint64 total = static_cast<qint64>(children.size());
    for (const Child& c : children) {
        pages.push_back(childPage(store, c, today));
        // Called after the page is added: three children give 1, 2 and 3 of 3. Stopping here, even
        // at the last, comes before writeReportPdf is called, so no file is begun.
        if (progress && !progress(static_cast<qint64>(pages.size()), total)) {
            if (error)
                *error = QStringLiteral("przerwano");
            return false;
        }
    }
    const auto overview = children.size() > 1 ? classOverview(store, children) : std::vector<progress::OverviewRow>{};
    // Must stay after classOverview, which reads the store too: one check then covers the pages
    // and the overview before anything is written.
    if (store.readFailed()) {
        if (error)
            *error = readProblem();
        return false;
    }
    return writeReportPdf(file, pages, overview, today, error);
}

int runReport(const Request& request, const progress::Store::Options& storeOptions, QString* error)
{
    // What only reads changes nothing: no folder or database made, no
    // migration, the journal mode left as it is.
    progress::Store::Options options = storeOptions;
    options.readOnly = true;
    const progress::Store store(options);
    if (store.state() == progress::Store::State::Unavailable) {
        if (error)
            *error = store.problem();
        return 2;
    }
    const auto children = chosenChildren(store, request.child, error);
    // Checked before the empty list, since a failed read can look like an unknown name; the
    // store's problem then replaces the message chosenChildren may have set.
    if (store.readFailed()) {
        if (error)
            *error = store.problem();
        return 2;
    }
    // chosenChildren has already put the reason in `error`.
    if (children.empty())
        return 2;
    return writeReport(store, children, request.file, QDate::currentDate(), error) ? 0 : 2;
}

}  // namespace tikotak::report
