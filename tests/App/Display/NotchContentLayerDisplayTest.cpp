#include "Support/QmlSceneWindow.h"
#include "Support/QuickItems.h"
#include "Support/TestDisplay.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

// Last: it brings Xlib and its macros.
#include "Support/ScreenPixels.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// Content drawn as the notch draws its own under the software renderer: into
// an upright layer, with a catch-up last in it. Its label sits `depth` item
// layers deep inside it, as a page's labels do inside its fades and masks.
class LayeredContent {
public:
    explicit LayeredContent(int depth) : scene_(sceneOf(depth)) { }

    QQuickWindow* window() const { return scene_.window(); }
    QQuickItem* label() const { return testing::findItem(window()->contentItem(), QStringLiteral("label")); }

    // Where the label's white ink ends on the screen, from the window's left edge.
    int drawnLabelEnd(const testing::ScreenPixels& screen) const
    {
        const QImage shown = screen.area(window()->geometry());
        int end = -1;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (qGray(shown.pixel(x, y)) > 160) {
                    end = std::max(end, x + 1);
                }
            }
        }
        return end;
    }

private:
    static QByteArray sceneOf(int depth)
    {
        QString nested = QStringLiteral(R"(Text { objectName: "label"; y: 10; text: "A"; color: "white";
            font.pixelSize: 30 })");
        for (int level = 0; level < depth; ++level) {
            nested = QStringLiteral("Item { anchors.fill: parent; layer.enabled: true; %1 }").arg(nested);
        }
        return QStringLiteral(R"(
            import QtQuick
            import Larkspire.UIKit
            Window {
                flags: Qt.FramelessWindowHint | Qt.X11BypassWindowManagerHint
                x: 100; y: 600; width: 400; height: 60
                color: "black"
                visible: true
                Item {
                    id: content
                    anchors.fill: parent
                    %1
                    LayerCatchUp { anchors.fill: parent; z: 2 }
                }
                UprightSoftwareLayer { anchors.fill: content; sourceItem: content }
            })")
            .arg(nested)
            .toUtf8();
    }

    testing::QmlSceneWindow scene_;
};

// Each change of the label reaches the screen, however many layers deep it
// lies and whichever frame it lands in: layers nested in the content draw a
// frame after it, one more frame for each level.
TEST(NotchContentLayerSoftwareOnlyDisplayTest, EveryChangeReachesTheScreenThroughNestedLayers)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    testing::ScreenPixels screen;
    ASSERT_TRUE(screen.isOpen());
    for (int depth : {1, 2, 3}) {
        SCOPED_TRACE(depth);
        LayeredContent content(depth);
        ASSERT_NE(content.window(), nullptr);
        ASSERT_EQ(content.window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return content.window()->isExposed(); }));
        QQuickItem* label = content.label();
        ASSERT_NE(label, nullptr);
        // Each text but the first lands `delay` frames after the one before it (or
        // at once, when the drawings that followed that one were fewer), so that
        // one lands in each frame drawn after a change.
        const QStringList texts {QStringLiteral("a much longer text"), QStringLiteral("short"),
            QStringLiteral("somewhat longer"), QStringLiteral("tiny")};
        for (int delay = 0; delay < 4; ++delay) {
            for (int index = 0; index < texts.size(); ++index) {
                const QString& text = texts.at(index);
                if (index == 0) {
                    label->setProperty("text", text);
                } else {
                    int frames = 0;
                    const QMetaObject::Connection counting
                        = QObject::connect(content.window(), &QQuickWindow::frameSwapped, [&] {
                              if (++frames == delay + 1) {
                                  label->setProperty("text", text);
                              }
                          });
                    label->setProperty("text", QString(texts.at(index - 1) + QLatin1Char(' ')));
                    if (!TestDisplay::waitUntil([&] { return frames > delay; }, 1000)) {
                        label->setProperty("text", text);
                    }
                    QObject::disconnect(counting);
                }
                const int expected = qRound(label->implicitWidth());
                EXPECT_TRUE(TestDisplay::waitUntil(
                    [&] {
                        const int drawn = content.drawnLabelEnd(screen);
                        return drawn <= expected && drawn >= expected - 6;
                    },
                    1500))
                    << "\"" << text.toStdString() << "\" " << delay << " frames after a change: the screen's ends at "
                    << content.drawnLabelEnd(screen) << " of " << expected;
            }
        }
        // Then it draws nothing more.
        QElapsedTimer sinceFrame;
        sinceFrame.start();
        const QMetaObject::Connection resting
            = QObject::connect(content.window(), &QQuickWindow::frameSwapped, [&] { sinceFrame.restart(); });
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return sinceFrame.elapsed() > 500; }, 3000)) << "it keeps drawing";
        QObject::disconnect(resting);
    }
}

} // namespace
} // namespace larkspire
