#pragma once

// The notch's model seen through what hides parts of it, and what is displayed
// as a result:
//   - a revealed menu bar hides a collapsed live activity that has nothing over it;
//   - fullscreen hiding removes live activities (never temporary notifications),
//     unless the screen is locked.
// A snapshot that refers to the model: it must not outlive it.
//
//   const NotchPresentation presentation {model, menuBarRevealed, fullscreenHidden, locked};
//   if (const auto content = presentation.displayedContent()) { … }

#include "Core/Notch/NotchModel.h"

#include <QString>

#include <functional>

namespace larkspire {

struct NotchPresentation {
    const NotchModel& model;
    bool isMenuBarRevealed = false;
    bool isActivityPresentationHidden = false;
    bool isLocked = false;

    NotchModel displayedModel() const;
    // The displayed model's temporary notification, else its live activity, else null.
    NotchContentPointer displayedContent() const;
    bool isDisplayingExpandedLiveActivity() const;
    // Fullscreen hiding takes the live activity away, so gestures on it are refused.
    bool isLiveActivityHiddenByFullscreen() const;
    bool isLiveActivityInstalled(const QString& id) const;
};

// Takes the snapshot afresh at each call.
using NotchPresentationProvider = std::function<NotchPresentation()>;

} // namespace larkspire
