#pragma once

// The video device nodes of a device folder ("/dev/video0", …) and whether
// the user may read them.

#include <QString>

namespace larkspire {

class VideoDeviceNodes {
public:
    explicit VideoDeviceNodes(QString deviceFolder = QStringLiteral("/dev"));

    bool exist() const;
    bool anyReadable() const;

private:
    QString deviceFolder_;
};

} // namespace larkspire
