/*
 * Makes each camera capture through the camera module's factory function, looking the entry up on
 * every call.
 */
#include "Platform/Linux/OnDemandCameraCaptures.h"

#include "Platform/Linux/CameraModuleEntry.h"

namespace larkspire {

QString OnDemandCameraCaptures::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-camera.so"));
}

OnDemandCameraCaptures::OnDemandCameraCaptures(QString modulePath) : module_(std::move(modulePath))
{
}

std::unique_ptr<CameraCapture> OnDemandCameraCaptures::make()
{
    auto* make
        = reinterpret_cast<decltype(&larkspire_make_camera_capture)>(module_.entry("larkspire_make_camera_capture"));
    // The caller owns the capture and has to expect null when the module or its entry is missing.
    return std::unique_ptr<CameraCapture>(make != nullptr ? make() : nullptr);
}

} // namespace larkspire
