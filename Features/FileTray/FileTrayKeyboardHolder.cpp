/*
 * Turns two inputs, the notch model and the shelf page flag, into one state: keyboard held or not.
 * A change of either runs follow(), which works the answer out afresh and calls take() or
 * release() only when it differs from the last one.
 */
#include "FileTrayKeyboardHolder.h"

#include "TrayActiveNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Foundation/Logging.h"
#include "Platform/OverlayKeyboardFocus.h"

LARKSPIRE_LOGGER(lcFileTrayKeyboard, "larkspire.feature.filetray")

namespace larkspire {

namespace {

bool isFileTrayOnScreen(const NotchModel& model, bool isShelfPageCurrent)
{
    const NotchContentPointer& shown = model.presentedContent();
    if (!model.isLiveActivityExpanded || shown == nullptr || !shown->isExpandable()) {
        return false;
    }
    return shown->id() == TrayActiveNotchContent::contentID()
        || (shown->id() == QStringLiteral("home.active") && isShelfPageCurrent);
}

} // namespace

FileTrayKeyboardHolder::FileTrayKeyboardHolder(
    NotchViewModel& notch, OverlayKeyboardFocus& keyboard, Published<bool>& isShelfPageCurrent, QObject* parent)
    : QObject(parent), notch_(notch), keyboard_(keyboard), isShelfPageCurrent_(isShelfPageCurrent)
{
    notchObservation_ = notch.notchModelPublisher().subscribe(this, [this](const NotchModel& model) { follow(model); });
    // The notch subscription above keeps its first value, which sets the starting state; a first
    // value here would only repeat that.
    shelfPageObservation_
        = isShelfPageCurrent_.subscribe(this, [this](bool) { follow(notch_.notchModel()); }, {.dropFirst = true});
}

void FileTrayKeyboardHolder::follow(const NotchModel& model)
{
    const bool onScreen = isFileTrayOnScreen(model, isShelfPageCurrent_.value());
    if (onScreen == holdsKeyboard_) {
        return;
    }
    // Stored before take() answers, so a refusal is not tried again on each model change, only
    // after the tray has left the screen and come back.
    holdsKeyboard_ = onScreen;
    if (!onScreen) {
        // Only while the notch window still has it: a window the user chose since keeps it.
        keyboard_.release();
    } else if (!keyboard_.take()) {
        qCInfo(lcFileTrayKeyboard) << "The notch window cannot take the keyboard; the tray's space bar preview is "
                                      "not available";
    }
}

} // namespace larkspire
