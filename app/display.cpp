#include "app/display.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tikotak {

namespace {

constexpr char needsDisplay[] = "Tikotak needs a graphical display (X11 or Wayland)";

QtMessageHandler previousHandler = nullptr;

void reportNoDisplay(const char* reason)
{
    std::fprintf(stderr, "%s; %s.\n", needsDisplay, reason);
    std::fflush(stderr);
}

// Qt ends a start without a usable platform with a fatal message that
// suggests reinstalling the program; the user is told what is missing instead.
void catchMissingPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("Qt platform plugin"))) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray reason = display.isEmpty() ? QByteArray("no display could be opened")
                                                    : "the display " + display + " cannot be opened";
        reportNoDisplay(reason.constData());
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
    if (!platformChosen && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("DISPLAY")) {
        reportNoDisplay("DISPLAY is not set");
        return false;
    }
    previousHandler = qInstallMessageHandler(catchMissingPlatform);
    return true;
}

}  // namespace tikotak
