/*
 * Connects the program to a school's server, both while it runs and once from the command line. In
 * the running program, apply() replaces the sender, whose status and class changes are passed on
 * to the ProgressKeeper and to listeners of statusChanged. takeSchoolArguments() works without a
 * SchoolLink: it saves the given settings and, for a report, synchronises once before returning.
 * The link reached through schoolLink() is a plain pointer that owns nothing.
 */
#include "app/school_link.h"

#include "app/console_text.h"
#include "app/progress_keeper.h"
#include "worksheet/command_line.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace tikotak {

namespace {
SchoolLink* theLink = nullptr;

void printError(const QString& line)
{
    printText(stderr, QStringLiteral("tikotak: %1\n").arg(line));
}
}  // namespace

SchoolLink* schoolLink()
{
    return theLink;
}

void setSchoolLink(SchoolLink* link)
{
    theLink = link;
}

SchoolLink::SchoolLink(ProgressKeeper& keeper, QObject* parent) : QObject(parent), m_keeper(keeper) { }

SchoolLink::~SchoolLink()
{
    // Cleared only if this link is the registered one, so destroying another link leaves the
    // registered one reachable.
    if (theLink == this)
        theLink = nullptr;
}

// Can be called again at any time: the old sender and its line go first, so nothing of the
// previous school stays on show. The settings are kept even when no sender starts, for lack of a
// connection or a ready store; another call is then needed to start one.
void SchoolLink::apply(const progress::SchoolSettings& settings)
{
    m_settings = settings;
    m_sender.reset();
    m_keeper.setSchoolLine({});
    progress::Store* store = m_keeper.store();
    if (settings.connection.isEmpty() || !store || store->state() != progress::Store::State::Ready) {
        emit statusChanged();
        return;
    }
    progress::SchoolSender::Options options;
    options.storePath = store->path();
    options.school.connection = settings.connection;
    options.school.className = settings.className;
    m_sender = std::make_unique<progress::SchoolSender>(options);
    // Connected before start(), so that a status sent while starting is not missed.
    connect(m_sender.get(), &progress::SchoolSender::statusChanged, this,
            [this](const progress::SchoolSender::Status& s) {
                m_keeper.setSchoolLine(progress::SchoolSender::line(s));
                emit statusChanged();
            });
    connect(m_sender.get(), &progress::SchoolSender::classChanged, this, [this] { m_keeper.childrenChanged(); });
    m_sender->start();
    emit statusChanged();
}

progress::SchoolSender::Status SchoolLink::status() const
{
    return m_sender ? m_sender->status() : progress::SchoolSender::Status{};
}

// No value means the program should carry on; a number is the exit status to end with.
std::optional<int> takeSchoolArguments(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Read by the program's one parser; a mistake (--szkola twice, without a
    // value) is left to runCommandLine, which names it, as are --help and
    // --version.
    const cli::CommandLine line = cli::read(arguments);
    if (line.help || line.version || !line.error.isEmpty())
        return std::nullopt;
    // Optional, to tell an option left out from one given empty: an empty --szkola clears the
    // saved connection, while --klasa alone changes the class and keeps the connection.
    std::optional<QString> connection;
    std::optional<QString> className;
    if (const cli::Given* g = line.find(QStringLiteral("szkola")))
        connection = g->value;
    if (const cli::Given* g = line.find(QStringLiteral("klasa")))
        className = g->value;
    const bool report = line.isSet(QStringLiteral("report"));

    progress::SchoolSettings settings = progress::SchoolSettings::load();
    if (connection || className) {
        if (connection)
            settings.connection = connection->trimmed();
        if (className)
            settings.className = className->trimmed();
        if (!settings.connection.isEmpty()) {
            if (const QString why = progress::checkConnectionString(settings.connection); !why.isEmpty()) {
                printError(why);
                return 2;
            }
        }
        if (!settings.save()) {
            printError(
                QStringLiteral("nie można zapisać ustawień szkoły w %1").arg(progress::SchoolSettings::defaultPath()));
            return 2;
        }
    }
    if (report && !settings.connection.isEmpty()) {
        // The report is of the class on every computer: what the server has
        // comes into the progress file first. With the server away, the
        // report is of what this computer kept, and says so.
        const bool ownApp = QCoreApplication::instance() == nullptr;
        // Qt allows one application object at a time. This one is made only if there is none, and
        // is gone at the end of the block, so the caller can still make its own.
        std::optional<QCoreApplication> app;
        if (ownApp)
            app.emplace(argc, argv);
        progress::SchoolSender::Options options;
        options.storePath = progress::Store::defaultPath();
        options.school.connection = settings.connection;
        options.school.className = settings.className;
        QString error;
        // A failed synchronisation is only reported; the function still returns no value and the
        // report goes ahead.
        if (!progress::syncOnce(options, &error))
            printError(error + QStringLiteral(" Raport obejmie to, co zapisano na tym komputerze."));
    }
    return std::nullopt;
}

}  // namespace tikotak
