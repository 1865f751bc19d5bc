#include "FileConverterActiveNotchContent.h"

#include "FileConverterPanelActions.h"
#include "FileConverterViewModel.h"

#include "Core/Notch/NotchContentPriority.h"
#include "Shared/Runtime/QmlModuleImports.h"

#include <QPointer>

namespace larkspire {

namespace {

QUrl viewURL(const QString& file)
{
    return QmlModuleImports::url(QStringLiteral("Larkspire.Features.FileConverter"), QStringLiteral("Views/") + file);
}

} // namespace

FileConverterActiveNotchContent::FileConverterActiveNotchContent(
    FileConverterViewModel& converter, FileConverterPanelActions& panel, const UserDefaults& defaults)
    : converter_(converter), panel_(panel), defaults_(defaults)
{
}

int FileConverterActiveNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::fileConverterActive, defaults_);
}

QColor FileConverterActiveNotchContent::strokeColor() const
{
    return QColor::fromRgbF(1, 1, 1, 0.2F);
}

std::function<void()> FileConverterActiveNotchContent::windowLink() const
{
    if (converter_.status().statusCase() != FileConverterStatus::Case::converted) {
        return {};
    }
    return [converter = QPointer(&converter_)] {
        if (converter) {
            converter->revealConvertedFile();
        }
    };
}

QSizeF FileConverterActiveNotchContent::size(double baseWidth, double baseHeight) const
{
    return {baseWidth + 65, baseHeight};
}

QSizeF FileConverterActiveNotchContent::expandedSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 150, baseHeight + 145};
}

NotchCornerRadii FileConverterActiveNotchContent::cornerRadius(double baseRadius) const
{
    return {baseRadius - 4, baseRadius};
}

NotchCornerRadii FileConverterActiveNotchContent::expandedCornerRadius(double) const
{
    return {24, 38};
}

NotchViewDescription FileConverterActiveNotchContent::makeView() const
{
    return {viewURL(QStringLiteral("FileConverterActiveNotchView.qml")), &converter_, {}};
}

NotchViewDescription FileConverterActiveNotchContent::makeExpandedView() const
{
    return {viewURL(QStringLiteral("FileConverterExpandedActiveNotchView.qml")), &panel_, {}};
}

QSizeF FileConverterActiveNotchContent::dynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 30, baseHeight};
}

QSizeF FileConverterActiveNotchContent::expandedDynamicIslandSize(double baseWidth, double baseHeight) const
{
    return {baseWidth + 180, baseHeight + 145};
}

double FileConverterActiveNotchContent::dynamicIslandCornerRadius(double baseHeight) const
{
    return baseHeight * 0.5;
}

double FileConverterActiveNotchContent::expandedDynamicIslandCornerRadius(double baseHeight) const
{
    return baseHeight * 0.2;
}

} // namespace larkspire
