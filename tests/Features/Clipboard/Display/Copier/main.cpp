// Offers its first argument as text, and each further "type=value" argument as
// data of that type, on the CLIPBOARD selection; prints "ready" once it owns it
// and exits when another program takes it.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        return 2;
    }
    auto* data = new QMimeData;
    data->setText(arguments.first());
    for (const QString& argument : arguments.mid(1)) {
        data->setData(argument.section(QLatin1Char('='), 0, 0), argument.section(QLatin1Char('='), 1).toUtf8());
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data, QClipboard::Clipboard);
    QObject::connect(clipboard, &QClipboard::dataChanged, &app, [clipboard] {
        if (!clipboard->ownsClipboard()) {
            QGuiApplication::quit();
        }
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
