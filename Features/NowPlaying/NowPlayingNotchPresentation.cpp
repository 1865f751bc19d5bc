/*
 * Gives the QML players one object to bind to. The getters read the settings stores at the moment
 * of the call and cache nothing; the subscriptions made in the constructor only emit the signals
 * that make bindings read again. The view model and both stores are held by reference, so they
 * must outlive this object.
 */
#include "NowPlayingNotchPresentation.h"

#include "Core/Settings/ApplicationSettingsStore.h"
#include "Core/Settings/MediaAndFilesSettingsStore.h"

namespace larkspire {

NowPlayingNotchPresentation::NowPlayingNotchPresentation(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies))
{
    // Four settings share this signal, so a change to one makes QML read all four properties
    // again. The generic parameter lets one lambda take both the bool settings and the tint style.
    const auto appearance = [this](const auto&) { Q_EMIT appearanceChanged(); };
    const SubscribeOptions changes {.dropFirst = true};
    MediaAndFilesSettingsStore& media = dependencies_.media;
    observations_.add(media.isNowPlayingFavoriteButtonVisible.subscribe(this, appearance, changes));
    observations_.add(media.isNowPlayingOutputDeviceButtonVisible.subscribe(this, appearance, changes));
    observations_.add(media.isNowPlayingArtwork3DEffectEnabled.subscribe(this, appearance, changes));
    observations_.add(media.nowPlayingProgressTintStyle.subscribe(this, appearance, changes));
    observations_.add(dependencies_.application.isCloseAtFocusLiveActivityEnabled.subscribe(
        this, [this](const bool&) { Q_EMIT closesAtFocusChanged(); }, changes));
}

NowPlayingNotchPresentation::~NowPlayingNotchPresentation() = default;

NowPlayingViewModel* NowPlayingNotchPresentation::viewModel() const
{
    return &dependencies_.viewModel;
}

void NowPlayingNotchPresentation::setFloatingPlayer(FloatingPlayerController* controller)
{
    // Setting the same controller again emits nothing. To tell QML that a controller is going
    // away, pass null while it still lives: after its destruction the QPointer already reads null,
    // and this comparison finds no change.
    if (floatingPlayer_ != controller) {
        floatingPlayer_ = controller;
        Q_EMIT floatingPlayerChanged();
    }
}

bool NowPlayingNotchPresentation::showsFavoriteButton() const
{
    return dependencies_.media.isNowPlayingFavoriteButtonVisible.value();
}

bool NowPlayingNotchPresentation::showsOutputDeviceButton() const
{
    return dependencies_.media.isNowPlayingOutputDeviceButtonVisible.value();
}

bool NowPlayingNotchPresentation::usesArtwork3DEffect() const
{
    return dependencies_.media.isNowPlayingArtwork3DEffectEnabled.value();
}

QString NowPlayingNotchPresentation::progressTintStyle() const
{
    return rawValue(dependencies_.media.nowPlayingProgressTintStyle.value());
}

bool NowPlayingNotchPresentation::closesAtFocus() const
{
    return dependencies_.application.isCloseAtFocusLiveActivityEnabled.value();
}

void NowPlayingNotchPresentation::collapseNotch()
{
    // The callback may be left empty, and calling an empty std::function would throw.
    if (dependencies_.collapseNotch) {
        dependencies_.collapseNotch();
    }
}

} // namespace larkspire
