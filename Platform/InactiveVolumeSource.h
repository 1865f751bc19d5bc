#pragma once

// A volume source that reports no volume and ejects nothing.

#include "Platform/VolumeSource.h"

namespace larkspire {

class InactiveVolumeSource final : public VolumeSource {
public:
    using VolumeSource::VolumeSource;

    void start() override { }
    void stop() override { }
    void eject(const QString&, std::function<void(std::optional<QString>)> done) override
    {
        done(QStringLiteral("Drives cannot be ejected here"));
    }
};

} // namespace larkspire
