#pragma once

// A media-key tap that takes no key: every key stays with the desktop.

#include "Platform/MediaKeyTap.h"

namespace larkspire {

class InactiveMediaKeyTap final : public MediaKeyTap {
    Q_OBJECT
public:
    using MediaKeyTap::MediaKeyTap;

    bool start() override { return true; }
    void stop() override { }
    QList<MediaKey> heldKeys() const override { return {}; }

protected:
    void applyConfiguration() override { }
};

} // namespace larkspire
