#pragma once

// "notchSize.width" and "notchSize.height": the previews shown while the
// notch's width or height setting changes, with the value as it moves. The
// width preview grows the notch 40 points downwards and shows the width
// there; the height preview grows it 70 points sideways. Both ask for a red
// outline. Their view reads the value from the application settings store.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"
#include "Core/Settings/NotchSizeEvent.h"

namespace larkspire {

class ApplicationSettingsStore;

class NotchSizeNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    NotchSizeNotchContent(NotchSizeEvent dimension, ApplicationSettingsStore& settings);

    static QString contentID(NotchSizeEvent dimension);

    NotchSizeEvent dimension() const { return dimension_; }

    QString id() const override { return contentID(dimension_); }
    QColor strokeColor() const override { return Qt::red; }
    QSizeF size(double baseWidth, double baseHeight) const override;
    NotchViewDescription makeView() const override;

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override;

private:
    NotchSizeEvent dimension_;
    ApplicationSettingsStore& settings_;
};

} // namespace larkspire
