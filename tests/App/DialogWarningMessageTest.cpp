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
    if (item.isVisible() && item.property("text").toString() == text) {
        return true;
    }
    const QList<QQuickItem*> children = item.childItems();
    return std::any_of(
        children.begin(), children.end(), [&](const QQuickItem* child) { return drawsText(*child, text); });
}

// Whether the dialog's window draws the text, itself or in the window of its
// own that Qt 6.8 opens a dialog's popup in, over it.
bool windowDrawsText(const QQuickWindow& window, const QString& text)
{
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.begin(), windows.end(), [&](const QWindow* shown) {
        const auto* quick = qobject_cast<const QQuickWindow*>(shown);
        return quick != nullptr && quick->isVisible() && (quick == &window || quick->transientParent() == &window)
            && drawsText(*quick->contentItem(), text);
    });
}

TEST(DialogWarningMessageTest, ShowsTheReasonUntilOkIsPressed)
{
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
    EXPECT_TRUE(windowDrawsText(*window, QStringLiteral("Permission denied")));

    QMetaObject::invokeMethod(dialog, "accept");
    EXPECT_FALSE(window->isVisible());

    DialogWarningMessage::show(QStringLiteral("Save Image"), QStringLiteral("No space left on device"));
    EXPECT_EQ(DialogWarningMessage::window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialog->property("text").toString(), QStringLiteral("No space left on device"));
}

} // namespace
} // namespace larkspire
