#include "FileTrayFeatureModule.h"

#include "FileTrayStorage.h"
#include "FileTrayViewModel.h"

#include "Core/FeatureServices/FeatureConstruction.h"

namespace larkspire {

FileTrayFeatureModule::FileTrayFeatureModule(QUrl storageRootURL) : storageRootURL_(std::move(storageRootURL))
{
}

FileTrayFeatureModule::~FileTrayFeatureModule() = default;

void FileTrayFeatureModule::declareConstruction(FeatureConstruction& construction)
{
    construction.add(QStringLiteral("fileTrayViewModel"), [this](FeatureEnvironment& environment) {
        viewModel_ = std::make_unique<FileTrayViewModel>(
            environment.defaults, storageRootURL_.isEmpty() ? FileTrayStorage::defaultRootURL() : storageRootURL_);
        environment.services.localData.resetFileTray = [tray = viewModel_.get()] { tray->removeAll(); };
    });
}

} // namespace larkspire
