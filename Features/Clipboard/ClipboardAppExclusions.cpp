/*
 * Holds the built-in exclusion lists and tests copy sources against them. The lists from common()
 * are a shared constant, so a caller who wants to add applications works on a copy. contains()
 * accepts several possible sources for one copy, and a single match among them is enough.
 */
#include "ClipboardAppExclusions.h"

#include <algorithm>

namespace larkspire {

namespace {

bool containsIgnoringCase(const QSet<QString>& set, const QString& value)
{
    // QSet lookup is case-sensitive, so the members are compared one by one; the cost grows with
    // the size of the set.
    return std::any_of(set.cbegin(), set.cend(),
        [&value](const QString& member) { return member.compare(value, Qt::CaseInsensitive) == 0; });
}

} // namespace

const ClipboardAppExclusions& ClipboardAppExclusions::common()
{
    // Built on the first call and then shared by reference for the rest of the run.
    static const ClipboardAppExclusions exclusions {
        {
            QStringLiteral("com.tamberlowen.Larkspire"),
            QStringLiteral("larkspire"),
            QStringLiteral("org.keepassxc.KeePassXC"),
            QStringLiteral("keepassxc"),
            QStringLiteral("com.bitwarden.desktop"),
            QStringLiteral("bitwarden"),
            QStringLiteral("1password"),
            QStringLiteral("org.gnome.seahorse.Application"),
            QStringLiteral("seahorse"),
            QStringLiteral("org.kde.kwalletmanager5"),
            QStringLiteral("org.kde.kwalletmanager"),
            QStringLiteral("kwalletmanager5"),
            QStringLiteral("kwalletmanager"),
        },
        {
            QStringLiteral("Larkspire"),
            QStringLiteral("KeePassXC"),
            QStringLiteral("Bitwarden"),
            QStringLiteral("1Password"),
            QStringLiteral("Seahorse"),
            QStringLiteral("Passwords and Keys"),
            QStringLiteral("KWalletManager"),
            QStringLiteral("kwalletmanager5"),
        },
    };
    return exclusions;
}

ClipboardSourceApplication ClipboardAppExclusions::thisProgram()
{
    return {QStringLiteral("com.tamberlowen.Larkspire"), QStringLiteral("Larkspire")};
}

bool ClipboardAppExclusions::contains(std::initializer_list<std::optional<ClipboardSourceApplication>> sources) const
{
    for (const auto& source : sources) {
        // An unknown source is skipped, not treated as excluded. If no source has an id or a name,
        // the result is false and the exclusions do not stop the copy.
        if (!source) {
            continue;
        }
        if (source->bundleIdentifier && containsIgnoringCase(bundleIdentifiers, *source->bundleIdentifier)) {
            return true;
        }
        if (source->name && containsIgnoringCase(applicationNames, *source->name)) {
            return true;
        }
    }
    return false;
}

} // namespace larkspire
