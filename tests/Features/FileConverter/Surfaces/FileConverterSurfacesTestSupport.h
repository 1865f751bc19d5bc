#pragma once

// The program's composition root with only the converter over it, its open
// dialog answered by the test, its image codecs from the module the program
// loads, and the files a test converts.

#include "App/AppContainer.h"
#include "Core/Notch/NotchViewModel.h"
#include "Features/FileConverter/FileConverterFeatureModule.h"
#include "Features/FileConverter/FileConverterPanelActions.h"
#include "Features/FileConverter/FileConverterViewModel.h"
#include "Features/FileConverter/NotchFileConverterEventsHandler.h"
#include "Features/FileConverter/Services/FileConverterService.h"
#include "Platform/Linux/OnDemandImageCodecs.h"

#include "Support/InMemoryUserDefaults.h"
#include "Support/RecordingOpeners.h"

#include <QImage>
#include <QTest>

#include <deque>
#include <memory>

namespace larkspire::testing {

// Answers each request with the next queued path (none when the queue is empty) and keeps the requests.
class ScriptedOpenFileChooser final : public OpenFileChooser {
public:
    void begin(const Request& request, Completion completion) override
    {
        requests.push_back(request);
        std::optional<QString> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        completion(answer);
    }

    std::deque<std::optional<QString>> answers;
    std::vector<Request> requests;
};

class FileConverterTestContainer {
public:
    // `fileManager`, when given, shows the written files instead of a recording workspace.
    explicit FileConverterTestContainer(std::unique_ptr<DesktopWorkspace> fileManager = {})
        : givenWorkspace_(std::move(fileManager)), container(defaults, true, std::nullopt, modules())
    {
        container.notchEventCoordinator();
    }

    FileConverterFeatureModule& feature()
    {
        return dynamic_cast<FileConverterFeatureModule&>(*container.features().modules().front());
    }
    FileConverterViewModel& converter() { return *feature().viewModel(); }
    FileConverterPanelActions& panel() { return *feature().panel(); }
    MediaAndFilesSettingsStore& media() { return container.settingsViewModel().mediaAndFiles(); }
    NotchContentPointer liveActivity(const QString& id)
    {
        for (const NotchContentPointer& item : container.notchViewModel().engine().activeLiveActivities()) {
            if (item->id() == id) {
                return item;
            }
        }
        return nullptr;
    }
    bool showsActivity() { return liveActivity(QStringLiteral("fileConverter.active")) != nullptr; }
    // Waits for the latest conversion to leave `converting`.
    bool waitForResult()
    {
        feature().service()->waitUntilIdle();
        return QTest::qWaitFor([this] { return converter().statusName() != QStringLiteral("converting"); }, 10000);
    }

private:
    std::unique_ptr<DesktopWorkspace> givenWorkspace_;

public:
    InMemoryUserDefaults defaults;
    ScriptedOpenFileChooser* openPanel = nullptr;
    RecordingDesktopWorkspace* workspace = nullptr;
    int settingsShown = 0;
    AppContainer container;

private:
    FeatureModuleList modules()
    {
        FeatureModuleList list;
        list.push_back(std::make_unique<FileConverterFeatureModule>([this] {
            FileConverterPlatform platform;
            auto chooser = std::make_unique<ScriptedOpenFileChooser>();
            openPanel = chooser.get();
            platform.openPanel = std::move(chooser);
            if (givenWorkspace_) {
                platform.workspace = std::move(givenWorkspace_);
            } else {
                auto recording = std::make_unique<RecordingDesktopWorkspace>();
                workspace = recording.get();
                platform.workspace = std::move(recording);
            }
            platform.imageCodecs = std::make_unique<OnDemandImageCodecs>(QStringLiteral(LARKSPIRE_IMAGE_CODECS_MODULE));
            platform.showSettings = [this] { ++settingsShown; };
            return platform;
        }));
        return list;
    }
};

// A small picture written as `path` (its format from the extension).
inline bool writeImage(const QString& path)
{
    QImage image(16, 12, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image.save(path);
}

} // namespace larkspire::testing
