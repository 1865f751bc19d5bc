#pragma once

// The camera as a mirror: one capture session with the default video input
// and the preview as its only consumer; nothing is recorded. A capture is
// made, used and destroyed on one thread, the camera session thread, whose
// calls may block until the camera answers.
//
// Implementations: OnDemandCameraCaptures (Linux: Qt Multimedia, from a module
// loaded on first use) and InactiveCameraCaptures (no camera).

#include <QObject>

#include <chrono>
#include <memory>

namespace larkspire {

class CameraCapture {
public:
    virtual ~CameraCapture() = default;

    // Puts the default video input into the session; false when there is no
    // camera or its input cannot be used.
    virtual bool configure() = 0;
    // Starts the session; true once the camera is active within `timeout`.
    virtual bool start(std::chrono::milliseconds timeout) = 0;
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // The preview's video sink (a QVideoSink, living on the main thread); null: none.
    virtual void setPreview(QObject* videoSink) = 0;

protected:
    CameraCapture() = default;
    CameraCapture(const CameraCapture&) = default;
    CameraCapture& operator=(const CameraCapture&) = default;
};

class CameraCaptures {
public:
    virtual ~CameraCaptures() = default;
    // A new capture on the calling thread; null where the camera cannot be used at all.
    virtual std::unique_ptr<CameraCapture> make() = 0;

protected:
    CameraCaptures() = default;
    CameraCaptures(const CameraCaptures&) = default;
    CameraCaptures& operator=(const CameraCaptures&) = default;
};

// Whether the person let the program use the camera. Asked on the main thread.
class CameraAccess {
public:
    enum class Authorization { authorized, denied };

    virtual ~CameraAccess() = default;
    virtual Authorization authorization() const = 0;

protected:
    CameraAccess() = default;
    CameraAccess(const CameraAccess&) = default;
    CameraAccess& operator=(const CameraAccess&) = default;
};

} // namespace larkspire
