#include "Core/Notch/NotchModel.h"

#include "Core/Notch/DynamicIslandCustomizable.h"

namespace larkspire {

const NotchContentPointer& NotchModel::presentedContent() const
{
    return temporaryNotificationContent ? temporaryNotificationContent : liveActivityContent;
}

bool NotchModel::isPresentingExpandedLiveActivity() const
{
    const NotchContentPointer& content = presentedContent();
    return isLiveActivityExpanded && content && content->isExpandable();
}

std::optional<QString> NotchModel::presentationID() const
{
    const NotchContentPointer& content = presentedContent();
    if (!content) {
        return std::nullopt;
    }
    return isPresentingExpandedLiveActivity() ? content->id() + QStringLiteral(".expanded") : content->id();
}

QSizeF NotchModel::size() const
{
    const NotchContentPointer& content = presentedContent();
    if (!content) {
        return {baseWidth, baseHeight};
    }
    const bool expanded = isPresentingExpandedLiveActivity();
    const auto* pill = isDynamicIsland ? dynamic_cast<const DynamicIslandCustomizable*>(content.get()) : nullptr;
    if (pill) {
        return expanded ? pill->expandedDynamicIslandSize(baseWidth, baseHeight)
                        : pill->dynamicIslandSize(baseWidth, baseHeight);
    }
    return expanded ? content->expandedSize(baseWidth, baseHeight) : content->size(baseWidth, baseHeight);
}

NotchCornerRadii NotchModel::cornerRadius() const
{
    const double baseRadius = baseHeight / 3;
    const NotchContentPointer& content = presentedContent();
    if (!content) {
        return {baseRadius - 4, baseRadius};
    }
    return isPresentingExpandedLiveActivity() ? content->expandedCornerRadius(baseRadius)
                                              : content->cornerRadius(baseRadius);
}

} // namespace larkspire
