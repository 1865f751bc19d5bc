// The floors of bench/frames.sh: a bare Qt Quick window, made the way the
// program makes its notch window (the software renderer, transparent,
// frameless), drawing a scene comparable to one of the notch's at the same
// size, with the same shapes, texts and motions at the rate the program
// allows them. It counts its frames as the program does (under
// "larkspire.app.frames").
// Usage: larkspire_bench_floor_scene <scene> (one of scenes() below)

#include "App/WindowFrameCounter.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRasterWindow>
#include <QScreen>
#include <QTimer>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

struct Scene {
    QSize size;
    const char* qml;
    // Declares RollingDigits inside the scene.
    bool rollsDigits = false;
};

// Digits rolling as the program's countdowns do: a changed character leaves
// upwards while the new one comes up from below, over `duration` ms, eased in
// and out or on the timer's spring (response 0.28 s, damping fraction 0.73,
// settled in 0.445 s); the others stay still. Each digit takes the widest
// digit's advance.
constexpr const char* rollingDigits = R"(
    component RollingDigits: Row {
        id: digits
        property string text
        property font font
        property color color
        property int duration
        property bool springs: false
        layoutDirection: Qt.RightToLeft
        function eased(t) {
            if (!springs || t >= 1) return t
            const omega = 2 * Math.PI / 0.28, zeta = 0.73, damped = omega * Math.sqrt(1 - zeta * zeta), s = t * duration / 1000
            return 1 - Math.exp(-zeta * omega * s) * (Math.cos(damped * s) + zeta * omega / damped * Math.sin(damped * s))
        }
        FontMetrics { id: metrics; font: digits.font }
        Repeater { model: 5
            Item { id: cell
                required property int index
                readonly property string character: digits.text.charAt(digits.text.length - 1 - index)
                property string shown
                property string previous
                property real t: 1
                readonly property real progress: digits.eased(t)
                width: character >= "0" && character <= "9" ? metrics.advanceWidth("0") : metrics.advanceWidth(character)
                height: metrics.height
                clip: roll.running
                Component.onCompleted: shown = character
                onCharacterChanged: { previous = shown; shown = character; roll.restart() }
                Text { y: -cell.progress * cell.height; visible: cell.t < 1; text: cell.previous; font: digits.font; color: digits.color }
                Text { y: (1 - cell.progress) * cell.height; text: cell.shown; font: digits.font; color: digits.color }
                NumberAnimation { id: roll; target: cell; property: "t"; from: 0; to: 1; duration: digits.duration
                    easing.type: digits.springs ? Easing.Linear : Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1] } } }
    })";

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
        // A ring redrawn once a second and its digits counting down, each
        // changed digit rolling in on the timer's spring.
        {"timer",
            {{265, 38}, R"(Rectangle { color: "black"; radius: 12
            property int remaining: 900
            Timer { interval: 1000; repeat: true; running: true; onTriggered: { parent.remaining = parent.remaining > 0 ? parent.remaining - 1 : 900; ring.requestPaint() } }
            Canvas { id: ring; x: 12; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20
                onPaint: { const c = getContext("2d"); c.reset(); c.lineWidth = 2.5; c.strokeStyle = "#ff9f0a"
                    c.beginPath(); c.arc(10, 10, 8, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * parent.remaining / 900); c.stroke() } }
            RollingDigits { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                springs: true; duration: 445; color: "#ff9500"; font.pixelSize: 14
                text: String(Math.floor(parent.remaining / 60)).padStart(2, "0") + ":" + String(parent.remaining % 60).padStart(2, "0") }
        })",
                true}},
        // The VPN's detailed notice: an icon, its state over its name, and the
        // time since it connected, whose changed digits roll in over 0.35 s.
        {"vpn",
            {{345, 95}, R"(Rectangle { color: "black"; radius: 20
            property int elapsed: 0
            Timer { interval: 1000; repeat: true; running: true; onTriggered: parent.elapsed += 1 }
            Rectangle { x: 36; anchors.bottom: parent.bottom; anchors.bottomMargin: 16; width: 50; height: 50; radius: 12; color: "#22ffffff"
                Text { anchors.centerIn: parent; text: "\u25c9"; color: "#ccffffff"; font.pixelSize: 30 } }
            Column { x: 100; anchors.bottom: parent.bottom; anchors.bottomMargin: 18; spacing: 3
                Text { text: "Connected"; color: "#66ffffff"; font.pixelSize: 13 }
                Text { text: "Office"; color: "#ccffffff"; font.pixelSize: 15 } }
            RollingDigits { anchors.right: parent.right; anchors.rightMargin: 36; anchors.bottom: parent.bottom; anchors.bottomMargin: 16
                duration: 350; color: "#ff9500"; font.pixelSize: 26; font.weight: Font.DemiBold; font.family: "monospace"
                text: String(Math.floor(parent.elapsed / 60)).padStart(2, "0") + ":" + String(parent.elapsed % 60).padStart(2, "0") }
        })",
                true}},
        // A red dot whose opacity swings between 1 and 0.5 over a second, eased, back and forth,
        // and the running time beside it, counting whole seconds.
        {"blink", {{265, 38}, R"(Rectangle { color: "black"; radius: 12
            property int elapsed: 0
            Timer { interval: 1000; repeat: true; running: true; onTriggered: parent.elapsed += 1 }
            Rectangle { x: 14; anchors.verticalCenter: parent.verticalCenter; width: 12; height: 12; radius: 6; color: "#ff3b30"
                SequentialAnimation on opacity { loops: Animation.Infinite
                    NumberAnimation { from: 1; to: 0.5; duration: 1000; easing.type: Easing.InOutQuad }
                    NumberAnimation { from: 0.5; to: 1; duration: 1000; easing.type: Easing.InOutQuad } } }
            Text { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter
                text: String(Math.floor(parent.elapsed / 60)).padStart(2, "0") + ":" + String(parent.elapsed % 60).padStart(2, "0")
                color: "red"; font.pixelSize: 14; font.family: "monospace" } })"}},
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
        // with an icon, a title, its time and a line, stays 4 s, and goes back.
        {"banner", {{380, 80}, R"(Item {
            Rectangle { id: card; anchors.horizontalCenter: parent.horizontalCenter; color: "black"; radius: 12; clip: true
                width: 190; height: 38; property real shown: 0
                Rectangle { x: 14; y: 14; width: 36; height: 36; radius: 8; color: "#0a84ff"; opacity: card.shown
                    Text { anchors.centerIn: parent; text: "\u266a"; color: "white"; font.pixelSize: 16 } }
                Text { x: 60; y: 16; text: "A Title"; color: "white"; font.pixelSize: 13; font.weight: Font.DemiBold; opacity: card.shown }
                Text { x: 320; y: 16; text: "10:25"; color: "#99ffffff"; font.pixelSize: 12; opacity: card.shown }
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
        // A screenshot every 10 s: its ghost flies in a window of its own
        // (FloorGhost); as it reaches the top the pill with the file tray's
        // count opens onto the shot's preview, on the notch's spring for
        // showing content (response 0.47 s, damping fraction 0.8, settled in
        // 0.69 s); 4 s later it folds to the idle pill on the spring for
        // taking content off (0.47 s, 0.825, 0.68 s) and, after the notch's
        // pause between the two (0.34 s), widens to the tray's count again.
        {"flyin", {{416, 224}, R"(Item { id: scene
            function land() { motion.restart() }
            function spring(seconds, zeta) {
                const omega = 2 * Math.PI / 0.47, damped = omega * Math.sqrt(1 - zeta * zeta)
                return 1 - Math.exp(-zeta * omega * seconds) * (Math.cos(damped * seconds) + zeta * omega / damped * Math.sin(damped * seconds))
            }
            function go(width, height, settle, damping, shot) {
                fromWidth = pill.width; fromHeight = pill.height; toWidth = width; toHeight = height
                seconds = settle; zeta = damping; showsShot = shot; t = 0
            }
            property real fromWidth: 265
            property real fromHeight: 38
            property real toWidth: 265
            property real toHeight: 38
            property real seconds: 0.69
            property real zeta: 0.8
            property real t: 1
            property bool showsShot: false
            readonly property real eased: t >= 1 ? 1 : spring(seconds * t, zeta)
            Rectangle { id: pill; anchors.horizontalCenter: parent.horizontalCenter; color: "black"; radius: 12
                width: scene.fromWidth + (scene.toWidth - scene.fromWidth) * scene.eased
                height: scene.fromHeight + (scene.toHeight - scene.fromHeight) * scene.eased
                Rectangle { x: 36; width: parent.width - 72; height: 85; anchors.bottom: parent.bottom; anchors.bottomMargin: 10
                    radius: 16; visible: scene.showsShot
                    gradient: Gradient { GradientStop { position: 0; color: "#60a060" } GradientStop { position: 1; color: "#406080" } } }
                Text { x: 14; y: 12; text: "\u25a4"; color: "white"; font.pixelSize: 12; visible: !scene.showsShot && pill.width > 200 }
                Text { anchors.right: parent.right; anchors.rightMargin: 14; y: 12; visible: !scene.showsShot && pill.width > 200
                    text: "1"; color: "white"; font.pixelSize: 12; font.family: "monospace" } }
            SequentialAnimation { id: motion
                ScriptAction { script: scene.go(270, 138, 0.69, 0.8, true) }
                NumberAnimation { target: scene; property: "t"; to: 1; duration: 690 }
                PauseAnimation { duration: 4000 }
                ScriptAction { script: scene.go(190, 38, 0.68, 0.825, false) }
                NumberAnimation { target: scene; property: "t"; to: 1; duration: 680 }
                PauseAnimation { duration: 340 }
                ScriptAction { script: scene.go(265, 38, 0.69, 0.8, false) }
                NumberAnimation { target: scene; property: "t"; to: 1; duration: 690 } } })"}},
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

// The ghost of a new screenshot as the program flies it: a window of its
// own, 450 by 450 to start, that rises to the top of the screen as a 250 by
// 450 strip in 0.25 s and then flattens to 250 by 30 above the top edge while
// it fades, in 0.2 s, both eased in. It draws the picture (a 900 pixel
// preview of a 1920 by 1080 shot) shrunk to a tenth of the shot (its blur)
// stretched smoothly to fill a box 35 inside the window, cut to
// it, the window's four edges faded out. It lands on the top centre of the
// floor's own window, which it passes over as the program's ghost passes over
// the notch.
class FloorGhost final : public QRasterWindow {
public:
    FloorGhost() : picture_(900, 506, QImage::Format_RGB32)
    {
        setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
            | Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint | Qt::Tool | Qt::X11BypassWindowManagerHint);
        QPainter painter(&picture_);
        QLinearGradient colours(0, 0, picture_.width(), picture_.height());
        colours.setColorAt(0, QColor(0x60, 0xa0, 0x60));
        colours.setColorAt(1, QColor(0x40, 0x60, 0x80));
        painter.fillRect(picture_.rect(), colours);
        painter.fillRect(QRect(94, 94, 281, 141), Qt::white);
    }

    // Over `pill`, the window at the top of the screen it lands on; `landed`
    // when it reaches the top.
    void fly(const QRect& pill, const std::function<void()>& landed)
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const int middle = pill.center().x() + 1;
        const QRect start(middle - 225, screen.top() + 375, 450, 450);
        const QRect top(middle - 125, screen.top() + 30, 250, 450);
        const QRect end(top.x(), screen.top() - 45, 250, 30);
        ghost_ = picture_.scaled(192, 108, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        setOpacity(1);
        setGeometry(start);
        show();
        glide(start, top, 250, false);
        QTimer::singleShot(250, this, [this, top, end, landed] {
            landed();
            connect(glide(top, end, 200, true), &QVariantAnimation::finished, this, &QWindow::hide);
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(QPoint(), size()), Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect box(35, 35, std::max(1, width() - 70), std::max(1, height() - 70));
        const QSize filled = ghost_.size().scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        painter.setClipRect(box);
        painter.drawImage(
            QRect(box.center() + QPoint(1, 1) - QPoint(filled.width() / 2, filled.height() / 2), filled), ghost_);
        painter.setClipping(false);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        for (const QPointF across : {QPointF(0, height()), QPointF(width(), 0)}) {
            QLinearGradient fade(QPointF(0, 0), across);
            fade.setColorAt(0, Qt::transparent);
            fade.setColorAt(0.15, Qt::black);
            fade.setColorAt(0.85, Qt::black);
            fade.setColorAt(1, Qt::transparent);
            painter.fillRect(QRect(QPoint(), size()), fade);
        }
    }

private:
    QVariantAnimation* glide(const QRect& from, const QRect& to, int ms, bool fades)
    {
        auto* animation = new QVariantAnimation(this);
        animation->setDuration(ms);
        animation->setEasingCurve(QEasingCurve::InQuad);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
        connect(animation, &QVariantAnimation::valueChanged, this, [this, from, to, fades](const QVariant& value) {
            const double p = value.toDouble();
            auto mix = [p](int a, int b) { return int(std::lround(a + (b - a) * p)); };
            setGeometry(mix(from.x(), to.x()), mix(from.y(), to.y()), mix(from.width(), to.width()),
                mix(from.height(), to.height()));
            if (fades) {
                setOpacity(1 - p);
            }
            update();
        });
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return animation;
    }

    QImage picture_;
    QImage ghost_;
};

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
        Text { x: 350; y: 122; text: "-9:59"; color: "#99ffffff"; font.pixelSize: 11 }
        // The pop-out button beside the bars, and the row of controls: favourite, previous,
        // play/pause, next and the output device.
        Rectangle { x: 326; y: 52; width: 12; height: 10; radius: 2; color: "transparent"; border.color: "#ccffffff"; border.width: 1.5 }
        Row { x: 36; y: 156; spacing: 52
            Repeater { model: ["\u2606", "\u23ea", "\u23f8", "\u23e9", "\u25ad"]
                Text { required property string modelData; text: modelData; color: "white"; font.pixelSize: 20 } } } })";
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
    QByteArray qml
        = scene->second.qml != nullptr ? QByteArray(scene->second.qml) : musicScene(name == "music-expanded");
    if (scene->second.rollsDigits) {
        qml.insert(qml.lastIndexOf('}'), rollingDigits);
    }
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
    // Beside the notch, not under it; the fly-in's at the top of the screen, as the notch is.
    window.setPosition(name == "flyin" ? QPoint(1400, -1) : QPoint(20, 400));
    item->setParentItem(window.contentItem());
    item->setSize(window.size());
    window.show();
    // The fly-in's ghost and its pill, every 10 s.
    std::unique_ptr<FloorGhost> ghost;
    QTimer shots;
    if (name == "flyin") {
        ghost = std::make_unique<FloorGhost>();
        const auto shoot = [&ghost, &window, pill = item.get()] {
            ghost->fly(window.geometry(), [pill] { QMetaObject::invokeMethod(pill, "land"); });
        };
        QObject::connect(&shots, &QTimer::timeout, shoot);
        shots.start(10000);
        shoot();
    }
    return QGuiApplication::exec();
}
