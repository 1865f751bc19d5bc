/*
 * Connects the card to its QML view and the result view model, passing a null model once that view
 * model is destroyed.
 */
#include "ScreenRecordingResultNotchContent.h"

#include "ScreenRecordingResultViewModel.h"

namespace larkspire {

ScreenRecordingResultNotchContent::ScreenRecordingResultNotchContent(ScreenRecordingResultViewModel& viewModel)
    : viewModel_(&viewModel)
{
}

NotchViewDescription ScreenRecordingResultNotchContent::makeView() const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/ScreenRecording/Views/ScreenRecordingResultNotchView.qml")),
        viewModel_.data(), {}};
}

} // namespace larkspire
