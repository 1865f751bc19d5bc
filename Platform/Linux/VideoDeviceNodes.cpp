/*
 * Lists the entries named "video*" in the device folder afresh on each call, so nodes that come or
 * go are seen without any stored state.
 */
#include "Platform/Linux/VideoDeviceNodes.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace larkspire {

namespace {

QStringList videoNodes(const QString& folder)
{
    // Device nodes are listed only with QDir::System; QDir::Files alone would miss them.
    return QDir(folder).entryList({QStringLiteral("video*")}, QDir::System | QDir::Files);
}

} // namespace

VideoDeviceNodes::VideoDeviceNodes(QString deviceFolder) : deviceFolder_(std::move(deviceFolder))
{
}

bool VideoDeviceNodes::exist() const
{
    return !videoNodes(deviceFolder_).isEmpty();
}

bool VideoDeviceNodes::anyReadable() const
{
    for (const QString& node : videoNodes(deviceFolder_)) {
        const QByteArray path = QFile::encodeName(QDir(deviceFolder_).filePath(node));
        // Tests the permission without opening the device.
        if (::access(path.constData(), R_OK) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace larkspire
