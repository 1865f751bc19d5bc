#pragma once

// Customise mode as the live activity "home.customize": far above every
// feature, it takes the expanded notch with the grid of shown pages and the
// row of hidden ones (Views/HomeCustomizeView.qml), one grid row taller for
// each six pages beyond the first six; collapsed it shows a grid symbol.

#include "HomeCustomizeModel.h"

#include "Core/Notch/DynamicIslandCustomizable.h"
#include "Core/Notch/NotchContentProtocol.h"

#include <QPointer>

namespace larkspire {

class HomeCustomizeNotchContent final : public NotchContentProtocol, public DynamicIslandCustomizable {
public:
    static inline const QString contentID = QStringLiteral("home.customize");

    explicit HomeCustomizeNotchContent(HomeCustomizeModel& model);

    // Null once the customisation is gone.
    HomeCustomizeModel* model() const { return model_.data(); }
    // Grid rows beyond the first: 0 for up to six shown pages, 1 up to twelve, 2 beyond.
    double extraRows() const;

    QString id() const override { return contentID; }
    int priority() const override { return 10000; }
    bool isExpandable() const override { return true; }
    bool isRestorable() const override { return false; }
    bool staysOpenWhenPointerLeaves() const override { return true; }
    bool isSwipeDismissable() const override { return false; }

    QSizeF size(double baseWidth, double baseHeight) const override { return {baseWidth + 40, baseHeight}; }
    QSizeF expandedSize(double baseWidth, double baseHeight) const override;
    NotchCornerRadii expandedCornerRadius(double) const override { return {24, 34}; }

    QSizeF dynamicIslandSize(double baseWidth, double baseHeight) const override
    {
        return {baseWidth + 40, baseHeight};
    }
    QSizeF expandedDynamicIslandSize(double baseWidth, double baseHeight) const override;
    double expandedDynamicIslandCornerRadius(double) const override { return 30; }

    NotchViewDescription makeView() const override;
    NotchViewDescription makeExpandedView() const override;

private:
    QPointer<HomeCustomizeModel> model_;
};

} // namespace larkspire
