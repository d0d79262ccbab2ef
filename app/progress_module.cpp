/*
 * Gathers one child's progress from the store into plain Qt values and offers them, through
 * callbacks, to a dialog made by a library loaded at run time. The callbacks ask the keeper for
 * its store at every call instead of holding on to it. A second path saves a report: it asks for
 * the children and a file name, then writes on a worker thread while a local event loop keeps the
 * program responsive. The worker opens a store of its own from the path, and the two threads talk
 * through a small job record.
 */
#include "app/progress_module.h"

#include "app/modal.h"
#include "app/progress_keeper.h"
#include "progress/rules.h"
#include "report/report.h"
#include "report/report_cli.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace tikotak {

// An id the store doesn't know still gives a view: a bare child with that id stands in.
view::ChildView childView(const progress::Store& store, progress::ChildId id, QDate today)
{
    const auto child = store.child(id).value_or(progress::Child{id, {}, {}});
    const report::ChildPage page = report::childPage(store, child, today);
    view::ChildView v;
    v.name = report::childName(child);
    for (const auto& l : page.levels)
        v.levels.push_back(
            {report::exerciseName(l.exercise), l.level, l.answers, report::shareText(l.share, l.answers), l.stars,
             l.lastPractised.isValid() ? l.lastPractised.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("–")});
    v.today = today;
    // Both ends count as days of the chart: were chartWeeks 4, the span would start 27 days before
    // today and hold 28 days.
    v.firstDay = today.addDays(-7 * report::chartWeeks + 1);
    for (const auto& d : page.days)
        v.days.push_back({d.day, d.share, d.answers});
    for (const auto& [key, count] : report::mistakeBars(page.mistakes))
        v.mistakes.push_back({progress::mistakeName(key), report::mistakeExplanation(key), count});
    // Left empty without a suggestion; the window then says that all is mastered and disables its
    // practice button.
    if (page.next)
        v.next = report::suggestionText(*page.next);
    return v;
}

// The first candidate that exists wins, in the order listed; the result is empty when none does.
// canonicalFilePath() removes the "../" and resolves links, so the loader gets one absolute path.
QString progressLibraryPath()
{
#ifdef Q_OS_WIN
    const QString file = QStringLiteral("lib%1.dll").arg(QLatin1String(view::libraryName));
#else
    const QString file = QStringLiteral("lib%1.so").arg(QLatin1String(view::libraryName));
#endif
    const QDir here(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {here.filePath(file), here.filePath(QStringLiteral("../") + file),
          here.filePath(QLatin1String(TIKOTAK_PLUGIN_RELATIVE_DIR) + QLatin1Char('/') + file)})
        if (QFileInfo::exists(candidate))
            return QFileInfo(candidate).canonicalFilePath();
    return {};
}

// The callbacks hold `keeper` by reference, so it must outlive the window. The window deletes
// itself when closed, so the returned pointer is good only until then.
QDialog* openProgressWindow(ProgressKeeper& keeper, QWidget* parent, std::function<void(const QString&, int)> practise,
                            QString* error)
{
    auto fail = [error](const QString& why) -> QDialog* {
        if (error)
            *error = why;
        return nullptr;
    };
    progress::Store* store = keeper.store();
    if (!store || store->state() == progress::Store::State::Unavailable)
        return fail(store ? store->problem() : QStringLiteral("Postępy nie są jeszcze wczytane."));

    // Loaded once and kept: the window's code stays mapped while the program runs.
    static QLibrary library;
    // Set only once the symbol is found: after a failure the next call searches again, after a
    // success the loading is skipped.
    static view::MakeWindow make = nullptr;
    if (!make) {
        const QString path = progressLibraryPath();
        if (path.isEmpty())
            return fail(QStringLiteral("Nie można otworzyć okna postępów: brak biblioteki %1.")
                            .arg(QLatin1String(view::libraryName)));
        library.setFileName(path);
        if (!library.load())
            return fail(QStringLiteral("Nie można otworzyć okna postępów: %1").arg(library.errorString()));
        // The cast can't be checked: the exported function must keep exactly the signature of
        // view::MakeWindow.
        make = reinterpret_cast<view::MakeWindow>(library.resolve(view::makeWindowSymbol));
        if (!make)
            return fail(QStringLiteral("Nie można otworzyć okna postępów: %1").arg(library.errorString()));
    }

    view::WindowInput input;
    // The unnamed child when nobody has a profile, or when it has answers of its own.
    const auto named = store->children();
    if (const auto unnamed = store->child(store->unnamedChild());
        unnamed && (named.empty() || !store->tallies(unnamed->id).empty()))
        input.children.push_back({unnamed->id, report::childName(*unnamed)});
    for (const auto& c : named)
        input.children.push_back({c.id, c.name});
    input.current = keeper.currentChild();
    // The date is read at each call, so a window left open past midnight moves to the new day when
    // a child is next shown.
    input.view = [&keeper](qint64 child) {
        progress::Store* s = keeper.store();
        return s ? childView(*s, child, QDate::currentDate()) : view::ChildView{};
    };
    input.practise = [&keeper, practise](qint64 child) {
        progress::Store* s = keeper.store();
        if (!s || !practise)
            return;
        // The suggestion is worked out afresh from the store, not taken from the text in the
        // window, so answers given since it was drawn count.
        const auto next = progress::nextPractice(s->recentFirstTries(child));
        if (!next)
            return;
        // Set before `practise` runs, so that the exercise opens with the chosen child already
        // current in the keeper.
        keeper.setCurrentChild(child);
        practise(next->exercise, next->level);
    };
    // The window copies `input`, so this local may go when the function returns.
    QDialog* window = make(input, parent);
    window->show();
    return window;
}

namespace {

// Which children go into the report: every one ticked at first.
std::vector<progress::Child> askChildren(const progress::Store& store, QWidget* parent, bool* cancelled)
{
    QString error;
    std::vector<progress::Child> all = report::chosenChildren(store, {}, &error);
    *cancelled = false;
    if (all.size() <= 1)
        return all;
    QDialog ask(parent);
    ask.setObjectName(QStringLiteral("FRaportDzieci"));
    ask.setWindowTitle(QStringLiteral("Które dzieci?"));
    ask.setAccessibleName(ask.windowTitle());
    auto* list = new QListWidget(&ask);
    list->setObjectName(QStringLiteral("LDzieci"));
    list->setAccessibleName(QStringLiteral("Dzieci w raporcie"));
    // Row i of the list stands for all[i]; the loop below reads the ticks back by that index, so
    // the list must not be sorted.
    for (const auto& c : all) {
        auto* item = new QListWidgetItem(report::childName(c), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &ask);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Dalej"));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleName(QStringLiteral("Dalej"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Anuluj"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Anuluj"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &ask, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &ask, &QDialog::reject);
    auto* layout = new QVBoxLayout(&ask);
    layout->addWidget(new QLabel(QStringLiteral("Raport dla:"), &ask));
    layout->addWidget(list);
    layout->addWidget(buttons);
    runModal(ask);
    // Closing the dialog counts as cancelling too. `cancelled` tells that apart from accepting
    // with nothing ticked, which also gives an empty list.
    if (ask.result() != QDialog::Accepted) {
        *cancelled = true;
        return {};
    }
    std::vector<progress::Child> chosen;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            chosen.push_back(all[static_cast<std::size_t>(i)]);
    return chosen;
}

void tell(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // a file's or a child's name, never markup
    runModal(box);
}

}  // namespace

void saveReport(ProgressKeeper& keeper, QWidget* parent, bool csv)
{
    progress::Store* store = keeper.store();
    const QString title = csv ? QStringLiteral("Eksportuj CSV") : QStringLiteral("Zapisz raport PDF");
    if (!store || store->state() == progress::Store::State::Unavailable) {
        tell(parent, title, store ? store->problem() : QStringLiteral("Postępy nie są jeszcze wczytane."),
             QMessageBox::Warning);
        return;
    }
    bool cancelled = false;
    const auto children = askChildren(*store, parent, &cancelled);
    if (cancelled)
        return;
    if (children.empty()) {
        tell(parent, title, QStringLiteral("Nie wybrano żadnego dziecka."), QMessageBox::Information);
        return;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested =
        QDir(folder).filePath(csv ? QStringLiteral("postepy.csv") : QStringLiteral("postepy.pdf"));
    QString file = QFileDialog::getSaveFileName(parent, title, suggested,
                                                csv ? QStringLiteral("CSV (*.csv)") : QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    const QString suffix = csv ? QStringLiteral(".csv") : QStringLiteral(".pdf");
    // The ending decides the format later on, so it must match the choice: "raport" becomes
    // "raport.pdf", and "raport.csv" in a PDF export becomes "raport.csv.pdf".
    if (!file.endsWith(suffix, Qt::CaseInsensitive))
        file += suffix;
    QString error;
    bool stopped = false;
    if (!exportReport(keeper, parent, children, file, &error, &stopped) && !stopped)
        tell(parent, title, error, QMessageBox::Warning);
}

bool exportReport(const ProgressKeeper& keeper, QWidget* parent, const std::vector<progress::Child>& children,
                  const QString& file, QString* error, bool* cancelled)
{
    const progress::Store* store = const_cast<ProgressKeeper&>(keeper).store();
    if (!store) {
        if (error)
            *error = QStringLiteral("Postępy nie są jeszcze wczytane.");
        return false;
    }
    const bool csv = QFileInfo(file).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
    // `cancel` is set on the dialog's side and read by the worker; the two counters go the other
    // way. `written` and `error` are not atomic: the caller may read them only after wait().
    struct Job {
        std::atomic<bool> cancel{false};
        std::atomic<qint64> done{0};
        std::atomic<qint64> total{0};
        bool written = false;
        QString error;
    };
    const auto job = std::make_shared<Job>();
    progress::Store::Options options;
    options.path = store->path();
    options.readOnly = true;
    options.check = false;  // checked when the program opened it
    const QDate today = QDate::currentDate();
    // Everything is captured by value, so the worker never touches the keeper's store or the
    // caller's arguments, and its own store is opened and closed on its own thread.
    QThread* worker = QThread::create([job, options, children, file, today] {
        const progress::Store own(options);
        if (own.state() == progress::Store::State::Unavailable) {
            job->error = own.problem();
            return;
        }
        // Returning false asks for a stop, so a cancel takes effect at the next progress call, not
        // at once.
        job->written = report::writeReport(own, children, file, today, &job->error, [&job](qint64 done, qint64 total) {
            job->done = done;
            job->total = total;
            return !job->cancel;
        });
    });

    QProgressDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("FRaportPostep"));
    dialog.setWindowTitle(csv ? QStringLiteral("Eksportuj CSV") : QStringLiteral("Zapisz raport PDF"));
    dialog.setAccessibleName(dialog.windowTitle());
    dialog.setLabelText(csv ? QStringLiteral("Zapisuję odpowiedzi do pliku…") : QStringLiteral("Zapisuję raport…"));
    dialog.setCancelButtonText(QStringLiteral("Anuluj"));
    dialog.setWindowModality(Qt::WindowModal);
    // Reaching the maximum would otherwise reset and hide the dialog while the worker may still be
    // writing.
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    dialog.setMinimumDuration(300);
    // An empty range shows a busy indicator until the worker reports its first total.
    dialog.setRange(0, 0);
    QObject::connect(&dialog, &QProgressDialog::canceled, [job] { job->cancel = true; });
    QTimer poll;
    poll.setInterval(100);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&dialog, job] {
        if (dialog.wasCanceled())
            job->cancel = true;
        // The range in thousands: a progress bar counts in int.
        const qint64 total = job->total;
        // With total 250000 and done 50000 the bar shows 50 of 250. A total under 1000 gives
        // maximum 1 rather than 0, which would turn the bar back into a busy indicator.
        if (total > 0) {
            dialog.setMaximum(static_cast<int>(std::max<qint64>(1, total / 1000)));
            dialog.setValue(static_cast<int>(std::min<qint64>(job->done, total) / 1000));
        }
    });
    QEventLoop loop;
    // The signal comes from the worker's thread and is queued for the loop, so it still ends
    // exec() if the worker is done before exec() starts.
    QObject::connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    poll.start();
    loop.exec();
    poll.stop();
    // finished is emitted just before the thread ends, and deleting a QThread that still runs
    // aborts the program.
    worker->wait();
    delete worker;
    // A cancel that came after the file was complete doesn't count: the report stands and the call
    // succeeds.
    const bool stopped = job->cancel && !job->written;
    // Closing a progress dialog says "canceled" too: no longer listened to.
    QObject::disconnect(&dialog, &QProgressDialog::canceled, nullptr, nullptr);
    dialog.close();

    if (cancelled)
        *cancelled = stopped;
    if (!job->written && error)
        *error = job->error;
    return job->written;
}

}  // namespace tikotak
