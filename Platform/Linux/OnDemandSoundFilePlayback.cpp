/*
 * Plays sound files through a playback object that the module makes, either on a loading thread or
 * directly when a question needs the answer first. The loading thread leaves its result in loaded_
 * under a lock, and the main thread moves it into playback_, which it alone uses. An empty
 * playback_ means not loaded yet, while one holding a null pointer means the module gave nothing.
 * A sound asked for in the first state is kept as pending; in the second it is dropped.
 */
#include "Platform/Linux/OnDemandSoundFilePlayback.h"

#include "Platform/Linux/SoundModuleEntry.h"

#include "Foundation/MainThread.h"

#include <utility>

namespace larkspire {

QString OnDemandSoundFilePlayback::moduleBesideProgram()
{
    return OnDemandModule::besideProgram(QStringLiteral("larkspire-sound.so"));
}

OnDemandSoundFilePlayback::OnDemandSoundFilePlayback(QString modulePath) : module_(std::move(modulePath))
{
}

OnDemandSoundFilePlayback::~OnDemandSoundFilePlayback() = default;

std::unique_ptr<SoundFilePlayback> OnDemandSoundFilePlayback::load(OnDemandModule& module)
{
    auto* make = reinterpret_cast<decltype(&larkspire_make_sound_file_playback)>(
        module.entry("larkspire_make_sound_file_playback"));
    std::unique_ptr<SoundFilePlayback> made(make != nullptr ? make() : nullptr);
    if (made) {
        // The module's first answer starts GStreamer and reads its registry: done here, not on the first sound.
        made->canPlaySounds();
    }
    return made;
}

void OnDemandSoundFilePlayback::startLoading()
{
    // The loader is kept after its work, so the load is started once.
    if (loader_) {
        return;
    }
    loader_ = std::make_unique<SerialQueue>(QStringLiteral("com.larkspire.sound.module"));
    loader_->async([this] {
        std::unique_ptr<SoundFilePlayback> made = load(module_);
        {
            const std::lock_guard guard(loadedLock_);
            loaded_ = std::move(made);
        }
        // playback_ has to be filled before start() runs, or the file would be put back as
        // pending.
        postToMainThread(&context_, [this] {
            takeLoaded();
            if (!pendingFile_.isEmpty()) {
                start(std::exchange(pendingFile_, QString()), pendingRepeats_);
            }
        });
    });
}

void OnDemandSoundFilePlayback::takeLoaded() const
{
    // canPlaySounds() or start() may have taken the result before the posted callback runs.
    if (playback_) {
        return;
    }
    const std::lock_guard guard(loadedLock_);
    if (loaded_) {
        playback_ = std::move(*loaded_);
        loaded_.reset();
        // A handler set while the module was loading had no playback to go to, so it is handed
        // over now.
        if (*playback_ != nullptr && ended_) {
            (*playback_)->setPlaybackEndedHandler(ended_);
        }
    }
}

bool OnDemandSoundFilePlayback::canPlaySounds() const
{
    if (!playback_) {
        if (loader_) {
            // The callback that normally takes the result may not have run yet, so it is taken
            // here directly.
            loader_->waitUntilIdle();
            takeLoaded();
        } else {
            playback_ = load(module_);
        }
    }
    return *playback_ != nullptr && (*playback_)->canPlaySounds();
}

void OnDemandSoundFilePlayback::checkReadable(
    const QString& file, QObject* context, std::function<void(bool)> done) const
{
    // A true answer also guarantees that playback_ holds an object, which the call at the end
    // relies on.
    if (!canPlaySounds()) {
        SoundFilePlayback::checkReadable(file, context, std::move(done));
        return;
    }
    (*playback_)->checkReadable(file, context, std::move(done));
}

void OnDemandSoundFilePlayback::play(const QString& file)
{
    start(file, false);
}

void OnDemandSoundFilePlayback::playRepeating(const QString& file)
{
    start(file, true);
}

void OnDemandSoundFilePlayback::start(const QString& file, bool repeating)
{
    if (!playback_ && loader_) {
        takeLoaded();
    }
    if (!playback_) {
        // A later request replaces an earlier one: play("a") and then playRepeating("b") during
        // the load leave "b", repeating.
        pendingFile_ = file;
        pendingRepeats_ = repeating;
        startLoading();
        return;
    }
    if (*playback_ == nullptr) {
        return;
    }
    if (repeating) {
        (*playback_)->playRepeating(file);
    } else {
        (*playback_)->play(file);
    }
}

void OnDemandSoundFilePlayback::stop()
{
    // The load itself goes on; its callback then finds no file and plays nothing.
    pendingFile_.clear();
    if (playback_ && *playback_ != nullptr) {
        (*playback_)->stop();
    }
}

void OnDemandSoundFilePlayback::setPlaybackEndedHandler(std::function<void(const QString& file)> handler)
{
    ended_ = std::move(handler);
    if (playback_ && *playback_ != nullptr) {
        (*playback_)->setPlaybackEndedHandler(ended_);
    }
}

} // namespace larkspire
