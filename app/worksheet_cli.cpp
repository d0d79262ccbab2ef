#include "app/worksheet_cli.h"

#include "app/console_text.h"
#include "app/voice_menu.h"

#include "report/report_cli.h"
#include "worksheet/command_line.h"
#include "worksheet/options.h"
#include "worksheet/safe_write.h"
#include "worksheet/sheet.h"

#include <QGuiApplication>
#include <QHashFunctions>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstdio>

namespace tikotak {

namespace {

// False when the text could not be written whole (a full disk, a closed pipe).
bool printLine(std::FILE* stream, const QString& text)
{
    return printText(stream, text);
}

// Painting without a window or a display; only the one line a script reads
// on failure reaches the terminal.
void goOffscreen()
{
#ifndef Q_OS_WIN
    // Windows always has its desktop, whose platform opens no window either
    // and, unlike the off-screen one, knows the system's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            printLine(stderr, QStringLiteral("tikotak: %1\n").arg(printable(message)));
    });
}

int runReport(int& argc, char** argv, const report::Request& request)
{
    goOffscreen();
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tikotak"));
    QString error;
    const int status = report::runReport(request, {}, &error);
    if (status != 0)
        printLine(stderr, QStringLiteral("tikotak: %1\n").arg(printable(error)));
    return status;
}

}  // namespace

std::optional<int> runCommandLine(int& argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const cli::CommandLine line = cli::read(arguments);
    if (line.help || line.version) {
        const QString text = line.help ? worksheet::usageText() : QStringLiteral("tikotak " TIKOTAK_VERSION "\n");
        if (!printLine(stdout, text)) {
            const int why = errno;
            printLine(stderr, QStringLiteral("tikotak: nie można wypisać pomocy: %1\n").arg(fileErrorText(why)));
            return 2;
        }
        return 0;
    }
    if (!line.error.isEmpty()) {
        printLine(stderr, QStringLiteral("tikotak: %1\n").arg(printable(line.error)));
        return 2;
    }
    if (line.isSet(QStringLiteral("voice"))) {
        for (const cli::Given& given : line.options) {
            if (given.name != QLatin1String("voice") && !cli::isQtOption(given.name)) {
                printLine(stderr,
                          QStringLiteral("tikotak: --voice nie łączy się z %1\n").arg(printable(given.written)));
                return 2;
            }
        }
        return runVoiceCommand(line.value(QStringLiteral("voice")));
    }
    const report::Request reportRequest = report::parseArguments(arguments);
    if (reportRequest.kind == report::Request::Kind::Error) {
        printLine(stderr, QStringLiteral("tikotak: %1\n").arg(printable(reportRequest.error)));
        return 2;
    }
    if (reportRequest.kind == report::Request::Kind::Report)
        return runReport(argc, argv, reportRequest);
    worksheet::Request request = worksheet::parseArguments(arguments);

    switch (request.kind) {
    case worksheet::Request::Kind::Window:
        return std::nullopt;
    case worksheet::Request::Kind::Help:  // answered above
        return 0;
    case worksheet::Request::Kind::Error:
        printLine(stderr, QStringLiteral("tikotak: %1\n").arg(printable(request.error)));
        return 2;
    case worksheet::Request::Kind::Worksheet:
        break;
    }

    // A sheet is painted off screen: no window, and no display needed. The
    // platform's notes (a missing runtime folder and the like) would only
    // blur the one line a script reads on failure.
    goOffscreen();
    // The PDF writer lists its fonts in hash order; a fixed seed makes the
    // same sheet the same file, byte for byte but for its creation date.
    QHashSeed::setDeterministicGlobalSeed();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tikotak"));
    if (!request.seedGiven)
        request.options.seed = QRandomGenerator::global()->bounded(1u, 1'000'000u);
    QString error;
    if (!worksheet::writeWorksheetPdf(request.file, request.options, &error)) {
        printLine(stderr, QStringLiteral("tikotak: %1\n").arg(printable(error)));
        return 2;
    }
    return 0;
}

}  // namespace tikotak
