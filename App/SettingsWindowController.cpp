/*
 * Each show runs one sequence: the deep-link state is told, the window is built if there is none
 * yet, a hidden window is fitted to its screen, and then it is shown and activated. A requested
 * target passes through the deep-link state and leaves it as a notification, either straight after
 * the show or when the state's readiness changes. The frame's margins may be known only after the
 * show, so an event filter can repeat the fit once.
 */
#include "App/SettingsWindowController.h"
#include "App/ProgramIdentity.h"

#include "Foundation/NotificationCenter.h"
#include "Shared/Localisation/L10n.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>
#include <QScreen>

#include <algorithm>

namespace larkspire {

namespace {

// Both sizes are those of the content without the window frame; fitFrameToScreen() accounts for
// the frame's margins.
constexpr QSize initialSize(760, 590);
constexpr QSize minimumSize(640, 500);

// The QPointer does not own the controller and turns null when it is destroyed, so shared() cannot
// answer a dangling pointer.
QPointer<SettingsWindowController>& sharedInstance()
{
    static QPointer<SettingsWindowController> instance;
    return instance;
}

} // namespace

SettingsWindowController::SettingsWindowController(
    NotificationCenter& notifications, QUrl rootView, RootProperties makeRootProperties, QObject* parent)
    : QObject(parent),
      notifications_(notifications),
      rootView_(std::move(rootView)),
      makeRootProperties_(std::move(makeRootProperties))
{
    observeLegacyDeepLinkNotifications();
}

// Defined here because the header only declares QQuickView, and the unique_ptr needs the complete
// type to delete it.
SettingsWindowController::~SettingsWindowController() = default;

SettingsWindowController* SettingsWindowController::shared()
{
    return sharedInstance().data();
}

void SettingsWindowController::setShared(SettingsWindowController* controller)
{
    sharedInstance() = controller;
}

void SettingsWindowController::showWindow()
{
    // Comes before the set-up, so that a deep-link notification posted while the window is being
    // built is kept and not dropped.
    deepLinkState_.beginShow();
    if (!window_) {
        setupWindow();
    }
    // A window already on screen keeps its place and size and is only brought to the front.
    if (!window_->isVisible()) {
        fitFrameToScreen();
        // Null margins are taken as a frame not known yet: eventFilter() then repeats the fit.
        // With margins known, this first fit stands.
        awaitsFrame_ = window_->frameMargins().isNull();
    }
    window_->show();
    window_->raise();
    window_->requestActivate();
}

void SettingsWindowController::showWindow(const SettingsDeepLinkTarget& target)
{
    // Stored before the show, so that a root view becoming ready during it finds the target. The
    // delivery after the show serves a window that was ready already, where no change of readiness
    // would trigger it.
    deepLinkState_.storePendingTarget(target);
    showWindow();
    deliverPendingDeepLinkIfReady();
}

void SettingsWindowController::deliverPendingDeepLinkIfReady()
{
    const std::optional<SettingsDeepLinkTarget> target = deepLinkState_.takePendingTargetIfReady();
    // With a target still waiting for the root view, nothing is lost here: readyChanged leads to
    // this method again.
    if (!target) {
        return;
    }
    if (target->kind == SettingsDeepLinkTarget::Kind::subPage) {
        notifications_.post(
            QString::fromLatin1(selectSubPageNotification), nullptr, {{QStringLiteral("subPage"), target->rawValue}});
    } else {
        notifications_.post(
            QString::fromLatin1(selectSectionNotification), nullptr, {{QStringLiteral("section"), target->rawValue}});
    }
}

void SettingsWindowController::setupWindow()
{
    window_ = std::make_unique<QQuickView>();
    window_->setObjectName(QString::fromLatin1(windowIdentifier));
    // Task bars show it under the program's own entry and icon.
    ProgramIdentity::apply(*window_);
    window_->setTitle(
        L10n::string(QStringLiteral("settings.title"), QLocale::system(), QStringLiteral("settings.title")));
    window_->setColor(QColor::fromRgbF(0.961F, 0.961F, 0.969F, 1.0F));
    window_->setMinimumSize(minimumSize);
    window_->resize(initialSize);
    window_->setResizeMode(QQuickView::SizeRootObjectToView);
    window_->installEventFilter(this);
    QmlModuleImports::addTo(*window_->engine());
    window_->setInitialProperties(makeRootProperties_ ? makeRootProperties_(deepLinkState_) : QVariantMap {});
    // A target stored before the root view came on screen goes to it once it is ready.
    connect(&deepLinkState_, &SettingsDeepLinkState::readyChanged, this, [this] { deliverPendingDeepLinkIfReady(); });
    // Comes last: the root object is created from here on, and the import paths, the initial
    // properties and the readiness connection have to be in place by then.
    window_->setSource(rootView_);
}

void SettingsWindowController::fitFrameToScreen()
{
    const QScreen* screen = window_->screen() != nullptr ? window_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect available = screen->availableGeometry();
    const QMargins margins = window_->frameMargins();
    // Below the notch, which stays over every window, so that it leaves the
    // page's title uncovered; on a screen too low for the smallest frame there,
    // the window keeps the whole height.
    const int covered = coveredTop_ ? coveredTop_(*screen) : 0;
    // The + 1 makes up for QRect::bottom() naming the last row inside. With rows 0 to 799 free and
    // 32 covered, 768 remain; a minimum of 500 plus margins of 30 needs 530, so the top moves to
    // 32. With rows 0 to 539 only 508 remain, and the top stays at 0.
    if (covered > available.top()
        && available.bottom() + 1 - covered >= minimumSize.height() + margins.top() + margins.bottom()) {
        available.setTop(covered);
    }
    // Only ever shrinks the window. The margins come off the free area first because size() leaves
    // out the frame: 600 free rows and margins of 30 allow a content height of 570.
    const QSize fitted = window_->size().boundedTo(available.size().shrunkBy(margins));
    if (fitted != window_->size()) {
        window_->resize(fitted);
    }
    QRect frame(QPoint(), fitted.grownBy(margins));
    frame.moveCenter(available.center());
    // A frame larger than the area (the minimum size) keeps its title bar on the screen.
    window_->setFramePosition(QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
}

// Waits for the first move or expose event that finds the margins filled in, and refits once. The
// event itself is not consumed.
bool SettingsWindowController::eventFilter(QObject* watched, QEvent* event)
{
    const bool framed = event->type() == QEvent::Move || event->type() == QEvent::Expose;
    if (watched == window_.get() && awaitsFrame_ && framed && !window_->frameMargins().isNull()) {
        // Cleared before the refit, since moving the window brings further move events that would
        // otherwise fit it again.
        awaitsFrame_ = false;
        fitFrameToScreen();
    }
    return QObject::eventFilter(watched, event);
}

void SettingsWindowController::observeLegacyDeepLinkNotifications()
{
    // Posted while the window shows, the root view follows it; posted while a
    // show is under way, it waits for that show; else it is dropped.
    const auto parkForShow = [this](const SettingsDeepLinkTarget& target) { deepLinkState_.parkTargetForShow(target); };
    subscriptions_.add(notifications_.observe(
        QString::fromLatin1(selectSectionNotification), this, [parkForShow](const Notification& notification) {
            const QVariant section = notification.userInfo.value(QStringLiteral("section"));
            // The value is untyped: one that is absent or of another type is ignored, not turned
            // into an empty target.
            if (section.typeId() == QMetaType::QString) {
                parkForShow(SettingsDeepLinkTarget::section(section.toString()));
            }
        }));
    subscriptions_.add(notifications_.observe(
        QString::fromLatin1(selectSubPageNotification), this, [parkForShow](const Notification& notification) {
            const QVariant subPage = notification.userInfo.value(QStringLiteral("subPage"));
            if (subPage.typeId() == QMetaType::QString) {
                parkForShow(SettingsDeepLinkTarget::subPage(subPage.toString()));
            }
        }));
}

} // namespace larkspire
