#pragma once

// What the notch's players are shown with: the now-playing view model, the
// player's appearance settings and close-at-focus as they change, the floating
// player's controller (for the pop-out button) and the notch's collapse, which
// follows opening the playing application from the expanded player unless
// close-at-focus is on (the activity then closes once the application is in
// front). Main thread only.
//
//   NowPlayingNotchPresentation presentation({viewModel, media, application, [&notch] { ... }});
//   return {componentUrl, &presentation, {{"isExpanded", true}}};

#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerController.h"
#include "NowPlayingViewModel.h"

#include "Foundation/Subscription.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace larkspire {

class ApplicationSettingsStore;
class MediaAndFilesSettingsStore;

class NowPlayingNotchPresentation final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the now-playing feature hands its presentation to the notch's players")
    Q_PROPERTY(larkspire::NowPlayingViewModel* viewModel READ viewModel CONSTANT)
    // The floating player's controller; none while the program has none.
    Q_PROPERTY(larkspire::FloatingPlayerController* floatingPlayer READ floatingPlayer NOTIFY floatingPlayerChanged)
    Q_PROPERTY(bool showsFavoriteButton READ showsFavoriteButton NOTIFY appearanceChanged)
    Q_PROPERTY(bool showsOutputDeviceButton READ showsOutputDeviceButton NOTIFY appearanceChanged)
    Q_PROPERTY(bool usesArtwork3DEffect READ usesArtwork3DEffect NOTIFY appearanceChanged)
    // "default", "artwork" or "systemAccent".
    Q_PROPERTY(QString progressTintStyle READ progressTintStyle NOTIFY appearanceChanged)
    Q_PROPERTY(bool closesAtFocus READ closesAtFocus NOTIFY closesAtFocusChanged)
public:
    struct Dependencies {
        NowPlayingViewModel& viewModel;
        MediaAndFilesSettingsStore& media;
        ApplicationSettingsStore& application;
        // Collapses the expanded notch as a click outside it would.
        std::function<void()> collapseNotch;
    };

    explicit NowPlayingNotchPresentation(Dependencies dependencies, QObject* parent = nullptr);
    ~NowPlayingNotchPresentation() override;

    NowPlayingViewModel* viewModel() const;
    FloatingPlayerController* floatingPlayer() const { return floatingPlayer_; }
    void setFloatingPlayer(FloatingPlayerController* controller);
    bool showsFavoriteButton() const;
    bool showsOutputDeviceButton() const;
    bool usesArtwork3DEffect() const;
    QString progressTintStyle() const;
    bool closesAtFocus() const;

    // The expanded player brought the playing application forward.
    Q_INVOKABLE void collapseNotch();

Q_SIGNALS:
    void appearanceChanged();
    void closesAtFocusChanged();
    void floatingPlayerChanged();

private:
    Dependencies dependencies_;
    QPointer<FloatingPlayerController> floatingPlayer_;
    SubscriptionBag observations_;
};

} // namespace larkspire
