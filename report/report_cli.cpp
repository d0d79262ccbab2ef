#include "report/report_cli.h"

#include "progress/csv.h"
#include "progress/rules.h"
#include "report/report.h"
#include "worksheet/safe_write.h"

#include <QFileInfo>
#include <QIODevice>

namespace tikotak::report {

using progress::Child;

namespace {

const QString reportOption = QStringLiteral("--report");
const QString childOption = QStringLiteral("--child");

}  // namespace

Request parseArguments(const QStringList& arguments)
{
    Request r;
    bool report = false;
    bool childGiven = false;
    QString error;
    QStringList others;
    auto fail = [&error](const QString& e) {
        if (error.isEmpty())
            error = e;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        const qsizetype eq = arg.indexOf(QLatin1Char('='));
        const QString name = arg.startsWith(QLatin1String("--")) && eq > 0 ? arg.left(eq) : arg;
        if (name != reportOption && name != childOption) {
            others << arg;
            continue;
        }
        QString value;
        if (name != arg) {
            value = arg.mid(eq + 1);
        } else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(QLatin1String("--"))) {
            value = arguments[++i];
        } else {
            fail(QStringLiteral("opcja %1 wymaga wartości").arg(name));
            (name == reportOption ? report : childGiven) = true;
            continue;
        }
        if (name == reportOption) {
            report = true;
            r.file = value;
        } else {
            childGiven = true;
            r.child = progress::cleanName(value);
            if (r.child.isEmpty())
                fail(QStringLiteral("opcja --child wymaga imienia"));
        }
    }
    if (!report && !childGiven)
        return r;
    if (!report)
        fail(QStringLiteral("opcja --child działa tylko z --report PLIK.pdf|PLIK.csv"));
    if (!others.isEmpty())
        fail(QStringLiteral("nieznana opcja „%1” (zobacz tikotak --help)").arg(others.first()));
    const QString suffix = QFileInfo(r.file).suffix().toLower();
    if (report && !r.file.isEmpty() && suffix != QLatin1String("pdf") && suffix != QLatin1String("csv"))
        fail(QStringLiteral("plik raportu „%1” musi kończyć się na .pdf albo .csv").arg(r.file));
    r.kind = error.isEmpty() ? Request::Kind::Report : Request::Kind::Error;
    r.error = error;
    return r;
}

std::vector<Child> chosenChildren(const progress::Store& store, const QString& name, QString* error)
{
    const std::vector<Child> named = store.children();
    if (!name.isEmpty()) {
        const QString key = progress::nameKey(name);
        for (const Child& c : named)
            if (progress::nameKey(c.name) == key)
                return {c};
        if (error)
            *error = QStringLiteral("nie ma dziecka o imieniu „%1”").arg(name);
        return {};
    }
    if (!named.empty())
        return named;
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
    if (QFileInfo(file).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
        std::vector<progress::ChildId> ids;
        for (const Child& c : children)
            ids.push_back(c.id);
        const qint64 total = store.answerCount(ids);
        return writeRegularFile(
            file,
            [&](QIODevice& out) {
                return progress::writeAnswersCsv(out, store, children, [&](qint64 written) {
                    return !progress || progress(written, total);
                });
            },
            error);
    }

    // The pages from the counts: a child's page reads a few hundred rows,
    // however many answers there are.
    std::vector<ChildPage> pages;
    const qint64 total = static_cast<qint64>(children.size());
    for (const Child& c : children) {
        pages.push_back(childPage(store, c, today));
        if (progress && !progress(static_cast<qint64>(pages.size()), total)) {
            if (error)
                *error = QStringLiteral("przerwano");
            return false;
        }
    }
    const auto overview = children.size() > 1 ? classOverview(store, children) : std::vector<progress::OverviewRow>{};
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
    if (store.readFailed()) {
        if (error)
            *error = store.problem();
        return 2;
    }
    if (children.empty())
        return 2;
    return writeReport(store, children, request.file, QDate::currentDate(), error) ? 0 : 2;
}

}  // namespace tikotak::report
