/*
 * Exposes one store to QML as flat properties and passes edits back to it. A page writes a
 * property, the setter stores the value, and settingsChanged makes QML read again. That one signal
 * serves every property taken from the store, so a single change re-evaluates all bindings on
 * them. The display list has a cycle of its own: screensChanged tells that it may be stale,
 * refreshDisplays() renews it, and availableDisplaysChanged reports a difference.
 */
#pragma once

// The notch settings pages' view of the application settings store: one
// property per setting the pages edit (enumerations by the raw string of their
// case), the activity priorities in the notch's order, and the connected
// displays. Writing a property stores the setting at once; every change of the
// store, from a page or from anywhere else, is announced as settingsChanged.
// Main thread only.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

// Declared only, as the class holds or takes them by reference; the .cpp includes the full types.
class ApplicationSettingsStore;
class NotchDisplayCatalog;
class ScreenProvider;

// Has to be created in C++ with its store; QML can name the type but not make one.
class NotchSettingsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window for its store")
    Q_PROPERTY(bool isShowNotchStrokeEnabled READ isShowNotchStrokeEnabled WRITE setIsShowNotchStrokeEnabled NOTIFY
            settingsChanged)
    Q_PROPERTY(bool isDefaultActivityStrokeEnabled READ isDefaultActivityStrokeEnabled WRITE
            setIsDefaultActivityStrokeEnabled NOTIFY settingsChanged)
    Q_PROPERTY(double notchStrokeWidth READ notchStrokeWidth WRITE setNotchStrokeWidth NOTIFY settingsChanged)
    Q_PROPERTY(double notchStrokeOpacity READ notchStrokeOpacity WRITE setNotchStrokeOpacity NOTIFY settingsChanged)
    Q_PROPERTY(int notchWidth READ notchWidth WRITE setNotchWidth NOTIFY settingsChanged)
    Q_PROPERTY(int notchHeight READ notchHeight WRITE setNotchHeight NOTIFY settingsChanged)
    Q_PROPERTY(
        QString notchBackgroundStyle READ notchBackgroundStyle WRITE setNotchBackgroundStyle NOTIFY settingsChanged)
    Q_PROPERTY(double notchGlassTint READ notchGlassTint WRITE setNotchGlassTint NOTIFY settingsChanged)
    Q_PROPERTY(
        QString notchAnimationPreset READ notchAnimationPreset WRITE setNotchAnimationPreset NOTIFY settingsChanged)
    Q_PROPERTY(QString displayLocation READ displayLocation WRITE setDisplayLocation NOTIFY settingsChanged)
    Q_PROPERTY(
        QString preferredDisplayUUID READ preferredDisplayUUID WRITE setPreferredDisplayUUID NOTIFY settingsChanged)
    Q_PROPERTY(
        QString preferredDisplayName READ preferredDisplayName WRITE setPreferredDisplayName NOTIFY settingsChanged)
    Q_PROPERTY(bool isDisplayAutoSwitchEnabled READ isDisplayAutoSwitchEnabled WRITE setIsDisplayAutoSwitchEnabled
            NOTIFY settingsChanged)
    Q_PROPERTY(bool isNotchHiddenInFullscreenEnabled READ isNotchHiddenInFullscreenEnabled WRITE
            setIsNotchHiddenInFullscreenEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool isDynamicIslandHiddenInFullscreenEnabled READ isDynamicIslandHiddenInFullscreenEnabled WRITE
            setIsDynamicIslandHiddenInFullscreenEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool isCloseAtFocusLiveActivityEnabled READ isCloseAtFocusLiveActivityEnabled WRITE
            setIsCloseAtFocusLiveActivityEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool isNotchTapToExpandEnabled READ isNotchTapToExpandEnabled WRITE setIsNotchTapToExpandEnabled NOTIFY
            settingsChanged)
    Q_PROPERTY(QString notchExpandInteraction READ notchExpandInteraction WRITE setNotchExpandInteraction NOTIFY
            settingsChanged)
    Q_PROPERTY(QString notchCollapseInteraction READ notchCollapseInteraction WRITE setNotchCollapseInteraction NOTIFY
            settingsChanged)
    Q_PROPERTY(double notchPressHoldDuration READ notchPressHoldDuration WRITE setNotchPressHoldDuration NOTIFY
            settingsChanged)
    Q_PROPERTY(
        double notchHoverExpandDelay READ notchHoverExpandDelay WRITE setNotchHoverExpandDelay NOTIFY settingsChanged)
    Q_PROPERTY(
        QString notchMouseWheelSpeed READ notchMouseWheelSpeed WRITE setNotchMouseWheelSpeed NOTIFY settingsChanged)
    Q_PROPERTY(bool isNotchHoverHapticEnabled READ isNotchHoverHapticEnabled WRITE setIsNotchHoverHapticEnabled NOTIFY
            settingsChanged)
    Q_PROPERTY(bool isNotchSwipeDismissEnabled READ isNotchSwipeDismissEnabled WRITE setIsNotchSwipeDismissEnabled
            NOTIFY settingsChanged)
    Q_PROPERTY(bool isNotchSwipeRestoreEnabled READ isNotchSwipeRestoreEnabled WRITE setIsNotchSwipeRestoreEnabled
            NOTIFY settingsChanged)
    Q_PROPERTY(bool isNotchMouseDragGesturesEnabled READ isNotchMouseDragGesturesEnabled WRITE
            setIsNotchMouseDragGesturesEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool isNotchTrackpadSwipeGesturesEnabled READ isNotchTrackpadSwipeGesturesEnabled WRITE
            setIsNotchTrackpadSwipeGesturesEnabled NOTIFY settingsChanged)
    // The locale name of the in-app language, for SettingsText.
    Q_PROPERTY(QString localeName READ localeName NOTIFY settingsChanged)
    // One entry per kind of live activity, highest priority first: key,
    // titleKey, image, color, defaultPriority and priority.
    Q_PROPERTY(QVariantList priorityRows READ priorityRows NOTIFY settingsChanged)
    // The kinds of live activity in their declaration order.
    Q_PROPERTY(QStringList priorityKeys READ priorityKeys CONSTANT)
    // The connected displays as refreshDisplays() last found them: displayUUID,
    // name, isBuiltIn, isMain, isAvailable.
    Q_PROPERTY(QVariantList availableDisplays READ availableDisplays NOTIFY availableDisplaysChanged)
public:
    // `store` and `displays` are kept by reference and must outlive the model. `screens` is used
    // only to connect to its signal.
    NotchSettingsModel(ApplicationSettingsStore& store, const NotchDisplayCatalog& displays,
        const ScreenProvider& screens, QObject* parent = nullptr);

    bool isShowNotchStrokeEnabled() const;
    void setIsShowNotchStrokeEnabled(bool on);
    bool isDefaultActivityStrokeEnabled() const;
    void setIsDefaultActivityStrokeEnabled(bool on);
    double notchStrokeWidth() const;
    void setNotchStrokeWidth(double points);
    double notchStrokeOpacity() const;
    // Taken as a fraction, so a page that shows percent sends 0.5 for 50.
    void setNotchStrokeOpacity(double fraction);
    int notchWidth() const;
    // Whole points only: the property is an int, unlike the stroke width, which takes fractions.
    void setNotchWidth(int points);
    int notchHeight() const;
    void setNotchHeight(int points);
    QString notchBackgroundStyle() const;
    // Like the other setters that take a case as text, does nothing when the text names no case.
    void setNotchBackgroundStyle(const QString& style);
    double notchGlassTint() const;
    void setNotchGlassTint(double fraction);
    QString notchAnimationPreset() const;
    void setNotchAnimationPreset(const QString& preset);
    QString displayLocation() const;
    void setDisplayLocation(const QString& location);
    QString preferredDisplayUUID() const;
    void setPreferredDisplayUUID(const QString& uuid);
    QString preferredDisplayName() const;
    void setPreferredDisplayName(const QString& name);
    bool isDisplayAutoSwitchEnabled() const;
    void setIsDisplayAutoSwitchEnabled(bool on);
    bool isNotchHiddenInFullscreenEnabled() const;
    void setIsNotchHiddenInFullscreenEnabled(bool on);
    bool isDynamicIslandHiddenInFullscreenEnabled() const;
    void setIsDynamicIslandHiddenInFullscreenEnabled(bool on);
    bool isCloseAtFocusLiveActivityEnabled() const;
    void setIsCloseAtFocusLiveActivityEnabled(bool on);
    bool isNotchTapToExpandEnabled() const;
    void setIsNotchTapToExpandEnabled(bool on);
    QString notchExpandInteraction() const;
    void setNotchExpandInteraction(const QString& interaction);
    QString notchCollapseInteraction() const;
    void setNotchCollapseInteraction(const QString& interaction);
    // In seconds, like the hover delay below. A QML Timer takes milliseconds, so a page that feeds
    // one has to multiply by 1000: 0.25 becomes 250.
    double notchPressHoldDuration() const;
    void setNotchPressHoldDuration(double seconds);
    double notchHoverExpandDelay() const;
    void setNotchHoverExpandDelay(double seconds);
    QString notchMouseWheelSpeed() const;
    void setNotchMouseWheelSpeed(const QString& speed);
    bool isNotchHoverHapticEnabled() const;
    void setIsNotchHoverHapticEnabled(bool on);
    bool isNotchSwipeDismissEnabled() const;
    void setIsNotchSwipeDismissEnabled(bool on);
    bool isNotchSwipeRestoreEnabled() const;
    void setIsNotchSwipeRestoreEnabled(bool on);
    bool isNotchMouseDragGesturesEnabled() const;
    void setIsNotchMouseDragGesturesEnabled(bool on);
    bool isNotchTrackpadSwipeGesturesEnabled() const;
    void setIsNotchTrackpadSwipeGesturesEnabled(bool on);

    QString localeName() const;
    // Builds a new list on every call. Since settingsChanged covers all settings, a binding gets a
    // new list even when only, say, the stroke width changed.
    QVariantList priorityRows() const;
    // Needs no store, so it can be static and its property CONSTANT.
    static QStringList priorityKeys();
    // Reading the list never asks the catalogue, so it can lag behind the screens until
    // refreshDisplays() runs.
    QVariantList availableDisplays() const { return availableDisplays_; }

    // Clamps to 0...20; the kind's default removes its override.
    Q_INVOKABLE void setPriority(const QString& key, int priority);
    // Reads the connected displays again.
    Q_INVOKABLE void refreshDisplays();
    Q_INVOKABLE void syncPreferredDisplayMetadata();

Q_SIGNALS:
    // May arrive twice for one write from a page: at once from the setter, and again when the
    // store's queued announcement is delivered. It names no setting, so a listener has to read
    // again whatever it depends on.
    void settingsChanged();
    void availableDisplaysChanged();
    // Screens were attached, detached or rearranged.
    void screensChanged();

private:
    // Both templates are defined in the .cpp, so they can be used only there.
    template <typename Setting, typename Value> void write(Setting& setting, Value value);
    // `E` cannot be deduced from the arguments and is named at the call, as in
    // writeCase<NotchDisplayLocation>(...).
    template <typename E, typename Setting> void writeCase(Setting& setting, const QString& rawValue);

    // Non-const because the setters write through it; the catalogue below is only read.
    ApplicationSettingsStore& store_;
    const NotchDisplayCatalog& displays_;
    // Empty until the first refreshDisplays(), and replaced as a whole, never edited in place.
    QVariantList availableDisplays_;
};

} // namespace larkspire
