#pragma once

// What the notch's views read of the notch: its outline, the displayed
// content and the animations to change them with. NotchViewModel is the one
// the program hands them; a view's tests hand it a stand-in of their own.
//
// The published values change with their own signals; the derived ones (the
// displayed content, sizes, radii and content effects) all change with
// displayChanged(). changeAnimation is the animation of the latest change;
// read it in a change handler to animate that change with the right curve.

#include "Core/Notch/NotchAnimation.h"
#include "Core/Notch/NotchContentTransition.h"
#include "Core/Notch/NotchCornerRadii.h"
#include "Core/Notch/NotchModel.h"

#include <QColor>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QVariantMap>

namespace larkspire {

class NotchSurfaceModel : public QObject {
    Q_OBJECT
    // Published values
    Q_PROPERTY(larkspire::NotchModel notchModel READ notchModel NOTIFY notchModelChanged)
    Q_PROPERTY(double swipeStretchProgress READ swipeStretchProgress NOTIFY swipeStretchChanged)
    // "dismiss", "restore", or empty when no swipe stretch is under way.
    Q_PROPERTY(QString swipeInteraction READ swipeInteractionName NOTIFY swipeStretchChanged)
    Q_PROPERTY(
        bool isActivityPresentationHidden READ isActivityPresentationHidden NOTIFY isActivityPresentationHiddenChanged)
    Q_PROPERTY(double topInset READ topInset NOTIFY topInsetChanged)
    Q_PROPERTY(bool isLocked READ isLocked WRITE setLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool isHoveringScrollableContent READ isHoveringScrollableContent WRITE setHoveringScrollableContent
            NOTIFY isHoveringScrollableContentChanged)
    Q_PROPERTY(bool showNotch READ showNotch NOTIFY showNotchChanged)
    Q_PROPERTY(QColor cachedStrokeColor READ cachedStrokeColor NOTIFY cachedStrokeColorChanged)
    Q_PROPERTY(double pressScale READ pressScale WRITE setPressScale NOTIFY pressScaleChanged)
    Q_PROPERTY(double focusCloseStretchWidth READ focusCloseStretchWidth NOTIFY focusCloseStretchChanged)
    Q_PROPERTY(double focusCloseStretchHeight READ focusCloseStretchHeight NOTIFY focusCloseStretchChanged)
    Q_PROPERTY(larkspire::NotchAnimation changeAnimation READ changeAnimation NOTIFY changeAnimationChanged)
    // Derived values
    Q_PROPERTY(larkspire::NotchModel displayedNotchModel READ displayedNotchModel NOTIFY displayChanged)
    // The displayed model's presentation id; empty when nothing is displayed.
    Q_PROPERTY(QString displayedPresentationID READ displayedPresentationID NOTIFY displayChanged)
    Q_PROPERTY(larkspire::NotchCornerRadii displayedCornerRadius READ displayedCornerRadius NOTIFY displayChanged)
    Q_PROPERTY(QString displayedContentID READ displayedContentID NOTIFY displayChanged)
    // The displayed content's stroke colour; clear when nothing is displayed.
    Q_PROPERTY(QColor displayedStrokeColor READ displayedStrokeColor NOTIFY displayChanged)
    Q_PROPERTY(bool isDisplayingExpandedLiveActivity READ isDisplayingExpandedLiveActivity NOTIFY displayChanged)
    Q_PROPERTY(bool displayedContentUsesResizeEffect READ displayedContentUsesResizeEffect NOTIFY displayChanged)
    // False while the displayed content keeps its size under a press; true with none.
    Q_PROPERTY(bool displayedContentAppliesPressScale READ displayedContentAppliesPressScale NOTIFY displayChanged)
    Q_PROPERTY(bool shouldRenderStroke READ shouldRenderStroke NOTIFY displayChanged)
    Q_PROPERTY(QSizeF interactiveNotchSize READ interactiveNotchSize NOTIFY displayChanged)
    Q_PROPERTY(double dynamicIslandCornerRadius READ dynamicIslandCornerRadius NOTIFY displayChanged)
    Q_PROPERTY(double contentResizeBlurRadius READ contentResizeBlurRadius NOTIFY displayChanged)
    Q_PROPERTY(double contentResizeOpacity READ contentResizeOpacity NOTIFY displayChanged)
    // The view of the displayed content (its expanded view while it is shown expanded).
    Q_PROPERTY(QUrl displayedViewComponent READ displayedViewComponent NOTIFY displayChanged)
    Q_PROPERTY(QObject* displayedViewModel READ displayedViewModel NOTIFY displayChanged)
    Q_PROPERTY(QVariantMap displayedViewProperties READ displayedViewProperties NOTIFY displayChanged)
public:
    explicit NotchSurfaceModel(QObject* parent = nullptr);

    virtual const NotchModel& notchModel() const = 0;
    virtual double swipeStretchProgress() const = 0;
    virtual QString swipeInteractionName() const = 0;
    virtual bool isActivityPresentationHidden() const = 0;
    virtual double topInset() const = 0;
    virtual bool isLocked() const = 0;
    virtual void setLocked(bool locked) = 0;
    virtual bool isHoveringScrollableContent() const = 0;
    virtual void setHoveringScrollableContent(bool hovering) = 0;
    virtual bool showNotch() const = 0;
    virtual QColor cachedStrokeColor() const = 0;
    virtual double pressScale() const = 0;
    virtual void setPressScale(double scale) = 0;
    virtual double focusCloseStretchWidth() const = 0;
    virtual double focusCloseStretchHeight() const = 0;
    virtual const NotchAnimation& changeAnimation() const = 0;

    virtual NotchModel displayedNotchModel() const = 0;
    virtual QString displayedPresentationID() const { return displayedNotchModel().presentationIDText(); }
    virtual NotchCornerRadii displayedCornerRadius() const = 0;
    virtual QString displayedContentID() const = 0;
    virtual QColor displayedStrokeColor() const = 0;
    virtual bool isDisplayingExpandedLiveActivity() const = 0;
    virtual bool displayedContentUsesResizeEffect() const = 0;
    virtual bool displayedContentAppliesPressScale() const = 0;
    virtual bool shouldRenderStroke() const = 0;
    virtual QSizeF interactiveNotchSize() const = 0;
    virtual double dynamicIslandCornerRadius() const = 0;
    virtual double contentResizeBlurRadius() const = 0;
    virtual double contentResizeOpacity() const = 0;
    virtual QUrl displayedViewComponent() const = 0;
    virtual QObject* displayedViewModel() const = 0;
    virtual QVariantMap displayedViewProperties() const = 0;

    // The current animations of the outline stroke and of the notch appearing
    // or disappearing; read at each change, so a new preset applies at once.
    Q_INVOKABLE virtual larkspire::NotchAnimation strokeVisibilityAnimation() const = 0;
    Q_INVOKABLE virtual larkspire::NotchAnimation notchVisibilityAnimation() const = 0;
    // How content enters and leaves a notch of this height, from the current animations.
    Q_INVOKABLE virtual larkspire::NotchContentTransition contentTransition(
        double notchHeight, double baseHeight, bool isExpandedPresentation) const
        = 0;

Q_SIGNALS:
    void notchModelChanged();
    void swipeStretchChanged();
    void isActivityPresentationHiddenChanged();
    void topInsetChanged();
    void isLockedChanged();
    void isHoveringScrollableContentChanged();
    void showNotchChanged();
    void cachedStrokeColorChanged();
    void pressScaleChanged();
    void focusCloseStretchChanged();
    void changeAnimationChanged();
    void displayChanged();
};

} // namespace larkspire
