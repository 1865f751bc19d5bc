/*
 * Opens the context menu as a real window and drives it with mouse and key events, down to the
 * actions recorded by the shared fixture. The presenter holds the current window, the window holds
 * the entries as a list model, and the model's current index is the highlight. Choosing an entry,
 * Escape or a press outside makes the presenter let go of the window at once, but the window is
 * deleted later through the event loop. Tests that check the deletion therefore deliver the
 * deferred deletes themselves.
 */
#include "Shared/NotchSurface/NotchContextMenuPresenter.h"
#include "Shared/NotchSurface/NotchContextMenuEntries.h"
#include "Shared/NotchSurface/NotchContextMenuFixture.h"
#include "Shared/NotchSurface/NotchContextMenuWindow.h"
#include "Shared/Runtime/QmlModuleImports.h"
#include "Support/QuickItems.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QTest>

namespace larkspire::testing {
namespace {

class NotchContextMenuPresenterTest : public NotchContextMenuFixture {
protected:
    // The import paths have to be on the engine before the first popup loads the menu's QML.
    NotchContextMenuPresenterTest() { QmlModuleImports::addTo(engine); }

    // Waits until the window is exposed, because input and grabbed images need a window that is on
    // the screen. It returns a value, so it can't use ASSERT; it may return null, and callers
    // check for that before they go on.
    NotchContextMenuWindow* open(QPointF at = QPointF(120, 40))
    {
        presenter.popup(at);
        NotchContextMenuWindow* window = presenter.menuWindow();
        EXPECT_NE(window, nullptr);
        if (window != nullptr) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        }
        return window;
    }

    static QQuickItem* entry(NotchContextMenuWindow* window, const QString& key)
    {
        return findItem(window->view(), key);
    }

    // Mouse events take window coordinates, so the centre is mapped from the item to the scene.
    static QPoint centreOf(QQuickItem* item)
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    // A failed ASSERT leaves this helper and not the calling test, which carries on with the
    // failure recorded.
    static void click(NotchContextMenuWindow* window, const QString& key)
    {
        QQuickItem* item = entry(window, key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(item));
    }

    // Finds the entry's position by key, so tests need no fixed row numbers that would shift when
    // an entry comes or goes. Returns -1 for an unknown key, which is also the index that stands
    // for no highlight.
    static int row(NotchContextMenuWindow* window, const QString& key)
    {
        const NotchContextMenuEntries& entries = window->entries();
        for (int index = 0; index < entries.rowCount(); ++index) {
            if (entries.item(index).key == key) {
                return index;
            }
        }
        return -1;
    }

    QQmlEngine engine;
    // Declared after the engine it uses, so it is destroyed first.
    NotchContextMenuPresenter presenter {menu, engine};
};

TEST_F(NotchContextMenuPresenterTest, OpensAsADarkPopupWindowWithTheCurrentEntries)
{
    NotchContextMenuWindow* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->flags().testFlag(Qt::Popup));
    EXPECT_TRUE(window->flags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(window->position(), QPoint(120, 40));
    QStringList entries;
    const NotchContextMenuEntries& model = window->entries();
    for (int index = 0; index < model.rowCount(); ++index) {
        const bool isDivider = model.data(model.index(index), NotchContextMenuEntries::isDividerRole).toBool();
        entries.append(isDivider ? QStringLiteral("-")
                                 : model.data(model.index(index), NotchContextMenuEntries::textRole).toString());
    }
    EXPECT_EQ(entries,
        (QStringList {QStringLiteral("Customize Home…"), QStringLiteral("Clipboard History"),
            QStringLiteral("File Shelf"), QStringLiteral("-"), QStringLiteral("Check for Updates"),
            QStringLiteral("Settings"), QStringLiteral("-"), QStringLiteral("Restart"), QStringLiteral("Quit")}));
    for (const QString& key :
        {QStringLiteral("menuBar.customizeHome"), QStringLiteral("menuBar.settings"), QStringLiteral("menuBar.quit")}) {
        QQuickItem* item = entry(window, key);
        ASSERT_NE(item, nullptr) << key.toStdString();
        EXPECT_GT(item->width(), 100);
    }
    // The fixture's flag for possible update checks is off by default, so this entry is shown but
    // disabled.
    EXPECT_FALSE(model
            .data(model.index(row(window, QStringLiteral("menuBar.checkForUpdates"))),
                NotchContextMenuEntries::isEnabledRole)
            .toBool());
    const QImage shown = window->grabWindow();
    // Samples a point 8 pixels from the right edge at mid height. Lightness runs from 0 to 255, so
    // below 64 is the dark quarter.
    EXPECT_LT(shown.pixelColor(shown.width() - 8, shown.height() / 2).lightness(), 64);
}

TEST_F(NotchContextMenuPresenterTest, ClickingAnEntryRunsItsActionAndClosesTheMenu)
{
    NotchContextMenuWindow* window = open();
    ASSERT_NE(window, nullptr);
    // Turns null when the window is deleted, so the test can check for that without touching a
    // dead pointer.
    QPointer<NotchContextMenuWindow> watched = window;
    click(window, QStringLiteral("menuBar.settings"));
    EXPECT_EQ(calls, QStringList {QStringLiteral("showSettings")});
    EXPECT_EQ(presenter.menuWindow(), nullptr);
    // Deferred deletes wait for an event loop, and none is running here, so they are delivered by
    // hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(NotchContextMenuPresenterTest, ADisabledEntryCannotBeChosen)
{
    NotchContextMenuWindow* window = open();
    ASSERT_NE(window, nullptr);
    click(window, QStringLiteral("menuBar.checkForUpdates"));
    // The click tests the view; this call goes straight to the model, which has to refuse a
    // disabled entry on its own.
    window->entries().trigger(row(window, QStringLiteral("menuBar.checkForUpdates")));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(presenter.menuWindow(), window);
}

TEST_F(NotchContextMenuPresenterTest, ArrowKeysStepOverDividersAndDisabledEntriesAndReturnChooses)
{
    NotchContextMenuWindow* window = open();
    ASSERT_NE(window, nullptr);
    const NotchContextMenuEntries& entries = window->entries();
    EXPECT_EQ(entries.currentIndex(), -1);
    // Nothing is highlighted at first, so Up starts from the end of the list, and the Down that
    // follows wraps from the last entry to the first.
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_EQ(entries.currentIndex(), row(window, QStringLiteral("menuBar.quit")));
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(entries.currentIndex(), row(window, QStringLiteral("menuBar.customizeHome")));
    // Three steps from Customize Home: Clipboard History, File Shelf, then Settings, passing over
    // the divider and the disabled update entry. The Up below skips the same two rows on the way
    // back.
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    QTest::keyClick(window, Qt::Key_Down);
    EXPECT_EQ(entries.currentIndex(), row(window, QStringLiteral("menuBar.settings")));
    QTest::keyClick(window, Qt::Key_Up);
    EXPECT_EQ(entries.currentIndex(), row(window, QStringLiteral("menuBar.fileShelf")));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(presenter.menuWindow(), nullptr);
}

TEST_F(NotchContextMenuPresenterTest, ThePointerHighlightsTheEntryUnderIt)
{
    NotchContextMenuWindow* window = open();
    ASSERT_NE(window, nullptr);
    QTest::mouseMove(window, centreOf(entry(window, QStringLiteral("menuBar.restart"))));
    EXPECT_EQ(window->entries().currentIndex(), row(window, QStringLiteral("menuBar.restart")));
    QTest::mouseMove(window, centreOf(entry(window, QStringLiteral("menuBar.checkForUpdates"))));
    // Moving onto a disabled entry clears the highlight instead of leaving it on the entry before.
    EXPECT_EQ(window->entries().currentIndex(), -1);
}

TEST_F(NotchContextMenuPresenterTest, EscapeAndAPressOutsideCloseTheMenuWithoutChoosing)
{
    NotchContextMenuWindow* window = open();
    ASSERT_NE(window, nullptr);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(presenter.menuWindow(), nullptr);
    window = open();
    ASSERT_NE(window, nullptr);
    // The press is sent to the menu window with an x of -20, which lies to the left of its edge,
    // as a popup receives presses made outside it.
    QTest::mousePress(window, Qt::LeftButton, {}, QPoint(-20, window->height() / 2));
    EXPECT_EQ(presenter.menuWindow(), nullptr);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(NotchContextMenuPresenterTest, EveryOpeningRebuildsTheEntriesAndReplacesTheMenu)
{
    NotchContextMenuWindow* first = open();
    ASSERT_NE(first, nullptr);
    QPointer<NotchContextMenuWindow> watched = first;
    // Changed while the first menu is open, so the entry for the icon can appear only in a menu
    // built afterwards.
    settings.application().isMenuBarIconVisible.set(false);
    // Opened again while the first menu is delivering a key press.
    QObject::connect(&first->entries(), &NotchContextMenuEntries::currentIndexChanged, &presenter,
        [this] { presenter.popup(QPointF(200, 60)); });
    // Down moves the highlight, which opens the second menu from inside the first one's key
    // handling. The first window has to survive until that handling returns, so it can't be
    // deleted on the spot.
    QTest::keyClick(first, Qt::Key_Down);
    NotchContextMenuWindow* second = presenter.menuWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    // This entry exists only if the second opening built its entries anew from the changed
    // setting.
    click(second, QStringLiteral("menuBar.showMenuBarIcon"));
    EXPECT_TRUE(settings.application().isMenuBarIconVisible.value());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(NotchContextMenuPresenterTest, StaysOnTheScreenAtItsEdges)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // At the right and bottom corners a menu placed at the given point would run off the screen,
    // so it has to be moved back. Each opening replaces the menu from the corner before.
    for (const QPoint& corner : {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()}) {
        NotchContextMenuWindow* window = open(corner);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(screen.contains(window->geometry())) << corner.x() << ", " << corner.y();
    }
}

} // namespace
} // namespace larkspire::testing
