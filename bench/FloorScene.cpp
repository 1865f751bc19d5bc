// The floors of bench/frames.sh: a bare Qt Quick window, made the way the
// program makes its notch window (the software renderer, transparent,
// frameless), drawing a scene comparable to one of the notch's at the same
// size, with the same shapes, texts and motions at the rate the program
// allows them. It counts its frames as the program does (under
// "larkspire.app.frames").
// Usage: larkspire_bench_floor_scene <scene> (one of scenes() below)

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
        {"moon", {{265, 38}, R"(Rectangle { color: "black"; radius: 12
            Text { x: 14; anchors.verticalCenter: parent.verticalCenter; text: "\u263e"; color: "#5e5ce6"; font.pixelSize: 16 } })"}},
        // The media page with nothing playing.
        {"home", {{416, 224}, R"(Rectangle { color: "black"; radius: 34
            Rectangle { x: 36; y: 40; width: 60; height: 60; radius: 12; color: "#22ffffff"
                Text { anchors.centerIn: parent; text: "\u266a"; color: "white"; font.pixelSize: 16 } }
            Text { x: 110; y: 52; text: "Nothing Playing"; color: "white"; font.pixelSize: 15 }
            Text { x: 110; y: 74; text: "Play something to see it here"; color: "#99ffffff"; font.pixelSize: 13 } })"}},
        // A counter in whole seconds, redrawn once a second.
        {"counter", {{265, 38}, R"(Rectangle { color: "black"; radius: 12
            property int elapsed: 0
            Timer { interval: 1000; repeat: true; running: true; onTriggered: parent.elapsed += 1 }
            Rectangle { x: 14; anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; radius: 9; color: "#30d158" }
            Text { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                text: Math.floor(parent.elapsed / 60) + ":" + String(parent.elapsed % 60).padStart(2, "0")
                color: "#30d158"; font.pixelSize: 12; font.family: "monospace" } })"}},
        // A ring and its digits counting down, both redrawn once a second.
        {"timer", {{265, 38}, R"(Rectangle { color: "black"; radius: 12
            property int remaining: 300
            Timer { interval: 1000; repeat: true; running: true; onTriggered: { parent.remaining = parent.remaining > 0 ? parent.remaining - 1 : 300; ring.requestPaint() } }
            Canvas { id: ring; x: 12; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20
                onPaint: { const c = getContext("2d"); c.reset(); c.lineWidth = 2.5; c.strokeStyle = "#ff9f0a"
                    c.beginPath(); c.arc(10, 10, 8, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * parent.remaining / 300); c.stroke() } }
            Text { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                text: String(Math.floor(parent.remaining / 60)).padStart(2, "0") + ":" + String(parent.remaining % 60).padStart(2, "0")
                color: "#ff9f0a"; font.pixelSize: 12; font.family: "monospace" } })"}},
        // A red dot whose opacity swings between 1 and 0.5 over a second, eased, back and forth.
        {"blink", {{265, 38}, R"(Rectangle { color: "black"; radius: 12
            Rectangle { x: 14; anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; radius: 6; color: "#ff3b30"
                SequentialAnimation on opacity { loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.5; duration: 1000; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 0.5; to: 1; duration: 1000; easing.type: Easing.InOutQuad } } } })"}},
        // The floating player's disc: artwork turning, stepped 30 times a second;
        // the ring around it redrawn once a second.
        {"disc", {{76, 76}, R"(Rectangle { color: "black"; radius: 38
            property int elapsed: 0
            Timer { interval: 1000; repeat: true; running: true; onTriggered: parent.elapsed += 1 }
            Rectangle { anchors.centerIn: parent; width: 72; height: 72; radius: 36; color: "transparent"
                border.width: 2; border.color: Qt.rgba(1, 1, 1, 0.3 + 0.7 * (parent.elapsed % 60) / 60) }
            Rectangle { id: disc; anchors.centerIn: parent; width: 64; height: 64; radius: 32
                gradient: Gradient { GradientStop { position: 0; color: "#c04040" } GradientStop { position: 1; color: "#4040c0" } }
                Rectangle { anchors.centerIn: parent; width: 10; height: 10; radius: 5; color: "black" } }
            Timer { interval: 33; repeat: true; running: true; onTriggered: disc.rotation = (disc.rotation + 1.2) % 360 } })"}},
        // A banner coming in every 8 s: the pill widens and drops into a card
        // with an icon, a title and a line, stays 4 s, and goes back.
        {"banner", {{380, 80}, R"(Item {
            Rectangle { id: card; anchors.horizontalCenter: parent.horizontalCenter; color: "black"; radius: 12; clip: true
                width: 190; height: 38; property real shown: 0
                Rectangle { x: 14; y: 14; width: 36; height: 36; radius: 8; color: "#0a84ff"; opacity: card.shown }
                Text { x: 60; y: 16; text: "A Title"; color: "white"; font.pixelSize: 13; font.weight: Font.DemiBold; opacity: card.shown }
                Text { x: 60; y: 36; text: "The body of the notification"; color: "#99ffffff"; font.pixelSize: 12; opacity: card.shown } }
            SequentialAnimation { running: true; loops: Animation.Infinite
                ParallelAnimation {
                    NumberAnimation { target: card; property: "width"; to: 380; duration: 400; easing.type: Easing.OutBack }
                    NumberAnimation { target: card; property: "height"; to: 80; duration: 400; easing.type: Easing.OutBack }
                    NumberAnimation { target: card; property: "shown"; to: 1; duration: 300 } }
                PauseAnimation { duration: 4000 }
                ParallelAnimation {
                    NumberAnimation { target: card; property: "width"; to: 190; duration: 350; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: card; property: "height"; to: 38; duration: 350; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: card; property: "shown"; to: 0; duration: 200 } }
                PauseAnimation { duration: 3250 } } })"}},
        // A volume step every 3 s: the pill widens to a speaker and a level
        // bar that glides to its new length, stays until the HUD's 2 s are up,
        // and goes back; each motion as long as the program's spring takes to
        // settle (the notch's 0.69 s in and 0.68 s out, the level's 0.44 s),
        // overshooting as little as those springs do.
        {"hud", {{300, 38}, R"(Item {
            property real level: 0.3
            Rectangle { id: pill; anchors.horizontalCenter: parent.horizontalCenter; height: 38; width: 190; color: "black"; radius: 12; clip: true
                Text { x: 14; anchors.verticalCenter: parent.verticalCenter; text: "\u266a"; color: "white"; font.pixelSize: 14; opacity: pill.width > 200 ? 1 : 0 }
                Rectangle { x: 40; anchors.verticalCenter: parent.verticalCenter; width: pill.width - 60; height: 6; radius: 3; color: "#33ffffff"
                    Rectangle { width: parent.width * pill.parent.level; height: 6; radius: 3; color: "white"
                        Behavior on width { NumberAnimation { duration: 440; easing.type: Easing.OutBack; easing.overshoot: 0.5 } } } } }
            SequentialAnimation { running: true; loops: Animation.Infinite
                ScriptAction { script: level = level >= 0.95 ? 0.3 : level + 0.05 }
                NumberAnimation { target: pill; property: "width"; to: 300; duration: 690; easing.type: Easing.OutBack; easing.overshoot: 0.3 }
                PauseAnimation { duration: 1310 }
                NumberAnimation { target: pill; property: "width"; to: 190; duration: 680; easing.type: Easing.OutBack; easing.overshoot: 0.3 }
                PauseAnimation { duration: 320 } } })"}},
        // A screenshot every 10 s: a ghost of it flies up from the middle of the
        // window, shrinks and fades into the top edge in 0.25 s; the pill then
        // opens onto its thumbnail.
        {"flyin", {{416, 224}, R"(Item {
            Rectangle { id: pill; anchors.horizontalCenter: parent.horizontalCenter; width: 190; height: 38; color: "black"; radius: 12
                Rectangle { anchors.centerIn: parent; width: 0.8 * parent.height; height: 0.6 * parent.height; radius: 6; opacity: (pill.height - 38) / 80
                    gradient: Gradient { GradientStop { position: 0; color: "#60a060" } GradientStop { position: 1; color: "#406080" } } } }
            Rectangle { id: ghost; x: 108; width: 200; height: 112; radius: 8; opacity: 0
                gradient: Gradient { GradientStop { position: 0; color: "#60a060" } GradientStop { position: 1; color: "#406080" } } }
            SequentialAnimation { running: true; loops: Animation.Infinite
                PropertyAction { target: ghost; property: "y"; value: 112 }
                PropertyAction { target: ghost; property: "scale"; value: 1 }
                PropertyAction { target: ghost; property: "opacity"; value: 0.8 }
                ParallelAnimation {
                    NumberAnimation { target: ghost; property: "y"; to: -56; duration: 250; easing.type: Easing.InQuad }
                    NumberAnimation { target: ghost; property: "scale"; to: 0.2; duration: 250 }
                    NumberAnimation { target: ghost; property: "opacity"; to: 0; duration: 250 } }
                ParallelAnimation {
                    NumberAnimation { target: pill; property: "width"; to: 240; duration: 400; easing.type: Easing.OutBack }
                    NumberAnimation { target: pill; property: "height"; to: 118; duration: 400; easing.type: Easing.OutBack } }
                PauseAnimation { duration: 5000 }
                ParallelAnimation {
                    NumberAnimation { target: pill; property: "width"; to: 190; duration: 350 }
                    NumberAnimation { target: pill; property: "height"; to: 38; duration: 350 } }
                PauseAnimation { duration: 4000 } } })"}},
        // The home pages paged by a wheel step every 2 s: a snapping list of
        // three pages, each with a title and four tiles, there and back, each
        // step as long as the program's spring takes to settle (0.56 s); a page
        // shrinks and fades as it leaves the middle, as the program's do.
        {"paging", {{416, 224}, R"(Rectangle { color: "black"; radius: 34; clip: true
            ListView { id: pages; anchors.fill: parent; orientation: ListView.Horizontal; snapMode: ListView.SnapOneItem
                highlightRangeMode: ListView.StrictlyEnforceRange; highlightMoveVelocity: -1; highlightMoveDuration: 560
                model: 3
                property int step: 1
                delegate: Item { width: 416; height: 224
                    readonly property real distance: Math.min(Math.abs(x - pages.contentX) / 416, 1)
                    scale: 1 - 0.06 * distance; opacity: Math.max(1 - 2 * distance, 0.7)
                    Text { x: 36; y: 34; text: "Page " + (index + 1); color: "white"; font.pixelSize: 15; font.weight: Font.DemiBold }
                    Row { x: 36; y: 96; spacing: 12
                        Repeater { model: 4
                            Rectangle { width: 78; height: 78; radius: 14; color: "#22ffffff"
                                Text { anchors.centerIn: parent; text: "\u25a6"; color: "white"; font.pixelSize: 22 } } } } } }
            Timer { interval: 2000; repeat: true; running: true
                onTriggered: { if (pages.currentIndex + pages.step < 0 || pages.currentIndex + pages.step > 2) pages.step = -pages.step
                    pages.currentIndex += pages.step } } })"}},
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
