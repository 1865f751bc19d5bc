#include "DownloadNotchContent.h"

#include "DownloadViewModel.h"

#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace larkspire {

DownloadNotchContent::DownloadNotchContent(
    DownloadViewModel& downloads, SettingsViewModel& settings, UserDefaults& defaults)
    : downloads_(downloads), settings_(settings), defaults_(defaults)
{
}

int DownloadNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::download, defaults_);
}

QColor DownloadNotchContent::strokeColor() const
{
    if (settings_.application().isDefaultActivityStrokeEnabled.value()) {
        return QColor::fromRgbF(1, 1, 1, 0.2F);
    }
    QColor accent = QGuiApplication::palette().color(QPalette::Highlight);
    accent.setAlphaF(0.3F);
    return accent;
}

std::function<void()> DownloadNotchContent::windowLink() const
{
    return [downloads = QPointer(&downloads_)] {
        if (downloads) {
            downloads->openPrimaryDownloadFolder();
        }
    };
}

QSizeF DownloadNotchContent::size(double baseWidth, double baseHeight) const
{
    const bool isRing
        = settings_.mediaAndFiles().downloadsProgressIndicatorStyle.value() == DownloadProgressIndicatorStyle::circle;
    return {baseWidth + (isRing ? 70 : 90), baseHeight};
}

QSizeF DownloadNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 150, baseHeight + 65};
}

NotchCornerRadii DownloadNotchContent::cornerRadius(double baseRadius) const
{
    return {baseRadius - 4, baseRadius};
}

NotchCornerRadii DownloadNotchContent::expandedCornerRadius(double) const
{
    return {24, 34};
}

QSizeF DownloadNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 40, baseHeight};
}

QSizeF DownloadNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 210, baseHeight + 60};
}

double DownloadNotchContent::expandedDynamicIslandCornerRadius(double baseHeight) const
{
    return baseHeight * 0.5;
}

NotchViewDescription DownloadNotchContent::view(const QString& fileName) const
{
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Downloads/Views/") + fileName), &downloads_,
        {{QStringLiteral("settings"), QVariant::fromValue<QObject*>(&settings_.mediaAndFiles())}}};
}

NotchViewDescription DownloadNotchContent::makeView() const
{
    return view(QStringLiteral("DownloadNotchView.qml"));
}

NotchViewDescription DownloadNotchContent::makeExpandedView() const
{
    return view(QStringLiteral("DownloadExpandedNotchView.qml"));
}

} // namespace larkspire
