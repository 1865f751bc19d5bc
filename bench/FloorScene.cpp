// The floors of bench/frames.sh: a bare Qt Quick window, made the way the
// program makes its notch window (the software renderer, transparent,
// frameless), drawing a scene comparable to one of the notch's at the same
// size, with the same shapes, texts and motions at the rate the program
// allows them. It counts its frames as the program does (under
// "larkspire.app.frames").
// Usage: larkspire_bench_floor_scene idle|still|music-compact|music-expanded

#include "App/WindowFrameCounter.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

struct Scene {
    QSize size;
    const char* qml;
};

// Six bars, a new height every 0.12 s eased over 0.2 s, stepped 24 times a second.
constexpr const char* bars = R"(
    Row {
        id: bars
        property real progress: 1
        property real startedAt: 0
        spacing: 2
        Timer { interval: 120; repeat: true; running: true; triggeredOnStart: true
            onTriggered: { bars.startedAt = Date.now(); bars.pending = true } }
        property bool pending: false
        Timer { interval: 42; repeat: true; running: true
            onTriggered: {
                if (bars.pending) {
                    bars.pending = false
                    for (let i = 0; i < 6; ++i) { const b = bars.children[i]; b.from = b.s; b.to = 0.32 + Math.random() * 0.68 }
                }
                const t = Math.min(1, (Date.now() - bars.startedAt) / 200)
                bars.progress = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t)
            } }
        Repeater { model: 6
            Rectangle { property real from: 0.125; property real to: 0.125
                readonly property real s: from + (to - from) * bars.progress
                width: 2; height: 16; radius: 1.3; color: "#ffcc66"
                transform: Scale { origin.y: 8; yScale: s } } }
    })";

const std::map<std::string, Scene>& scenes()
{
    static const std::map<std::string, Scene> all {
        {"idle", {{190, 38}, R"(Rectangle { color: "black"; radius: 12 })"}},
        {"still", {{265, 38}, R"(Rectangle { color: "black"; radius: 12
            Text { x: 14; anchors.verticalCenter: parent.verticalCenter; text: "\u25a4"; color: "white"; font.pixelSize: 12 }
            Text { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                text: "1"; color: "white"; font.pixelSize: 12; font.family: "monospace" } })"}},
        {"music-compact", {{208, 64}, nullptr}},
        {"music-expanded", {{416, 224}, nullptr}},
    };
    return all;
}

QByteArray musicScene(bool expanded)
{
    if (!expanded) {
        return QByteArray(R"(Rectangle { color: "black"; radius: 14
            Rectangle { x: 14; anchors.verticalCenter: parent.verticalCenter; width: 24; height: 24; radius: 5
                gradient: Gradient { GradientStop { position: 0; color: "#c04040" } GradientStop { position: 1; color: "#4040c0" } } }
            Item { anchors.right: parent.right; anchors.rightMargin: 15; anchors.verticalCenter: parent.verticalCenter
                width: 22; height: 16; )")
            + bars + " } }";
    }
    return QByteArray(R"(Rectangle { color: "black"; radius: 34
        Rectangle { x: 36; y: 40; width: 60; height: 60; radius: 12
            gradient: Gradient { GradientStop { position: 0; color: "#c04040" } GradientStop { position: 1; color: "#4040c0" } } }
        Text { x: 108; y: 48; text: "A Song"; color: "white"; font.pixelSize: 15; font.weight: Font.DemiBold }
        Text { x: 108; y: 70; text: "An Artist"; color: "#99ffffff"; font.pixelSize: 13 }
        Item { x: 350; y: 50; width: 22; height: 16; )")
        + bars + R"( }
        property real elapsed: 0
        Timer { interval: 1000; repeat: true; running: true; onTriggered: parent.elapsed += 1 }
        Text { x: 36; y: 122; text: Math.floor(parent.elapsed / 60) + ":" + String(parent.elapsed % 60).padStart(2, "0")
            color: "#99ffffff"; font.pixelSize: 11 }
        Rectangle { x: 76; y: 126; width: 264; height: 6; radius: 3; color: "#33ffffff"
            Rectangle { width: parent.width * (parent.parent.elapsed % 600) / 600; height: 6; radius: 3; color: "white" } }
        Text { x: 350; y: 122; text: "-9:59"; color: "#99ffffff"; font.pixelSize: 11 } })";
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_XCB_GL_INTEGRATION", "none");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);
    const std::string name = argc > 1 ? argv[1] : "idle";
    const auto scene = scenes().find(name);
    if (scene == scenes().end()) {
        std::fprintf(stderr, "no scene \"%s\"\n", name.c_str());
        return 2;
    }
    larkspire::WindowFrameCounter::countEveryWindowWhenLogged();
    const QByteArray qml
        = scene->second.qml != nullptr ? QByteArray(scene->second.qml) : musicScene(name == "music-expanded");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQuick\n" + qml, QUrl());
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item) {
        qCritical("%s", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.setFlags(Qt::FramelessWindowHint);
    window.setColor(Qt::transparent);
    window.resize(scene->second.size);
    // Beside the notch, not under it.
    window.setPosition(20, 400);
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    window.show();
    return QGuiApplication::exec();
}
