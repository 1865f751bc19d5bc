#pragma once

// The model behind the camera mirror page. It reads the camera access, puts
// the default camera into one capture session (once it succeeds), starts the
// session when the page's Start is pressed and stops it 1.5 s after the page
// goes away, unless a start comes first. Every call on the capture runs, in
// order, on its own thread, "com.larkspire.cameraSessionQueue", where the
// capture is made and destroyed; the state changes on the main thread only.
// A start without the camera's input leaves the state as it is (denied or
// unavailable), and a start that is not active within 5 s posts unavailable.
// Work on the session thread holds the model weakly. Main thread only.

#include "CameraState.h"

#include "Platform/CameraCapture.h"

#include <QObject>
#include <QThread>
#include <QtQml/qqmlregistration.h>

#include <atomic>
#include <functional>
#include <memory>

namespace larkspire {

class CameraViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the camera page is handed its model")
    Q_PROPERTY(QString cameraState READ cameraStateName NOTIFY cameraStateChanged)
public:
    static constexpr std::chrono::milliseconds stopDelay {1500};
    static constexpr std::chrono::milliseconds startTimeout {5000};

    CameraViewModel(CameraCaptures& captures, const CameraAccess& access, QObject* parent = nullptr);
    ~CameraViewModel() override;

    CameraState cameraState() const { return cameraState_; }
    QString cameraStateName() const { return rawValue(cameraState_); }

    // Reads the access and configures the camera where it is authorised; never asks.
    Q_INVOKABLE void refreshAuthorizationState();
    // As refreshAuthorizationState(), posting a refusal on a later turn.
    Q_INVOKABLE void checkPermissions();
    Q_INVOKABLE void startSession();
    Q_INVOKABLE void stopSession();
    // The preview's video sink (VideoOutput.videoSink); null: none.
    Q_INVOKABLE void setPreview(QObject* videoSink);

    // Runs on the session thread after everything enqueued before it (tests).
    void waitForSessionThread();

Q_SIGNALS:
    void cameraStateChanged();

private:
    struct Session;

    void setupCamera();
    void enqueue(std::function<void(Session&)> work);
    // Sets the state on the main thread, from any thread.
    void post(CameraState state, bool unlessReady = false);
    void setCameraState(CameraState state);

    CameraState cameraState_ = CameraState::unknown;
    const CameraAccess& access_;
    std::shared_ptr<Session> session_;
    QThread sessionThread_;
    QObject* sessionContext_ = nullptr;
    // Raised by every start and stop: a pending stop of an older generation does nothing.
    std::shared_ptr<std::atomic<int>> stopGeneration_ = std::make_shared<std::atomic<int>>(0);
};

} // namespace larkspire
