/*
 * Maps what a source reports about a Focus mode to one fixed kind, and a kind to its built-in
 * look. resolve() is the way in for an identifier and name pair: it tries the name against display
 * names and aliases, then hands the identifier to fromIdentifier(). That method is a chain of
 * tests from exact to loose whose order decides the result. Neither can fail; with nothing to go
 * on they answer doNotDisturb.
 */
#include "FocusModeType.h"

#include "FocusText.h"
#include "SystemColorNames.h"

namespace larkspire {

namespace {

struct ModeLook {
    FocusModeType mode;
    const char* displayName;
    const char* icon;
    float red;
    float green;
    float blue;
};

// One row per kind, in the order of the enum, because lookOf() uses the enum value as the index. A
// kind added or moved in the enum needs the same change here, or kinds show each other's look. The
// zero colour of the custom row is not used, since builtInTint() returns before it reads the
// table.
constexpr std::array looks {
    ModeLook {FocusModeType::doNotDisturb, "Do Not Disturb", "moon.fill", 0.37F, 0.36F, 0.902F},
    ModeLook {FocusModeType::work, "Work", "briefcase.fill", 0.414F, 0.769F, 0.863F},
    ModeLook {FocusModeType::personal, "Personal", "person.fill", 0.748F, 0.354F, 0.948F},
    ModeLook {FocusModeType::sleep, "Sleep", "bed.double.fill", 0.341F, 0.384F, 0.98F},
    ModeLook {FocusModeType::driving, "Driving", "car.fill", 0.988F, 0.561F, 0.153F},
    ModeLook {FocusModeType::fitness, "Fitness", "figure.run", 0.176F, 0.804F, 0.459F},
    ModeLook {FocusModeType::gaming, "Gaming", "gamecontroller.fill", 0.043F, 0.518F, 1.0F},
    ModeLook {FocusModeType::mindfulness, "Mindfulness", "brain.head.profile", 0.361F, 0.898F, 0.883F},
    ModeLook {FocusModeType::reading, "Reading", "book.closed.fill", 1.0F, 0.622F, 0.044F},
    ModeLook {FocusModeType::reduceInterruptions, "Reduce Interr.", "apple.intelligence", 0.686F, 0.322F, 0.871F},
    ModeLook {FocusModeType::custom, "Focus", "app.badge", 0, 0, 0},
};

const ModeLook& lookOf(FocusModeType mode)
{
    return looks[static_cast<std::size_t>(mode)];
}

bool startsWithRawValue(const QString& text, FocusModeType mode)
{
    return text.startsWith(rawValue(mode));
}

} // namespace

QString FocusModes::displayName(FocusModeType mode)
{
    return QString::fromLatin1(lookOf(mode).displayName);
}

QString FocusModes::builtInIcon(FocusModeType mode)
{
    return QString::fromLatin1(lookOf(mode).icon);
}

QColor FocusModes::builtInTint(FocusModeType mode)
{
    if (mode == FocusModeType::custom) {
        return SystemColorNames::indigo();
    }
    const ModeLook& look = lookOf(mode);
    return QColor::fromRgbF(look.red, look.green, look.blue, 1.0F);
}

FocusModeType FocusModes::fromIdentifier(const QString& identifier)
{
    const QString trimmed = identifier.trimmed();
    const QString lower = trimmed.toLower();
    if (trimmed.isEmpty()) {
        return FocusModeType::doNotDisturb;
    }
    if (const auto exact = fromRawValue<FocusModeType>(trimmed)) {
        return *exact;
    }
    // The raw values are all lower case, so the lowered text catches an identifier written in
    // another case, such as "com.apple.Focus.Work".
    if (const auto lowered = fromRawValue<FocusModeType>(lower)) {
        return *lowered;
    }
    // This has to come before the prefix test below, which would make
    // "com.apple.donotdisturb.mode.sleep" a custom mode.
    if (lower == u"com.apple.sleep.sleep-mode" || lower == u"com.apple.focus.sleep" || lower == u"com.apple.sleep"
        || lower == u"com.apple.donotdisturb.mode.sleep" || lower.startsWith(u"com.apple.sleep")
        || lower.endsWith(u".sleep")) {
        return FocusModeType::sleep;
    }
    static const QString dndPrefix = QStringLiteral("com.apple.donotdisturb.mode.");
    if (lower.startsWith(dndPrefix)) {
        const QStringView rest = QStringView(lower).mid(dndPrefix.size());
        // A suffix other than "default" marks a mode of the user's own:
        // "com.apple.donotdisturb.mode.abc" leaves "abc" and gives custom. With "default" the text
        // goes on to the loop below, where the raw value of doNotDisturb is its prefix.
        if (!rest.isEmpty() && rest != u"default") {
            return FocusModeType::custom;
        }
    }
    // Accepts a known identifier with something appended, so "com.apple.focus.work.extra" gives
    // work. It must follow the block above, because the raw value of doNotDisturb is a prefix of
    // the custom identifiers handled there.
    for (const FocusModeType mode : allCases<FocusModeType>()) {
        if (startsWithRawValue(trimmed, mode) || startsWithRawValue(lower, mode)) {
            return mode;
        }
    }
    // Here the identifier is in the Focus namespace but begins with no known raw value, so it
    // counts as custom, except for the bare namespace and its default.
    if (lower.startsWith(u"com.apple.focus") && lower != u"com.apple.focus" && lower != u"com.apple.focus.default") {
        return FocusModeType::custom;
    }
    return FocusModeType::doNotDisturb;
}

std::optional<FocusModeType> FocusModes::fromNameAlias(const QString& name)
{
    static const std::array<std::pair<const char*, FocusModeType>, 17> aliases {{
        {"work", FocusModeType::work},
        {"personal", FocusModeType::personal},
        {"personal-time", FocusModeType::personal},
        {"sleep", FocusModeType::sleep},
        {"sleep-mode", FocusModeType::sleep},
        {"driving", FocusModeType::driving},
        {"fitness", FocusModeType::fitness},
        {"gaming", FocusModeType::gaming},
        {"mindfulness", FocusModeType::mindfulness},
        {"reading", FocusModeType::reading},
        {"reduce-interruptions", FocusModeType::reduceInterruptions},
        {"reduce interruptions", FocusModeType::reduceInterruptions},
        {"do not disturb", FocusModeType::doNotDisturb},
        {"dnd", FocusModeType::doNotDisturb},
        {"donotdisturb", FocusModeType::doNotDisturb},
        {"do-not-disturb", FocusModeType::doNotDisturb},
        {"default", FocusModeType::doNotDisturb},
    }};
    // The aliases are stored trimmed and in lower case, so the name has to be brought to the same
    // form before comparing.
    const QString lowered = name.trimmed().toLower();
    for (const auto& [alias, mode] : aliases) {
        if (lowered == QLatin1String(alias)) {
            return mode;
        }
    }
    return std::nullopt;
}

FocusModeType FocusModes::resolve(const std::optional<QString>& identifier, const std::optional<QString>& name)
{
    const bool hasName = name && !name->isEmpty();
    if (hasName) {
        const QString folded = FocusText::folded(*name);
        for (const FocusModeType mode : allCases<FocusModeType>()) {
            // Names are compared with the short display names, custom's "Focus" included. "Reduce
            // Interruptions" differs from the display name "Reduce Interr." and is found through
            // the aliases instead.
            if (FocusText::folded(displayName(mode)) == folded) {
                return mode;
            }
        }
        if (const auto alias = fromNameAlias(*name)) {
            return *alias;
        }
    }
    // Reached only when the name is absent or unknown, so a recognised name overrides a
    // conflicting identifier.
    if (identifier && !identifier->isEmpty()) {
        return fromIdentifier(*identifier);
    }
    // A name that matched nothing, with no identifier beside it, still shows that some mode is on,
    // hence custom.
    return hasName ? FocusModeType::custom : FocusModeType::doNotDisturb;
}

} // namespace larkspire
