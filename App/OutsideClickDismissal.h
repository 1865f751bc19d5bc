#pragma once

// Collapses the expanded notch when the user clicks anywhere outside it.
// Clicks are watched only while the notch is expanded, are never consumed, and
// count only after a grace period (0.35 s) from the expansion, so the click
// that expanded the notch does not collapse it again. The period runs from the
// moment the notch expanded: a model that republishes while it stays expanded
// (content updating itself) does not restart it. A press that the program's
// own menu takes (choosing an entry, or closing the menu) is the menu's, not a
// click outside the notch. Each press it leaves the notch open for (the menu's,
// or one on the notch) is logged at info level, as nothing else shows it.

#include "Foundation/Scheduler.h"

#include <QObject>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

namespace larkspire {

class GlobalClickMonitor;

class OutsideClickDismissal : public QObject {
    Q_OBJECT
public:
    static constexpr double defaultGracePeriod = 0.35;

    struct Dependencies {
        Scheduler& scheduler;
        GlobalClickMonitor& clicks;
        // The pointer in screen coordinates, read when a click arrives.
        std::function<QPointF()> pointerLocation;
        std::function<bool()> isLiveActivityExpanded;
        std::function<std::optional<QRectF>()> activeNotchScreenRect;
        // The notch engine's outside-click handling (collapses unless locked open).
        std::function<void()> handleOutsideClick;
        // Ends text editing in the notch window.
        std::function<void()> endTextInput;
        // Whether the press at `time` (the click source's clock) is the program's menu's;
        // asked as the press arrives.
        std::function<bool(quint64 time)> isMenuPress;
    };

    explicit OutsideClickDismissal(Dependencies dependencies, QObject* parent = nullptr);

    // Fed with the notch model's expanded flag at every model publication;
    // a repeat of the last value changes nothing.
    void expansionChanged(bool expanded);
    void stopOutsideClickMonitoring();
    // Seconds after the expansion before a click counts; tests shorten it.
    void setGracePeriod(double seconds) { gracePeriod_ = seconds; }
    void handleOutsideClick(QPointF screenLocation);
    // The pointer left the notch for a window whose presses never reach the
    // program (a Wayland window, under XWayland): the press that follows
    // cannot be seen, so leaving counts as the click outside the notch.
    void handlePointerGoneToUnseenWindow();
    bool shouldHandleOutsideClick() const;

private:
    void startOutsideClickMonitoring();

    Dependencies dependencies_;
    double gracePeriod_ = defaultGracePeriod;
    std::optional<bool> lastExpanded_;
    double expansionTime_ = -1e300;
};

} // namespace larkspire
