#pragma once

// A ScreenProvider serving screens described by the caller: tests, benchmarks
// and previews use it to lay out displays (with or without a camera housing),
// to move the pointer and to plug screens in and out.
//
//   FixedScreenProvider screens;
//   screens.setScreens({{.displayID = 1, .displayUUID = u"A"_s, .frame = {0, 0, 1512, 982},
//                        .topSafeAreaInset = 32, .auxiliaryTopLeftArea = ..., ...}});
//   screens.setPrimaryDisplayID(1);

#include "Platform/ScreenProvider.h"

namespace larkspire {

class FixedScreenProvider final : public ScreenProvider {
    Q_OBJECT
public:
    using ScreenProvider::ScreenProvider;

    QList<ScreenDescription> screens() const override { return screens_; }
    std::optional<quint32> primaryDisplayID() const override { return primary_; }
    std::optional<quint32> focusedWindowDisplayID() const override { return focused_; }
    std::optional<QPointF> pointerLocation() const override { return pointer_; }

    // Replaces the connected screens and announces the change.
    void setScreens(QList<ScreenDescription> screens)
    {
        screens_ = std::move(screens);
        Q_EMIT screensChanged();
    }
    void setPrimaryDisplayID(std::optional<quint32> id) { primary_ = id; }
    void setFocusedWindowDisplayID(std::optional<quint32> id) { focused_ = id; }
    void setPointerLocation(std::optional<QPointF> location) { pointer_ = location; }

private:
    QList<ScreenDescription> screens_;
    std::optional<quint32> primary_;
    std::optional<quint32> focused_;
    std::optional<QPointF> pointer_;
};

} // namespace larkspire
