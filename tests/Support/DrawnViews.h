#pragma once

// A view drawn as the program draws it, by Qt Quick's software renderer, in a
// window of its own on black, and read back; and the check that a part of it
// is cut to rounded corners. The renderer is chosen before the first window:
//
//   static void SetUpTestSuite() { testing::DrawnView::useSoftwareRenderer(); }
//   testing::DrawnView drawn(std::move(view), {372, 200});
//   EXPECT_TRUE(testing::hasRoundedCorners(drawn.picture(), drawn.rectOf("preview")));

#include "Support/QuickItems.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <memory>

namespace larkspire::testing {

class DrawnView {
public:
    static void useSoftwareRenderer() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    DrawnView(std::unique_ptr<QQuickItem> view, QSize size) : view_(std::move(view))
    {
        window_.setColor(Qt::black);
        window_.resize(size);
        view_->setParentItem(window_.contentItem());
        view_->setSize(size);
        window_.show();
        exposed_ = QTest::qWaitForWindowExposed(&window_);
    }

    bool isShown() const { return exposed_; }
    QQuickItem* view() const { return view_.get(); }
    QImage picture() { return window_.grabWindow(); }
    // The window the view is drawn in, for the pointer's events.
    QQuickWindow& window() { return window_; }
    // Where the item named `name` lies in the picture; empty when there is none.
    QRect rectOf(const char* name) const
    {
        QQuickItem* item = findItem(view_.get(), QLatin1String(name));
        return item != nullptr ? item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect() : QRect();
    }

private:
    QQuickWindow window_;
    std::unique_ptr<QQuickItem> view_;
    bool exposed_ = false;
};

// `rect` of `picture` holds a bright picture cut to rounded corners: bright at
// its centre, dark a pixel in from each of its corners.
inline bool hasRoundedCorners(const QImage& picture, QRect rect)
{
    const auto brightness = [&picture](QPoint point) { return qGray(picture.pixel(point)); };
    if (rect.isEmpty() || !picture.rect().contains(rect) || brightness(rect.center()) < 200) {
        return false;
    }
    for (const QPoint corner : {rect.topLeft() + QPoint(1, 1), rect.topRight() + QPoint(-1, 1),
             rect.bottomLeft() + QPoint(1, -1), rect.bottomRight() + QPoint(-1, -1)}) {
        if (brightness(corner) > 60) {
            return false;
        }
    }
    return true;
}

} // namespace larkspire::testing
