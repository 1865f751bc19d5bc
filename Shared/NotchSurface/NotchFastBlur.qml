import QtQuick
import Qt5Compat.GraphicalEffects

// The blur of the notch's shadow and of its resizing content, made through DeferredEffect.
FastBlur {
    transparentBorder: true
}
