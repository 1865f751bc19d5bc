#pragma once

// What the notch window needs of the notch's state: re-measuring, whether
// anything is displayed, hiding live activities over fullscreen windows and the
// locked flag. The notch view model provides it.

namespace larkspire {

class NotchWindowModel {
public:
    virtual ~NotchWindowModel() = default;

    virtual void updateDimensions() = 0;
    virtual bool hasDisplayedContent() const = 0;
    virtual void setActivityPresentationHidden(bool hidden) = 0;
    virtual void setLocked(bool locked) = 0;
};

} // namespace larkspire
