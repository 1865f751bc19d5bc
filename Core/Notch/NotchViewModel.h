#pragma once

// The one object through which the program talks to the notch, and the face
// the notch views bind to.
//
// Every feature sends its commands through send(); the notch views bind to the
// properties below; the application feeds it the screen geometry
// (updateDimensions()), the menu-bar state and the fullscreen state. It owns the
// notch engine, mirrors the engine's model, outline flag and stroke colour, and
// derives the model that is actually displayed (NotchPresentation holds the
// rules). What a gesture may do is decided by its NotchInteractionPolicy, the
// timed steps of an expansion are played by its NotchExpansionChoreography, and
// the swipe and Focus-close stretches are kept by their own objects; the view
// model only exposes them.
//
//   NotchViewModel viewModel(settings, scheduler, defaults, notifications,
//       [&](const NotchSettingsProviding& s) { return screens.metrics(s.screenSelectionPreferences()); },
//       [] { return desktopAsksToReduceMotion(); });
//   viewModel.send(NotchState::showLiveActivity(item));
//
// For QML every published value and every derived value is a property; the
// derived ones (displayed model, sizes, radii, content effects) all change with
// displayChanged(). changeAnimation is the animation of the latest change, read
// it in a change handler to animate that change with the right curve. The
// interaction predicates read the settings, so they are invokable functions that
// the views call when a gesture happens rather than bindings.
//
// Waits (expansion, stretches, the boost) go through the Scheduler; every one
// holds the view model's parts weakly and does nothing once they are gone,
// except that a pending Focus-close step still runs its completion. Main
// thread only.

#include "Core/Notch/NotchAnimations.h"
#include "Core/Notch/NotchContentTransition.h"
#include "Core/Notch/NotchEngine.h"
#include "Core/Notch/NotchExpansionChoreography.h"
#include "Core/Notch/NotchFocusCloseStretch.h"
#include "Core/Notch/NotchInteractionPolicy.h"
#include "Core/Notch/NotchModel.h"
#include "Core/Notch/NotchPresentation.h"
#include "Core/Notch/NotchScreenMetrics.h"
#include "Core/Notch/NotchState.h"
#include "Core/Notch/NotchSurfaceModel.h"
#include "Core/Notch/NotchSwipeStretch.h"
#include "Core/Notch/SwipeInteraction.h"
#include "Core/Settings/NotchSettingsProviding.h"
#include "Foundation/NotificationCenter.h"
#include "Foundation/Published.h"
#include "Foundation/Scheduler.h"

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class UserDefaults;

class NotchViewModel : public NotchSurfaceModel {
    Q_OBJECT
    Q_PROPERTY(bool hasDisplayedContent READ hasDisplayedContent NOTIFY hasDisplayedContentChanged)
    Q_PROPERTY(bool isMenuBarRevealed READ isMenuBarRevealed NOTIFY isMenuBarRevealedChanged)
    Q_PROPERTY(bool isPressed READ isPressed WRITE setPressed NOTIFY isPressedChanged)
    Q_PROPERTY(QSizeF displayedSize READ displayedSize NOTIFY displayChanged)
    Q_PROPERTY(bool isDynamicIsland READ isDynamicIsland NOTIFY displayChanged)
public:
    using ScreenMetricsProvider = std::function<std::optional<NotchScreenMetrics>(const NotchSettingsProviding&)>;
    using ReduceMotionProvider = std::function<bool()>;
    using HomePageHoverPolicy = NotchInteractionPolicy::HomePageHoverPolicy;

    struct Options {
        // Used for every transition when given; otherwise the animations follow
        // the settings' preset and the desktop's reduce-motion wish.
        std::optional<NotchAnimations> animations;
        // Handed to a newly created engine.
        std::optional<double> hideDelay;
        std::optional<double> queueDelay;
        // An engine to use instead of a new one; the view model owns it.
        std::unique_ptr<NotchEngine> engine;
    };

    // `settings`, `scheduler`, `defaults` and `notifications` must outlive the view model.
    NotchViewModel(const NotchSettingsProviding& settings, Scheduler& scheduler, const UserDefaults& defaults,
        NotificationCenter& notifications, ScreenMetricsProvider screenMetrics, ReduceMotionProvider reduceMotion,
        Options options = {}, QObject* parent = nullptr);
    ~NotchViewModel() override;

    NotchEngine& engine() { return *engine_; }
    const NotchEngine& engine() const { return *engine_; }
    NotchAnimations animations() const { return engine_->animations(); }

    // Commands, dimensions and presentation

    // Hands the command to the engine, synchronously.
    void send(const NotchState& command);
    // Recomputes the notch geometry from the screen metrics and the size
    // settings; without a screen the geometry is kept.
    Q_INVOKABLE void updateDimensions();
    Q_INVOKABLE void setMenuBarRevealed(bool revealed);
    Q_INVOKABLE void setActivityPresentationHidden(bool hidden);

    // The mirror of the engine's model, for C++ subscribers.
    Published<NotchModel>& notchModelPublisher() { return notchModel_; }
    const NotchModel& notchModel() const override { return notchModel_.value(); }
    double swipeStretchProgress() const override { return swipeStretch_.progress(); }
    const std::optional<SwipeInteraction>& swipeInteraction() const { return swipeStretch_.interaction(); }
    QString swipeInteractionName() const override { return swipeStretch_.interactionName(); }
    bool isActivityPresentationHidden() const override { return isActivityPresentationHidden_; }
    bool hasDisplayedContent() const { return hasDisplayedContent_; }
    double topInset() const override { return topInset_; }
    bool isMenuBarRevealed() const { return isMenuBarRevealed_; }
    bool isLocked() const override { return isLocked_; }
    void setLocked(bool locked) override;
    bool isHoveringScrollableContent() const override { return isHoveringScrollableContent_; }
    void setHoveringScrollableContent(bool hovering) override;
    bool showNotch() const override { return showNotch_; }
    bool isPressed() const { return isPressed_; }
    void setPressed(bool pressed);
    QColor cachedStrokeColor() const override { return cachedStrokeColor_; }
    double pressScale() const override { return pressScale_; }
    void setPressScale(double scale) override;
    double focusCloseStretchWidth() const override { return focusCloseStretch_.width(); }
    double focusCloseStretchHeight() const override { return focusCloseStretch_.height(); }
    const NotchAnimation& changeAnimation() const override { return changeAnimation_; }

    // The model under the menu bar, fullscreen and lock rules, as it stands now.
    NotchPresentation presentation() const;
    NotchModel displayedNotchModel() const override { return presentation().displayedModel(); }
    // The displayed model's temporary notification, else its live activity, else null.
    NotchContentPointer displayedContent() const { return presentation().displayedContent(); }
    QSizeF displayedSize() const;
    NotchCornerRadii displayedCornerRadius() const override;
    bool isDynamicIsland() const { return notchModel().isDynamicIsland; }
    QString displayedContentID() const override;
    QColor displayedStrokeColor() const override;
    bool isDisplayingExpandedLiveActivity() const override { return presentation().isDisplayingExpandedLiveActivity(); }
    bool displayedContentUsesResizeEffect() const override;
    bool displayedContentAppliesPressScale() const override;
    bool shouldRenderStroke() const override;
    // The width a revealed menu bar must leave free for a wide live activity, or none.
    std::optional<double> menuBarCoveringActivityWidth() const;
    QSizeF interactiveNotchSize() const override;
    double dynamicIslandCornerRadius() const override;
    double contentResizeBlurRadius() const override;
    double contentResizeOpacity() const override;
    // The current animations of the outline stroke and of the notch appearing
    // or disappearing; read at each change, so a new preset applies at once.
    larkspire::NotchAnimation strokeVisibilityAnimation() const override { return animations().strokeVisibility; }
    larkspire::NotchAnimation notchVisibilityAnimation() const override { return animations().notchVisibility; }
    // How content enters and leaves a notch of this height, from the current animations.
    larkspire::NotchContentTransition contentTransition(
        double notchHeight, double baseHeight, bool isExpandedPresentation) const override;
    QUrl displayedViewComponent() const override;
    QObject* displayedViewModel() const override;
    QVariantMap displayedViewProperties() const override;

    Q_INVOKABLE bool isLiveActivityInstalled(const QString& id) const;
    // The id of the expandable activity waiting under the expanded home page, or none.
    std::optional<QString> activityBeneathHome() const;

    // Interaction and expansion

    Q_INVOKABLE bool canExpandActiveLiveActivity() const { return interactionPolicy_.canExpandActiveLiveActivity(); }
    Q_INVOKABLE bool shouldExpandActiveContentOnClick() const
    {
        return interactionPolicy_.shouldExpandActiveContentOnClick();
    }
    Q_INVOKABLE bool shouldExpandActiveContentOnPressAndHold() const
    {
        return interactionPolicy_.shouldExpandActiveContentOnPressAndHold();
    }
    Q_INVOKABLE bool shouldExpandActiveContentOnHover() const
    {
        return interactionPolicy_.shouldExpandActiveContentOnHover();
    }
    Q_INVOKABLE bool shouldOpenHomePageOnHover() const { return interactionPolicy_.shouldOpenHomePageOnHover(); }
    Q_INVOKABLE bool shouldCollapseActiveContentOnHoverLeaves() const
    {
        return interactionPolicy_.shouldCollapseActiveContentOnHoverLeaves();
    }
    Q_INVOKABLE bool canRestoreDismissedContent() const { return interactionPolicy_.canRestoreDismissedContent(); }
    Q_INVOKABLE bool canDismissWithMouseDrag() const { return interactionPolicy_.canDismissWithMouseDrag(); }
    Q_INVOKABLE bool canDismissWithTrackpadSwipe() const { return interactionPolicy_.canDismissWithTrackpadSwipe(); }
    Q_INVOKABLE bool canRestoreWithMouseDrag() const { return interactionPolicy_.canRestoreWithMouseDrag(); }
    Q_INVOKABLE bool canRestoreWithTrackpadSwipe() const { return interactionPolicy_.canRestoreWithTrackpadSwipe(); }

    // Installed by the event coordinator: may hovering over this live activity
    // open the home pages above it. Without a policy the answer is no.
    void setHomePageHoverPolicy(HomePageHoverPolicy policy)
    {
        interactionPolicy_.setHomePageHoverPolicy(std::move(policy));
    }

    // Expands the presented content after a short settling wait.
    void performActiveLiveActivityExpansion() { expansion_.performActiveLiveActivityExpansion(); }
    // Expands the live activity with this id now, or as soon as it arrives (about 0.5 s at most).
    Q_INVOKABLE void expandActiveLiveActivity(const QString& id) { expansion_.expandActiveLiveActivity(id); }
    Q_INVOKABLE void switchExpanded(const QString& id) { expansion_.switchExpanded(id); }
    Q_INVOKABLE void presentAboveCurrentContentWhileOpen(const QString& id)
    {
        expansion_.presentAboveCurrentContentWhileOpen(id);
    }
    Q_INVOKABLE void handleActiveContentTap() { expansion_.handleActiveContentTap(); }
    Q_INVOKABLE void openActiveWindowLink();
    Q_INVOKABLE void dismissActiveContent();
    // The pointer rests on (or left) the temporary notification `id`: with the
    // hover expand interaction its timer's hide waits until the pointer leaves.
    void setPointerRestingOnTemporaryNotification(const QString& id, bool resting);
    void updateSwipeStretch(SwipeInteraction interaction, double progress)
    {
        swipeStretch_.update(interaction, progress);
    }
    // For QML: `interaction` is "dismiss" or "restore"; anything else is ignored.
    Q_INVOKABLE void updateSwipeStretch(const QString& interaction, double progress)
    {
        swipeStretch_.update(interaction, progress);
    }
    Q_INVOKABLE void resetSwipeStretch() { swipeStretch_.reset(); }
    // Plays the narrowing stretch before a Focus activity closes, then runs `completion`.
    void triggerFocusCloseAnimation(const QString& id, std::function<void()> completion);

    bool isExpansionPending() const { return expansion_.isExpansionPending(); }
    bool isFocusCloseAnimating() const { return focusCloseStretch_.isAnimating(); }

Q_SIGNALS:
    void hasDisplayedContentChanged();
    void isMenuBarRevealedChanged();
    void isPressedChanged();

private:
    static std::unique_ptr<NotchEngine> makeEngine(const NotchSettingsProviding& settings, Scheduler& scheduler,
        const UserDefaults& defaults, ReduceMotionProvider reduceMotion, Options& options);
    void bindToEngine();
    void followStretches();
    void setChangeAnimation(const NotchAnimation& animation);
    void refreshHasDisplayedContent(bool always);
    NotchViewDescription displayedView() const;

    const NotchSettingsProviding& settings_;
    Scheduler& scheduler_;
    NotificationCenter& notifications_;
    ScreenMetricsProvider screenMetrics_;
    std::unique_ptr<NotchEngine> engine_;

    Published<NotchModel> notchModel_;
    bool isActivityPresentationHidden_ = false;
    bool hasDisplayedContent_ = false;
    double topInset_ = 0;
    bool isMenuBarRevealed_ = false;
    bool isLocked_ = false;
    bool isHoveringScrollableContent_ = false;
    bool showNotch_ = false;
    bool isPressed_ = false;
    QColor cachedStrokeColor_ = QColor(0, 0, 0, 0);
    double pressScale_ = 1;
    NotchAnimation changeAnimation_;

    NotchInteractionPolicy interactionPolicy_;
    NotchExpansionChoreography expansion_;
    NotchSwipeStretch swipeStretch_;
    NotchFocusCloseStretch focusCloseStretch_;
    SubscriptionBag subscriptions_;
};

} // namespace larkspire
