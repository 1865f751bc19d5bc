// The reference of bench/startup.sh: a bare Qt Quick window, made the way the
// program makes its notch window (the software renderer, no OpenGL stack
// loaded), showing one QML rectangle.

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

int main(int argc, char* argv[])
{
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nRectangle { color: \"black\"; radius: 12 }\n", QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item) {
        qCritical("%s", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setFlags(Qt::FramelessWindowHint);
    window.setColor(Qt::transparent);
    window.resize(256, 80);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    window.show();
    return QGuiApplication::exec();
}
