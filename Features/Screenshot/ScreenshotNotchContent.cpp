/*
 * Works out the notch's size from the base size it is given, with the height following the view
 * model's save error, and hands that same view model to the QML view.
 */
#include "ScreenshotNotchContent.h"

#include "ScreenshotViewModel.h"

namespace larkspire {

ScreenshotNotchContent::ScreenshotNotchContent(ScreenshotViewModel& viewModel) : viewModel_(viewModel)
{
}

double ScreenshotNotchContent::extraHeight() const
{
    return viewModel_.hasSaveError() ? 155 : 100;
}

QSizeF ScreenshotNotchContent::size(double baseWidth, double baseHeight) const
{
    // A base of 200 by 32 gives 280 by 132, or 280 by 187 with a save error.
    return {baseWidth + 80, baseHeight + extraHeight()};
}

QSizeF ScreenshotNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 120, baseHeight + extraHeight()};
}

NotchViewDescription ScreenshotNotchContent::makeView() const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Screenshot/Views/ScreenshotNotchView.qml")), &viewModel_, {}};
}

} // namespace larkspire
