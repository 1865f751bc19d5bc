/*
 * Drives the warning dialog through two showings in one process. The first showing is checked from
 * the outside in: the window is exposed and application-modal, its dialog holds the reason, and an
 * item in the window's own tree draws it. Accepting the dialog must hide the window, and a second
 * showing must bring the same window back with the new reason.
 */
#include "App/DialogWarningMessage.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace larkspire {
namespace {

// Whether the window draws an item whose text is `text`.
bool drawsText(const QQuickItem& item, const QString& text)
{
    // An item without a text property yields an empty string here, so it matches only an empty
    // `text`.
    if (item.isVisible() && item.property("text").toString() == text) {
        return true;
    }
    const QList<QQuickItem*> children = item.childItems();
    return std::any_of(
        children.begin(), children.end(), [&](const QQuickItem* child) { return drawsText(*child, text); });
}

// Whether the dialog is drawn in its own window, the keyboard's, with no window
// of its own laid over it (as Qt 6.8 would open it unless told otherwise).
bool drawnInItsWindow(const QQuickWindow& window)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::none_of(windows.begin(), windows.end(),
        [&](const QWindow* shown) { return shown->isVisible() && shown->transientParent() == &window; });
}

TEST(DialogWarningMessageTest, ShowsTheReasonUntilOkIsPressed)
{
    // Qt takes the graphics API only before the first QQuickWindow is made, so this precedes the
    // first show().
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    DialogWarningMessage::show(QStringLiteral("Save Image"), QStringLiteral("Permission denied"));
    QQuickWindow* window = DialogWarningMessage::window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->modality(), Qt::ApplicationModal);
    EXPECT_EQ(window->title(), QStringLiteral("Save Image"));
    QObject* dialog = window->property("dialog").value<QObject*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(dialog->property("text").toString(), QStringLiteral("Permission denied"));
    EXPECT_TRUE(drawsText(*window->contentItem(), QStringLiteral("Permission denied")));
    EXPECT_TRUE(drawnInItsWindow(*window));

    // The call runs directly on this thread, so the window's visibility can be checked without
    // waiting.
    QMetaObject::invokeMethod(dialog, "accept");
    EXPECT_FALSE(window->isVisible());

    DialogWarningMessage::show(QStringLiteral("Save Image"), QStringLiteral("No space left on device"));
    EXPECT_EQ(DialogWarningMessage::window(), window);
    EXPECT_TRUE(window->isVisible());
    // Read through the pointer taken at the first showing, so the dialog object has to outlive
    // being accepted.
    EXPECT_EQ(dialog->property("text").toString(), QStringLiteral("No space left on device"));
}

} // namespace
} // namespace larkspire
