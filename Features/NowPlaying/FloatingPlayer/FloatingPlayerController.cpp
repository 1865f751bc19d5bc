/*
 * Runs a small player inside a larger panel window of fixed size: when it shows, where it sits and
 * which form it has. The setting, session and lock setters meet in updateVisibility(), which fades
 * the window in or out. The player's rectangle is not stored but derived from panelFrame_,
 * alignment_ and form_, so these must change in step. Dragging moves the panel freely; letting go
 * snaps the player into place and saves its origin, or tucks it into the notch. Placement
 * coordinates are used throughout and converted to desktop ones at the window and the pointer.
 */
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"

#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerPlacement.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerStoredOrigin.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerWindow.h"
#include "Platform/ScreenProvider.h"
#include "Platform/UserDefaults.h"

#include <QEasingCurve>
#include <QPainterPath>
#include <QTimer>

namespace larkspire {

namespace {

// The close button straddles the player's top-left corner, except on the disc.
constexpr double kCloseButtonSize = 22;
constexpr double kCloseButtonOffset = -7;

} // namespace

// A QPointer, so current() turns null by itself once the controller is destroyed.
QPointer<FloatingPlayerController> FloatingPlayerController::current_;

FloatingPlayerController::FloatingPlayerController(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    // A missing or unknown stored form falls back to the card.
    form_ = fromRawValue<FloatingPlayerForm>(dependencies_.defaults.stringValue(formKey()))
                .value_or(FloatingPlayerForm::card);
    fade_.setPropertyName("opacity");
    drop_.setDuration(dropMilliseconds);
    QEasingCurve settle(QEasingCurve::BezierSpline);
    // The control point at 1.05 carries the panel past its target by less than one percent before
    // it settles back.
    settle.addCubicBezierSegment(QPointF(0.2, 0.9), QPointF(0.3, 1.05), QPointF(1, 1));
    drop_.setEasingCurve(settle);
    // Each step goes through applyPanelFrame(), so panelFrame_ stays true while the panel is
    // moving and a drag can begin in the middle of a drop.
    connect(&drop_, &QVariantAnimation::valueChanged, this,
        [this](const QVariant& frame) { applyPanelFrame(frame.toRectF()); });
    connect(&fade_, &QPropertyAnimation::finished, this, [this] {
        // A fade-out that ends after the player was asked to show again leaves it on screen.
        if (!isVisible_ && window_ && fade_.endValue().toDouble() == 0) {
            window_->hide();
            // The tucking state lasts until the window is hidden, so the view does not spring back
            // during the fade.
            setTuckingAway(false);
        }
    });
}

FloatingPlayerController::~FloatingPlayerController() = default;

FloatingPlayerController* FloatingPlayerController::current()
{
    return current_.data();
}

void FloatingPlayerController::setCurrent(FloatingPlayerController* controller)
{
    current_ = controller;
}

QString FloatingPlayerController::formName() const
{
    return rawValue(form_);
}

void FloatingPlayerController::setEnabledSetting(bool enabled)
{
    isEnabled_ = enabled;
    updateVisibility();
}

void FloatingPlayerController::setHasSession(bool hasSession)
{
    hasSession_ = hasSession;
    updateVisibility();
}

void FloatingPlayerController::setLocked(bool locked)
{
    isLocked_ = locked;
    updateVisibility();
}

void FloatingPlayerController::updateVisibility()
{
    // The player shows only while it is enabled, a session exists and the screen is not locked.
    setVisible(isEnabled_ && hasSession_ && !isLocked_);
}

void FloatingPlayerController::setVisible(bool visible)
{
    if (visible == isVisible_) {
        return;
    }
    if (visible) {
        // Worked out before isVisible_ changes: without a screen the state stays hidden, and the
        // next visibility update tries again.
        const std::optional<QRectF> frame = initialFrame();
        if (!frame) {
            // No screen to show it on.
            return;
        }
        isVisible_ = true;
        Q_EMIT isVisibleChanged();
        if (!window_) {
            makeWindow();
        }
        // A drop still running would move the panel away from the frame applied below.
        drop_.stop();
        fade_.stop();
        applyPanelFrame(*frame);
        // Placed and made transparent before it comes to the front, so it does not flash at its
        // old position.
        window_->setOpacity(0);
        window_->orderFrontRegardless();
        fade_.setDuration(fadeInMilliseconds);
        fade_.setStartValue(0.0);
        fade_.setEndValue(1.0);
        fade_.start();
        return;
    }
    isVisible_ = false;
    Q_EMIT isVisibleChanged();
    if (!window_) {
        return;
    }
    fade_.stop();
    fade_.setDuration(fadeOutMilliseconds);
    // Starting from the current opacity avoids a jump when the player is hidden halfway through
    // its fade-in.
    fade_.setStartValue(window_->opacity());
    fade_.setEndValue(0.0);
    fade_.start();
}

void FloatingPlayerController::makeWindow()
{
    // Made on the first show and kept afterwards; hiding only takes it off screen. The fade needs
    // it as target before it can start.
    window_ = std::make_unique<FloatingPlayerWindow>(
        dependencies_.overlays, [this](const ScrollSample& event) { handleScroll(event); });
    fade_.setTargetObject(window_.get());
    if (dependencies_.buildView) {
        dependencies_.buildView(*window_, *this);
    }
}

std::optional<QRectF> FloatingPlayerController::initialFrame()
{
    const QList<FloatingPlayerScreen> screens = placementScreens();
    if (screens.isEmpty()) {
        return std::nullopt;
    }
    const QSizeF size = FloatingPlayerForms::contentSize(form_);
    const auto origin
        = FloatingPlayerStoredOrigin::parse(dependencies_.defaults.stringValue(FloatingPlayerStoredOrigin::key()));
    if (origin) {
        // The saved origin is the player's corner, not the panel's, and the size is that of the
        // current form. Snapping again fits it to the screens as they are now.
        const QRectF stored(*origin, size);
        const FloatingPlayerScreen& screen = screens[*FloatingPlayerPlacement::screenContaining(stored, screens)];
        const QRectF content = FloatingPlayerPlacement::snapped(stored, screen.visibleFrame);
        // Must come before panelFrame(), which places the panel according to alignment_.
        updateAlignment(content, screen);
        return FloatingPlayerPlacement::panelFrame(content, alignment_);
    }
    // Relies on the check for an empty list above: defaultScreen() has no result only when there
    // are no screens.
    const QRectF content = FloatingPlayerPlacement::defaultContentRect(defaultScreen()->visibleFrame, size);
    setAlignment(FloatingPlayerAlignment::bottomTrailing);
    return FloatingPlayerPlacement::panelFrame(content, alignment_);
}

QRectF FloatingPlayerController::contentRect() const
{
    return FloatingPlayerPlacement::contentRect(panelFrame_, alignment_, FloatingPlayerForms::contentSize(form_));
}

void FloatingPlayerController::toggle()
{
    if (!isEnabled_) {
        // Clears a tucking state left over from earlier before the player is asked to show.
        setTuckingAway(false);
    }
    if (dependencies_.setEnabled) {
        // Only asks for the change; isEnabled_ itself is set when setEnabledSetting() is called.
        dependencies_.setEnabled(!isEnabled_);
    }
}

void FloatingPlayerController::stepForm()
{
    setForm(FloatingPlayerForms::next(form_));
}

void FloatingPlayerController::handleScroll(const ScrollSample& event)
{
    // The stepper answers with a form only when this event should change it; otherwise the current
    // one stays.
    if (const std::optional<FloatingPlayerForm> target = scrollStepper_.step(event, form_)) {
        setForm(*target);
    }
}

void FloatingPlayerController::dragStarted(QPointF grabbed)
{
    // Taken from the press, not from the pointer at the first move: a move handled
    // late finds the pointer already further on, and the panel would lag it.
    const FloatingPlayerScreenSpace space = screenSpace();
    // The grab point is added in desktop coordinates and then converted, so the offset is in the
    // placement coordinates from which dragChanged() subtracts it.
    dragOffset_ = space.toPlacement(space.toDesktop(panelFrame_).topLeft() + grabbed) - panelFrame_.topLeft();
}

void FloatingPlayerController::dragChanged()
{
    // Without a dragStarted() before it there is no offset, and the move is ignored.
    if (!window_ || !dragOffset_) {
        return;
    }
    const std::optional<QPointF> pointer = dependencies_.screens.pointerLocation();
    if (!pointer) {
        return;
    }
    const QPointF location = screenSpace().toPlacement(*pointer);
    // Otherwise the next step of a running drop would pull the panel from under the pointer.
    drop_.stop();
    applyPanelFrame(QRectF(location - *dragOffset_, FloatingPlayerPlacement::panelSize));
}

void FloatingPlayerController::dragEnded()
{
    dragOffset_.reset();
    if (!window_) {
        return;
    }
    const QRectF content = contentRect();
    const FloatingPlayerScreenSpace space = screenSpace();
    if (const std::optional<QRectF> notch
        = dependencies_.notchScreenFrame ? dependencies_.notchScreenFrame() : std::nullopt) {
        // Tested before snapping, with the player where it was let go. Tucking in returns early,
        // so no origin is saved for it.
        if (FloatingPlayerPlacement::isOverNotch(content, space.toPlacement(*notch))) {
            tuckIntoNotch();
            return;
        }
    }
    const QList<FloatingPlayerScreen> screens = placementScreens();
    const std::optional<qsizetype> index = FloatingPlayerPlacement::screenContaining(content, screens);
    if (!index) {
        return;
    }
    const FloatingPlayerScreen& screen = screens[*index];
    const QRectF snapped = FloatingPlayerPlacement::snapped(content, screen.visibleFrame);
    // Settled before the end value is computed, because the panel's frame around the same player
    // depends on its corner.
    updateAlignment(snapped, screen);
    drop_.stop();
    drop_.setStartValue(panelFrame_);
    drop_.setEndValue(FloatingPlayerPlacement::panelFrame(snapped, alignment_));
    drop_.start();
    // Saves the resting place at once, without waiting for the drop to end; initialFrame() reads
    // it at the next show.
    dependencies_.defaults.setValue(
        FloatingPlayerStoredOrigin::key(), FloatingPlayerStoredOrigin::text(snapped.topLeft()));
}

void FloatingPlayerController::close()
{
    if (dependencies_.setEnabled) {
        dependencies_.setEnabled(false);
    }
}

void FloatingPlayerController::setCloseButtonShown(bool shown)
{
    if (shown == isCloseButtonShown_) {
        return;
    }
    isCloseButtonShown_ = shown;
    // The button sticks out of the player, so the window's shape has to grow and shrink with it.
    updatePlayerShape();
}

void FloatingPlayerController::popOut()
{
    setTuckingAway(false);
    if (dependencies_.setEnabled) {
        dependencies_.setEnabled(true);
    }
}

void FloatingPlayerController::tuckIntoNotch()
{
    // Raised first, so the view has tuckMilliseconds to react before the setting goes off and the
    // fade begins.
    setTuckingAway(true);
    // With no saved origin, the next show starts from the default place.
    dependencies_.defaults.removeValue(FloatingPlayerStoredOrigin::key());
    // Bound to this object, so the timer does not fire into a destroyed controller.
    QTimer::singleShot(tuckMilliseconds, this, [this] {
        if (dependencies_.setEnabled) {
            dependencies_.setEnabled(false);
        }
    });
}

// The panel's frame is left alone: the new form is laid out from the same aligned corner, so only
// the shape inside the panel changes.
void FloatingPlayerController::setForm(FloatingPlayerForm form)
{
    form_ = form;
    dependencies_.defaults.setValue(formKey(), rawValue(form));
    Q_EMIT formChanged();
    updatePlayerShape();
}

// Does not move the panel. A caller that wants the player to stay where it is must place the panel
// again, as updateAlignment() does.
void FloatingPlayerController::setAlignment(FloatingPlayerAlignment alignment)
{
    if (alignment == alignment_) {
        return;
    }
    alignment_ = alignment;
    Q_EMIT alignmentChanged();
    updatePlayerShape();
}

void FloatingPlayerController::setTuckingAway(bool tucking)
{
    if (tucking == isTuckingAway_) {
        return;
    }
    isTuckingAway_ = tucking;
    Q_EMIT isTuckingAwayChanged();
}

void FloatingPlayerController::updateAlignment(const QRectF& content, const FloatingPlayerScreen& screen)
{
    const FloatingPlayerAlignment chosen = FloatingPlayerPlacement::alignment(content, screen.visibleFrame);
    if (chosen == alignment_) {
        return;
    }
    setAlignment(chosen);
    if (window_) {
        // Another corner of the panel would shift the player on screen, so the panel is placed
        // anew around the same content.
        applyPanelFrame(FloatingPlayerPlacement::panelFrame(content, alignment_));
    }
}

void FloatingPlayerController::applyPanelFrame(const QRectF& frame)
{
    // The exact frame is kept and only the window gets the rounded one, so rounding errors do not
    // add up over a drag.
    panelFrame_ = frame;
    if (window_) {
        window_->setGeometry(screenSpace().toDesktop(frame).toRect());
    }
    updatePlayerShape();
}

void FloatingPlayerController::updatePlayerShape()
{
    if (!window_) {
        return;
    }
    // In the panel's own coordinates, where the view lays the player out: the
    // window's frame is rounded to whole points, the player's place in it is not.
    const QSizeF size = FloatingPlayerForms::contentSize(form_);
    const QSizeF panel = FloatingPlayerPlacement::panelSize;
    const double inset = FloatingPlayerPlacement::panelInset;
    // For a panel 400 wide, an inset of 20 and a player 300 wide, leading gives x = 20 and
    // trailing 400 - 20 - 300 = 80.
    const QRectF player(isAlignedLeading() ? inset : panel.width() - inset - size.width(),
        isAlignedTop() ? inset : panel.height() - inset - size.height(), size.width(), size.height());
    const double radius = FloatingPlayerForms::cornerRadius(form_);
    QPainterPath shape;
    shape.addRoundedRect(player, radius, radius);
    if (isCloseButtonShown_) {
        // The disc has the button flush with its bounding box; the other forms have it 7 points
        // further up and left.
        const double offset = form_ == FloatingPlayerForm::disc ? 0 : kCloseButtonOffset;
        shape.addEllipse(
            QRectF(player.topLeft() + QPointF(offset, offset), QSizeF(kCloseButtonSize, kCloseButtonSize)));
    }
    // Winding fill keeps the overlap of button and player inside the region; odd-even filling
    // would cut it out as a hole.
    window_->setPlayerShape(QRegion(shape.toFillPolygon().toPolygon(), Qt::WindingFill));
}

// Built on the primary screen's frame, else the first screen's, else an empty rectangle. It is
// made afresh on each call, so a changed screen layout is picked up.
FloatingPlayerScreenSpace FloatingPlayerController::screenSpace() const
{
    const QList<ScreenDescription> screens = dependencies_.screens.screens();
    const std::optional<quint32> primary = dependencies_.screens.primaryDisplayID();
    for (const ScreenDescription& screen : screens) {
        if (primary && screen.displayID == primary) {
            return FloatingPlayerScreenSpace(screen.frame);
        }
    }
    return FloatingPlayerScreenSpace(screens.isEmpty() ? QRectF() : screens.first().frame);
}

QList<FloatingPlayerScreen> FloatingPlayerController::placementScreens() const
{
    const FloatingPlayerScreenSpace space = screenSpace();
    QList<FloatingPlayerScreen> result;
    // Keeps the order of the provider's list, since defaultScreen() matches the two lists by
    // index.
    for (const ScreenDescription& screen : dependencies_.screens.screens()) {
        result.append({space.toPlacement(screen.frame), space.toPlacement(screen.usableFrame())});
    }
    return result;
}

std::optional<FloatingPlayerScreen> FloatingPlayerController::defaultScreen() const
{
    const QList<ScreenDescription> screens = dependencies_.screens.screens();
    const QList<FloatingPlayerScreen> placed = placementScreens();
    if (placed.isEmpty()) {
        return std::nullopt;
    }
    // The screen of our focused window, else the primary one, else the first.
    for (const std::optional<quint32> display :
        {dependencies_.screens.focusedWindowDisplayID(), dependencies_.screens.primaryDisplayID()}) {
        // An unknown display skips the loop, and one that is not in the list finds no match; both
        // fall through to the next choice.
        for (qsizetype i = 0; display && i < screens.size(); ++i) {
            if (screens[i].displayID == display) {
                return placed[i];
            }
        }
    }
    return placed.first();
}

} // namespace larkspire
