#pragma once

// What the converter's panel and home page do beyond the view model: a pick
// in the open dialog, a conversion with the settings as they are now, and the
// converter's settings page each first collapse the notch (the dialog opens on
// the next turn, once the collapse has begun); a conversion collapses after it
// started, so the compact view shows its progress. Main thread only.

#include "FileConverterViewModel.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace larkspire {

class MediaAndFilesSettingsStore;

class FileConverterPanelActions final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the converter's panel actions are handed to its views")
    Q_PROPERTY(larkspire::FileConverterViewModel* converter READ converter CONSTANT)
public:
    struct Dependencies {
        FileConverterViewModel& converter;
        MediaAndFilesSettingsStore& settings;
        // Collapses the open notch; may be empty.
        std::function<void()> collapse;
        // Opens the settings window at the converter's page.
        std::function<void()> showSettings;
    };

    explicit FileConverterPanelActions(Dependencies dependencies, QObject* parent = nullptr);

    FileConverterViewModel* converter() const { return &dependencies_.converter; }

    Q_INVOKABLE void chooseFile();
    Q_INVOKABLE void convert();
    Q_INVOKABLE void showSettings();

private:
    void collapse() const;

    Dependencies dependencies_;
};

} // namespace larkspire
