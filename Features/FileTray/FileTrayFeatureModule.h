#pragma once

// The file tray as the program assembles it: the one tray view model, built
// in the composition root's "fileTrayViewModel" step (it restores the stored
// tray at once, so every later reader sees it), and the tray's part of the
// local-data reset.

#include "Core/FeatureServices/FeatureModule.h"

#include <memory>

namespace larkspire {

class FileTrayViewModel;

class FileTrayFeatureModule final : public FeatureModule {
public:
    // `storageRootURL`: the tray's folder; empty: the data folder's "Larkspire/FileTray".
    explicit FileTrayFeatureModule(QUrl storageRootURL = {});
    ~FileTrayFeatureModule() override;

    QString name() const override { return QStringLiteral("FileTray"); }
    QString qmlModule() const override { return QStringLiteral("Larkspire.Features.FileTray"); }

    void declareConstruction(FeatureConstruction& construction) override;

    // What the construction built; absent before it ran.
    FileTrayViewModel* viewModel() const { return viewModel_.get(); }

private:
    QUrl storageRootURL_;
    std::unique_ptr<FileTrayViewModel> viewModel_;
};

} // namespace larkspire
