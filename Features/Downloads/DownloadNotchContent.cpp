/*
 * Supplies the notch with the priority, outline, stroke colour, click action and QML views for
 * downloads. The view model, settings and defaults are held by reference, so they must outlive
 * this object. Both views are described by one helper, which hands QML the download view model and
 * the media settings.
 */
#include "DownloadNotchContent.h"

#include "DownloadViewModel.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPointer>

namespace larkspire {

DownloadNotchContent::DownloadNotchContent(
    DownloadViewModel& downloads, SettingsViewModel& settings, UserDefaults& defaults)
    : FixedOutlineNotchContent({.collapsed = {90, 0},
          .expanded = {150, 65},
          .expandedCornerRadius = {24, 34},
          .pill = {40, 0},
          .expandedPill = {210, 60}}),
      downloads_(downloads),
      settings_(settings),
      defaults_(defaults)
{
}

int DownloadNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::download, defaults_);
}

QColor DownloadNotchContent::strokeColor() const
{
    return NotchActivityStroke::of(settings_.application().isDefaultActivityStrokeEnabled.value(),
        QGuiApplication::palette().color(QPalette::Highlight), 0.3F);
}

std::function<void()> DownloadNotchContent::windowLink() const
{
    // The callback may outlive the view model: the QPointer becomes null when that is destroyed,
    // and a click then does nothing.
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
    // For a base of 200 by 32 the ring gives 270 by 32; the height stays the same.
    return isRing ? QSizeF(baseWidth + 70, baseHeight) : FixedOutlineNotchContent::size(baseWidth, baseHeight);
}

NotchViewDescription DownloadNotchContent::view(const QString& fileName) const
{
    // `fileName` is appended to a fixed resource folder, so it must be a bare file name from
    // there.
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
