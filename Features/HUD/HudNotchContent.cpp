/*
 * An immutable snapshot of one level, with its device name and look fixed at construction; only
 * the outline colour consults live settings. The geometry methods add per-style amounts to the
 * base measures they are given, separately for the notch and the dynamic island, and makeView
 * packs the snapshot into named properties for QML. The settings pointer is not owned, may be
 * null, and must otherwise outlive the content.
 */
#include "HudNotchContent.h"

#include "HudLevelStyling.h"

#include "Core/Settings/ApplicationSettingsStore.h"

namespace larkspire {

namespace {

bool isExpandedStyle(HudStyle style)
{
    return layoutType(style) == HudLayoutType::expanded;
}

} // namespace

HudNotchContent::HudNotchContent(HudPresentationKind kind, int level, std::optional<QString> deviceName, Look look,
    const ApplicationSettingsStore* applicationSettings)
    : kind_(kind),
      level_(level),
      deviceName_(std::move(deviceName)),
      look_(look),
      applicationSettings_(applicationSettings)
{
}

QString HudNotchContent::text() const
{
    if (deviceName_) {
        return *deviceName_;
    }
    return kind_ == HudPresentationKind::volume ? QStringLiteral("Volume") : QStringLiteral("Display");
}

QColor HudNotchContent::strokeColor() const
{
    // Read on each call, so the neutral outline can win even after the look was built with a
    // coloured one. Without a store the look alone decides.
    const bool neutralStroke = applicationSettings_ && applicationSettings_->isDefaultActivityStrokeEnabled.value();
    return HudLevelStyling::strokeTint(level_, look_.usesColoredLevelStroke && !neutralStroke);
}

double HudNotchContent::widthAddition() const
{
    switch (look_.style) {
    case HudStyle::standard:
        return 140;
    case HudStyle::compact:
        // A circle needs less room than a bar, hence the narrower compact form.
        return look_.indicatorStyle == HudIndicatorStyle::circle ? 85 : 140;
    case HudStyle::minimal:
        return 80;
    case HudStyle::expandedCompact:
    case HudStyle::expandedDetailed:
        break;
    }
    // Reached by the expanded styles, which grow mainly in height.
    return 20;
}

QSizeF HudNotchContent::size(double baseWidth, double baseHeight) const
{
    // For a 200 by 32 base the detailed style gives 220 by 97, the compact expanded one 220 by 67,
    // and the one-row styles keep the height of 32.
    const double heightAddition = look_.style == HudStyle::expandedCompact ? 35
        : look_.style == HudStyle::expandedDetailed                        ? 65
                                                                           : 0;
    return {baseWidth + widthAddition(), baseHeight + heightAddition};
}

NotchCornerRadii HudNotchContent::cornerRadius(double baseRadius) const
{
    // A base radius of 10 becomes 16 and 20 when expanded, 6 and 10 in one row.
    if (isExpandedStyle(look_.style)) {
        return {baseRadius + 6, baseRadius + 10};
    }
    return {baseRadius - 4, baseRadius};
}

QSizeF HudNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    // The expanded styles need their own widths here: the shared formula below would give them 20
    // - 30, narrower than the base. For the others it adds 110, 50 for minimal, or 55 for compact
    // with a circle.
    switch (look_.style) {
    case HudStyle::expandedCompact:
        return {baseWidth + 95, baseHeight + 30};
    case HudStyle::expandedDetailed:
        return {baseWidth + 95, baseHeight + 60};
    case HudStyle::standard:
    case HudStyle::compact:
    case HudStyle::minimal:
        break;
    }
    return {baseWidth + widthAddition() - 30, baseHeight};
}

double HudNotchContent::dynamicIslandCornerRadius(double baseHeight) const
{
    // Half the height rounds the ends of a one-row island fully; the detailed style gets flatter
    // corners, 10.8 for a base of 36.
    return baseHeight * (look_.style == HudStyle::expandedDetailed ? 0.3 : 0.5);
}

NotchViewDescription HudNotchContent::makeView() const
{
    // The view receives these values by name, so a key renamed here must be renamed in the QML
    // too. Enums travel as strings.
    return {viewUrl(), nullptr,
        {
            {QStringLiteral("kind"),
                kind_ == HudPresentationKind::volume ? QStringLiteral("volume") : QStringLiteral("brightness")},
            {QStringLiteral("image"), hudSymbolName(kind_, level_)},
            {QStringLiteral("text"), text()},
            {QStringLiteral("level"), level_},
            {QStringLiteral("style"), rawValue(look_.style)},
            {QStringLiteral("indicatorStyle"), rawValue(look_.indicatorStyle)},
            {QStringLiteral("indicatorTintStyle"), rawValue(look_.indicatorTintStyle)},
            {QStringLiteral("showsIndicatorGlow"), look_.showsIndicatorGlow},
        }};
}

} // namespace larkspire
