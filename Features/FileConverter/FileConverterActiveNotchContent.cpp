/*
 * Describes the converter's live activity: its outline, its priority, its two views and what a
 * click does. The compact view is given the view model itself, the expanded one the panel actions,
 * which lead to the same view model. The converter, the panel and the settings are held by
 * reference and must outlive this object.
 */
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
    : FixedOutlineNotchContent({.collapsed = {65, 0},
          .expanded = {150, 145},
          .expandedCornerRadius = {24, 38},
          .pill = {30, 0},
          .expandedPill = {180, 145}}),
      converter_(converter),
      panel_(panel),
      defaults_(defaults)
{
}

int FileConverterActiveNotchContent::priority() const
{
    return NotchContentPriority::resolvedValue(NotchContentPriority::Key::fileConverterActive, defaults_);
}

std::function<void()> FileConverterActiveNotchContent::windowLink() const
{
    // The status is read when the link is asked for; an empty function means there is no link.
    if (converter_.status().statusCase() != FileConverterStatus::Case::converted) {
        return {};
    }
    // The link can outlive the converter, so it holds a guarded pointer; revealConvertedFile()
    // checks the status once more when the click comes.
    return [converter = QPointer(&converter_)] {
        if (converter) {
            converter->revealConvertedFile();
        }
    };
}

NotchViewDescription FileConverterActiveNotchContent::makeView() const
{
    return {viewURL(QStringLiteral("FileConverterActiveNotchView.qml")), &converter_, {}};
}

NotchViewDescription FileConverterActiveNotchContent::makeExpandedView() const
{
    return {viewURL(QStringLiteral("FileConverterExpandedActiveNotchView.qml")), &panel_, {}};
}

} // namespace larkspire
