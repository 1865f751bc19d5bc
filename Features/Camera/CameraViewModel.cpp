/*
 * Splits the camera work between two threads. Public calls queue closures to a context object
 * living on the session thread, and these post the resulting states back through the application
 * object. After construction the Session is touched only on the session thread, so it needs no
 * lock, while the stop generation is used from both and is atomic. Queue order matters: a
 * configure queued before a start has finished when the start runs.
 */
#include "CameraViewModel.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

namespace larkspire {

struct CameraViewModel::Session {
    CameraCaptures& captures;
    std::unique_ptr<CameraCapture> capture;
    // The camera's input is in the session; never cleared.
    bool isConfigured = false;
    // Kept here so that a sink set before the capture exists can be handed over once it is made.
    QPointer<QObject> preview;
};

namespace {

void postState(
    QPointer<CameraViewModel> model, CameraState state, bool unlessReady, void (CameraViewModel::*set)(CameraState))
{
    // Posted to the application object because the model may be gone by then; its pointer is
    // checked on the main thread. `unlessReady` is judged at delivery, against the state of that
    // moment.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [model, state, unlessReady, set] {
            CameraViewModel* target = model.data();
            if (target != nullptr && !(unlessReady && target->cameraState() == CameraState::ready)) {
                (target->*set)(state);
            }
        },
        Qt::QueuedConnection);
}

} // namespace

CameraViewModel::CameraViewModel(CameraCaptures& captures, const CameraAccess& access, QObject* parent)
    : QObject(parent), access_(access), session_(std::make_shared<Session>(Session {captures, nullptr, false, {}}))
{
    sessionThread_.setObjectName(QStringLiteral("com.larkspire.cameraSessionQueue"));
    // Made without a parent, since Qt does not move an object with a parent to another thread.
    sessionContext_ = new QObject();
    sessionContext_->moveToThread(&sessionThread_);
    sessionThread_.start();
    refreshAuthorizationState();
}

CameraViewModel::~CameraViewModel()
{
    // Makes any delayed stop still waiting out of date.
    ++*stopGeneration_;
    // The capture is stopped and destroyed on its own thread, which then ends.
    QMetaObject::invokeMethod(
        sessionContext_,
        [session = session_] {
            if (session->capture && session->capture->isRunning()) {
                session->capture->stop();
            }
            session->capture.reset();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // Once the thread has ended, nothing uses the captures reference or the context object, which
    // can then be deleted from here.
    sessionThread_.wait();
    delete sessionContext_;
}

void CameraViewModel::setCameraState(CameraState state)
{
    if (state != cameraState_) {
        cameraState_ = state;
        Q_EMIT cameraStateChanged();
    }
}

void CameraViewModel::post(CameraState state, bool unlessReady)
{
    postState(QPointer(this), state, unlessReady, &CameraViewModel::setCameraState);
}

void CameraViewModel::enqueue(std::function<void(Session&)> work)
{
    QMetaObject::invokeMethod(
        sessionContext_, [session = session_, work = std::move(work)] { work(*session); }, Qt::QueuedConnection);
}

void CameraViewModel::refreshAuthorizationState()
{
    if (access_.authorization() == CameraAccess::Authorization::denied) {
        setCameraState(CameraState::denied);
        return;
    }
    setupCamera();
}

void CameraViewModel::checkPermissions()
{
    if (access_.authorization() == CameraAccess::Authorization::denied) {
        post(CameraState::denied);
        return;
    }
    setupCamera();
}

void CameraViewModel::setupCamera()
{
    enqueue([model = QPointer(this)](Session& session) {
        // Repeated calls do nothing after a success. After a failure the flag stays false, so the
        // next call tries again, with the same capture if one was made.
        if (session.isConfigured) {
            return;
        }
        if (!session.capture) {
            session.capture = session.captures.make();
            if (session.capture) {
                session.capture->setPreview(session.preview);
            }
        }
        session.isConfigured = session.capture && session.capture->configure();
        postState(model, session.isConfigured ? CameraState::ready : CameraState::unavailable, false,
            &CameraViewModel::setCameraState);
    });
}

void CameraViewModel::startSession()
{
    // Raised before queueing, so a delayed stop that fires ahead of this start already does
    // nothing.
    ++*stopGeneration_;
    enqueue([model = QPointer(this)](Session& session) {
        if (session.capture && session.capture->isRunning()) {
            postState(model, CameraState::ready, true, &CameraViewModel::setCameraState);
            return;
        }
        // Without the camera's input the state stays denied or unavailable.
        if (!session.isConfigured) {
            return;
        }
        // Posted before start(), which can hold this thread for up to the timeout, so the page
        // shows the starting state meanwhile.
        postState(model, CameraState::unknown, false, &CameraViewModel::setCameraState);
        const bool isActive = session.capture->start(startTimeout);
        postState(
            model, isActive ? CameraState::ready : CameraState::unavailable, false, &CameraViewModel::setCameraState);
    });
}

void CameraViewModel::stopSession()
{
    // If this stop gets generation 4 and a start 0.5 s later raises it to 5, the timer finds 5,
    // not 4, and leaves the camera running. Of two stops in a row, only the later one takes
    // effect.
    const int generation = ++*stopGeneration_;
    QMetaObject::invokeMethod(
        sessionContext_,
        [context = sessionContext_, weakSession = std::weak_ptr<Session>(session_), current = stopGeneration_,
            generation] {
            // Started from the session thread, where its context lives, so the stop runs there
            // too. The weak pointer keeps a waiting timer from prolonging the session's life.
            QTimer::singleShot(stopDelay, context, [weakSession, current, generation] {
                const std::shared_ptr<Session> session = weakSession.lock();
                if (session && *current == generation && session->capture && session->capture->isRunning()) {
                    session->capture->stop();
                }
            });
        },
        Qt::QueuedConnection);
}

void CameraViewModel::setPreview(QObject* videoSink)
{
    enqueue([videoSink = QPointer<QObject>(videoSink)](Session& session) {
        session.preview = videoSink;
        if (session.capture) {
            session.capture->setPreview(videoSink);
        }
    });
}

void CameraViewModel::waitForSessionThread()
{
    // Blocks until the empty closure has run, so calling it from the session thread would
    // deadlock. It does not wait for a delayed stop whose timer is still running.
    QMetaObject::invokeMethod(sessionContext_, [] { }, Qt::BlockingQueuedConnection);
}

} // namespace larkspire
