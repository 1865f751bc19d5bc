#pragma once

// The kinds of Focus the feature speaks of, each with the identifier of the
// system's mode, a short name, a symbol and a tint. Sources report at best an
// identifier and a name; resolve() turns such a pair into one kind. The look
// of `custom` comes from the user's own mode configuration (FocusModeLook).

#include "Core/Notch/RawValueEnum.h"

#include <QColor>
#include <QString>

#include <optional>

namespace larkspire {

enum class FocusModeType {
    doNotDisturb,
    work,
    personal,
    sleep,
    driving,
    fitness,
    gaming,
    mindfulness,
    reading,
    reduceInterruptions,
    custom,
};

template <> struct RawValueCases<FocusModeType> {
    static constexpr std::array cases {
        RawValueCase {FocusModeType::doNotDisturb, u"com.apple.donotdisturb.mode"},
        RawValueCase {FocusModeType::work, u"com.apple.focus.work"},
        RawValueCase {FocusModeType::personal, u"com.apple.focus.personal"},
        RawValueCase {FocusModeType::sleep, u"com.apple.focus.sleep"},
        RawValueCase {FocusModeType::driving, u"com.apple.focus.driving"},
        RawValueCase {FocusModeType::fitness, u"com.apple.focus.fitness"},
        RawValueCase {FocusModeType::gaming, u"com.apple.focus.gaming"},
        RawValueCase {FocusModeType::mindfulness, u"com.apple.focus.mindfulness"},
        RawValueCase {FocusModeType::reading, u"com.apple.focus.reading"},
        RawValueCase {FocusModeType::reduceInterruptions, u"com.apple.focus.reduce-interruptions"},
        RawValueCase {FocusModeType::custom, u"com.apple.focus.custom"},
    };
};

class FocusModes {
public:
    static QString displayName(FocusModeType mode);
    // The symbol of a built-in kind; "app.badge" for `custom`.
    static QString builtInIcon(FocusModeType mode);
    // The tint of a built-in kind; the system indigo for `custom`.
    static QColor builtInTint(FocusModeType mode);

    // Any mode identifier to a kind; never fails.
    static FocusModeType fromIdentifier(const QString& identifier);
    // The name is tried before the identifier.
    static FocusModeType resolve(const std::optional<QString>& identifier, const std::optional<QString>& name);

private:
    static std::optional<FocusModeType> fromNameAlias(const QString& name);
};

} // namespace larkspire
