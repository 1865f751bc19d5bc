#pragma once

// The one entry of the camera module, "larkspire-camera.so" (built from
// CameraModule/), which OnDemandCameraCaptures loads on the first camera
// start: a new capture with Qt Multimedia on the calling thread, owned by the
// caller.

namespace larkspire {
class CameraCapture;
} // namespace larkspire

extern "C" larkspire::CameraCapture* larkspire_make_camera_capture();
