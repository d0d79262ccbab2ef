#include "app/display.h"

#include "app/console_text.h"
#include "worksheet/safe_write.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tikotak {

namespace {

constexpr char needsDisplay[] = "Tikotak potrzebuje ekranu graficznego (X11 lub Wayland)";

QtMessageHandler previousHandler = nullptr;
// The platform Qt said it has no plugin for, as it named it.
QString unknownPlatform;

void reportNoDisplay(const QString& reason)
{
    printText(stderr, QStringLiteral("%1; %2.\n").arg(QLatin1String(needsDisplay), reason));
}

// Qt ends a start without a usable platform with a fatal message that
// suggests reinstalling the program, after notes in English that say the same
// in other words; the user is told in one line what is missing instead.
void catchMissingPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QRegularExpression notFound(QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
    if (type != QtFatalMsg) {
        const QRegularExpressionMatch m = notFound.match(message);
        if (m.hasMatch())
            unknownPlatform = m.captured(1);
        if (m.hasMatch() || message.startsWith(QLatin1String("Could not load the Qt platform plugin")) ||
            message.startsWith(QLatin1String("could not connect to display")))
            return;  // said once more, in Polish, by the line below
    }
    if (type == QtFatalMsg && message.contains(QLatin1String("Qt platform plugin"))) {
        const QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
        QString reason;
        if (!unknownPlatform.isEmpty())
            reason = QStringLiteral("nie ma platformy okien „%1” (QT_QPA_PLATFORM lub -platform)")
                         .arg(printable(unknownPlatform));
        else if (display.isEmpty())
            reason = QStringLiteral("nie można otworzyć żadnego ekranu");
        else
            reason = QStringLiteral("nie można otworzyć ekranu %1").arg(printable(display));
        reportNoDisplay(reason);
        std::_Exit(1);  // inside the application's constructor: nothing to tidy up
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

bool requireDisplay(int argc, char* argv[])
{
    bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    for (int i = 1; i < argc && !platformChosen; ++i)
        platformChosen = std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0;
#ifdef Q_OS_WIN
    // Windows has its desktop whatever the environment says.
    platformChosen = true;
#endif
    if (!platformChosen && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        reportNoDisplay(QStringLiteral("zmienna DISPLAY nie jest ustawiona"));
        return false;
    }
    previousHandler = qInstallMessageHandler(catchMissingPlatform);
    return true;
}

bool installQtPolish()
{
    // Kept for the program's life; the application holds only a pointer.
    static QTranslator* translator = nullptr;
    if (translator)
        return true;
    auto polish = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!polish->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                      folder) ||
        !QCoreApplication::installTranslator(polish.get())) {
        printText(stderr,
                  QStringLiteral("Tikotak: brak polskiego tłumaczenia Qt (qtbase_pl.qm w %1, pakiet"
                                 " qt6-translations-l10n); okna plików i niektóre przyciski będą po angielsku.\n")
                      .arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    translator = polish.release();
    return true;
}

}  // namespace tikotak
