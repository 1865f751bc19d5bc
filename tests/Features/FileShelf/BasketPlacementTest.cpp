#include "Features/FileShelf/Basket/BasketPlacement.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

const QSizeF basketSize {388, 284};

TEST(BasketPlacement, OpensCentredUnderThePointerAndInsideItsScreen)
{
    const QRectF screen(0, 0, 1920, 1080);
    struct PlacementCase {
        QPointF pointer;
        QList<QRectF> screens;
        QRectF frame;
    };
    const QList<PlacementCase> cases {
        {{960, 540}, {screen}, {766, 398, 388, 284}},
        // Near an edge: 8 pt inside.
        {{10, 10}, {screen}, {8, 8, 388, 284}},
        {{1915, 1075}, {screen}, {1920 - 388 - 8, 1080 - 284 - 8, 388, 284}},
        // A screen smaller than the basket and its margins: shrunk to fit.
        {{150, 100}, {QRectF(0, 0, 300, 200)}, {8, 8, 284, 184}},
        // A screen left of the primary one, at negative coordinates, and the pointer on it.
        {{-1000, 500}, {screen, QRectF(-1920, 0, 1920, 1080)}, {-1194, 358, 388, 284}},
        // No screen: left as it is.
        {{-5000, -5000}, {}, {-5194, -5142, 388, 284}},
    };
    for (const PlacementCase& placement : cases) {
        EXPECT_EQ(BasketPlacement::frame(placement.pointer, basketSize, placement.screens), placement.frame)
            << placement.pointer.x() << "," << placement.pointer.y();
    }

    const QList<BasketPlacement::Display> displays {
        {screen, screen.adjusted(0, 32, 0, 0)}, {QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 990)}};
    EXPECT_EQ(BasketPlacement::visibleFrame({2000, 10}, displays), QRectF(1920, 0, 1280, 990));
    EXPECT_EQ(BasketPlacement::visibleFrame({-50, -50}, displays), screen.adjusted(0, 32, 0, 0));
    EXPECT_EQ(BasketPlacement::visibleFrame({0, 0}, {}), std::nullopt);
}

TEST(BasketPlacement, ResizingKeepsTheTopLeftCornerAndTheMinimum)
{
    const QRectF visible(0, 0, 1920, 1080);
    // Grown within the visible area.
    EXPECT_EQ(BasketPlacement::resized({100, 100, 400, 300}, 50, 20, visible), QRectF(100, 100, 450, 320));
    // Never below the minimum.
    EXPECT_EQ(BasketPlacement::resized({100, 100, 400, 300}, -500, -500, visible), QRectF(100, 100, 388, 284));
    // Held at the visible area's right and bottom edges.
    EXPECT_EQ(BasketPlacement::resized({1000, 500, 400, 300}, 5000, 5000, visible), QRectF(1000, 500, 920, 580));
    // 200 pt left of the right edge: the limit is below the minimum, which wins.
    EXPECT_EQ(BasketPlacement::resized({1720, 100, 388, 284}, 1000, 0, visible).width(), 388);
}

} // namespace
} // namespace larkspire
