#include "App/DisplayCheck.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto problem = larkspire::DisplayCheck::problemForStart(); !problem.isEmpty()) {
        std::fprintf(stderr, "larkspire: %s\n", problem.toLocal8Bit().constData());
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Larkspire"));
    QApplication::setOrganizationDomain(QStringLiteral("tamberlowen.com"));
    QApplication::setQuitOnLastWindowClosed(false);
    return QApplication::exec();
}
