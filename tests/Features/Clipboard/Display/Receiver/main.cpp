// A text box in a window of its own that reports every change of its text on
// standard output, so that a test can see what a paste put into it.

#include <QApplication>
#include <QPlainTextEdit>

#include <cstdio>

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
    editor.show();
    editor.activateWindow();
    std::printf("ready\n");
    std::fflush(stdout);
    return QApplication::exec();
}
