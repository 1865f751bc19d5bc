/*
 * Runs the downloads feature from a faked monitor up to what a user sees. A list handed to the
 * fake passes through the container's view model, and the tests read the outcome from the
 * installed live activities, from the notch content's sizes and colours, or from QML items built
 * without a window. Settings are changed through the same container, so a change also reaches
 * content and views that already exist. Monitoring is started in the fixture's constructor, before
 * a test delivers its first list.
 */
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"
#include "Features/Downloads/DownloadNotchContent.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include "DownloadsTestSupport.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace larkspire {
namespace {

class DownloadsFeatureTest : public ::testing::Test {
protected:
    DownloadsFeatureTest()
    {
        // The returned reference is dropped: the call is made for its effect, ahead of the start
        // of monitoring.
        setup.container.notchEventCoordinator();
        setup.viewModel().startMonitoring();
        QmlModuleImports::addTo(engine);
    }

    MediaAndFilesSettingsStore& media() { return setup.container.settingsViewModel().mediaAndFiles(); }
    bool shows() { return setup.liveActivityIDs().contains(DownloadNotchContent::contentID()); }
    void deliver(double progress = 0.5, qint64 bytesPerSecond = 1'500'000)
    {
        // The item says 1000 of 2000 bytes whatever progress is passed, so the percentages read by
        // the tests follow progress and not the byte counts: at 0.125 the compact view says 13%,
        // not 50%.
        DownloadModel item = testing::download(QStringLiteral("/home/u/Downloads/Quarterly Report.pdf.crdownload"),
            1000, QDateTime::currentMSecsSinceEpoch(), progress);
        // download() names the item after its path, which would leave .crdownload at the end, so
        // the final name is set here.
        item.displayName = QStringLiteral("Quarterly Report.pdf");
        item.bytesPerSecond = bytesPerSecond;
        setup.monitor->deliver({item});
    }
    // Builds the item a view description stands for and hands its ownership to the caller. On
    // failure it records the component's errors and returns null, so callers check the result with
    // ASSERT_NE before they use it.
    std::unique_ptr<QQuickItem> create(const NotchViewDescription& view, QSizeF size)
    {
        QQmlComponent component(&engine, view.component);
        // EXPECT and not ASSERT: an ASSERT leaves with a plain return, which does not compile in a
        // function that returns a value.
        EXPECT_TRUE(component.isReady()) << component.errorString().toStdString();
        QVariantMap properties = view.properties;
        // A description without a model, such as the one made for the settings page, gets no model
        // property at all.
        if (view.model) {
            properties.insert(QStringLiteral("model"), QVariant::fromValue(view.model.data()));
        }
        std::unique_ptr<QQuickItem> made(qobject_cast<QQuickItem*>(component.createWithInitialProperties(properties)));
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        if (made) {
            // No window or parent lays the item out, so it takes the size the notch would give it
            // from here.
            made->setSize(size);
        }
        return made;
    }
    // Looks through the whole tree below the view for an objectName. A name that is gone from the
    // QML fails here, with the name in the message.
    static QQuickItem* part(QQuickItem* view, const char* name)
    {
        auto* found = view->findChild<QQuickItem*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // A missing part gives an empty string after part() has recorded the failure, so the caller's
    // comparison fails as well instead of reading through null.
    static QString text(QQuickItem* view, const char* name)
    {
        QQuickItem* item = part(view, name);
        return item ? item->property("text").toString() : QString();
    }
    DownloadNotchContent content() { return {setup.viewModel(), setup.container.settingsViewModel(), setup.defaults}; }

    testing::DownloadsTestContainer setup;
    // Declared after setup and therefore destroyed before it, so the view models outlive the
    // engine whose bindings read them.
    QQmlEngine engine;
};

TEST_F(DownloadsFeatureTest, StartedShowsTheActivityWhileTheSwitchIsOnAndStoppedAlwaysHidesIt)
{
    deliver();
    EXPECT_TRUE(shows());
    // An empty list is how the monitor says that no download is left.
    setup.monitor->deliver({});
    EXPECT_FALSE(shows());

    media().isDownloadsLiveActivityEnabled.set(false);
    deliver();
    EXPECT_FALSE(shows());
    // Switched on while a download grows: shown at once.
    media().isDownloadsLiveActivityEnabled.set(true);
    EXPECT_TRUE(shows());
    // Switched off while shown: hidden at once.
    media().isDownloadsLiveActivityEnabled.set(false);
    EXPECT_FALSE(shows());
}

TEST_F(DownloadsFeatureTest, TheContentFollowsTheStyleTheOutlineAndThePriorityWhenAsked)
{
    // Made once, before the settings change: the later checks hold only if the content reads
    // style, stroke and priority at each call instead of keeping them.
    const DownloadNotchContent item = content();
    // From the 200 passed in, the percentage style comes out 90 wider and the circle 70 wider,
    // both at the unchanged height of 32. Expanded, the notch gains 150 by 65 and the island 210
    // by 60.
    EXPECT_EQ(item.size(200, 32), QSizeF(290, 32));
    media().downloadsProgressIndicatorStyle.set(DownloadProgressIndicatorStyle::circle);
    EXPECT_EQ(item.size(200, 32), QSizeF(270, 32));
    EXPECT_EQ(item.dynamicIslandSize(200, 32), QSizeF(240, 32));
    EXPECT_EQ(item.expandedSize(200, 32), QSizeF(350, 97));
    EXPECT_EQ(item.expandedDynamicIslandSize(200, 32), QSizeF(410, 92));
    EXPECT_EQ(item.cornerRadius(12), (NotchCornerRadii {8, 12}));
    EXPECT_EQ(item.expandedCornerRadius(12), (NotchCornerRadii {24, 34}));
    EXPECT_DOUBLE_EQ(item.expandedDynamicIslandCornerRadius(32), 16);
    EXPECT_TRUE(item.isExpandable() && item.expandsOnTap() && item.isRestorable() && item.isSwipeDismissable());
    EXPECT_FALSE(item.staysOpenWhenPointerLeaves());

    QColor accent = QGuiApplication::palette().color(QPalette::Highlight);
    // The stroke is the palette's highlight at 0.3 opacity until the default stroke is switched
    // on, which replaces it with white at 0.2.
    accent.setAlphaF(0.3F);
    EXPECT_EQ(item.strokeColor(), accent);
    setup.container.settingsViewModel().application().isDefaultActivityStrokeEnabled.set(true);
    EXPECT_EQ(item.strokeColor(), QColor::fromRgbF(1, 1, 1, 0.2F));

    EXPECT_EQ(item.priority(), 3);
    // The override is looked up by the key "download" in a map, and it takes the place of the
    // built-in priority of 3.
    setup.defaults.setValue(NotchContentPriority::overridesKey(), QVariantMap {{QStringLiteral("download"), 9}});
    EXPECT_EQ(item.priority(), 9);

    // The link opens the current download, so one has to be delivered before the callable it
    // returns is run.
    deliver();
    item.windowLink()();
    // The partial file is not on this disk: its folder opens.
    EXPECT_EQ(setup.workspace->opened, QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/home/u/Downloads"))});
}

TEST_F(DownloadsFeatureTest, TheCompactViewShowsTheThumbnailAndTheChosenIndicator)
{
    const DownloadNotchContent item = content();
    std::unique_ptr<QQuickItem> compact = create(item.makeView(), {290, 32});
    ASSERT_NE(compact, nullptr);
    // No download yet: the document symbol and 8 %.
    EXPECT_TRUE(part(compact.get(), "downloadPlaceholder")->isVisible());
    EXPECT_FALSE(part(compact.get(), "downloadThumbnail")->isVisible());
    EXPECT_EQ(text(compact.get(), "percentText"), QStringLiteral("8%"));

    // Progress 0 reads 6% here and not 0%, while the expanded view's label gives 0% for the same
    // progress. The compact figure is therefore not the plain progress at its low end.
    deliver(0);
    EXPECT_FALSE(part(compact.get(), "downloadPlaceholder")->isVisible());
    EXPECT_TRUE(part(compact.get(), "downloadThumbnail")->isVisible());
    EXPECT_EQ(text(compact.get(), "percentText"), QStringLiteral("6%"));
    // 12.5 percent is rounded up to 13.
    deliver(0.125);
    EXPECT_EQ(text(compact.get(), "percentText"), QStringLiteral("13%"));
    // The new percentage fades in over the last one.
    EXPECT_EQ(text(compact.get(), "leavingPercentText"), QStringLiteral("6%"));
    // The cross-fade takes time, so the opacities are waited for. Both must arrive: the old figure
    // at 0 and the new one at 1.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return part(compact.get(), "leavingPercentText")->opacity() == 0
            && part(compact.get(), "percentText")->opacity() == 1;
    }));
    // The file type's icon stands in for the thumbnail, where the icon theme has one.
    const QString icon = setup.viewModel().iconSource();
    EXPECT_TRUE(icon.isEmpty() || icon.startsWith(QStringLiteral("image://themeIcon/"))) << icon.toStdString();

    EXPECT_TRUE(part(compact.get(), "percentText")->isVisible());
    EXPECT_FALSE(part(compact.get(), "progressRing")->isVisible());
    // The view is not built again: the one already on show has to swap its indicator when the
    // setting changes.
    media().downloadsProgressIndicatorStyle.set(DownloadProgressIndicatorStyle::circle);
    EXPECT_FALSE(part(compact.get(), "percentText")->isVisible());
    EXPECT_TRUE(part(compact.get(), "progressRing")->isVisible());
}

TEST_F(DownloadsFeatureTest, TheExpandedViewShowsNameFolderProgressAndRate)
{
    std::unique_ptr<QQuickItem> expanded = create(content().makeExpandedView(), {350, 97});
    ASSERT_NE(expanded, nullptr);
    // The row stays hidden until there is a download to describe.
    EXPECT_FALSE(part(expanded.get(), "downloadRow")->isVisible());
    deliver(0, 0);
    EXPECT_TRUE(part(expanded.get(), "downloadRow")->isVisible());
    EXPECT_EQ(text(expanded.get(), "downloadName"), QStringLiteral("Quarterly Report.pdf"));
    EXPECT_EQ(text(expanded.get(), "downloadFolder"), QStringLiteral("Downloads"));
    EXPECT_EQ(text(expanded.get(), "downloadProgressLabel"), QStringLiteral("0%"));
    EXPECT_EQ(text(expanded.get(), "downloadSpeedLabel"), QStringLiteral("0 KB/s"));
    // 99.6 percent rounds up to 100%, and the rate counts in thousands: 1,500,000 bytes are 1.5
    // MB, where steps of 1024 would give about 1.4.
    deliver(0.996, 1'500'000);
    EXPECT_EQ(text(expanded.get(), "downloadProgressLabel"), QStringLiteral("100%"));
    EXPECT_EQ(text(expanded.get(), "downloadSpeedLabel"), QStringLiteral("1.5 MB/s"));
}

TEST_F(DownloadsFeatureTest, TheExpandedLabelsAreFilledWithTheAccentGradientAndShrinkToFitANarrowRow)
{
    // Delivered before a view exists, so each view built below has to pick up the current download
    // at its creation. The large rate makes for a long speed label.
    deliver(0.42, 123'456'789);
    // From a notch that leaves the labels their room down to one that leaves them none: they shrink
    // together to fit, and stop at 0.7 of their size (14 and 10 pixels at full size).
    std::vector<int> progressSizes;
    // The widths go down, which the order check after the loop relies on.
    for (const qreal width : {420.0, 330.0, 320.0, 310.0, 300.0, 200.0}) {
        SCOPED_TRACE(width);
        std::unique_ptr<QQuickItem> expanded = create(content().makeExpandedView(), {width, 97});
        ASSERT_NE(expanded, nullptr);
        QQuickItem* row = part(expanded.get(), "downloadRow");
        QQuickItem* progress = part(expanded.get(), "downloadProgressLabel");
        QQuickItem* speed = part(expanded.get(), "downloadSpeedLabel");
        ASSERT_TRUE(row && progress && speed);
        for (QQuickItem* label : {progress, speed}) {
            // Drawn as a shape filled with a gradient, not as text of one flat colour.
            EXPECT_FALSE(label->inherits("QQuickText"));
            // The gradient is a plain QObject and not an item, so the search is over QObject
            // children at every depth.
            const QList<QObject*> parts = label->findChildren<QObject*>();
            EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                [](const QObject* piece) { return piece->inherits("QQuickShapeLinearGradient"); }));
        }
        const int progressSize = progress->property("font").value<QFont>().pixelSize();
        const int speedSize = speed->property("font").value<QFont>().pixelSize();
        // The floors are 0.7 of the full sizes in whole pixels: 14 gives 9.8, so 10, and 10 gives
        // 7.
        EXPECT_GE(progressSize, 10);
        EXPECT_GE(speedSize, 7);
        EXPECT_LE(speedSize, 10);
        if (progressSize > 10) {
            // Above their smallest size they end inside the row.
            for (QQuickItem* label : {progress, speed}) {
                // The label's right edge, taken into the row's coordinates, may pass the row's end
                // by one pixel for rounding. At the smallest size this is not checked, since the
                // labels cannot shrink further to fit.
                EXPECT_LE(label->mapToItem(row, QPointF(label->width(), 0)).x(), row->width() + 1);
            }
        }
        progressSizes.push_back(progressSize);
    }
    EXPECT_EQ(progressSizes.front(), 14);
    EXPECT_EQ(progressSizes.back(), 10);
    // Sorted when read backwards means that no narrower width gave a larger size; equal neighbours
    // are allowed.
    EXPECT_TRUE(std::is_sorted(progressSizes.rbegin(), progressSizes.rend()));
    EXPECT_TRUE(std::any_of(progressSizes.begin(), progressSizes.end(), [](int size) {
        return size > 10 && size < 14;
    })) << "some width shrinks them part of the way";
}

TEST_F(DownloadsFeatureTest, TheSettingsPageWritesBothSettingsAndTheResetRestoresThem)
{
    const std::optional<FeatureSettingsPage> page = setup.downloads().settingsPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->placeName(), QStringLiteral("downloads"));
    std::unique_ptr<QQuickItem> view = create({page->page, nullptr, page->properties()}, {640, 480});
    ASSERT_NE(view, nullptr);
    QQuickItem* toggle = part(view.get(), "settings.activities.live.downloads");
    QQuickItem* menu = part(view.get(), "settings.activities.live.downloads.progressIndicator");
    ASSERT_TRUE(toggle && menu);
    EXPECT_TRUE(toggle->property("isOn").toBool());
    EXPECT_EQ(menu->property("selection").toString(), QStringLiteral("percent"));

    // Calls the controls' edited signal as an edit by the user would. The argument types must
    // match its declaration, bool for the toggle and QVariant for the menu, or the call finds no
    // such method.
    QMetaObject::invokeMethod(toggle, "edited", Q_ARG(bool, false));
    QMetaObject::invokeMethod(menu, "edited", Q_ARG(QVariant, QStringLiteral("circle")));
    EXPECT_FALSE(media().isDownloadsLiveActivityEnabled.value());
    EXPECT_EQ(media().downloadsProgressIndicatorStyle.value(), DownloadProgressIndicatorStyle::circle);
    // The controls are read again after the store, to show that the new values came back to them
    // through their bindings.
    EXPECT_FALSE(toggle->property("isOn").toBool());
    EXPECT_EQ(menu->property("selection").toString(), QStringLiteral("circle"));

    // The reset uses the group named by the page itself, so a setting left out of that group would
    // keep its edited value and fail here.
    setup.container.settingsViewModel().reset(*page->resetGroup);
    EXPECT_TRUE(media().isDownloadsLiveActivityEnabled.value());
    EXPECT_EQ(menu->property("selection").toString(), QStringLiteral("percent"));

    // A stored style that names no case reads as the percentage.
    setup.defaults.setValue(QStringLiteral("settings.live.downloads.progressIndicatorStyle"), QStringLiteral("bars"));
    EXPECT_EQ(media().downloadsProgressIndicatorStyle.value(), DownloadProgressIndicatorStyle::percent);
}

} // namespace
} // namespace larkspire
