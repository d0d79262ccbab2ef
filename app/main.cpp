#include "app/u_operacje.h"
#include "app/u_oprogramie.h"
#include "voice/sdl_player.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tikotak"));

    QIcon appIcon;
    for (int size : {256, 128, 64, 48, 32, 16})
        appIcon.addFile(QStringLiteral(":/images/icon-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(appIcon);

    // Opened before the window, so the first announcement finds the device ready.
    tikotak::SdlPlayer player;
    tikotak::TFOperacje form(tikotak::Services{.player = &player});
    tikotak::TFOprogramie about(&form);
    form.show();
    return QApplication::exec();
}
