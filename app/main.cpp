#include "app/u_operacje.h"
#include "voice/sdl_player.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tikotak"));

    // Opened before the window, so the first announcement finds the device ready.
    tikotak::SdlPlayer player;
    tikotak::TFOperacje form(tikotak::Services{.player = &player});
    form.show();
    return QApplication::exec();
}
