#pragma once

// A ScreenProvider without screens: nothing is connected and nothing changes.

#include "Platform/ScreenProvider.h"

namespace larkspire {

class InactiveScreenProvider final : public ScreenProvider {
    Q_OBJECT
public:
    using ScreenProvider::ScreenProvider;

    QList<ScreenDescription> screens() const override { return {}; }
    std::optional<quint32> primaryDisplayID() const override { return std::nullopt; }
    std::optional<quint32> focusedWindowDisplayID() const override { return std::nullopt; }
    std::optional<QPointF> pointerLocation() const override { return std::nullopt; }
};

} // namespace larkspire
