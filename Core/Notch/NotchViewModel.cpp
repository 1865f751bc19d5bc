#include "Core/Notch/NotchViewModel.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Foundation/MainThread.h"

#include <QPointer>

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

// The smallest base size the notch takes, whatever the size settings hold: with
// a height of 12 the default top radius (height / 3 − 4) is still not negative.
constexpr double minimumBaseWidth = 1;
constexpr double minimumBaseHeight = 12;

constexpr double expansionSettleDelay = 0.016;
constexpr double expansionFinishDelay = 0.120;
constexpr double contentCheckInterval = 0.025;
constexpr int contentChecks = 20;
constexpr double presentationBoostLifetime = 1.5;
constexpr double focusCloseStretchDuration = 0.1;
constexpr double focusCloseSettleDuration = 0.4;

bool hasID(const NotchContentPointer& content, const QString& id)
{
    return content && content->id() == id;
}

// 1.5 p / (p + 0.5): 0 at p = 0, 1 at p = 1.
double easedProgress(double progress)
{
    return progress <= 0 ? 0 : 1.5 * progress / (progress + 0.5);
}

struct BaseGeometry {
    double width;
    double height;
    double scale;
    bool isDynamicIsland;
};

BaseGeometry baseGeometry(const NotchScreenMetrics& metrics, double widthAdjustment, double heightAdjustment)
{
    const double s = std::max(metrics.width / 1440.0, 0.35);
    const double scale = s > 1 ? 1 + (s - 1) * 0.35 : s;
    const double correction = metrics.topInset == 0 ? -1 : 0;
    double width = 0;
    double height = 0;
    if (metrics.notchSize) {
        width = metrics.notchSize->width() + 14 * scale + widthAdjustment;
        height = metrics.notchSize->height() + heightAdjustment + correction;
    } else {
        width = metrics.topInset != 0 ? 190 * scale + widthAdjustment : (120 * scale + widthAdjustment) * 0.85;
        height = heightAdjustment + 26 + correction;
    }
    return {std::max(width, minimumBaseWidth), std::max(height, minimumBaseHeight), scale, metrics.topInset == 0};
}

} // namespace

NotchViewModel::NotchViewModel(const NotchSettingsProviding& settings, Scheduler& scheduler,
    const UserDefaults& defaults, NotificationCenter& notifications, ScreenMetricsProvider screenMetrics,
    ReduceMotionProvider reduceMotion, Options options, QObject* parent)
    : QObject(parent),
      settings_(settings),
      scheduler_(scheduler),
      notifications_(notifications),
      screenMetrics_(std::move(screenMetrics)),
      engine_(std::move(options.engine)),
      notchModel_(NotchModel {}, [this] { Q_EMIT notchModelChanged(); })
{
    if (!engine_) {
        auto provider = [fixed = options.animations, &settings, reduceMotion = std::move(reduceMotion)] {
            if (fixed) {
                return *fixed;
            }
            return NotchAnimations::current(settings.notchAnimationPreset(), reduceMotion && reduceMotion());
        };
        engine_ = std::make_unique<NotchEngine>(
            scheduler, defaults, std::move(provider), options.hideDelay, options.queueDelay);
    }
    updateDimensions();
    bindToEngine();
}

NotchViewModel::~NotchViewModel() = default;

void NotchViewModel::bindToEngine()
{
    notchModel_.set(engine_->notchModel());
    showNotch_ = engine_->showNotch();
    cachedStrokeColor_ = engine_->cachedStrokeColor();
    hasDisplayedContent_ = displayedContent() != nullptr;

    subscriptions_.add(engine_->notchModelPublisher().subscribe(this,
        [this](const NotchModel& model) {
            setChangeAnimation(engine_->modelAnimation());
            notchModel_.set(model);
            refreshHasDisplayedContent(false);
            Q_EMIT displayChanged();
        },
        {.dropFirst = true}));
    subscriptions_.add(engine_->showNotchPublisher().subscribe(this,
        [this](const bool& show) {
            if (show != showNotch_) {
                showNotch_ = show;
                Q_EMIT showNotchChanged();
                Q_EMIT displayChanged();
            }
        },
        {.dropDuplicates = true}));
    subscriptions_.add(engine_->cachedStrokeColorPublisher().subscribe(this,
        [this](const QColor& color) {
            if (color != cachedStrokeColor_) {
                cachedStrokeColor_ = color;
                Q_EMIT cachedStrokeColorChanged();
            }
        },
        {.dropDuplicates = true}));
    subscriptions_.add(notifications_.observe(
        NotchContentPriority::prioritiesDidChangeNotification(), this, [this](const Notification&) {
            scheduler_.post(weakly(this, [this] { engine_->refreshLiveActivityPriorities(); }));
        }));
}

void NotchViewModel::send(const NotchState& command)
{
    engine_->send(command);
}

void NotchViewModel::updateDimensions()
{
    const auto metrics = screenMetrics_ ? screenMetrics_(settings_) : std::nullopt;
    if (!metrics) {
        return;
    }
    if (topInset_ != metrics->topInset) {
        topInset_ = metrics->topInset;
        Q_EMIT topInsetChanged();
    }
    const auto geometry = baseGeometry(
        *metrics, static_cast<double>(settings_.notchWidth()), static_cast<double>(settings_.notchHeight()));
    engine_->updateGeometry(geometry.width, geometry.height, geometry.scale, geometry.isDynamicIsland);
}

void NotchViewModel::setChangeAnimation(const NotchAnimation& animation)
{
    if (changeAnimation_ != animation) {
        changeAnimation_ = animation;
        Q_EMIT changeAnimationChanged();
    }
}

void NotchViewModel::refreshHasDisplayedContent(bool always)
{
    const bool has = displayedContent() != nullptr;
    if (always || has != hasDisplayedContent_) {
        hasDisplayedContent_ = has;
        Q_EMIT hasDisplayedContentChanged();
    }
}

void NotchViewModel::setMenuBarRevealed(bool revealed)
{
    if (revealed == isMenuBarRevealed_) {
        return;
    }
    const auto current = animations();
    setChangeAnimation(revealed ? current.contentHide : current.contentShow);
    isMenuBarRevealed_ = revealed;
    Q_EMIT isMenuBarRevealedChanged();
    Q_EMIT displayChanged();
}

void NotchViewModel::setActivityPresentationHidden(bool hidden)
{
    if (hidden == isActivityPresentationHidden_) {
        return;
    }
    resetSwipeStretch();
    setChangeAnimation(animations().notchVisibility);
    isActivityPresentationHidden_ = hidden;
    Q_EMIT isActivityPresentationHiddenChanged();
    refreshHasDisplayedContent(true);
    Q_EMIT displayChanged();
}

void NotchViewModel::setLocked(bool locked)
{
    if (locked != isLocked_) {
        isLocked_ = locked;
        Q_EMIT isLockedChanged();
        Q_EMIT displayChanged();
    }
}

void NotchViewModel::setHoveringScrollableContent(bool hovering)
{
    if (hovering != isHoveringScrollableContent_) {
        isHoveringScrollableContent_ = hovering;
        Q_EMIT isHoveringScrollableContentChanged();
    }
}

void NotchViewModel::setPressed(bool pressed)
{
    if (pressed != isPressed_) {
        isPressed_ = pressed;
        Q_EMIT isPressedChanged();
    }
}

void NotchViewModel::setPressScale(double scale)
{
    if (scale != pressScale_) {
        pressScale_ = scale;
        Q_EMIT pressScaleChanged();
    }
}

QString NotchViewModel::swipeInteractionName() const
{
    if (!swipeInteraction_) {
        return {};
    }
    return *swipeInteraction_ == SwipeInteraction::dismiss ? QStringLiteral("dismiss") : QStringLiteral("restore");
}

// Displayed model and the values derived from it

NotchModel NotchViewModel::displayedNotchModel() const
{
    NotchModel model = notchModel();
    if (isMenuBarRevealed_ && !model.isLiveActivityExpanded && !model.temporaryNotificationContent) {
        model.liveActivityContent.reset();
    } else if (isActivityPresentationHidden_ && !isLocked_) {
        model.liveActivityContent.reset();
        model.isLiveActivityExpanded = false;
    }
    return model;
}

NotchContentPointer NotchViewModel::displayedContent() const
{
    // The same rules as displayedNotchModel(), without copying the model.
    const NotchModel& model = notchModel();
    if (model.temporaryNotificationContent) {
        return model.temporaryNotificationContent;
    }
    if (isMenuBarRevealed_ && !model.isLiveActivityExpanded) {
        return nullptr;
    }
    if (isActivityPresentationHidden_ && !isLocked_) {
        return nullptr;
    }
    return model.liveActivityContent;
}

QSizeF NotchViewModel::displayedSize() const
{
    return displayedNotchModel().size();
}

NotchCornerRadii NotchViewModel::displayedCornerRadius() const
{
    return displayedNotchModel().cornerRadius();
}

QString NotchViewModel::displayedContentID() const
{
    const auto content = displayedContent();
    return content ? content->id() : QString();
}

QColor NotchViewModel::displayedStrokeColor() const
{
    const auto content = displayedContent();
    return content ? content->strokeColor() : QColor(Qt::transparent);
}

bool NotchViewModel::isDisplayingExpandedLiveActivity() const
{
    const auto content = displayedContent();
    return displayedNotchModel().isLiveActivityExpanded && content && content->isExpandable();
}

bool NotchViewModel::displayedContentUsesResizeEffect() const
{
    const auto content = displayedContent();
    return content && content->usesContentResizeEffect();
}

bool NotchViewModel::displayedContentAppliesPressScale() const
{
    const auto content = displayedContent();
    return !content || content->appliesPressScale();
}

bool NotchViewModel::shouldRenderStroke() const
{
    if (displayedContent()) {
        return true;
    }
    // The outline is held for a moment after the content went away.
    return showNotch_ && !notchModel().hasPresentedContent();
}

std::optional<double> NotchViewModel::menuBarCoveringActivityWidth() const
{
    const NotchModel& model = notchModel();
    if (isLocked_ || isActivityPresentationHidden_ || model.isLiveActivityExpanded || model.temporaryNotificationContent
        || !model.liveActivityContent) {
        return std::nullopt;
    }
    const double width = model.size().width();
    if (width > model.baseWidth + 4) {
        return width;
    }
    return std::nullopt;
}

QSizeF NotchViewModel::interactiveNotchSize() const
{
    const NotchModel model = displayedNotchModel();
    const QSizeF size = model.size();
    double width = size.width();
    double height = size.height();
    const double eased = easedProgress(swipeStretchProgress_);
    if (swipeInteraction_ == SwipeInteraction::restore) {
        height += 10 * eased;
    } else if (swipeInteraction_ == SwipeInteraction::dismiss) {
        const auto content = displayedContent();
        const bool expanded = model.isLiveActivityExpanded && content && content->isExpandable();
        if (expanded || height > model.baseHeight + 1) {
            const double k = std::clamp(0.16 * height, 12.0, 28.0);
            height = std::max(height - k * eased, model.baseHeight);
        } else {
            const double k = std::clamp(0.18 * width, 28.0, 44.0);
            width = std::max(width - k * eased, height);
        }
    }
    return {width + focusCloseStretchWidth_, height + focusCloseStretchHeight_};
}

double NotchViewModel::dynamicIslandCornerRadius() const
{
    const double height = interactiveNotchSize().height();
    const bool expanded = isDisplayingExpandedLiveActivity();
    const auto content = displayedContent();
    if (const auto* island = dynamic_cast<const DynamicIslandCustomizable*>(content.get())) {
        return expanded ? island->expandedDynamicIslandCornerRadius(height) : island->dynamicIslandCornerRadius(height);
    }
    return expanded ? height * 0.2 : height * 0.5;
}

double NotchViewModel::contentResizeBlurRadius() const
{
    if (!swipeInteraction_) {
        return 0;
    }
    return 8 * std::min(easedProgress(swipeStretchProgress_), 1.0);
}

double NotchViewModel::contentResizeOpacity() const
{
    if (!swipeInteraction_) {
        return 1;
    }
    return std::max(1 - 0.2 * easedProgress(swipeStretchProgress_), 0.0);
}

NotchContentTransition NotchViewModel::contentTransition(
    double notchHeight, double baseHeight, bool isExpandedPresentation) const
{
    return NotchContentTransition::make(animations(), notchHeight, baseHeight, isExpandedPresentation);
}

NotchViewDescription NotchViewModel::displayedView() const
{
    const auto content = displayedContent();
    if (!content) {
        return {};
    }
    return isDisplayingExpandedLiveActivity() ? content->makeExpandedView() : content->makeView();
}

QUrl NotchViewModel::displayedViewComponent() const
{
    return displayedView().component;
}

QObject* NotchViewModel::displayedViewModel() const
{
    return displayedView().model.data();
}

QVariantMap NotchViewModel::displayedViewProperties() const
{
    return displayedView().properties;
}

bool NotchViewModel::isLiveActivityInstalled(const QString& id) const
{
    return hasID(notchModel().liveActivityContent, id);
}

std::optional<QString> NotchViewModel::activityBeneathHome() const
{
    const NotchModel& model = notchModel();
    if (!model.isPresentingExpandedLiveActivity() || !model.liveActivityContent
        || !model.liveActivityContent->handsBackToActivityBeneath()) {
        return std::nullopt;
    }
    const auto beneath = engine_->activityBeneathPresentation();
    if (beneath && beneath->isExpandable() && beneath->expandsOnTap()) {
        return beneath->id();
    }
    return std::nullopt;
}

// Interaction predicates

bool NotchViewModel::canExpandActiveLiveActivity() const
{
    const NotchModel& model = notchModel();
    if (isMenuBarRevealed_) {
        return false;
    }
    if (isActivityPresentationHidden_ && !isLocked_ && !model.temporaryNotificationContent) {
        return false;
    }
    if (isLocked_) {
        if (model.temporaryNotificationContent) {
            if (model.temporaryNotificationContent->staysCollapsedWhileLocked()) {
                return false;
            }
        } else if (!model.liveActivityContent || !model.liveActivityContent->expandsWhileLocked()) {
            return false;
        }
    }
    return engine_->canExpandActiveLiveActivity();
}

bool NotchViewModel::shouldExpandActiveContentOnClick() const
{
    return settings_.isNotchTapToExpandEnabled() && settings_.notchExpandInteraction() == NotchExpandInteraction::click
        && canExpandActiveLiveActivity();
}

bool NotchViewModel::shouldExpandActiveContentOnPressAndHold() const
{
    return settings_.isNotchTapToExpandEnabled()
        && settings_.notchExpandInteraction() == NotchExpandInteraction::pressAndHold && canExpandActiveLiveActivity();
}

bool NotchViewModel::shouldExpandActiveContentOnHover() const
{
    return settings_.isNotchTapToExpandEnabled() && settings_.notchExpandInteraction() == NotchExpandInteraction::hover
        && canExpandActiveLiveActivity();
}

bool NotchViewModel::shouldOpenHomePageOnHover() const
{
    if (!settings_.isNotchTapToExpandEnabled() || settings_.notchExpandInteraction() != NotchExpandInteraction::hover) {
        return false;
    }
    if (isLocked_ || isActivityPresentationHidden_) {
        return false;
    }
    const NotchModel& model = notchModel();
    if (model.temporaryNotificationContent || model.isPresentingExpandedLiveActivity()) {
        return false;
    }
    // The home pages themselves answer no through the policy: they expand on a tap.
    if (!model.liveActivityContent) {
        return false;
    }
    return homePageHoverPolicy_ && homePageHoverPolicy_(*model.liveActivityContent);
}

bool NotchViewModel::shouldCollapseActiveContentOnHoverLeaves() const
{
    const auto content = displayedContent();
    return settings_.notchCollapseInteraction() == NotchCollapseInteraction::hoverLeaves
        && isDisplayingExpandedLiveActivity() && content && !content->staysOpenWhenPointerLeaves();
}

bool NotchViewModel::canRestoreDismissedContent() const
{
    return !isLocked_ && (engine_->hasLastDismissedContent() || !engine_->dismissedLiveActivityIDs().isEmpty());
}

bool NotchViewModel::isSwipeBlockedByFullscreen() const
{
    return isActivityPresentationHidden_ && !isLocked_ && !notchModel().temporaryNotificationContent;
}

bool NotchViewModel::canDismissWithGesture(bool gestureEnabled) const
{
    const auto content = displayedContent();
    if (content && content->awaitsCompletion()) {
        return false;
    }
    if (!gestureEnabled || !settings_.isNotchSwipeDismissEnabled() || isSwipeBlockedByFullscreen()) {
        return false;
    }
    if (!content || !content->isSwipeDismissable()) {
        return false;
    }
    if (content->isDismissableOnlyWhenExpanded()) {
        return notchModel().isLiveActivityExpanded;
    }
    return true;
}

bool NotchViewModel::canDismissWithMouseDrag() const
{
    return canDismissWithGesture(settings_.isNotchMouseDragGesturesEnabled());
}

bool NotchViewModel::canDismissWithTrackpadSwipe() const
{
    return canDismissWithGesture(settings_.isNotchTrackpadSwipeGesturesEnabled());
}

bool NotchViewModel::canRestoreWithGesture(bool gestureEnabled) const
{
    return !isLocked_ && gestureEnabled && settings_.isNotchSwipeRestoreEnabled() && canRestoreDismissedContent();
}

bool NotchViewModel::canRestoreWithMouseDrag() const
{
    return canRestoreWithGesture(settings_.isNotchMouseDragGesturesEnabled());
}

bool NotchViewModel::canRestoreWithTrackpadSwipe() const
{
    return canRestoreWithGesture(settings_.isNotchTrackpadSwipeGesturesEnabled());
}

// Expansion

void NotchViewModel::cancelExpansion()
{
    expansionTask_.cancel();
}

void NotchViewModel::performActiveLiveActivityExpansion()
{
    cancelExpansion();
    expansionTask_ = scheduler_.schedule(expansionSettleDelay, weakly(this, [this] {
        engine_->handleActiveContentTap();
        // The handle stays pending while the expansion settles.
        expansionTask_ = scheduler_.schedule(expansionFinishDelay, [] {});
    }));
}

void NotchViewModel::expandActiveLiveActivity(const QString& id)
{
    if (isLiveActivityInstalled(id)) {
        if (canExpandActiveLiveActivity()) {
            performActiveLiveActivityExpansion();
        }
        return;
    }
    cancelExpansion();
    waitForContent(id, contentChecks);
}

void NotchViewModel::waitForContent(const QString& id, int checksLeft)
{
    expansionTask_ = scheduler_.schedule(contentCheckInterval, weakly(this, [this, id, checksLeft] {
        if (isLiveActivityInstalled(id)) {
            expansionTask_ = DelayedTask();
            if (canExpandActiveLiveActivity()) {
                performActiveLiveActivityExpansion();
            }
            return;
        }
        if (checksLeft > 1) {
            waitForContent(id, checksLeft - 1);
        }
    }));
}

void NotchViewModel::presentAboveCurrentContentWhileOpen(const QString& id)
{
    cancelExpansion();
    if (engine_->presentExpanded(id)) {
        return;
    }
    engine_->setPresentationBoostID(id);
    expandActiveLiveActivity(id);
    scheduler_
        .schedule(presentationBoostLifetime, weakly(this, [this] { engine_->clearPresentationBoostIfCollapsed(); }))
        .detach();
}

void NotchViewModel::switchExpanded(const QString& id)
{
    cancelExpansion();
    if (!engine_->switchExpanded(id)) {
        presentAboveCurrentContentWhileOpen(id);
    }
}

void NotchViewModel::handleActiveContentTap()
{
    if (!settings_.isNotchTapToExpandEnabled() || !canExpandActiveLiveActivity()) {
        return;
    }
    const auto content = displayedContent();
    if (const auto action = content ? content->tapAction() : std::function<void()>()) {
        action();
        return;
    }
    performActiveLiveActivityExpansion();
}

void NotchViewModel::openActiveWindowLink()
{
    const NotchModel& model = notchModel();
    const NotchContentPointer content = model.presentedContent();
    if (!content || !content->windowLink()) {
        engine_->openActiveWindowLink();
        return;
    }
    if (model.temporaryNotificationContent) {
        engine_->openActiveWindowLink();
        engine_->hideTemporaryNotification();
        return;
    }
    const QString id = content->id();
    if (content->closesWhenWindowLinkOpens()) {
        triggerFocusCloseAnimation(id, weakly(this, [this, id] {
            engine_->openActiveWindowLink();
            send(NotchState::hideLiveActivity(id));
        }));
        return;
    }
    engine_->openActiveWindowLink();
}

void NotchViewModel::dismissActiveContent()
{
    if (isLocked_) {
        resetSwipeStretch();
        return;
    }
    if (notchModel().isLiveActivityExpanded) {
        engine_->handleOutsideClick();
        return;
    }
    const NotchContentPointer& live = notchModel().liveActivityContent;
    if (live && live->isDismissableOnlyWhenExpanded()) {
        return;
    }
    engine_->dismissActiveContent();
}

// Swipe and Focus-close stretches

void NotchViewModel::updateSwipeStretch(SwipeInteraction interaction, double progress)
{
    swipeStretchResetTask_.cancel();
    const double clamped = std::isnan(progress) ? 0 : std::max(progress, 0.0);
    if (swipeInteraction_ == interaction && std::abs(swipeStretchProgress_ - clamped) <= 0.001) {
        return;
    }
    setChangeAnimation(NotchAnimation());
    swipeInteraction_ = interaction;
    swipeStretchProgress_ = clamped;
    Q_EMIT swipeStretchChanged();
    Q_EMIT displayChanged();
}

void NotchViewModel::updateSwipeStretch(const QString& interaction, double progress)
{
    if (interaction == QLatin1StringView("dismiss")) {
        updateSwipeStretch(SwipeInteraction::dismiss, progress);
    } else if (interaction == QLatin1StringView("restore")) {
        updateSwipeStretch(SwipeInteraction::restore, progress);
    }
}

void NotchViewModel::resetSwipeStretch()
{
    if (swipeStretchProgress_ <= 0 && !swipeInteraction_) {
        return;
    }
    swipeStretchResetTask_ = scheduler_.schedule(0, weakly(this, [this] { runSwipeStretchReset(); }));
}

void NotchViewModel::runSwipeStretchReset()
{
    if (swipeStretchProgress_ <= 0 && !swipeInteraction_) {
        return;
    }
    setChangeAnimation(animations().stretchReset);
    swipeStretchProgress_ = 0;
    swipeInteraction_.reset();
    Q_EMIT swipeStretchChanged();
    Q_EMIT displayChanged();
}

void NotchViewModel::triggerFocusCloseAnimation(const QString& id, std::function<void()> completion)
{
    Q_UNUSED(id)
    if (isFocusCloseAnimating_ || animations().isReduced) {
        if (completion) {
            completion();
        }
        return;
    }
    isFocusCloseAnimating_ = true;
    const QSizeF size = interactiveNotchSize();
    setFocusCloseStretch(-std::max(0.2 * size.width(), 20.0), std::max(0.2 * size.height(), 40.0));

    const quint64 generation = ++focusCloseGeneration_;
    // Detached, so that the completion still runs when the view model goes away first.
    scheduler_
        .schedule(focusCloseStretchDuration,
            [guard = QPointer(this), generation, completion = std::move(completion)] {
                NotchViewModel* self = guard.data();
                if (self && self->focusCloseGeneration_ != generation) {
                    return;
                }
                if (self) {
                    self->setFocusCloseStretch(0, 0);
                }
                if (completion) {
                    completion();
                }
                if (guard) {
                    guard.data()->finishFocusCloseAnimation(generation);
                }
            })
        .detach();
}

void NotchViewModel::setFocusCloseStretch(double width, double height)
{
    setChangeAnimation(animations().focusCloseStretch);
    focusCloseStretchWidth_ = width;
    focusCloseStretchHeight_ = height;
    Q_EMIT focusCloseStretchChanged();
    Q_EMIT displayChanged();
}

void NotchViewModel::finishFocusCloseAnimation(quint64 generation)
{
    scheduler_
        .schedule(focusCloseSettleDuration,
            weakly(this,
                [this, generation] {
                    if (focusCloseGeneration_ == generation) {
                        isFocusCloseAnimating_ = false;
                    }
                }))
        .detach();
}

} // namespace larkspire
