#include "Platform/Linux/OnDemandScreenCaptureDetection.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/PipeWireSocket.h"
#include "Platform/Linux/ScreenCastModuleEntry.h"
#include "Platform/Linux/ScreenCastWatch.h"

#include <QFileInfo>

#include <algorithm>

namespace larkspire {

LARKSPIRE_LOGGER(lcScreenCasts, "larkspire.platform.pipewire")

QString OnDemandScreenCaptureDetection::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-screencast.so"));
}

OnDemandScreenCaptureDetection::OnDemandScreenCaptureDetection(QString modulePath, QObject* parent)
    : ScreenCaptureDetection(parent), module_(std::move(modulePath))
{
}

OnDemandScreenCaptureDetection::~OnDemandScreenCaptureDetection() = default;

ScreenCastWatch* OnDemandScreenCaptureDetection::loaded()
{
    if (!isResolved_) {
        isResolved_ = true;
        auto* make = reinterpret_cast<decltype(&larkspire_make_screen_cast_watch)>(
            module_.entry("larkspire_make_screen_cast_watch"));
        if (make != nullptr) {
            watch_.reset(make());
            watch_->setChangeHandler([this] { Q_EMIT capturesMayHaveChanged(); });
        }
    }
    return watch_.get();
}

bool OnDemandScreenCaptureDetection::start()
{
    if (!isResolved_) {
        const QStringList sockets = pipeWireSocketPaths();
        if (std::none_of(sockets.begin(), sockets.end(), [](const QString& path) { return QFileInfo::exists(path); })) {
            qCInfo(lcScreenCasts) << "no media server to connect to: it has no socket";
            return false;
        }
    }
    ScreenCastWatch* watch = loaded();
    return watch != nullptr && watch->start();
}

void OnDemandScreenCaptureDetection::stop()
{
    if (watch_) {
        watch_->stop();
    }
}

bool OnDemandScreenCaptureDetection::isAvailable() const
{
    return watch_ && watch_->isAvailable();
}

bool OnDemandScreenCaptureDetection::isCapturePresent() const
{
    return watch_ && watch_->isCapturePresent();
}

} // namespace larkspire
