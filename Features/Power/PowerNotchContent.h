#pragma once

// What the three power notices share: a fixed id, priority 0, the outline
// colour (neutral white under the default activity stroke, yellow in
// power-saving mode, else the notice's own colour, each at 30 %), and a view
// bound to the power service, so the level and colours follow it live. The
// notices never expand.

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

namespace larkspire {

class ApplicationSettingsStore;
class PowerService;

class PowerNotchContent : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    // The system's named colours the notices are drawn in.
    static const QColor green;
    static const QColor red;
    static const QColor yellow;

    QString id() const override { return id_; }
    QColor strokeColor() const override;
    NotchViewDescription makeView() const override;

protected:
    PowerNotchContent(QString id, PowerService& powerService, const ApplicationSettingsStore& application);

    // The outline outside the power-saving mode, at full opacity.
    virtual QColor ownStrokeColor() const = 0;
    virtual QUrl viewUrl() const = 0;
    // What the view is made with besides the power service.
    virtual QVariantMap viewProperties() const { return {}; }

private:
    QString id_;
    PowerService& powerService_;
    const ApplicationSettingsStore& application_;
};

} // namespace larkspire
