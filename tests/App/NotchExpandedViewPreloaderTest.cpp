/*
 * Sends live activities to a real notch view model and checks which expanded view the preloader
 * takes up and how its compilation ends. The views are small QML files written to a temporary
 * folder and compiled by a real QML engine. Two kinds of waiting are kept apart: the view model's
 * transitions run on a manual clock that show() steps, while compilation is awaited by turning the
 * Qt event loop in waitUntil(). Tests show an item, read the preloaded view at once, and wait only
 * where they ask about compilation.
 */
#include "App/NotchExpandedViewPreloader.h"

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Foundation/ManualScheduler.h"
#include "Foundation/NotificationCenter.h"
#include "Platform/Linux/FileUserDefaults.h"

#include "Support/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <functional>

namespace larkspire {
namespace {

// A live activity whose compact and expanded views are files of the test.
class ViewedActivity final : public NotchContentProtocol {
public:
    ViewedActivity(QString id, int priority, QUrl compact, QUrl expanded, bool expandable)
        : id_(std::move(id)),
          priority_(priority),
          compact_(std::move(compact)),
          expanded_(std::move(expanded)),
          expandable_(expandable)
    {
    }
    QString id() const override { return id_; }
    int priority() const override { return priority_; }
    bool isExpandable() const override { return expandable_; }
    QSizeF size(double w, double h) const override { return {w + 40, h}; }
    QSizeF expandedSize(double w, double h) const override { return {w + 200, h + 120}; }
    NotchViewDescription makeView() const override { return {compact_, nullptr, {}}; }
    NotchViewDescription makeExpandedView() const override { return {expanded_, nullptr, {}}; }

private:
    QString id_;
    int priority_;
    QUrl compact_;
    QUrl expanded_;
    bool expandable_;
};

class NotchExpandedViewPreloaderTest : public ::testing::Test {
protected:
    // The local QFile closes as the function returns, which puts the source on disk before a
    // caller can load the URL.
    QUrl view(const QString& name, const QByteArray& source)
    {
        QFile file(folder.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(source);
        return QUrl::fromLocalFile(file.fileName());
    }

    // Each item shown outranks the ones before, so it is the one displayed.
    void show(const QString& id, const QUrl& expandedView, bool expandable = true)
    {
        // Priorities count up from 1 across a whole test. In the replacement test below, "other"
        // comes third with 3, so "activity" shown again gets 4 and is back in front.
        viewModel.send(NotchState::showLiveActivity(
            std::make_shared<ViewedActivity>(id, ++shown, compact, expandedView, expandable)));
        // Transitions wait on the manual clock, so each runNext() moves the engine's queue on. The
        // loop also ends when the clock has nothing left to run.
        while (viewModel.engine().isProcessingQueue() && clock.runNext()) {
        }
    }

    bool waitUntilReady()
    {
        return waitUntil([&] { return preloader.isPreloadedViewReady(); });
    }
    // Until the compilation has ended, in a view or in errors.
    bool waitUntilCompiled()
    {
        // Waiting for readiness instead would use up the whole deadline on a broken view.
        return waitUntil([&] { return !preloader.isPreloadedViewCompiling(); });
    }
    static bool waitUntil(const std::function<bool()>& condition)
    {
        const QDeadlineTimer deadline(5000);
        while (!condition() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Asked once more after the loop, so a timeout returns false and a condition met in the
        // last round still counts.
        return condition();
    }

    // Declared first because the defaults, the history database and the QML files all live in it;
    // it is destroyed last.
    testing::TemporaryFolder folder;
    FileUserDefaults defaults {folder.file(QStringLiteral("defaults.json")), {}};
    AppContainer container {defaults, true, folder.file(QStringLiteral("history.sqlite"))};
    ManualScheduler clock;
    NotificationCenter notifications;
    NotchViewModel viewModel {container.settingsViewModel().notchSettings(), clock, defaults, notifications,
        [](const NotchSettingsProviding&) { return NotchScreenMetrics {1440, 0, std::nullopt}; }, [] { return false; }};
    int shown = 0;
    QQmlEngine engine;
    NotchExpandedViewPreloader preloader {engine, viewModel};
    // These initialisers call view(), which writes into folder, so they must stay below it.
    QUrl compact = view(QStringLiteral("Compact.qml"), "import QtQuick\nItem {}\n");
    QUrl expanded = view(QStringLiteral("Expanded.qml"), "import QtQuick\nItem { Text { text: \"open\" } }\n");
};

TEST_F(NotchExpandedViewPreloaderTest, CompilesTheExpandedViewOfTheCompactActivityBeforeAnyExpansion)
{
    EXPECT_TRUE(preloader.preloadedView().isEmpty());
    show(QStringLiteral("activity"), expanded);

    // The item is still compact here, so the view named next was picked up without an expansion.
    EXPECT_FALSE(viewModel.isDisplayingExpandedLiveActivity());
    EXPECT_EQ(preloader.preloadedView(), expanded);
    EXPECT_TRUE(waitUntilReady());
}

TEST_F(NotchExpandedViewPreloaderTest, LetsTheViewGoWhenTheDisplayedItemHasNoExpandedViewOfItsOwn)
{
    show(QStringLiteral("activity"), expanded);
    ASSERT_EQ(preloader.preloadedView(), expanded);

    struct Case {
        const char* what;
        QUrl expandedView;
        bool expandable;
    };
    // The first case has a usable expanded view but says it is not expandable; the third is
    // expandable but names its compact file as the expanded one.
    for (const Case& replacement : {Case {"not expandable", expanded, false}, Case {"no expanded view", QUrl(), true},
             Case {"its compact view again", compact, true}}) {
        // Puts a view with an expansion back first, so that each case starts from a displayed item
        // that has something to let go.
        show(QStringLiteral("activity"), expanded);
        show(QStringLiteral("other"), replacement.expandedView, replacement.expandable);
        EXPECT_TRUE(preloader.preloadedView().isEmpty()) << replacement.what;
    }
}

TEST_F(NotchExpandedViewPreloaderTest, AViewThatDoesNotCompileIsOnlyNeverReady)
{
    // A property name with no value after the colon is a QML syntax error.
    const QUrl broken = view(QStringLiteral("Broken.qml"), "import QtQuick\nItem { nonsense: }\n");
    show(QStringLiteral("activity"), broken);
    ASSERT_EQ(preloader.preloadedView(), broken);
    // Without this wait, "not ready" could merely mean that the compilation was still running.
    ASSERT_TRUE(waitUntilCompiled());
    EXPECT_FALSE(preloader.isPreloadedViewReady());

    // A failed view must not block the next one: the same preloader takes up a good view and gets
    // it ready.
    show(QStringLiteral("second"), expanded);
    EXPECT_EQ(preloader.preloadedView(), expanded);
    EXPECT_TRUE(waitUntilReady());
}

} // namespace
} // namespace larkspire
