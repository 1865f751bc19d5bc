/*
 * Hands each caller a new, still unconfigured Qt Multimedia capture through an unmangled exported
 * function.
 */
#include "Platform/Linux/CameraModuleEntry.h"

#include "Platform/Linux/CameraModule/QtMultimediaCameraCapture.h"

extern "C" __attribute__((visibility("default"))) larkspire::CameraCapture* larkspire_make_camera_capture()
{
    return new larkspire::QtMultimediaCameraCapture();
}
