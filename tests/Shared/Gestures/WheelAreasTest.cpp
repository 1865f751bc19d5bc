/*
 * Loads small QML scenes into a window and sends wheel events through it, to check which ones the
 * paging area, the swipe area and the row scroller act on and which they let through. Depending on
 * the spot it hits, a notched wheel pages, scrolls a sideways row or is left to an overflowing
 * list; a trackpad swipe steps once per gesture and is passed on. Signal spies count the steps,
 * and an event filter on the window counts the events that were not consumed. Paging stays off
 * until a test sets a cooldown.
 */
#include "Shared/Runtime/QmlModuleImports.h"

#include "Support/EventCounter.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

// A pager of three pages (a Flickable 1200 points wide) holding a sideways row,
// a list taller than its frame and a list that fits, with the wheel areas
// behind it. Every inner view is a plain Flickable with a fixed content size.
constexpr const char* kScene = R"(
import QtQuick
import Larkspire.Gestures
Item {
    width: 400; height: 400
    Flickable {
        objectName: "pager"; anchors.fill: parent; contentWidth: 1200; contentHeight: 400
        Flickable { objectName: "row"; y: 0; width: 400; height: 100; contentWidth: 1000; contentHeight: 100 }
        Flickable { objectName: "list"; y: 100; width: 400; height: 100; contentWidth: 400; contentHeight: 900 }
        Flickable { objectName: "fits"; y: 200; width: 400; height: 100; contentWidth: 400; contentHeight: 100.5 }
    }
    NotchMouseWheelPagingArea { objectName: "paging"; anchors.fill: parent; z: -1 }
    NotchHorizontalSwipeArea { objectName: "swipe"; anchors.fill: parent; z: -1 }
    Item { objectName: "outside"; y: 400; width: 400; height: 100 }
}
)";

class WheelAreasTest : public ::testing::Test {
protected:
    // The import path is added before the scene is compiled, because the scene imports
    // Larkspire.Gestures. The counter is installed before the scene exists: Qt runs the filter
    // installed last first, so one added to the window later sees a wheel ahead of the counter.
    void SetUp() override
    {
        QmlModuleImports::addTo(engine);
        window.resize(400, 500);
        window.installEventFilter(&passed);
        QQmlComponent component(&engine);
        component.setData(kScene, QUrl(QStringLiteral("file:///WheelAreas.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        // Gives the scene its visual parent; ownership stays with the unique_ptr.
        root->setParentItem(window.contentItem());
    }

    // Searches the tree by objectName and gives null for an unknown one, so the name must be in
    // the scene.
    QObject* child(const char* name) const { return root->findChild<QObject*>(QString::fromLatin1(name)); }
    void setCooldown(const QVariant& cooldown) { child("paging")->setProperty("cooldown", cooldown); }
    // One notch is an angle of 120; negative counts turn towards the user and step forward. The
    // cooldown is judged by the timestamp, so tests need not wait.
    void notch(QPointF at, int notches, qint64 milliseconds = 0)
    {
        QWheelEvent event(
            at, at, QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(static_cast<quint64>(milliseconds));
        QCoreApplication::sendEvent(&window, &event);
    }
    // The pixel delta and the scroll phase make this a trackpad event, with an angle of 8 per
    // pixel alongside.
    void fingers(QPointF at, QPoint delta, Qt::ScrollPhase phase)
    {
        QWheelEvent event(at, at, delta, delta * 8, Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(&window, &event);
    }

    // Destruction runs from the last member up: the scene's root goes before the engine that
    // created it and the window that shows it.
    QQuickWindow window;
    testing::EventCounter passed {QEvent::Wheel};
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    // Below the three inner views, which end at 300, and still inside the 400-point areas.
    const QPointF onPage {200, 350};
};

TEST_F(WheelAreasTest, WithPagingOffEveryWheelPasses)
{
    QSignalSpy next(child("paging"), SIGNAL(nextPage()));
    notch(onPage, -1);
    EXPECT_EQ(passed.count, 1);
    EXPECT_EQ(next.count(), 0);
}

struct CooldownCase {
    double cooldown;
    int steps;
};

// WheelAreasTest already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class WheelPagingCooldownTest : public WheelAreasTest, public ::testing::WithParamInterface<CooldownCase> { };

TEST_P(WheelPagingCooldownTest, OneStepPerNotchAtMostOncePerCooldown)
{
    setCooldown(GetParam().cooldown);
    QSignalSpy next(child("paging"), SIGNAL(nextPage()));
    // The notches are 0.4 s apart: longer than a cooldown of 0.35 s, giving two steps, and shorter
    // than 0.6 s, giving one.
    notch(onPage, -1, 1000);
    notch(onPage, -1, 1400);
    EXPECT_EQ(next.count(), GetParam().steps);
    EXPECT_EQ(passed.count, 0); // paging consumes the wheel, stepped or not
}

INSTANTIATE_TEST_SUITE_P(TwoNotchesFourTenthsApart, WheelPagingCooldownTest,
    ::testing::Values(CooldownCase {0.35, 2}, CooldownCase {0.6, 1}));

TEST_F(WheelAreasTest, TurningAwayFromTheUserStepsBack)
{
    setCooldown(0.35);
    QSignalSpy previous(child("paging"), SIGNAL(previousPage()));
    notch(onPage, 1);
    EXPECT_EQ(previous.count(), 1);
}

TEST_F(WheelAreasTest, TrackpadsAndWheelsOutsideTheAreaPass)
{
    setCooldown(0.35);
    QSignalSpy next(child("paging"), SIGNAL(nextPage()));
    fingers(onPage, QPoint(0, -5), Qt::ScrollUpdate);
    // y 450 lies over the outside item, beyond the areas' 400 points but within the 500-point
    // window.
    notch(QPointF(200, 450), -1);
    EXPECT_EQ(next.count(), 0);
    EXPECT_EQ(passed.count, 2);
}

TEST_F(WheelAreasTest, ASidewaysRowInAPageScrollsInsteadOfPaging)
{
    setCooldown(0.35);
    QSignalSpy next(child("paging"), SIGNAL(nextPage()));
    notch(QPointF(200, 50), -1);
    // One notch towards the user moves the row by 20 points and is used up by that.
    EXPECT_DOUBLE_EQ(child("row")->property("contentX").toDouble(), 20);
    EXPECT_EQ(next.count(), 0);
    EXPECT_EQ(passed.count, 0);
}

TEST_F(WheelAreasTest, AnOverflowingListKeepsTheWheelAndOneThatFitsPages)
{
    setCooldown(0.35);
    QSignalSpy next(child("paging"), SIGNAL(nextPage()));
    // The list has 900 points of content in a 100-point frame, so the wheel is passed on instead
    // of paging.
    notch(QPointF(200, 150), -1);
    EXPECT_EQ(passed.count, 1);
    EXPECT_EQ(next.count(), 0);
    // Here the content exceeds its frame by half a point, 100.5 against 100, which does not count
    // as overflowing.
    notch(QPointF(200, 250), -1, 1000);
    EXPECT_EQ(next.count(), 1);
}

TEST_F(WheelAreasTest, ASidewaysTrackpadSwipeStepsOncePerGestureAndPasses)
{
    QSignalSpy forward(child("swipe"), SIGNAL(swipedForward()));
    QSignalSpy back(child("swipe"), SIGNAL(swipedBack()));
    // This gesture's 11 events add up to 220 points, yet give one step.
    fingers(onPage, QPoint(-20, 0), Qt::ScrollBegin);
    for (int step = 0; step < 10; ++step) {
        fingers(onPage, QPoint(-20, 0), Qt::ScrollUpdate);
    }
    // A new begin starts a fresh gesture, even without an end event before it, and so may step
    // again. Its 2 events bring the total passed on to 13.
    fingers(onPage, QPoint(30, 0), Qt::ScrollBegin);
    fingers(onPage, QPoint(30, 0), Qt::ScrollUpdate);
    EXPECT_EQ(forward.count(), 1);
    EXPECT_EQ(back.count(), 1);
    EXPECT_EQ(passed.count, 13);
}

TEST_F(WheelAreasTest, TheRowScrollerMovesItsRowAndStopsAtTheStart)
{
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Larkspire.Gestures
Flickable {
    width: 400; height: 100; contentWidth: 1000; contentHeight: 100
    NotchHorizontalWheelScrolling { anchors.fill: parent; z: -1 }
})",
        QUrl(QStringLiteral("file:///Row.qml")));
    std::unique_ptr<QQuickItem> row(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(row, nullptr) << component.errorString().toStdString();
    // The first scene covers the same spot with its own row and paging area, so it is hidden to
    // keep it from taking the wheel.
    root->setVisible(false);
    row->setParentItem(window.contentItem());
    notch(QPointF(100, 50), -3);
    EXPECT_DOUBLE_EQ(row->property("contentX").toDouble(), 60);
    // Three notches gave 3 times 20 = 60. Five back would lead to 60 - 100 = -40, so the row stops
    // at 0, and the event is still consumed.
    notch(QPointF(100, 50), 5);
    EXPECT_DOUBLE_EQ(row->property("contentX").toDouble(), 0);
    EXPECT_EQ(passed.count, 0);
}

} // namespace
} // namespace larkspire
