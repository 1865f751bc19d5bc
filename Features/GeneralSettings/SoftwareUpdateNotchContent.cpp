/*
 * Describes the update activity to the notch: its outline, its expanded corners and its two QML
 * views, which both carry the updater.
 */
#include "Features/GeneralSettings/SoftwareUpdateNotchContent.h"

#include "Core/Updates/SoftwareUpdater.h"

namespace larkspire {

SoftwareUpdateNotchContent::SoftwareUpdateNotchContent(SoftwareUpdater& updater, std::function<void()> openUpdatePage)
    : updater_(&updater), openUpdatePage_(std::move(openUpdatePage))
{
}

QColor SoftwareUpdateNotchContent::strokeColor() const
{
    return QColor::fromRgbF(1, 1, 1, 0.2f);
}

NotchCornerRadii SoftwareUpdateNotchContent::expandedCornerRadius(double) const
{
    return {24, 34};
}

NotchViewDescription SoftwareUpdateNotchContent::view(const char* file) const
{
    // The file is a bare name inside this resource folder. The QPointer turns null once the
    // updater is destroyed, so a view described after that carries null instead of a dangling
    // pointer.
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/GeneralSettings/Views/") + QLatin1String(file)),
        updater_.data(), {}};
}

NotchViewDescription SoftwareUpdateNotchContent::makeView() const
{
    return view("SoftwareUpdateNotchView.qml");
}

NotchViewDescription SoftwareUpdateNotchContent::makeExpandedView() const
{
    return view("SoftwareUpdateExpandedNotchView.qml");
}

} // namespace larkspire
