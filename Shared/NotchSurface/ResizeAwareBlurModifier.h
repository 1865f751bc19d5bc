#pragma once

// What the notch does to its content while it changes size or stretches under
// a swipe: blur and dim the content in proportion to how far the size
// animation still has to go (a tenth of the target size counts as full: blur
// 20, opacity 0.1), counter-scale it towards the size the notch has at this
// frame, and squash or stretch it vertically while a swipe stretch is under way.
// Never less blur than `interactiveBlur`, never more opacity than
// `interactiveOpacity`.
//
//   ResizeAwareBlurModifier {
//       id: resize
//       animatedWidth: container.width;                 // animating
//       targetWidth: viewModel.interactiveNotchSize.width  // where it is heading
//       ...
//   }
//   NotchContentEffect { blur: resize.blurRadius; opacity: resize.effectOpacity; ... }
//
// Non-finite inputs count as no resize and no stretch; sizes of 0 or below
// give a scale of 1 on that axis and no progress from it.
// Registered as the type "ResizeAwareBlurModifier" of "Larkspire.NotchSurface".

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class ResizeAwareBlurModifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double animatedWidth MEMBER animatedWidth_ NOTIFY inputChanged)
    Q_PROPERTY(double animatedHeight MEMBER animatedHeight_ NOTIFY inputChanged)
    Q_PROPERTY(double targetWidth MEMBER targetWidth_ NOTIFY inputChanged)
    Q_PROPERTY(double targetHeight MEMBER targetHeight_ NOTIFY inputChanged)
    Q_PROPERTY(double baseHeight MEMBER baseHeight_ NOTIFY inputChanged)
    Q_PROPERTY(bool isResizeEffectEnabled MEMBER isResizeEffectEnabled_ NOTIFY inputChanged)
    Q_PROPERTY(double interactiveBlur MEMBER interactiveBlur_ NOTIFY inputChanged)
    Q_PROPERTY(double interactiveOpacity MEMBER interactiveOpacity_ NOTIFY inputChanged)
    Q_PROPERTY(double animatedProgress MEMBER animatedProgress_ NOTIFY inputChanged)
    // "dismiss", "restore", or empty for none.
    Q_PROPERTY(QString swipeInteraction MEMBER swipeInteraction_ NOTIFY inputChanged)
    Q_PROPERTY(double blurRadius READ blurRadius NOTIFY effectChanged)
    Q_PROPERTY(double effectOpacity READ effectOpacity NOTIFY effectChanged)
    Q_PROPERTY(double scaleX READ scaleX NOTIFY effectChanged)
    Q_PROPERTY(double scaleY READ scaleY NOTIFY effectChanged)
public:
    enum class Stretch { none, dismiss, restore };

    struct Input {
        double animatedWidth = 0;
        double animatedHeight = 0;
        double targetWidth = 0;
        double targetHeight = 0;
        double baseHeight = 0;
        bool isResizeEffectEnabled = false;
        double interactiveBlur = 0;
        double interactiveOpacity = 1;
        double animatedProgress = 0;
        Stretch stretch = Stretch::none;
    };
    struct Effect {
        double blurRadius = 0;
        double opacity = 1;
        double scaleX = 1;
        double scaleY = 1;

        bool operator==(const Effect&) const = default;
    };

    explicit ResizeAwareBlurModifier(QObject* parent = nullptr);

    static Effect effect(const Input& input);

    double blurRadius() const { return effect_.blurRadius; }
    double effectOpacity() const { return effect_.opacity; }
    double scaleX() const { return effect_.scaleX; }
    double scaleY() const { return effect_.scaleY; }

Q_SIGNALS:
    void inputChanged();
    void effectChanged();

private:
    void recompute();

    double animatedWidth_ = 0;
    double animatedHeight_ = 0;
    double targetWidth_ = 0;
    double targetHeight_ = 0;
    double baseHeight_ = 0;
    bool isResizeEffectEnabled_ = false;
    double interactiveBlur_ = 0;
    double interactiveOpacity_ = 1;
    double animatedProgress_ = 0;
    QString swipeInteraction_;
    Effect effect_;
};

} // namespace larkspire
