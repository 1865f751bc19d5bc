#include "VolumeFeedbackSoundPlayer.h"

#include "Platform/FeedbackSoundPreference.h"
#include "Platform/SoundPlaybackSupport.h"
#include "Platform/UserDefaults.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QStandardPaths>
#include <QUrl>

namespace larkspire {

VolumeFeedbackSoundPlayer::VolumeFeedbackSoundPlayer(
    const UserDefaults& defaults, const FeedbackSoundPreference& preference, const SoundPlaybackSupport& playback)
    : defaults_(defaults), preference_(preference), playback_(playback), soundFile_(findSoundFile())
{
}

VolumeFeedbackSoundPlayer::~VolumeFeedbackSoundPlayer() = default;

QString VolumeFeedbackSoundPlayer::findSoundFile()
{
    for (const char* name : {"audio-volume-change.oga", "audio-volume-change.ogg"}) {
        const QString found = QStandardPaths::locate(
            QStandardPaths::GenericDataLocation, QStringLiteral("sounds/freedesktop/stereo/") + QLatin1String(name));
        if (!found.isEmpty()) {
            return found;
        }
    }
    return {};
}

bool VolumeFeedbackSoundPlayer::isAvailable() const
{
    return playback_.canPlaySounds();
}

bool VolumeFeedbackSoundPlayer::shouldPlay(bool shiftHeld) const
{
    const QVariant own = defaults_.value(QStringLiteral("settings.hud.volumeFeedbackSound"));
    if (own.typeId() == QMetaType::Bool && !own.toBool()) {
        return false;
    }
    const std::optional<bool> desktop = preference_.playsFeedbackSounds();
    return desktop.value_or(true) != shiftHeld;
}

void VolumeFeedbackSoundPlayer::play()
{
    if (soundFile_.isEmpty() || !isAvailable()) {
        return;
    }
    if (!player_) {
        output_ = std::make_unique<QAudioOutput>();
        player_ = std::make_unique<QMediaPlayer>();
        player_->setAudioOutput(output_.get());
        player_->setSource(QUrl::fromLocalFile(soundFile_));
    }
    if (player_->playbackState() == QMediaPlayer::PlayingState) {
        player_->stop();
    }
    player_->play();
}

} // namespace larkspire
