#include "app/u_operacje.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tikotak"));

    tikotak::TFOperacje form;
    form.show();
    return QApplication::exec();
}
