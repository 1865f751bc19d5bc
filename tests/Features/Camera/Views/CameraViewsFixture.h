#pragma once

// What the camera page tests work with (the singleton "CameraViewsFixture" of
// "import LarkspireTest"): the home-page store on user defaults in memory and
// the feature's model of an authorised camera that starts when asked.

#include "Core/Settings/HomePageSettingsStore.h"
#include "Features/Camera/CameraViewModel.h"

#include "Features/Camera/ScriptedCamera.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>

class CameraViewsFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* settings READ settings CONSTANT)
    Q_PROPERTY(larkspire::CameraViewModel* model READ model CONSTANT)
public:
    QObject* settings() { return &settings_; }
    larkspire::CameraViewModel* model() { return &model_; }

    // The page's four switches off, as at launch.
    Q_INVOKABLE void resetSwitches();

private:
    larkspire::testing::InMemoryUserDefaults defaults_;
    larkspire::HomePageSettingsStore settings_ {defaults_};
    larkspire::testing::CameraScript script_;
    larkspire::testing::ScriptedCaptures captures_ {script_};
    larkspire::testing::FixedCameraAccess access_;
    larkspire::CameraViewModel model_ {captures_, access_};
};
