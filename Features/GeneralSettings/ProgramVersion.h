#pragma once

// The version texts of the update and about pages, from the program's
// version entries as they are stored (any value): the short version, "1.0.0"
// when it is missing or not a text, and the build, "1" likewise.

#include <QString>
#include <QVariant>

namespace larkspire {

class ProgramVersion {
public:
    ProgramVersion() = delete;

    static QString shortVersion(const QVariant& shortVersion);
    // "2.4.1 (87)".
    static QString withBuild(const QVariant& shortVersion, const QVariant& build);
};

} // namespace larkspire
