/*
 * Supplies the stroke, view description and priority of the Focus notch items. The kind is fixed
 * when an item is made, but its look, the appearance style and the priority are fetched on each
 * call. The presenter is held weakly, so an item may outlive it, while the settings are held by
 * reference and must outlive the item.
 */
#include "FocusNotchContent.h"

#include "FocusModePresenter.h"

#include "Core/Notch/NotchActivityStroke.h"
#include "Core/Notch/NotchContentPriority.h"
#include "Core/Settings/SettingsViewModel.h"

namespace larkspire {

FocusNotchContent::FocusNotchContent(
    QString id, SettingsViewModel& settings, FocusModeType mode, FocusModePresenter& presenter)
    : settings_(settings), id_(std::move(id)), mode_(mode), presenter_(&presenter)
{
}

QColor FocusNotchContent::strokeColor() const
{
    // Once the presenter is gone the built-in tint stands in, which for a custom mode is indigo.
    return NotchActivityStroke::of(settings_.application().isDefaultActivityStrokeEnabled.value(),
        presenter_ ? presenter_->look().tint(mode_) : FocusModes::builtInTint(mode_), 0.3F);
}

NotchViewDescription FocusNotchContent::view(const QString& fileName) const
{
    const FocusAppearanceStyle style = settings_.connectivity().focusAppearanceStyle.value();
    QVariantMap properties {
        {QStringLiteral("style"), rawValue(style)}, {QStringLiteral("modeTitle"), FocusModes::displayName(mode_)}};
    // Without a presenter the icon and tint are left out of the properties, and the description
    // carries a null presenter.
    if (presenter_) {
        properties.insert(QStringLiteral("modeIcon"), presenter_->look().icon(mode_));
        properties.insert(QStringLiteral("modeTint"), presenter_->look().tint(mode_).name(QColor::HexArgb));
    }
    return {QUrl(QStringLiteral("qrc:/Larkspire/Features/Focus/Views/") + fileName), presenter_.data(), properties};
}

int FocusOnNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::focus, settings_.defaults());
}

} // namespace larkspire
