#include "App/DialogColorPanel.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

TEST(DialogColorPanelTest, IsOneWindowThatTakesEachColourShownAndComesForward)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    EXPECT_EQ(DialogColorPanel::window(), nullptr);
    DialogColorPanel::show(QColor(255, 0, 0, 128));
    QQuickWindow* panel = DialogColorPanel::window();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    QObject* dialog = panel->property("dialog").value<QObject*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("selectedColor").value<QColor>(), QColor(255, 0, 0, 128));
    EXPECT_EQ(dialog->property("options").toInt() & 1, 1) << "the alpha channel is shown";

    // Closed and shown again, or shown while open: the same window, forward, with the new colour.
    panel->close();
    EXPECT_FALSE(panel->isVisible());
    DialogColorPanel::show(QColor(0, 128, 255));
    EXPECT_EQ(DialogColorPanel::window(), panel);
    EXPECT_TRUE(panel->isVisible());
    DialogColorPanel::show(QColor(10, 20, 30, 40));
    EXPECT_EQ(DialogColorPanel::window(), panel);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("selectedColor").value<QColor>(), QColor(10, 20, 30, 40));

    // Escape closes the dialog alone; the window goes with it.
    QMetaObject::invokeMethod(dialog, "close");
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
} // namespace larkspire
