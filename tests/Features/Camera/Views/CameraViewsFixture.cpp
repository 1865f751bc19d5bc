#include "CameraViewsFixture.h"

using namespace larkspire;

void CameraViewsFixture::resetSwitches()
{
    for (StoredDefault<bool>* setting :
        {&settings_.isCameraStarted, &settings_.isNotchLocked, &settings_.isCameraMirrored, &settings_.isCameraLarge}) {
        setting->set(false);
    }
}
