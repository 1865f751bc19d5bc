#pragma once

// The floating player's three forms, smallest first, stored by their raw
// string, with the size of the player each draws (points).

#include "Core/Notch/RawValueEnum.h"

#include <QSizeF>

#include <optional>

namespace larkspire {

enum class FloatingPlayerForm { disc, card, stage };

template <> struct RawValueCases<FloatingPlayerForm> {
    static constexpr std::array cases {RawValueCase {FloatingPlayerForm::disc, u"disc"},
        RawValueCase {FloatingPlayerForm::card, u"card"}, RawValueCase {FloatingPlayerForm::stage, u"stage"}};
};

class FloatingPlayerForms {
public:
    FloatingPlayerForms() = delete;

    static QSizeF contentSize(FloatingPlayerForm form);
    // The player's rounded corners; the disc is a circle.
    static double cornerRadius(FloatingPlayerForm form);
    // disc, card, stage and round again.
    static FloatingPlayerForm next(FloatingPlayerForm form);
    // One size up or down; none past either end.
    static std::optional<FloatingPlayerForm> larger(FloatingPlayerForm form);
    static std::optional<FloatingPlayerForm> smaller(FloatingPlayerForm form);
};

} // namespace larkspire
