#pragma once

// Whether this test process has the file `path` mapped (a shared library it
// loaded), read from /proc/self/maps.
//
//   EXPECT_FALSE(isMappedInThisProcess(modulePath));

#include <QFile>
#include <QString>

namespace larkspire::testing {

inline bool isMappedInThisProcess(const QString& path)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(path.toLocal8Bit());
}

} // namespace larkspire::testing
