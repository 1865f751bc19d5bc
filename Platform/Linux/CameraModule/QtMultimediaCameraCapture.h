#pragma once

// The camera mirror's capture with Qt Multimedia: the default video input
// (QMediaDevices) as a QCamera in a QMediaCaptureSession whose video sink is
// the preview's. Starting waits, spinning the calling thread's events, until
// the camera is active or the time is up. Lives on one thread.

#include "Platform/CameraCapture.h"

#include <QCamera>
#include <QMediaCaptureSession>

#include <memory>

namespace larkspire {

class QtMultimediaCameraCapture final : public CameraCapture {
public:
    QtMultimediaCameraCapture();
    ~QtMultimediaCameraCapture() override;

    bool configure() override;
    bool start(std::chrono::milliseconds timeout) override;
    void stop() override;
    bool isRunning() const override;
    void setPreview(QObject* videoSink) override;

private:
    QMediaCaptureSession session_;
    std::unique_ptr<QCamera> camera_;
};

} // namespace larkspire
