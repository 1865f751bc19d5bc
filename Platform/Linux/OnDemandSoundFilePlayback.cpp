#include "Platform/Linux/OnDemandSoundFilePlayback.h"

#include "Platform/Linux/SoundModuleEntry.h"

namespace larkspire {

QString OnDemandSoundFilePlayback::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-sound.so"));
}

OnDemandSoundFilePlayback::OnDemandSoundFilePlayback(QString modulePath) : module_(std::move(modulePath))
{
}

OnDemandSoundFilePlayback::~OnDemandSoundFilePlayback() = default;

SoundFilePlayback* OnDemandSoundFilePlayback::loaded() const
{
    if (!playback_) {
        auto* make = reinterpret_cast<decltype(&larkspire_make_sound_file_playback)>(
            module_.entry("larkspire_make_sound_file_playback"));
        playback_.emplace(make != nullptr ? make() : nullptr);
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
