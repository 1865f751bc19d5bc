/*
 * Joins the view model's operations with collapsing the notch, in the order each action needs.
 */
#include "FileConverterPanelActions.h"

#include "Features/FileConverter/Services/FileConverterConversionOptions.h"

#include <QTimer>

namespace larkspire {

FileConverterPanelActions::FileConverterPanelActions(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
}

void FileConverterPanelActions::chooseFile()
{
    collapse();
    FileConverterViewModel& converter = dependencies_.converter;
    // The converter is the timer's context object, so the call is dropped if the converter is
    // destroyed before the next turn and the captured reference is not used after its life.
    QTimer::singleShot(0, &converter, [&converter] { converter.chooseFileFromFinder(); });
}

void FileConverterPanelActions::convert()
{
    dependencies_.converter.convert(FileConverterConversionOptions::fromSettings(dependencies_.settings));
    collapse();
}

void FileConverterPanelActions::showSettings()
{
    collapse();
    if (dependencies_.showSettings) {
        dependencies_.showSettings();
    }
}

void FileConverterPanelActions::collapse() const
{
    if (dependencies_.collapse) {
        dependencies_.collapse();
    }
}

} // namespace larkspire
