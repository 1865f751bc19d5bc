#include "Shared/NotchSurface/NotchContextMenuPresenter.h"
#include "Shared/NotchSurface/NotchContextMenuFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>

namespace larkspire::testing {
namespace {

class NotchContextMenuPresenterTest : public NotchContextMenuFixture {
protected:
    QAction* action(const QString& key) const
    {
        for (QAction* candidate : presenter.menu()->actions()) {
            if (candidate->objectName() == key) {
                return candidate;
            }
        }
        return nullptr;
    }

    NotchContextMenuPresenter presenter {menu};
};

TEST_F(NotchContextMenuPresenterTest, OpensAsADarkPopupWithTheCurrentEntries)
{
    presenter.popup(QPointF(120, 40));
    QMenu* shown = presenter.menu();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(shown));
    EXPECT_TRUE(shown->windowFlags().testFlag(Qt::Popup));
    QStringList entries;
    for (const QAction* entry : shown->actions()) {
        entries.append(entry->isSeparator() ? QStringLiteral("-") : entry->text());
    }
    EXPECT_EQ(entries,
        (QStringList {QStringLiteral("Customize Home…"), QStringLiteral("Clipboard History"),
            QStringLiteral("File Shelf"), QStringLiteral("-"), QStringLiteral("Check for Updates"),
            QStringLiteral("Settings"), QStringLiteral("-"), QStringLiteral("Restart"), QStringLiteral("Quit")}));
    EXPECT_FALSE(action(QStringLiteral("menuBar.checkForUpdates"))->isEnabled());
    EXPECT_LT(shown->palette().color(QPalette::Window).lightness(), 64);
    EXPECT_GT(shown->palette().color(QPalette::WindowText).lightness(), 192);
    shown->hide();
}

TEST_F(NotchContextMenuPresenterTest, ChoosingAnEntryRunsItsAction)
{
    presenter.popup(QPointF(120, 40));
    action(QStringLiteral("menuBar.settings"))->trigger();
    EXPECT_EQ(calls, QStringList {QStringLiteral("showSettings")});
    presenter.menu()->hide();
}

TEST_F(NotchContextMenuPresenterTest, EveryOpeningRebuildsTheEntries)
{
    presenter.popup(QPointF(120, 40));
    QPointer<QMenu> first = presenter.menu();
    settings.application().isMenuBarIconVisible.set(false);
    presenter.popup(QPointF(120, 40));
    EXPECT_NE(presenter.menu(), first.data());
    ASSERT_NE(action(QStringLiteral("menuBar.showMenuBarIcon")), nullptr);
    action(QStringLiteral("menuBar.showMenuBarIcon"))->trigger();
    EXPECT_TRUE(settings.application().isMenuBarIconVisible.value());
    presenter.menu()->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

} // namespace
} // namespace larkspire::testing
