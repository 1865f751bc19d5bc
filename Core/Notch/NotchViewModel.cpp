/*
 * Keeps a mirror of the engine's model, outline flag and stroke colour for the notch views, and
 * turns view events into engine commands. A command goes straight to the engine; the answer comes
 * back through the subscriptions of bindToEngine(), which update the mirror and then emit
 * displayChanged(). Displayed size, content and colours are not stored: they are worked out on
 * call from a fresh presentation(), which joins the mirror with the menu-bar, hidden and locked
 * flags. Where a change has its own curve, changeAnimation_ is set before the value and its
 * signal, so that a handler already reads the matching animation.
 */
#include "Core/Notch/NotchViewModel.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchBaseGeometry.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Foundation/MainThread.h"

namespace larkspire {

// Members are built in the order the class declares them, not the order of this list. engine_ must
// stay declared before interactionPolicy_ and expansion_, which take a reference to it, and
// notchModel_ before them too, since their callbacks reach it through presentation().
NotchViewModel::NotchViewModel(const NotchSettingsProviding& settings, Scheduler& scheduler,
    const UserDefaults& defaults, NotificationCenter& notifications, ScreenMetricsProvider screenMetrics,
    ReduceMotionProvider reduceMotion, Options options, QObject* parent)
    : NotchSurfaceModel(parent),
      settings_(settings),
      scheduler_(scheduler),
      notifications_(notifications),
      screenMetrics_(std::move(screenMetrics)),
      engine_(makeEngine(settings, scheduler, defaults, std::move(reduceMotion), options)),
      notchModel_(NotchModel {}, [this] { Q_EMIT notchModelChanged(); }),
      interactionPolicy_(settings, *engine_, [this] { return presentation(); }),
      expansion_(scheduler, *engine_, interactionPolicy_, [this] { return presentation(); }),
      swipeStretch_(scheduler),
      focusCloseStretch_(scheduler)
{
    // The geometry goes to the engine before bindToEngine() copies the engine's state, so the
    // first mirrored model is taken after the measurement and no subscriber is needed for it.
    updateDimensions();
    bindToEngine();
    followStretches();
}

std::unique_ptr<NotchEngine> NotchViewModel::makeEngine(const NotchSettingsProviding& settings, Scheduler& scheduler,
    const UserDefaults& defaults, ReduceMotionProvider reduceMotion, Options& options)
{
    // A supplied engine is moved out of the options and used as it is: the animations, the
    // reduce-motion provider and both delays are then not applied to it.
    if (options.engine) {
        return std::move(options.engine);
    }
    // The provider looks up the settings' preset and the reduce-motion wish each time it is
    // called, so a changed setting counts from the next call. Fixed animations are copied in and
    // win over both. The settings are captured by reference, which is why they must outlive the
    // engine.
    auto provider = [fixed = options.animations, &settings, reduceMotion = std::move(reduceMotion)] {
        if (fixed) {
            return *fixed;
        }
        // A missing reduce-motion provider counts as no wish to reduce motion.
        return NotchAnimations::current(settings.notchAnimationPreset(), reduceMotion && reduceMotion());
    };
    return std::make_unique<NotchEngine>(
        scheduler, defaults, std::move(provider), options.hideDelay, options.queueDelay);
}

NotchViewModel::~NotchViewModel() = default;

void NotchViewModel::bindToEngine()
{
    // The current values are copied before subscribing. The model subscription can therefore drop
    // its first delivery, and the two others compare with the copy, so a repeated value emits
    // nothing.
    notchModel_.set(engine_->notchModel());
    showNotch_ = engine_->showNotch();
    cachedStrokeColor_ = engine_->cachedStrokeColor();
    hasDisplayedContent_ = displayedContent() != nullptr;

    subscriptions_.add(engine_->notchModelPublisher().subscribe(this,
        [this](const NotchModel& model) {
            setChangeAnimation(engine_->modelAnimation());
            notchModel_.set(model);
            // Must follow the update of the mirror, because displayedContent() reads it; the other
            // way round the flag would describe the previous model.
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
            // The refresh is posted, so it runs after the notification has been delivered rather
            // than inside it. The weak wrapper drops it if the view model is destroyed in between.
            scheduler_.post(weakly(this, [this] { engine_->refreshLiveActivityPriorities(); }));
        }));
}

// Both stretches change the interactive size without touching the model, so their signals are
// passed on as displayChanged() too. While a swipe is followed the default animation value
// replaces the curve of the last change; the release takes the reset curve.
void NotchViewModel::followStretches()
{
    connect(&swipeStretch_, &NotchSwipeStretch::followed, this, [this] {
        setChangeAnimation(NotchAnimation());
        Q_EMIT swipeStretchChanged();
        Q_EMIT displayChanged();
    });
    connect(&swipeStretch_, &NotchSwipeStretch::released, this, [this] {
        setChangeAnimation(animations().stretchReset);
        Q_EMIT swipeStretchChanged();
        Q_EMIT displayChanged();
    });
    connect(&focusCloseStretch_, &NotchFocusCloseStretch::changed, this, [this] {
        setChangeAnimation(animations().focusCloseStretch);
        Q_EMIT focusCloseStretchChanged();
        Q_EMIT displayChanged();
    });
}

void NotchViewModel::send(const NotchState& command)
{
    engine_->send(command);
}

void NotchViewModel::updateDimensions()
{
    const auto metrics = screenMetrics_ ? screenMetrics_(settings_) : std::nullopt;
    // No provider and no metrics end alike: the inset and the engine's geometry stay as they were.
    if (!metrics) {
        return;
    }
    if (topInset_ != metrics->topInset) {
        topInset_ = metrics->topInset;
        Q_EMIT topInsetChanged();
    }
    const auto geometry = NotchBaseGeometry::measure(
        *metrics, static_cast<double>(settings_.notchWidth()), static_cast<double>(settings_.notchHeight()));
    engine_->updateGeometry(geometry.width, geometry.height, geometry.scale, geometry.isDynamicIsland);
}

// Emits only when the animation differs. Two changes in a row with the same curve give one signal,
// so a view should read the property when the change itself arrives, not wait for this signal.
void NotchViewModel::setChangeAnimation(const NotchAnimation& animation)
{
    if (changeAnimation_ != animation) {
        changeAnimation_ = animation;
        Q_EMIT changeAnimationChanged();
    }
}

// With `always` the signal goes out even if the answer is the same, for example when the hidden
// flag flips while there is no content at all.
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
    // A revealed menu bar takes the hiding curve, and its withdrawal the showing one.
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
    // The reset comes first because a released stretch sets its own change animation; done later,
    // it could replace the visibility curve chosen on the next line.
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

// Displayed model and the values derived from it

NotchPresentation NotchViewModel::presentation() const
{
    return {notchModel(), isMenuBarRevealed_, isActivityPresentationHidden_, isLocked_};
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

bool NotchViewModel::displayedContentUsesResizeEffect() const
{
    const auto content = displayedContent();
    return content && content->usesContentResizeEffect();
}

bool NotchViewModel::displayedContentAppliesPressScale() const
{
    const auto content = displayedContent();
    // Without content the press scale applies, unlike the resize effect, which needs content that
    // asks for it.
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

// Reads the mirrored model, not the displayed one, so the answer does not depend on whether the
// menu bar is revealed at the moment. Only a compact live activity with no temporary notification
// over it counts.
std::optional<double> NotchViewModel::menuBarCoveringActivityWidth() const
{
    const NotchModel& model = notchModel();
    if (isLocked_ || isActivityPresentationHidden_ || model.isLiveActivityExpanded || model.temporaryNotificationContent
        || !model.liveActivityContent) {
        return std::nullopt;
    }
    const double width = model.size().width();
    // Up to 4 points over the base do not count as wide: with a base of 200, a width of 204 gives
    // none and 205 gives 205.
    if (width > model.baseWidth + 4) {
        return width;
    }
    return std::nullopt;
}

// The swipe stretch is applied to the displayed size first and the Focus-close stretch is added
// after it. If the swipe yields 300 by 40 and the Focus stretch is 6 by 2, the result is 306 by
// 42. Size and expanded state come from one presentation, so they agree.
QSizeF NotchViewModel::interactiveNotchSize() const
{
    const NotchPresentation now = presentation();
    const NotchModel model = now.displayedModel();
    const QSizeF size = swipeStretch_.appliedTo(model.size(), model.baseHeight, now.isDisplayingExpandedLiveActivity());
    return {size.width() + focusCloseStretch_.width(), size.height() + focusCloseStretch_.height()};
}

// The height includes the running stretches, so the radius follows a gesture. Without content, or
// with content that does not customise it, a height of 40 gives 8 when expanded and 20, a fully
// rounded end, when compact.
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
    return swipeStretch_.contentBlurRadius();
}

double NotchViewModel::contentResizeOpacity() const
{
    return swipeStretch_.contentOpacity();
}

NotchContentTransition NotchViewModel::contentTransition(
    double notchHeight, double baseHeight, bool isExpandedPresentation) const
{
    return NotchContentTransition::make(animations(), notchHeight, baseHeight, isExpandedPresentation);
}

// Builds a new description on each call, so reading component, model and properties asks the
// content three times. Content should return equal descriptions while its state is unchanged.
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
    return presentation().isLiveActivityInstalled(id);
}

// Gives an id only while an expanded live activity that hands back is presented, and only if the
// activity beneath can expand and does so on a tap.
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

// Commands on the presented content

void NotchViewModel::openActiveWindowLink()
{
    const NotchModel& model = notchModel();
    const NotchContentPointer content = model.presentedContent();
    // Content without a link of its own still passes the request on to the engine.
    if (!content || !content->windowLink()) {
        engine_->openActiveWindowLink();
        return;
    }
    if (model.temporaryNotificationContent) {
        // The link is opened while the notification is still presented, and only then is it
        // hidden.
        engine_->openActiveWindowLink();
        engine_->hideTemporaryNotification();
        return;
    }
    const QString id = content->id();
    if (content->closesWhenWindowLinkOpens()) {
        // The link opens after the stretch, not at once. The id is copied, so the hide names the
        // activity that was clicked even if another is presented by then. The weak wrapper matters
        // because a pending close step runs its completion even when the view model is gone.
        triggerFocusCloseAnimation(id, weakly(this, [this, id] {
            engine_->openActiveWindowLink();
            send(NotchState::hideLiveActivity(id));
        }));
        return;
    }
    engine_->openActiveWindowLink();
}

void NotchViewModel::setPointerRestingOnTemporaryNotification(const QString& id, bool resting)
{
    // No id releases the hold. That is sent when the pointer leaves, and also while it rests if
    // hovering is not the expand interaction.
    engine_->holdTemporaryNotification(
        resting && interactionPolicy_.isHoverExpandInteraction() ? std::optional(id) : std::nullopt);
}

void NotchViewModel::dismissActiveContent()
{
    // When locked, nothing is dismissed; only the stretch the swipe left behind is taken back.
    if (isLocked_) {
        resetSwipeStretch();
        return;
    }
    // An expanded activity is treated as if the user had clicked outside it. This test comes
    // before the next one, so content that is dismissable only when expanded is turned away only
    // in its compact form.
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

// The stretch starts from the interactive size at the moment of the call, including a swipe
// stretch still in progress. The id has no influence on the animation; the completion carries
// whatever it needs.
void NotchViewModel::triggerFocusCloseAnimation(const QString& id, std::function<void()> completion)
{
    Q_UNUSED(id)
    focusCloseStretch_.play(interactiveNotchSize(), animations().isReduced, std::move(completion));
}

} // namespace larkspire
