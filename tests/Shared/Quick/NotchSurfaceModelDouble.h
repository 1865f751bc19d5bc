#pragma once

// The notch's model as the surface's tests set it: the values of a bare pill
// to begin with, each one writable from QML (a value type also from an object
// of its fields, through assign()). Each derived value tells its own change,
// so a binding follows it at once; the container refreshes its content only
// on displayChanged(), which a test emits after changing what is displayed,
// as the view model does. Every animation the surface asks for is
// `transitionAnimation` (none by default).

#include "Core/Notch/NotchSurfaceModel.h"

#include <concepts>

// Value types without a comparison count as changed on every write.
template <typename T> bool sameValue(const T& a, const T& b)
{
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

// A value of the model with its property and setter. The published values
// change with the model's own signals; SURFACE_DERIVED_VALUE declares a signal
// of its own.
#define SURFACE_VALUE(Type, Returned, name, getter, notify, ...)                                                       \
    Q_PROPERTY(Type name READ getter WRITE name##Assign NOTIFY notify)                                                 \
public:                                                                                                                \
    Returned getter() const override                                                                                   \
    {                                                                                                                  \
        return name##_;                                                                                                \
    }                                                                                                                  \
    void name##Assign(Type const& value)                                                                               \
    {                                                                                                                  \
        if (!sameValue(name##_, value)) {                                                                              \
            name##_ = value;                                                                                           \
            Q_EMIT notify();                                                                                           \
        }                                                                                                              \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Type name##_ {__VA_ARGS__};

#define SURFACE_DERIVED_VALUE(Type, name, getter, ...)                                                                 \
public:                                                                                                                \
    Q_SIGNAL void name##Changed();                                                                                     \
    SURFACE_VALUE(Type, Type, name, getter, name##Changed, __VA_ARGS__)

class NotchSurfaceModelDouble : public larkspire::NotchSurfaceModel {
    Q_OBJECT
    Q_PROPERTY(larkspire::NotchAnimation transitionAnimation MEMBER transitionAnimation_)

    SURFACE_VALUE(larkspire::NotchModel, const larkspire::NotchModel&, notchModel, notchModel, notchModelChanged)
    SURFACE_VALUE(double, double, swipeStretchProgress, swipeStretchProgress, swipeStretchChanged, 0)
    SURFACE_VALUE(QString, QString, swipeInteraction, swipeInteractionName, swipeStretchChanged)
    SURFACE_VALUE(bool, bool, isActivityPresentationHidden, isActivityPresentationHidden,
        isActivityPresentationHiddenChanged, false)
    SURFACE_VALUE(double, double, topInset, topInset, topInsetChanged, 0)
    SURFACE_VALUE(bool, bool, isLocked, isLocked, isLockedChanged, false)
    SURFACE_VALUE(
        bool, bool, isHoveringScrollableContent, isHoveringScrollableContent, isHoveringScrollableContentChanged, false)
    SURFACE_VALUE(bool, bool, showNotch, showNotch, showNotchChanged, true)
    SURFACE_VALUE(QColor, QColor, cachedStrokeColor, cachedStrokeColor, cachedStrokeColorChanged, Qt::transparent)
    SURFACE_VALUE(double, double, pressScale, pressScale, pressScaleChanged, 1)
    SURFACE_VALUE(double, double, focusCloseStretchWidth, focusCloseStretchWidth, focusCloseStretchChanged, 0)
    SURFACE_VALUE(double, double, focusCloseStretchHeight, focusCloseStretchHeight, focusCloseStretchChanged, 0)
    SURFACE_VALUE(larkspire::NotchAnimation, const larkspire::NotchAnimation&, changeAnimation, changeAnimation,
        changeAnimationChanged)

    SURFACE_DERIVED_VALUE(larkspire::NotchModel, displayedNotchModel, displayedNotchModel)
    SURFACE_DERIVED_VALUE(QString, displayedPresentationID, displayedPresentationID)
    SURFACE_DERIVED_VALUE(larkspire::NotchCornerRadii, displayedCornerRadius, displayedCornerRadius, 6, 14)
    SURFACE_DERIVED_VALUE(QString, displayedContentID, displayedContentID)
    SURFACE_DERIVED_VALUE(QColor, displayedStrokeColor, displayedStrokeColor, Qt::transparent)
    SURFACE_DERIVED_VALUE(bool, isDisplayingExpandedLiveActivity, isDisplayingExpandedLiveActivity, false)
    SURFACE_DERIVED_VALUE(bool, displayedContentUsesResizeEffect, displayedContentUsesResizeEffect, false)
    SURFACE_DERIVED_VALUE(bool, displayedContentAppliesPressScale, displayedContentAppliesPressScale, true)
    SURFACE_DERIVED_VALUE(bool, shouldRenderStroke, shouldRenderStroke, false)
    SURFACE_DERIVED_VALUE(QSizeF, interactiveNotchSize, interactiveNotchSize, 190, 38)
    SURFACE_DERIVED_VALUE(double, dynamicIslandCornerRadius, dynamicIslandCornerRadius, 19)
    SURFACE_DERIVED_VALUE(double, contentResizeBlurRadius, contentResizeBlurRadius, 0)
    SURFACE_DERIVED_VALUE(double, contentResizeOpacity, contentResizeOpacity, 1)
    SURFACE_DERIVED_VALUE(QUrl, displayedViewComponent, displayedViewComponent)
    SURFACE_DERIVED_VALUE(QObject*, displayedViewModel, displayedViewModel, nullptr)
    SURFACE_DERIVED_VALUE(QVariantMap, displayedViewProperties, displayedViewProperties)

public:
    explicit NotchSurfaceModelDouble(QObject* parent = nullptr) : NotchSurfaceModel(parent) { }

    // Writes each named value; an object given for a value type sets the
    // fields it names and keeps the others.
    Q_INVOKABLE void assign(const QVariantMap& values);

    void setLocked(bool locked) override { isLockedAssign(locked); }
    void setHoveringScrollableContent(bool hovering) override { isHoveringScrollableContentAssign(hovering); }
    void setPressScale(double scale) override { pressScaleAssign(scale); }

    larkspire::NotchAnimation strokeVisibilityAnimation() const override { return transitionAnimation_; }
    larkspire::NotchAnimation notchVisibilityAnimation() const override { return transitionAnimation_; }
    larkspire::NotchContentTransition contentTransition(
        double notchHeight, double baseHeight, bool isExpandedPresentation) const override;

private:
    larkspire::NotchAnimation transitionAnimation_;
};
