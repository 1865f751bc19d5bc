#pragma once

// Decides what the notch shows for a Focus event: "focus.on" as a live
// activity (or, with auto-hide, as a notice that announces a mode once), and
// the "focus.off" notice when Focus ends. Main thread only.

#include "FocusEvent.h"

#include <optional>

namespace larkspire {

class DoNotDisturbSource;
class FocusModePresenter;
class NotchViewModel;
class SettingsViewModel;

class NotchFocusEventsHandler {
public:
    NotchFocusEventsHandler(NotchViewModel& notchViewModel, SettingsViewModel& settings, FocusModePresenter& presenter,
        DoNotDisturbSource& desktop);

    void handleFocus(const FocusEvent& event);

    std::optional<FocusModeType> lastShownFocusMode() const { return lastShownFocusMode_; }

private:
    void handleFocusOff(FocusModeType mode);
    void handleFocusOn(FocusModeType mode);
    double scaled(qint64 seconds) const;

    NotchViewModel& notchViewModel_;
    SettingsViewModel& settings_;
    FocusModePresenter& presenter_;
    DoNotDisturbSource& desktop_;
    std::optional<FocusModeType> lastShownFocusMode_;
};

} // namespace larkspire
