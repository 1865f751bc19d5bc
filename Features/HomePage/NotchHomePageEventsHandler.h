#pragma once

// Puts the home pages into the notch and takes them out: a show installs the
// live activity "home.active" on the chosen page (the first active page when
// the chosen one is not active) or removes it when no page is active; 0.6 s
// after every collapse the home pages go back to their first page. It also
// runs customise mode, "home.customize": a fresh customisation over the
// expanded notch, shown again when the grid gains or loses a row, saved by
// Done, dropped by Cancel and when the notch stops showing it expanded (it
// collapsed, or other content took its place, a temporary notice included).
// Main thread only.

#include "Core/Settings/HomePages.h"
#include "Foundation/Scheduler.h"
#include "Foundation/Subscription.h"

#include <QObject>

#include <memory>
#include <optional>

namespace larkspire {

class HomeCustomizeModel;
class HomePagePager;
class HomePageSettingsStore;
class NotchViewModel;

enum class HomePageEvent { show, hide };

class NotchHomePageEventsHandler : public QObject {
    Q_OBJECT
public:
    static constexpr double firstPageResetDelay = 0.6;

    NotchHomePageEventsHandler(NotchViewModel& notch, HomePageSettingsStore& settings, HomePagePager& pager,
        Scheduler& scheduler, QObject* parent = nullptr);
    ~NotchHomePageEventsHandler() override;

    // Does not look at the home pages' switch: the callers do.
    void handleHomePage(HomePageEvent event, std::optional<HomePages> initialPage = std::nullopt);
    // The pointer rests on the idle notch: over nothing the home pages open
    // expanded; over content that allows it they open above it while the
    // notch is open, on the media player over music with an empty tray. An
    // expanded notch with expandable content keeps it.
    void handleIdleHover();
    void startCustomizing();

    // The customisation on screen; null outside customise mode.
    HomeCustomizeModel* customization() const { return customization_.get(); }

private:
    void scheduleFirstPageReset();
    void resetToFirstPageIfNeeded();
    void showCustomization();
    void endCustomizing(bool save);
    bool isShowingCustomizationExpanded() const;

    NotchViewModel& notch_;
    HomePageSettingsStore& settings_;
    HomePagePager& pager_;
    Scheduler& scheduler_;
    SubscriptionBag collapseObservation_;
    DelayedTask resetTask_;
    std::unique_ptr<HomeCustomizeModel> customization_;
    SubscriptionBag customizeObservations_;
    QMetaObject::Connection rowsObservation_;
};

} // namespace larkspire
