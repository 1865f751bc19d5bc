/*
 * Sizes the customise notch by the number of shown pages and names the QML views that fill it. The
 * model is held weakly: once it is gone the count is zero and the views get a null model.
 */
#include "HomeCustomizeNotchContent.h"

#include "Shared/Runtime/QmlModuleImports.h"

#include <algorithm>
#include <cmath>

namespace larkspire {

namespace {

QUrl customizeView(const char* file)
{
    return QmlModuleImports::url(QStringLiteral("Larkspire.Features.HomePage"), QLatin1String(file));
}

} // namespace

HomeCustomizeNotchContent::HomeCustomizeNotchContent(HomeCustomizeModel& model) : model_(&model)
{
}

double HomeCustomizeNotchContent::extraRows() const
{
    const HomeCustomizeModel* model = model_.data();
    const auto shown = static_cast<double>(model != nullptr ? model->shown().size() : 0);
    // Seven pages give ceil(7 / 6) - 1 = 1 extra row. Without the lower limit an empty list would
    // give -1 and shrink the notch.
    return std::max(std::ceil(shown / HomeCustomizeModel::columns) - 1, 0.0);
}

QSizeF HomeCustomizeNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    // The height is worked out on each call, so it follows pages being hidden or shown: 13 pages
    // add 2 * 78 = 156.
    return {std::max(baseWidth + 300, 500.0), baseHeight + 196 + HomeCustomizeModel::cellHeight * extraRows()};
}

QSizeF HomeCustomizeNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {std::max(baseWidth + 340, 500.0), baseHeight + 176 + HomeCustomizeModel::cellHeight * extraRows()};
}

NotchViewDescription HomeCustomizeNotchContent::makeView() const
{
    return {customizeView("Views/HomeCustomizeCompactView.qml"), model_.data(), {}};
}

NotchViewDescription HomeCustomizeNotchContent::makeExpandedView() const
{
    return {customizeView("Views/HomeCustomizeView.qml"), model_.data(), {}};
}

} // namespace larkspire
