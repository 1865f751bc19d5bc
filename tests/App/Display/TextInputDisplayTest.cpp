/*
 * Checks keyboard input in an overlay panel while another program is in front: a click on the
 * panel's text field brings it the typed letters, and ending text input hands the front back. The
 * fixture first starts xev and makes its window active, then builds a small QML panel and shows it
 * without Qt holding the focus. The test clicks, types and ends input in that order, and compares
 * the active window at the end with the xev window id found during set-up.
 */
#include "App/OverlayPanelWindow.h"
#include "Platform/Linux/X11OverlayWindowSystem.h"

#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/TestDisplay.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace larkspire {
namespace {

namespace TestDisplay = testing::TestDisplay;

// The alias lets the C++ side reach the field through the root's "field" property. The field
// covers x 20 to 220 and y 20 to 50 of the panel.
constexpr const char* panelSource = R"(
import QtQuick
import Larkspire.UIKit
Rectangle {
    width: 300; height: 80
    color: "black"
    property alias field: field
    PanelTextField { id: field; x: 20; y: 20; width: 200; height: 30 }
}
)";

// Away from the top centre, where other tests' notch windows may be shown meanwhile.
const QPoint panelOrigin(1200, 600);

class TextInputDisplayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TestDisplay::isAvailable()) << TestDisplay::missingReason();
        // Another program's window, in front before the click.
        other.start(QStringLiteral("xev"),
            {QStringLiteral("-geometry"), QStringLiteral("200x200+100+300"), QStringLiteral("-name"),
                QStringLiteral("larkspire-text-input-test")});
        ASSERT_TRUE(other.waitForStarted());
        // That very window, once it is mapped, made active (the window manager may
        // not focus a new window by itself right after clicks elsewhere).
        QProcess search;
        search.start(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QStringLiteral("^larkspire-text-input-test$")});
        ASSERT_TRUE(search.waitForFinished(20000));
        // With no output this gives 0, which the next check rejects.
        otherWindow = search.readAllStandardOutput().trimmed().split('\n').value(0).toULongLong();
        ASSERT_NE(otherWindow, 0U);
        ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(otherWindow)}));
        // Both views must agree, the display's and Qt's own, so that a focus seen later can only
        // come after this point.
        ASSERT_TRUE(TestDisplay::waitUntil([&] {
            return TestDisplay::activeWindow() == otherWindow && QGuiApplication::focusWindow() == nullptr;
        })) << "the test window never became active";

        window = std::make_unique<OverlayPanelWindow>(overlays);
        QmlModuleImports::addTo(engine);
        QQmlComponent component(&engine);
        component.setData(panelSource, QUrl(QStringLiteral("qrc:/TextInputDisplayTest.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        // This sets only the visual parent; the unique_ptr still owns the item, so TearDown resets
        // root before the window.
        root->setParentItem(window->contentItem());
        field = root->property("field").value<QQuickItem*>();
        window->setGeometry(QRect(panelOrigin, QSize(300, 80)));
        window->setInputShape(QRegion(0, 0, 300, 80));
        window->orderFrontRegardless();
        ASSERT_TRUE(TestDisplay::waitUntil([&] { return window->isExposed(); }));
    }

    // Also runs after a failed check in SetUp, when root and window may still be null and xev not
    // running.
    void TearDown() override
    {
        root.reset();
        window.reset();
        if (other.state() != QProcess::NotRunning) {
            other.kill();
            other.waitForFinished();
        }
    }

    // Declared before the window that is built on it, so it is destroyed after it.
    X11OverlayWindowSystem overlays;
    QQmlEngine engine;
    std::unique_ptr<OverlayPanelWindow> window;
    std::unique_ptr<QQuickItem> root;
    QQuickItem* field = nullptr;
    QProcess other;
    quint64 otherWindow = 0;
};

TEST_F(TextInputDisplayTest, ClickedFieldReceivesTypingAndEndingGivesTheFrontBack)
{
    // Screen position (1260, 635), which is (60, 35) in the panel and so within the field.
    const QPoint insideField = panelOrigin + QPoint(60, 35);
    ASSERT_TRUE(TestDisplay::clickOn(window->winId(), insideField));
    ASSERT_TRUE(TestDisplay::waitUntil([&] {
        return QGuiApplication::focusWindow() == window.get() && field->hasActiveFocus();
    })) << "the click did not give the field the keyboard";

    ASSERT_TRUE(TestDisplay::run(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("hello")}));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return field->property("text").toString() == QLatin1String("hello"); }))
        << field->property("text").toString().toStdString();

    OverlayPanelWindow::endTextInput(*window);
    // Checked without waiting: the field must lose focus within the call itself, while the window
    // changes below arrive later.
    EXPECT_FALSE(field->hasActiveFocus());
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return TestDisplay::activeWindow() == otherWindow; }));
    EXPECT_TRUE(TestDisplay::waitUntil([&] { return QGuiApplication::focusWindow() == nullptr; }));
}

} // namespace
} // namespace larkspire
