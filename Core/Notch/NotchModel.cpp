/*
 * Works out which item the notch presents, and that item's id, size and corner radii, from the
 * model's plain fields at each call. The choice between notification and live activity is made
 * once, in presentedContent(), and the other getters go through it, so between two writes to the
 * fields they all describe the same item.
 */
#include "Core/Notch/NotchModel.h"

#include "Core/Notch/DynamicIslandCustomizable.h"

#include <QRandomGenerator>

#include <array>
#include <cstring>

namespace larkspire {

QUuid NotchModel::newUpdateToken()
{
    std::array<quint32, 4> words {};
    QRandomGenerator::global()->fillRange(words.data(), words.size());
    std::array<char, sizeof words> bytes {};
    // Copied in the host's byte order, which makes no difference to random data; only the two
    // fixed bit fields below must sit at exact bytes.
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), bytes.size()));
}

const NotchContentPointer& NotchModel::presentedContent() const
{
    return temporaryNotificationContent ? temporaryNotificationContent : liveActivityContent;
}

bool NotchModel::isPresentingExpandedLiveActivity() const
{
    // The flag is tested against whatever is presented: while a notification covers an expanded
    // live activity, the notification's own isExpandable() decides.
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
    // A null result means a plain notch or content without pill sizes, and both take the ordinary
    // sizes below.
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
        // At the default height of 38 the base is about 12.67, which gives radii of about 8.67 and
        // 12.67.
        return {baseRadius - 4, baseRadius};
    }
    return isPresentingExpandedLiveActivity() ? content->expandedCornerRadius(baseRadius)
                                              : content->cornerRadius(baseRadius);
}

} // namespace larkspire
