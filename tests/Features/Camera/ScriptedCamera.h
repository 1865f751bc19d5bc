#pragma once

// A camera the tests script: whether it configures and starts, and what was
// asked of it, shared with the test across the camera session thread.

#include "Platform/CameraCapture.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

namespace larkspire::testing {

struct CameraScript {
    std::atomic<bool> configures {true};
    std::atomic<bool> starts {true};
    std::atomic<bool> running {false};
    std::atomic<int> configurations {0};
    std::atomic<int> starts_ {0};
    std::atomic<int> stops {0};
    std::mutex mutex;
    QString thread;
};

class ScriptedCapture final : public CameraCapture {
public:
    explicit ScriptedCapture(CameraScript& script) : script_(script)
    {
        std::lock_guard lock(script_.mutex);
        script_.thread = QThread::currentThread()->objectName();
    }
    ~ScriptedCapture() override { script_.running = false; }

    bool configure() override
    {
        ++script_.configurations;
        return script_.configures;
    }
    bool start(std::chrono::milliseconds) override
    {
        ++script_.starts_;
        script_.running = script_.starts.load();
        return script_.running;
    }
    void stop() override
    {
        ++script_.stops;
        script_.running = false;
    }
    bool isRunning() const override { return script_.running; }
    void setPreview(QObject*) override { }

private:
    CameraScript& script_;
};

class ScriptedCaptures final : public CameraCaptures {
public:
    explicit ScriptedCaptures(CameraScript& script) : script_(script) { }
    std::unique_ptr<CameraCapture> make() override
    {
        return hasCamera ? std::make_unique<ScriptedCapture>(script_) : nullptr;
    }
    bool hasCamera = true;

private:
    CameraScript& script_;
};

class FixedCameraAccess final : public CameraAccess {
public:
    Authorization authorization() const override { return value; }
    Authorization value = Authorization::authorized;
};

} // namespace larkspire::testing
