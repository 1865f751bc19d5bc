#include "App/AppContainer.h"

#include "Core/Data/LocalDataStore.h"
#include "Core/Foundation/Logging.h"
#include "Core/Smart/PriorityEngine.h"
#include "Platform/Linux/DesktopPlatform.h"
#include "Platform/Linux/QtScreenProvider.h"
#include "Platform/UserDefaults.h"
#include "Shared/Runtime/AppRuntime.h"

#include <QCoreApplication>

namespace larkspire {

LARKSPIRE_LOGGER(lcContainer, "com.larkspire.app", "AppContainer")

namespace {

// The Smart settings' clipboard history size.
constexpr const char* clipboardRetentionKey = "settings.smart.clipboard.retention";
constexpr qint64 defaultClipboardRetention = 50;

} // namespace

AppContainer::AppContainer(UserDefaults& defaults, std::optional<bool> isRunningUITests,
                           std::optional<QString> localDataStorePath, QObject* parent)
    : QObject(parent), defaults_(defaults), isRunningUITests_(resolveTestFlag(isRunningUITests)),
      localDataStorePath_(std::move(localDataStorePath)),
      screenProvider_(std::make_unique<QtScreenProvider>()),
      notchScreens_(std::make_unique<NotchScreens>(*screenProvider_, defaults_)),
      overlayWindowSystem_(DesktopPlatform::makeOverlayWindowSystem()),
      skyLightOperator_(DesktopPlatform::makeSkyLightOperator(*overlayWindowSystem_)),
      applicationActivator_(DesktopPlatform::makeApplicationActivator()),
      workspaceContextMonitor_(DesktopPlatform::makeWorkspaceContextMonitor())
{
}

AppContainer::~AppContainer() = default;

bool AppContainer::resolveTestFlag(std::optional<bool> given)
{
    if (given) {
        return *given;
    }
    return QCoreApplication::arguments().contains(QStringLiteral("-ui-testing")) || AppRuntime::isRunningUnitTests();
}

LocalDataStore* AppContainer::localDataStore()
{
    if (localDataStoreState_ != LocalDataStoreState::notAttempted) {
        return localDataStore_.get();
    }
    const auto retention = static_cast<int>(
        defaults_.integerValue(QString::fromLatin1(clipboardRetentionKey), defaultClipboardRetention));
    try {
        localDataStore_ = std::make_unique<LocalDataStore>(localDataStorePath_, retention);
        localDataStoreInitializationError_.reset();
        localDataStoreState_ = LocalDataStoreState::built;
    } catch (const LocalDataStoreError& error) {
        localDataStoreInitializationError_ = error;
        localDataStoreState_ = LocalDataStoreState::failed;
        qCCritical(lcContainer).noquote() << "Local database initialization failed:" << error.text();
    }
    return localDataStore_.get();
}

PriorityEngine& AppContainer::priorityEngine()
{
    if (!priorityEngine_) {
        priorityEngine_ = std::make_unique<PriorityEngine>(PriorityEngine::Weights::standard());
    }
    return *priorityEngine_;
}

} // namespace larkspire
