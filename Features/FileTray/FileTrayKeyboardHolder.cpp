#include "FileTrayKeyboardHolder.h"

#include "TrayActiveNotchContent.h"

#include "Core/Notch/NotchViewModel.h"
#include "Foundation/Logging.h"
#include "Platform/OverlayKeyboardFocus.h"

LARKSPIRE_LOGGER(lcFileTrayKeyboard, "larkspire.feature.filetray")

namespace larkspire {

namespace {

bool isFileTrayOnScreen(const NotchModel& model)
{
    const NotchContentPointer& shown = model.presentedContent();
    return model.isLiveActivityExpanded && shown != nullptr && shown->id() == TrayActiveNotchContent::contentID()
        && shown->isExpandable();
}

} // namespace

FileTrayKeyboardHolder::FileTrayKeyboardHolder(NotchViewModel& notch, OverlayKeyboardFocus& keyboard, QObject* parent)
    : QObject(parent), keyboard_(keyboard)
{
    notchObservation_ = notch.notchModelPublisher().subscribe(this, [this](const NotchModel& model) { follow(model); });
}

void FileTrayKeyboardHolder::follow(const NotchModel& model)
{
    const bool onScreen = isFileTrayOnScreen(model);
    if (onScreen == holdsKeyboard_) {
        return;
    }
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
