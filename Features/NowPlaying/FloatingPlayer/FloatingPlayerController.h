#pragma once

// The one owner of the floating player's panel. The panel shows while three
// things hold at once: the floating-player switch is on, something is playing
// (a now-playing session exists) and the screen is not locked. It holds the
// player in one of three forms at one corner of the panel, steps the form on a
// tap or a scroll, moves the panel with a drag, snaps it to the nearest edges
// and corners when the drag ends, and tucks it away when it is dropped near
// the notch (which switches the floating player off). The form and the place
// are stored in the user defaults and restored at every show; a stored place
// on no screen is moved onto the screen it overlaps most, or the first one.
//
// The placement rules work in placement space (FloatingPlayerPlacement); the
// panel's frame meets the desktop in one place, applyPanelFrame(), through
// FloatingPlayerScreenSpace. Main thread only.
//
//   FloatingPlayerController controller({.defaults = defaults, .screens = screens, .overlays = overlays,
//       .notchScreenFrame = ..., .setEnabled = ..., .buildView = ...});
//   controller.setEnabledSetting(store.isFloatingPlayerEnabled());
//   controller.setHasSession(true);

#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerAlignment.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerForm.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScreen.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScreenSpace.h"
#include "Features/NowPlaying/FloatingPlayer/FloatingPlayerScrollStepper.h"

#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRectF>
#include <QVariantAnimation>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class FloatingPlayerWindow;
class OverlayWindowSystem;
class ScreenProvider;
class UserDefaults;

class FloatingPlayerController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The now-playing feature makes the floating player's controller")
    // The form's raw value: "disc", "card" or "stage".
    Q_PROPERTY(QString form READ formName NOTIFY formChanged)
    // The corner of the panel at which the player sits.
    Q_PROPERTY(bool isAlignedTop READ isAlignedTop NOTIFY alignmentChanged)
    Q_PROPERTY(bool isAlignedLeading READ isAlignedLeading NOTIFY alignmentChanged)
    Q_PROPERTY(bool isTuckingAway READ isTuckingAway NOTIFY isTuckingAwayChanged)
    // Shown or fading in.
    Q_PROPERTY(bool isVisible READ isVisible NOTIFY isVisibleChanged)
public:
    static QString formKey() { return QStringLiteral("floatingPlayer.form"); }
    static constexpr int fadeInMilliseconds = 220;
    static constexpr int fadeOutMilliseconds = 180;
    static constexpr int dropMilliseconds = 320;
    static constexpr int tuckMilliseconds = 280;

    struct Dependencies {
        UserDefaults& defaults;
        const ScreenProvider& screens;
        OverlayWindowSystem& overlays;
        // The frame of the screen that shows the notch (desktop coordinates); none when no screen qualifies.
        std::function<std::optional<QRectF>()> notchScreenFrame;
        // Writes the floating-player switch; the switch comes back through setEnabledSetting().
        std::function<void(bool)> setEnabled;
        // Puts the player's view into the panel, once, when the panel is made.
        std::function<void(FloatingPlayerWindow&, FloatingPlayerController&)> buildView;
    };

    explicit FloatingPlayerController(Dependencies dependencies, QObject* parent = nullptr);
    ~FloatingPlayerController() override;

    // The controller the expanded player's pop-out button works on; none until the program sets it.
    static FloatingPlayerController* current();
    static void setCurrent(FloatingPlayerController* controller);

    // The inputs that decide whether the panel shows.
    void setEnabledSetting(bool enabled);
    void setHasSession(bool hasSession);
    void setLocked(bool locked);

    FloatingPlayerForm form() const { return form_; }
    QString formName() const;
    FloatingPlayerAlignment alignment() const { return alignment_; }
    bool isAlignedTop() const { return FloatingPlayerAlignmentType::isTop(alignment_); }
    bool isAlignedLeading() const { return FloatingPlayerAlignmentType::isLeading(alignment_); }
    bool isTuckingAway() const { return isTuckingAway_; }
    bool isVisible() const { return isVisible_; }
    // The player's rect in placement space.
    QRectF contentRect() const;
    // The panel; none before its first show.
    FloatingPlayerWindow* window() const { return window_.get(); }

    // The menu's and the shortcut's Floating Player: switches the player on or off.
    Q_INVOKABLE void toggle();
    // A tap: the next form, round again after the largest.
    Q_INVOKABLE void stepForm();
    void handleScroll(const ScrollSample& event);
    // The view's drag: it starts where the press took hold of the panel (`grabbed`, in the
    // panel's own coordinates), each change follows the pointer, the end snaps or tucks.
    Q_INVOKABLE void dragStarted(QPointF grabbed);
    Q_INVOKABLE void dragChanged();
    Q_INVOKABLE void dragEnded();
    // The close button.
    Q_INVOKABLE void close();
    // The view shows the close button (while hovered, fading included) or has hidden it: the
    // panel's shape takes in the button's circle only while it shows, as where nothing
    // composites the shape is what the screen shows of the panel.
    Q_INVOKABLE void setCloseButtonShown(bool shown);
    bool isCloseButtonShown() const { return isCloseButtonShown_; }
    // The pop-out button in the expanded player.
    Q_INVOKABLE void popOut();

Q_SIGNALS:
    void formChanged();
    void alignmentChanged();
    void isTuckingAwayChanged();
    void isVisibleChanged();

private:
    void updateVisibility();
    void setVisible(bool visible);
    void makeWindow();
    std::optional<QRectF> initialFrame();
    void setForm(FloatingPlayerForm form);
    void setAlignment(FloatingPlayerAlignment alignment);
    void setTuckingAway(bool tucking);
    // The chosen corner for a content rect; re-frames the panel around it when the corner changes.
    void updateAlignment(const QRectF& content, const FloatingPlayerScreen& screen);
    void applyPanelFrame(const QRectF& frame);
    void updatePlayerShape();
    void tuckIntoNotch();
    FloatingPlayerScreenSpace screenSpace() const;
    QList<FloatingPlayerScreen> placementScreens() const;
    std::optional<FloatingPlayerScreen> defaultScreen() const;

    Dependencies dependencies_;
    FloatingPlayerForm form_ = FloatingPlayerForm::card;
    FloatingPlayerAlignment alignment_ = FloatingPlayerAlignment::bottomTrailing;
    bool isTuckingAway_ = false;
    bool isVisible_ = false;
    bool isEnabled_ = false;
    bool hasSession_ = false;
    bool isLocked_ = false;
    bool isCloseButtonShown_ = false;
    std::unique_ptr<FloatingPlayerWindow> window_;
    // The panel's frame in placement space.
    QRectF panelFrame_;
    std::optional<QPointF> dragOffset_;
    FloatingPlayerScrollStepper scrollStepper_;
    QPropertyAnimation fade_;
    QVariantAnimation drop_;
    static QPointer<FloatingPlayerController> current_;
};

} // namespace larkspire
