/*
 * Works out which screen carries the notch and how large the notch is there. Screens are asked of
 * the provider on each query, so the answers follow displays that come and go; only the simulation
 * switch is remembered. The two preferred-notch methods let NotchScreenSelection choose among the
 * identified screens by way of chosenDisplayID(), then look the id up in their own list, and
 * metrics() measures the screen so found.
 */
#include "Shared/Screens/NotchScreens.h"

#include "Core/Notch/NotchScreenSelection.h"
#include "Platform/ScreenProvider.h"
#include "Platform/UserDefaults.h"

#include <QCollator>

#include <algorithm>

namespace larkspire {

namespace {

const QString simulateNoNotchKey = QStringLiteral("LarkspireSimulateNoNotch");

// Half-open, so that a pointer on the edge between two screens belongs to one.
bool holds(const QRectF& frame, const QPointF& point)
{
    // With one screen covering 0 to 1920 and the next starting at 1920, x = 1920 lies only in the
    // second.
    return point.x() >= frame.left() && point.x() < frame.left() + frame.width() && point.y() >= frame.top()
        && point.y() < frame.top() + frame.height();
}

bool fallsBackToFirst(NotchDisplayLocation location)
{
    // For these two locations the callers settle for the first screen when no display was chosen;
    // for the others they return nothing.
    return location == NotchDisplayLocation::main || location == NotchDisplayLocation::pointer;
}

} // namespace

NotchScreens::NotchScreens(const ScreenProvider& provider, const UserDefaults& defaults)
    : provider_(provider), defaults_(defaults)
{
}

bool NotchScreens::simulatesDisplayWithoutNotch() const
{
    // Read on the first call and kept, so a later change of the setting does not reach this
    // object.
    if (!simulatesNoNotch_) {
        // Both must agree: without a valid argumentValue() the switch is off, whatever boolValue()
        // would say.
        simulatesNoNotch_
            = defaults_.argumentValue(simulateNoNotchKey).isValid() && defaults_.boolValue(simulateNoNotchKey, false);
    }
    return *simulatesNoNotch_;
}

QList<ScreenDescription> NotchScreens::identifiedScreens() const
{
    QList<ScreenDescription> result = provider_.screens();
    // Callers rely on this filter: they dereference displayID and displayUUID without a check.
    result.removeIf([](const ScreenDescription& screen) { return !screen.displayID || !screen.displayUUID; });
    return result;
}

std::optional<quint32> NotchScreens::primaryDisplayID() const
{
    return provider_.primaryDisplayID();
}

std::optional<ScreenDescription> NotchScreens::screenWithMouse() const
{
    const auto pointer = provider_.pointerLocation();
    if (!pointer) {
        return std::nullopt;
    }
    // Goes through the unfiltered screens, so the one found may have no displayID.
    for (const auto& screen : provider_.screens()) {
        if (holds(screen.frame, *pointer)) {
            return screen;
        }
    }
    return std::nullopt;
}

std::optional<ScreenDescription> NotchScreens::preferredLockScreen() const
{
    // The order of the steps is the order of preference: the built-in screen, the focused
    // window's, the one under the pointer, then the first. Screens without an id or UUID take
    // part, as nothing here depends on having them.
    const auto screens = provider_.screens();
    for (const auto& screen : screens) {
        if (screen.isBuiltIn) {
            return screen;
        }
    }
    if (const auto focused = provider_.focusedWindowDisplayID()) {
        for (const auto& screen : screens) {
            // A screen without an id cannot match, since focused is known to hold a value here.
            if (screen.displayID == focused) {
                return screen;
            }
        }
    }
    if (auto pointerScreen = screenWithMouse()) {
        return pointerScreen;
    }
    if (!screens.isEmpty()) {
        return screens.first();
    }
    return std::nullopt;
}

QList<NotchDisplayOption> NotchScreens::availableNotchDisplays(std::optional<quint32> primaryDisplayID) const
{
    QList<NotchDisplayOption> options;
    for (const auto& screen : identifiedScreens()) {
        // The UUID is put in upper case here and in chosenDisplayID(), so options and candidates
        // spell it alike. Without a known primary display no option is marked as main.
        options.append(NotchDisplayOption {screen.displayUUID->toUpper(), screen.displayID, screen.name,
            screen.isBuiltIn, primaryDisplayID && screen.displayID == primaryDisplayID, true, screen.frame});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each rule decides only when the ones before it tie: main display, built-in display, left
    // edge, bottom edge, name. Full ties keep the provider's order, because the sort is stable.
    std::stable_sort(options.begin(), options.end(), [&collator](const auto& a, const auto& b) {
        if (a.isMain != b.isMain) {
            return a.isMain;
        }
        if (a.isBuiltIn != b.isBuiltIn) {
            return a.isBuiltIn;
        }
        const QRectF frameA = a.frame.value_or(QRectF());
        const QRectF frameB = b.frame.value_or(QRectF());
        if (frameA.left() != frameB.left()) {
            return frameA.left() < frameB.left();
        }
        // The lower screen first: in Qt's coordinates (y downwards) its bottom edge is further down.
        const double bottomA = frameA.top() + frameA.height();
        const double bottomB = frameB.top() + frameB.height();
        // Of two screens with the same left edge, one from 0 to 1080 and one from 1080 to 2520,
        // the second comes first.
        if (bottomA != bottomB) {
            return bottomA > bottomB;
        }
        return collator.compare(a.name, b.name) < 0;
    });
    return options;
}

std::optional<quint32> NotchScreens::chosenDisplayID(
    const QList<ScreenDescription>& screens, const NotchScreenSelectionPreferences& preferences) const
{
    QList<NotchScreenSelectionCandidate> candidates;
    for (const auto& screen : screens) {
        // Needs a list that went through identifiedScreens(), as both optionals are dereferenced.
        candidates.append({*screen.displayID, screen.displayUUID->toUpper(), screen.isBuiltIn});
    }
    const auto pointerScreen = screenWithMouse();
    // Stays empty when the pointer's position is unknown, when it is on no screen, or when its
    // screen has no id.
    const auto pointerDisplayID = pointerScreen ? pointerScreen->displayID : std::nullopt;
    return NotchScreenSelection::preferredDisplayID(
        preferences, candidates, provider_.primaryDisplayID(), pointerDisplayID);
}

std::optional<ScreenDescription> NotchScreens::preferredNotchScreen(
    const NotchScreenSelectionPreferences& preferences) const
{
    const auto screens = identifiedScreens();
    if (const auto chosen = chosenDisplayID(screens, preferences)) {
        for (const auto& screen : screens) {
            if (screen.displayID == chosen) {
                return screen;
            }
        }
        // An id that matches no screen ends the search; the fallback below is for when nothing was
        // chosen.
        return std::nullopt;
    }
    // The fallback takes from all connected screens, so a display that lacks an id or UUID can
    // still carry the notch.
    const auto connected = provider_.screens();
    if (fallsBackToFirst(preferences.displayLocation) && !connected.isEmpty()) {
        return connected.first();
    }
    return std::nullopt;
}

std::optional<NotchDisplayOption> NotchScreens::preferredNotchDisplay(
    const NotchScreenSelectionPreferences& preferences) const
{
    const auto options = availableNotchDisplays(provider_.primaryDisplayID());
    if (const auto chosen = chosenDisplayID(identifiedScreens(), preferences)) {
        for (const auto& option : options) {
            if (option.displayID == chosen) {
                return option;
            }
        }
    }
    // Here the fallback is the first of the sorted options, so the main display if it is among
    // them, and never an unidentified screen.
    if (fallsBackToFirst(preferences.displayLocation) && !options.isEmpty()) {
        return options.first();
    }
    return std::nullopt;
}

std::optional<NotchScreenMetrics> NotchScreens::metrics(const NotchScreenSelectionPreferences& preferences) const
{
    const auto screen = preferredNotchScreen(preferences);
    if (!screen) {
        return std::nullopt;
    }
    // Starts as a plain screen with its full width, no inset and no notch; the early returns below
    // hand out what is known by then.
    NotchScreenMetrics result {screen->frame.width(), 0, std::nullopt};
    if (simulatesDisplayWithoutNotch()) {
        return result;
    }
    result.topInset = screen->topSafeAreaInset;
    if (!screen->auxiliaryTopLeftArea || !screen->auxiliaryTopRightArea) {
        return result;
    }
    // The notch is the gap between the two areas beside it: a screen 1512 wide with areas of 656
    // each leaves 1512 - 1312 = 200.
    const double notchWidth
        = screen->frame.width() - (screen->auxiliaryTopLeftArea->width() + screen->auxiliaryTopRightArea->width());
    // Areas that together fill the width leave no gap; the result then keeps its inset but has no
    // notch size.
    if (notchWidth > 0) {
        result.notchSize = QSizeF(notchWidth, screen->auxiliaryTopLeftArea->height());
    }
    return result;
}

} // namespace larkspire
