#include "Platform/Linux/OnDemandSoundFilePlayback.h"

#include "Foundation/Logging.h"
#include "Platform/Linux/SoundFilePlaybackFactory.h"

#include <QCoreApplication>
#include <QPluginLoader>

namespace larkspire {

LARKSPIRE_LOGGER(lcSoundModule, "larkspire.platform.audio")

QString OnDemandSoundFilePlayback::moduleBesideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/larkspire-sound.so");
}

OnDemandSoundFilePlayback::OnDemandSoundFilePlayback(QString modulePath) : modulePath_(std::move(modulePath))
{
}

OnDemandSoundFilePlayback::~OnDemandSoundFilePlayback() = default;

SoundFilePlayback* OnDemandSoundFilePlayback::loaded() const
{
    if (!playback_) {
        // The loader's root object stays while the library is loaded; the module is never unloaded.
        QPluginLoader loader(modulePath_);
        auto* factory = qobject_cast<SoundFilePlaybackFactory*>(loader.instance());
        if (factory == nullptr) {
            qCWarning(lcSoundModule).noquote()
                << "sounds are not played: the sound module cannot be loaded:" << loader.errorString();
            playback_.emplace();
        } else {
            playback_ = factory->makePlayback();
        }
    }
    return playback_->get();
}

bool OnDemandSoundFilePlayback::canPlaySounds() const
{
    SoundFilePlayback* playback = loaded();
    return playback != nullptr && playback->canPlaySounds();
}

void OnDemandSoundFilePlayback::play(const QString& file)
{
    if (SoundFilePlayback* playback = loaded()) {
        playback->play(file);
    }
}

} // namespace larkspire
