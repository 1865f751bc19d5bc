/*
 * Looks up the sound module's two factory functions once and makes players and peak readers from
 * them. load() must have succeeded first, as the two make methods return null rather than load
 * anything themselves. One lock guards the stored result and both function pointers.
 */
#include "Platform/Linux/OnDemandAudioMessagePlayback.h"

#include "Platform/Linux/AudioMessageModuleEntry.h"

namespace larkspire {

OnDemandAudioMessagePlayback::OnDemandAudioMessagePlayback(QString modulePath) : module_(std::move(modulePath))
{
}

bool OnDemandAudioMessagePlayback::load()
{
    const std::lock_guard guard(lock_);
    // Empty means not tried yet. A stored false is kept as well, so a failed load is not repeated.
    if (!isLoaded_) {
        makePlayer_ = reinterpret_cast<MakePlayer>(module_.entry("larkspire_make_audio_file_player"));
        makePeakReader_ = reinterpret_cast<MakePeakReader>(module_.entry("larkspire_make_audio_peak_reader"));
        // Both entries are needed. With just one of them found, neither make method hands out
        // anything.
        isLoaded_ = makePlayer_ != nullptr && makePeakReader_ != nullptr;
    }
    return *isLoaded_;
}

std::unique_ptr<AudioPeakReader> OnDemandAudioMessagePlayback::makePeakReader()
{
    const std::lock_guard guard(lock_);
    return std::unique_ptr<AudioPeakReader>(isLoaded_.value_or(false) ? makePeakReader_() : nullptr);
}

std::unique_ptr<AudioFilePlayer> OnDemandAudioMessagePlayback::makePlayer()
{
    const std::lock_guard guard(lock_);
    return std::unique_ptr<AudioFilePlayer>(isLoaded_.value_or(false) ? makePlayer_() : nullptr);
}

} // namespace larkspire
