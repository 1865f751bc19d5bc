/*
 * Lists and switches sound outputs through a module that is loaded in the background after the
 * first listing. That listing returns nothing and only warms the module up. The next call resolves
 * the entry in loaded(), makes the routing there and keeps it.
 */
#include "Platform/Linux/OnDemandAudioOutputRouting.h"

#include "Foundation/AfterStartUp.h"

namespace larkspire {

namespace {

constexpr const char* entryName = "larkspire_make_sound_server_routing";

} // namespace

OnDemandAudioOutputRouting::OnDemandAudioOutputRouting(QString modulePath) : module_(std::move(modulePath))
{
}

OnDemandAudioOutputRouting::~OnDemandAudioOutputRouting() = default;

AudioOutputRouting* OnDemandAudioOutputRouting::loaded()
{
    if (!isResolved_) {
        // Set before the lookup, so a missing module is asked for only once and later calls return
        // null at once.
        isResolved_ = true;
        // Waits for a loading under way on the loader's thread.
        auto* make = reinterpret_cast<decltype(&larkspire_make_sound_server_routing)>(module_.entry(entryName));
        if (make != nullptr) {
            routing_.reset(make());
        }
    }
    return routing_.get();
}

QList<AudioOutputRoute> OnDemandAudioOutputRouting::availableRoutes()
{
    if (!isResolved_ && !loader_) {
        loader_ = std::make_unique<SerialQueue>(QStringLiteral("com.larkspire.soundserver.module"));
        // The entry found here is discarded, since loaded() looks it up again on the caller's
        // thread. context_ serves as the owner because this class is not a QObject itself.
        AfterStartUp::run(&context_, [this] { loader_->async([this] { module_.entry(entryName); }); });
        return {};
    }
    AudioOutputRouting* routing = loaded();
    return routing != nullptr ? routing->availableRoutes() : QList<AudioOutputRoute>();
}

bool OnDemandAudioOutputRouting::setCurrentRoute(quint32 id)
{
    // When no listing came first, this loads the module on the calling thread.
    AudioOutputRouting* routing = loaded();
    return routing != nullptr && routing->setCurrentRoute(id);
}

} // namespace larkspire
