#pragma once

// The content of a Smart request that its device proof signs.

#include <QString>
#include <QStringList>

#include <optional>

namespace larkspire {

struct SmartProofSubject {
    QString appVersion;
    QString appBuild;
    QString deviceID;
    QString text;
    std::optional<QString> sourceApp;
    QStringList localHints;
};

} // namespace larkspire
