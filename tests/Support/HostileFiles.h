#pragma once

// Files that another program of the user may put where the program reads its
// state: a FIFO (an open would block), a link to an endless device, and a file
// one byte over the reader's cap.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <functional>
#include <string>

#include <sys/stat.h>

namespace larkspire::testing {

struct HostileFile {
    std::string name;
    std::function<bool(const QString& path, qint64 cap)> plant;
};

inline QList<HostileFile> hostileFiles()
{
    return {
        {"fifo", [](const QString& path, qint64) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"endless device", [](const QString& path, qint64) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"over the cap",
            [](const QString& path, qint64 cap) {
                QFile file(path);
                return file.open(QIODevice::WriteOnly) && file.resize(cap + 1);
            }},
    };
}

} // namespace larkspire::testing
