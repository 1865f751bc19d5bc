import QtQuick
import Qt5Compat.GraphicalEffects

// The mask of the notch's content to its outline, made through DeferredEffect.
OpacityMask { }
