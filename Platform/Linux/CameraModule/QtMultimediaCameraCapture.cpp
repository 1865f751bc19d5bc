/*
 * Runs the default camera through one capture session that outlives the camera objects put into
 * it. configure() must succeed before start() can, since it creates the camera; start() then turns
 * Qt's asynchronous activation into a plain yes or no.
 */
#include "Platform/Linux/CameraModule/QtMultimediaCameraCapture.h"

#include <QCameraDevice>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <QVideoSink>

namespace larkspire {

QtMultimediaCameraCapture::QtMultimediaCameraCapture() = default;

QtMultimediaCameraCapture::~QtMultimediaCameraCapture()
{
    // camera_ is destroyed before session_, so the session lets go of it first.
    session_.setCamera(nullptr);
}

bool QtMultimediaCameraCapture::configure()
{
    session_.setCamera(nullptr);
    camera_.reset();
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) {
        return false;
    }
    auto camera = std::make_unique<QCamera>(device);
    if (camera->error() != QCamera::NoError) {
        return false;
    }
    camera_ = std::move(camera);
    session_.setCamera(camera_.get());
    return true;
}

bool QtMultimediaCameraCapture::start(std::chrono::milliseconds timeout)
{
    if (!camera_) {
        return false;
    }
    QEventLoop waiting;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &waiting, &QEventLoop::quit);
    QObject::connect(camera_.get(), &QCamera::activeChanged, &waiting, [&waiting](bool active) {
        if (active) {
            waiting.quit();
        }
    });
    QObject::connect(camera_.get(), &QCamera::errorOccurred, &waiting, &QEventLoop::quit);
    camera_->start();
    // Activation or an error may already have come inside start(); its signal would not come
    // again, and the loop would wait out the whole timeout.
    if (!camera_->isActive() && camera_->error() == QCamera::NoError) {
        deadline.start(timeout);
        waiting.exec();
    }
    // Activation, error and deadline all end the loop alike, so only the camera's state tells them
    // apart.
    if (!camera_->isActive()) {
        camera_->stop();
        return false;
    }
    return true;
}

void QtMultimediaCameraCapture::stop()
{
    if (camera_) {
        camera_->stop();
    }
}

bool QtMultimediaCameraCapture::isRunning() const
{
    return camera_ && camera_->isActive();
}

void QtMultimediaCameraCapture::setPreview(QObject* videoSink)
{
    // An object that is no QVideoSink casts to null, which removes the preview.
    session_.setVideoSink(qobject_cast<QVideoSink*>(videoSink));
}

} // namespace larkspire
