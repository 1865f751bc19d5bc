// A text box in a window of its own that reports every change of its text on
// standard output, so that a test can see what a paste put into it.

#include <QApplication>
#include <QPlainTextEdit>
#include <QWindow>

#include <cstdio>
#include <utility>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QPlainTextEdit editor;
    editor.setWindowTitle(QStringLiteral("Paste receiver"));
    editor.resize(320, 120);
    QObject::connect(&editor, &QPlainTextEdit::textChanged, &editor, [&editor] {
        const QByteArray text = editor.toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\\n")).toUtf8();
        std::printf("received:%s\n", text.constData());
        std::fflush(stdout);
    });
    // Ready once the window has the keyboard, which the window manager gives a new window. Asking for it
    // as well would leave a request that the window manager may carry out late, taking the keyboard back
    // from a window that took it later.
    QObject::connect(&app, &QGuiApplication::focusWindowChanged, &editor, [isReady = false](QWindow* focused) mutable {
        if (focused != nullptr && !std::exchange(isReady, true)) {
            std::printf("ready\n");
            std::fflush(stdout);
        }
    });
    editor.show();
    return QApplication::exec();
}
