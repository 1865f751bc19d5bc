#pragma once

// The file or folder chosen for conversion. Built by the view model; the service reads `url`,
// `fileExtension`, `mediaKind` and `isDirectory`.

#include "Features/FileConverter/Services/FileConverterMediaKind.h"

#include <QString>
#include <QUrl>
#include <QUuid>

namespace larkspire {

struct FileConverterItem {
    QUuid id;
    QUrl url;
    QString displayName;
    // The extension as found on the name (the view model upper-cases it); compared in lower case.
    QString fileExtension;
    FileConverterMediaKind mediaKind = FileConverterMediaKind::generic;
    bool isDirectory = false;

    bool operator==(const FileConverterItem&) const = default;
};

} // namespace larkspire
