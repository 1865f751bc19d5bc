#include "Support/QmlSceneWindow.h"
#include "Support/TestDisplay.h"

#include <QColor>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <gtest/gtest.h>

// Last: it brings Xlib and its macros.
#include "Support/ScreenPixels.h"

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The kit's layered items side by side on a black window, each 100 points
// square, red in its top half and blue in its bottom half where it shows its
// content as it is: a masked picture as the views cut theirs, a fading group,
// a tile's picture and a gradient fill (which tints both halves its own green).
constexpr auto scene = R"(
    import QtQuick
    import Larkspire.Shapes
    import Larkspire.UIKit
    Window {
        flags: Qt.FramelessWindowHint | Qt.X11BypassWindowManagerHint
        x: 20; y: 300; width: 400; height: 100
        color: "black"
        visible: true
        Component {
            id: halves
            Item {
                width: 100; height: 100
                Rectangle { width: 100; height: 50; color: "red" }
                Rectangle { y: 50; width: 100; height: 50; color: "blue" }
            }
        }
        Item {
            x: 0; width: 100; height: 100
            layer.enabled: true
            layer.sourceRect: masked.rect
            LayerSourceRect { id: masked }
            Loader { sourceComponent: halves }
            LayerMask { anchors.fill: parent; z: 1; shape: ShapePaths.pillShape(width, height, 10) }
        }
        BlurFade {
            x: 100; width: 100; height: 100
            opacity: 0.9
            fades: true
            Loader { sourceComponent: halves }
        }
        Item {
            x: 200; width: 100; height: 100
            layer.enabled: true
            layer.smooth: true
            layer.sourceRect: tile.rect
            LayerSourceRect { id: tile }
            Loader { sourceComponent: halves }
        }
        OneColourGradient {
            x: 300; width: 100; height: 100
            color: "#34C759"
            Loader { sourceComponent: halves }
        }
    })";

class LayeredItems {
public:
    QQuickWindow* window() const { return scene_.window(); }

    // The colour shown at a point of the window, in points.
    QColor shownAt(const testing::ScreenPixels& screen, QPointF point) const
    {
        const qreal ratio = window()->devicePixelRatio();
        const QPointF native = (QPointF(window()->position()) + point) * ratio;
        return QColor(screen.at(native.toPoint()).value_or(qRgb(0, 0, 0)));
    }

private:
    testing::QmlSceneWindow scene_ {scene};
};

bool isMostlyRed(const QColor& colour)
{
    return colour.red() > 150 && colour.green() < 80 && colour.blue() < 80;
}

bool isMostlyBlue(const QColor& colour)
{
    return colour.blue() > 150 && colour.red() < 80 && colour.green() < 80;
}

// Not the window's black: the layer shows something.
bool isLit(const QColor& colour)
{
    return colour.red() + colour.green() + colour.blue() > 120;
}

// At every density a layered item shows its whole content, the right way up,
// where the item lies: none is blank or moved.
TEST(LayeredItemScreenDensityDisplayTest, LayeredItemsShowTheirContentInPlace)
{
    ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
    testing::ScreenPixels screen;
    ASSERT_TRUE(screen.isOpen());
    LayeredItems items;
    ASSERT_NE(items.window(), nullptr);
    if (qgetenv("LARKSPIRE_TEST_RENDERER") == "software") {
        ASSERT_EQ(items.window()->rendererInterface()->graphicsApi(), QSGRendererInterface::Software);
    }
    SCOPED_TRACE(items.window()->devicePixelRatio());
    // Each of the item's quarters, inside the masked picture's rounded corners.
    const QList<QPointF> tops {{20, 20}, {80, 20}, {50, 45}};
    const QList<QPointF> bottoms {{20, 80}, {80, 80}, {50, 55}};
    const auto shows = [&](qreal left, bool tinted) {
        for (const QPointF& top : tops) {
            const QColor colour = items.shownAt(screen, top + QPointF(left, 0));
            if (!(tinted ? isLit(colour) : isMostlyRed(colour))) {
                return false;
            }
        }
        for (const QPointF& bottom : bottoms) {
            const QColor colour = items.shownAt(screen, bottom + QPointF(left, 0));
            if (!(tinted ? isLit(colour) : isMostlyBlue(colour))) {
                return false;
            }
        }
        return true;
    };
    struct Case {
        const char* item;
        qreal left;
        bool tinted;
    };
    for (const Case& item : {Case {"masked picture", 0, false}, Case {"fading group", 100, false},
             Case {"tile picture", 200, false}, Case {"gradient fill", 300, true}}) {
        SCOPED_TRACE(item.item);
        EXPECT_TRUE(TestDisplay::waitUntil([&] { return shows(item.left, item.tinted); }, 5000))
            << "top " << items.shownAt(screen, QPointF(item.left + 20, 20)).name().toStdString() << ", bottom "
            << items.shownAt(screen, QPointF(item.left + 20, 80)).name().toStdString();
    }
}

} // namespace
} // namespace larkspire
