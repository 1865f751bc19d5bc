#pragma once

// What the home pages' pager (Views/HomePageNotchView.qml) shows and does:
// the active pages in order, the view of each (from the feature that owns the
// page; none for a page whose feature this build does not have), the scroll
// axis and the mouse wheel's cooldown; and the notch commands it sends: the
// page on screen becomes the home live activity's page (so the notch takes its
// size and the page indicator marks it), a back swipe on the first page hands
// the notch to the activity beneath, and a pager that goes away leaves the
// home pages on their first page for the next expansion. Main thread only.

#include "Core/FeatureServices/FeatureHomePage.h"
#include "Core/Notch/NotchSurfaceModel.h"
#include "Core/Settings/HomePages.h"
#include "Foundation/Published.h"
#include "Foundation/Subscription.h"

#include <QHash>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace larkspire {

class HomePageNotchContent;
class NotchViewModel;
class SettingsViewModel;

class HomePagePager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the home pages' one pager is handed to the view")
    Q_PROPERTY(QStringList pages READ pageNames NOTIFY pagesChanged)
    Q_PROPERTY(bool isVertical READ isVertical NOTIFY appearanceChanged)
    // Seconds between two wheel pages; null while wheel paging is off.
    Q_PROPERTY(QVariant wheelCooldown READ wheelCooldown NOTIFY appearanceChanged)
    // The notch is painted opaque black (not glass) beneath the pages.
    Q_PROPERTY(bool isBackgroundOpaqueBlack READ isBackgroundOpaqueBlack NOTIFY appearanceChanged)
    // The notch's base height and its height as displayed, in points.
    Q_PROPERTY(double baseHeight READ baseHeight NOTIFY geometryChanged)
    Q_PROPERTY(double notchHeight READ notchHeight NOTIFY geometryChanged)
    // The notch, for the pager's pointer marks.
    Q_PROPERTY(larkspire::NotchSurfaceModel* notch READ notchSurface CONSTANT)
public:
    // `trayHoldsFiles`: the file tray's; null without a tray, which then holds nothing.
    HomePagePager(NotchViewModel& notch, SettingsViewModel& settings, const QList<FeatureHomePage>& views,
        Published<bool>* trayHoldsFiles, QObject* parent = nullptr);
    ~HomePagePager() override;

    static QUrl viewComponent();

    NotchViewModel& notchViewModel() const { return notch_; }
    NotchSurfaceModel* notchSurface() const;
    // The pages shown, in order: the store's rule with whether the tray holds
    // files, the shelf allowed while the tray and drag-and-drop switches are both on.
    QList<HomePages> activePages() const;
    bool trayHoldsFiles() const { return trayHoldsFiles_ != nullptr && trayHoldsFiles_->value(); }
    QStringList pageNames() const { return homePageRawValues(activePages()); }
    std::shared_ptr<HomePageNotchContent> makeContent(HomePages page);

    bool isVertical() const;
    QVariant wheelCooldown() const;
    bool isBackgroundOpaqueBlack() const;
    double baseHeight() const;
    double notchHeight() const;

    // The view of a page: {component, model, properties}; an empty component
    // when no feature of this build fills it.
    Q_INVOKABLE QVariantMap pageView(const QString& page) const;
    // Panel pages start below the camera housing in a horizontal notch-form pager.
    Q_INVOKABLE bool isPanelPage(const QString& page) const;
    // The page one step after (or before) `page`; empty past either end.
    Q_INVOKABLE QString pageAfterStep(const QString& page, bool forward) const;
    // Makes the home live activity show `page`, unless it does already.
    Q_INVOKABLE void showPageInNotch(const QString& page);
    // A trackpad swipe back on `page`: on the first page the notch goes to the
    // live activity the home pages cover.
    Q_INVOKABLE void swipedBack(const QString& page);
    // The page list became empty: the home pages go away.
    Q_INVOKABLE void hideHomePages();
    // The pager left the screen: the home pages open on their first page next time.
    Q_INVOKABLE void pagerDisappeared();
    // Collapses the notch unless it is locked open (for pages that open elsewhere).
    Q_INVOKABLE void collapse();

Q_SIGNALS:
    void pagesChanged();
    void appearanceChanged();
    void geometryChanged();

private:
    NotchViewModel& notch_;
    SettingsViewModel& settings_;
    QHash<HomePages, std::function<NotchViewDescription()>> views_;
    Published<bool>* trayHoldsFiles_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
