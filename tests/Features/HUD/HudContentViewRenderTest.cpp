/*
 * Loads the HUD's real QML view offscreen and checks it in two ways: by the pixels it draws and by
 * the named items in its tree. Content built by volumeAt() describes its component and properties,
 * render() shows them in the fixture's view and waits until the picture has settled, and the tests
 * then look at the image or search the root item. The view is shared by the renders of one test,
 * so a test that draws more than once clears the source in between. One test does without
 * render(), because it is about the order in which inputs arrive.
 */
#include "Features/HUD/HudNotchContent.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The image is a copy and stays usable, but the layout belongs to the view's item tree and is gone
// once the view's source is cleared or replaced.
struct Rendered {
    QImage image;
    QQuickItem* layout = nullptr;
};

// The HUD view of `content` drawn offscreen with the software renderer at the notch size it asks for.
class HudContentViewRenderTest : public ::testing::Test {
protected:
    // Qt wants the graphics API chosen before the first window sets up its scene graph; the
    // suite's set-up runs before any fixture, and so before any view, is made.
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    Rendered render(const HudNotchContent& content)
    {
        // Import paths and initial properties both have to be in place before setSource(), which
        // loads the component and creates the root item at once.
        QmlModuleImports::addTo(*view.engine());
        const NotchViewDescription description = content.makeView();
        view.setInitialProperties(description.properties);
        view.setColor(Qt::black);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(description.component);
        EXPECT_EQ(view.status(), QQuickView::Ready);
        view.resize(content.size(190, 32).toSize());
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
        QQuickItem* root = view.rootObject();
        EXPECT_NE(root, nullptr);
        // The expectations above record a failure but do not stop, and a function that returns a
        // value cannot use ASSERT. Callers get a null layout instead.
        if (root == nullptr) {
            return {};
        }
        // The layout comes once the view's inputs have arrived.
        EXPECT_TRUE(QTest::qWaitFor([root] { return root->property("layout").value<QQuickItem*>() != nullptr; }));
        auto* layout = root->property("layout").value<QQuickItem*>();
        // The fill slides in with a spring; wait until it rests at the level.
        if (auto* bar = root->findChild<QQuickItem*>(QStringLiteral("barIndicator"))) {
            auto* track = root->findChild<QQuickItem*>(QStringLiteral("barTrack"));
            EXPECT_TRUE(QTest::qWaitFor(
                [bar, track, &content] {
                    return std::abs(bar->width() - track->width() * content.level() / 100.0) < 0.01;
                },
                3000));
        }
        return {view.grabWindow(), layout};
    }

    // Counts pixels lighter than mid-grey. The view's background is black, so what is counted was
    // drawn by the HUD.
    static int brightPixels(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
            }
        }
        return count;
    }

    // True as soon as one pixel lies within 11 steps of the colour in red, green and blue alike;
    // the margin leaves room for rounding and blending. Alpha is not compared.
    static bool hasColour(const QImage& image, const QColor& colour)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor found = image.pixelColor(x, y);
                if (std::abs(found.red() - colour.red()) < 12 && std::abs(found.green() - colour.green()) < 12
                    && std::abs(found.blue() - colour.blue()) < 12) {
                    return true;
                }
            }
        }
        return false;
    }

    QQuickView view;
};

// The glow is off and no application settings are passed, so a picture depends on the level,
// style, indicator and name given here.
HudNotchContent volumeAt(int level, HudStyle style, HudIndicatorStyle indicator = HudIndicatorStyle::bar,
    std::optional<QString> name = std::nullopt)
{
    return HudNotchContent(HudPresentationKind::volume, level, std::move(name),
        {.style = style, .indicatorStyle = indicator, .showsIndicatorGlow = false}, nullptr);
}

TEST_F(HudContentViewRenderTest, EachStyleDrawsItsLayout)
{
    // Going through allCases brings a new style into this test by itself; its layout must then
    // carry the style's raw value as objectName.
    for (const HudStyle style : allCases<HudStyle>()) {
        const Rendered rendered = render(volumeAt(72, style));
        ASSERT_NE(rendered.layout, nullptr) << rawValue(style).toStdString();
        EXPECT_EQ(rendered.layout->objectName(), rawValue(style));
        EXPECT_GT(brightPixels(rendered.image), 20) << rawValue(style).toStdString();
        // Clearing the source deletes the root item, so the next round cannot find items of the
        // previous style.
        view.setSource({});
    }
}

// The notch sets a view's inputs just after it has made it: a HUD comes in with its
// bar at its level, and only a change while it is shown slides the bar there.
TEST_F(HudContentViewRenderTest, TheBarShowsTheLevelItComesWithAndSlidesOnlyToALaterOne)
{
    QmlModuleImports::addTo(*view.engine());
    const HudNotchContent content = volumeAt(72, HudStyle::compact);
    const NotchViewDescription description = content.makeView();
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(description.component);
    ASSERT_EQ(view.status(), QQuickView::Ready);
    QQuickItem* root = view.rootObject();
    // Setting the properties after the load is the point here: render() passes them as initial
    // properties, which would hide a bar that slides in from its starting value.
    for (auto property = description.properties.cbegin(); property != description.properties.cend(); ++property) {
        root->setProperty(property.key().toUtf8().constData(), property.value());
    }
    view.resize(content.size(190, 32).toSize());
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([root] { return root->property("layout").value<QQuickItem*>() != nullptr; }));
    auto* bar = root->findChild<QQuickItem*>(QStringLiteral("barIndicator"));
    auto* track = root->findChild<QQuickItem*>(QStringLiteral("barTrack"));
    // Read without waiting for the bar to settle: it must already stand at 72 percent of the
    // track.
    EXPECT_NEAR(bar->width(), track->width() * 0.72, 0.01);

    root->setProperty("level", 30);
    // A short way into the slide from 72 to 30 percent the bar must still be more than one pixel
    // wider than its goal. A jump would already have it there.
    QTest::qWait(50);
    EXPECT_GT(bar->width(), track->width() * 0.3 + 1) << "the bar jumped to the new level";
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(bar->width() - track->width() * 0.3) < 0.01; }, 3000));
}

TEST_F(HudContentViewRenderTest, TheBarFillsToTheLevelInTheLevelColour)
{
    const Rendered rendered = render(volumeAt(100, HudStyle::compact));
    // Level 100 in level colour is pure red (hue 0) at the bar's end.
    EXPECT_TRUE(hasColour(rendered.image, QColor::fromHsvF(0, 0.86f, 0.98f)));
}

TEST_F(HudContentViewRenderTest, AtZeroTheIndicatorIsEmptyAndTheMinimalStyleShowsTheNumber)
{
    const Rendered empty = render(volumeAt(0, HudStyle::compact, HudIndicatorStyle::circle));
    // At level 0 the arc still exists and is merely hidden, so the test first makes sure it was
    // found and then that it does not show.
    auto* ring = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("arc"));
    ASSERT_NE(ring, nullptr);
    EXPECT_FALSE(ring->isVisible());
    view.setSource({});

    // The circle is asked for on purpose: the minimal style draws the number and leaves the
    // indicator out, whichever one is set.
    const Rendered minimal = render(volumeAt(72, HudStyle::minimal, HudIndicatorStyle::circle));
    EXPECT_EQ(view.rootObject()->findChild<QQuickItem*>(QStringLiteral("circleIndicator")), nullptr);
    auto* number = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("levelNumber"));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->property("text").toString(), QStringLiteral("72"));
}

TEST_F(HudContentViewRenderTest, TheDetailedStyleShowsTheDeviceName)
{
    // The name passed in the content is what the view must show; the circle indicator is requested
    // to show that this style overrides it.
    const Rendered rendered
        = render(volumeAt(30, HudStyle::expandedDetailed, HudIndicatorStyle::circle, QStringLiteral("Headphones")));
    auto* name = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("hudDeviceName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("Headphones"));
    // Expanded styles draw a bar whatever the indicator style.
    EXPECT_NE(view.rootObject()->findChild<QQuickItem*>(QStringLiteral("barIndicator")), nullptr);
}

} // namespace
} // namespace larkspire
