/*
 * Sends key and mouse events into an OverlayPanelWindow that holds a small QML panel, and checks
 * when its PanelTextField ends up with active focus. The panel's script calls forceActiveFocus()
 * on the field, so the tests can tell apart a request with no event behind it, one made during a
 * press and one made during a Tab key. SetUp() builds the panel afresh for each test and leaves
 * its text field in a member the tests read.
 */
#include "App/OverlayPanelWindow.h"
#include "Platform/InactiveOverlayWindowSystem.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

// A field at x 100…200, y 50…80; presses anywhere and the Tab key ask it for
// focus in script, as a panel's own code might.
constexpr const char* panelSource = R"(
import QtQuick
import Larkspire.UIKit
Item {
    width: 400; height: 200
    property alias field: field
    property bool focusOnPress: false
    MouseArea { anchors.fill: parent; onPressed: (mouse) => { if (focusOnPress) field.forceActiveFocus() } }
    Item { id: other; objectName: "other" }
    Keys.onTabPressed: field.forceActiveFocus()
    PanelTextField { id: field; x: 100; y: 50; width: 100; height: 30 }
}
)";

class TextFieldFocusFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QmlModuleImports::addTo(engine);
        QQmlComponent component(&engine);
        component.setData(panelSource, QUrl(QStringLiteral("qrc:/TextFieldFocusFilterTest.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        root->setParentItem(window.contentItem());
        window.resize(400, 200);
        // Qt Quick delivers pointer events only to a shown window.
        window.show();
        field = root->property("field").value<QQuickItem*>();
        ASSERT_NE(field, nullptr);
    }

    void press(QPointF position)
    {
        // The same point serves as local and global position. sendEvent() returns only after
        // delivery, so focus can be checked as soon as press() returns.
        QMouseEvent down(QEvent::MouseButtonPress, position, position, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, position, position, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(&window, &up);
    }

    // Members are destroyed bottom up: the item tree goes before its engine and window, and the
    // window before the overlay system it was built with.
    InactiveOverlayWindowSystem overlays;
    OverlayPanelWindow window {overlays};
    QQmlEngine engine;
    std::unique_ptr<QQuickItem> root;
    // Belongs to the tree under root; not to be deleted here.
    QQuickItem* field = nullptr;
};

TEST_F(TextFieldFocusFilterTest, RefusesFocusRequestedWithoutAnEvent)
{
    QQuickItem* other = root->findChild<QQuickItem*>(QStringLiteral("other"));
    // Focus is parked here first, so a refusal shows as focus staying put.
    other->forceActiveFocus();
    field->forceActiveFocus();
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_EQ(window.activeFocusItem(), other);
}

TEST_F(TextFieldFocusFilterTest, ClickIntoTheFieldTakesFocusAndEndingTextInputDropsIt)
{
    press({150, 65});
    ASSERT_TRUE(field->hasActiveFocus());
    OverlayPanelWindow::endTextInput(window);
    EXPECT_FALSE(field->hasActiveFocus());
}

TEST_F(TextFieldFocusFilterTest, PressesAskingForFocusCountOnlyWithinFourPixels)
{
    root->setProperty("focusOnPress", true);
    struct Case {
        QPointF position;
        bool accepted;
    };
    // With the edges at 100 and 80, the first two presses miss by 3.5 pixels, the third by 6 and
    // the last by 70.
    for (const Case c :
        {Case {{96.5, 65}, true}, Case {{150, 83.5}, true}, Case {{94, 65}, false}, Case {{150, 150}, false}}) {
        // Drops the focus an accepted case left behind, which would otherwise make the next
        // refused case fail.
        OverlayPanelWindow::endTextInput(window);
        press(c.position);
        EXPECT_EQ(field->hasActiveFocus(), c.accepted) << c.position.x() << "," << c.position.y();
    }
}

TEST_F(TextFieldFocusFilterTest, KeyPressMayMoveFocusIntoTheField)
{
    // The Tab handler sits on the root item, so that item needs focus to get the key.
    root->forceActiveFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QGuiApplication::sendEvent(&window, &tab);
    EXPECT_TRUE(field->hasActiveFocus());
}

} // namespace
} // namespace larkspire
