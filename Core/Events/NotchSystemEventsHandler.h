#pragma once

// Previews a change of the notch width or height: each stored change shows a
// short notice of the notch at its new size, for the notice's duration setting
// times the temporary-notice duration scale (a scale of zero, below zero or not
// a number reads as 1, so the preview never vanishes at once).
//
// The notice contents come from the notch-notice feature, which hands a
// factory in; without one nothing is shown. Main thread only.

#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Settings/NotchSizeEvent.h"

#include <functional>

namespace larkspire {

class NotchViewModel;
class SettingsViewModel;

class NotchSystemEventsHandler {
public:
    using NoticeFactory = std::function<NotchContentPointer(NotchSizeEvent, SettingsViewModel&)>;

    NotchSystemEventsHandler(NotchViewModel& notchViewModel, SettingsViewModel& settings, NoticeFactory makeNotice);

    void handleNotchSize(NotchSizeEvent event);
    // Seconds the notice stays: the duration setting times the usable scale.
    double noticeDuration() const;

private:
    NotchViewModel& notchViewModel_;
    SettingsViewModel& settings_;
    NoticeFactory makeNotice_;
};

} // namespace larkspire
