/*
 * Asks the folders object at each call and keeps only a reference, so that object must outlive the
 * model.
 */
#include "ScreenshotHubPageModel.h"

#include "ScreenshotFolders.h"

namespace larkspire {

ScreenshotHubPageModel::ScreenshotHubPageModel(const ScreenshotFolders& folders, QObject* parent)
    : QObject(parent), folders_(folders)
{
}

QString ScreenshotHubPageModel::defaultFolder() const
{
    return folders_.systemScreenshotFolder();
}

} // namespace larkspire
