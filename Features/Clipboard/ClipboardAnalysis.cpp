/*
 * Gives each hint and classification kind a fixed text form, spelled like its enumerator. The two
 * enums overlap but are not interchangeable: secret exists only as a hint and address only as a
 * kind. The analyzer therefore reports a secret as kind plainText with hint secret, and a postal
 * address as kind address with hint plainText.
 */
#include "ClipboardAnalysis.h"

namespace larkspire {

QString rawValue(ClipboardHint hint)
{
    switch (hint) {
    case ClipboardHint::url:
        return QStringLiteral("url");
    case ClipboardHint::email:
        return QStringLiteral("email");
    case ClipboardHint::json:
        return QStringLiteral("json");
    case ClipboardHint::uuid:
        return QStringLiteral("uuid");
    case ClipboardHint::color:
        return QStringLiteral("color");
    case ClipboardHint::filePath:
        return QStringLiteral("filePath");
    case ClipboardHint::shell:
        return QStringLiteral("shell");
    case ClipboardHint::image:
        return QStringLiteral("image");
    case ClipboardHint::plainText:
        return QStringLiteral("plainText");
    case ClipboardHint::secret:
        return QStringLiteral("secret");
    }
    // Reached only by a value outside the enumerators, which gives a null string. Without a
    // default label, compilers can warn when a new enumerator has no case.
    return {};
}

QString rawValue(ClipboardClassificationKind kind)
{
    switch (kind) {
    case ClipboardClassificationKind::url:
        return QStringLiteral("url");
    case ClipboardClassificationKind::email:
        return QStringLiteral("email");
    case ClipboardClassificationKind::json:
        return QStringLiteral("json");
    case ClipboardClassificationKind::uuid:
        return QStringLiteral("uuid");
    case ClipboardClassificationKind::color:
        return QStringLiteral("color");
    case ClipboardClassificationKind::filePath:
        return QStringLiteral("filePath");
    case ClipboardClassificationKind::shell:
        return QStringLiteral("shell");
    case ClipboardClassificationKind::address:
        return QStringLiteral("address");
    case ClipboardClassificationKind::image:
        return QStringLiteral("image");
    case ClipboardClassificationKind::plainText:
        return QStringLiteral("plainText");
    }
    return {};
}

} // namespace larkspire
