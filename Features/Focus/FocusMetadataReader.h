#pragma once

// The user's own Focus modes from the system's mode configurations file: for
// a name and identifier, the matching mode's name, identifier, symbol and tint.
// The decoded file is kept until its modification date changes. Without a file
// (no such records on this system) every lookup answers absent. Main thread only.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

struct FocusModeConfiguration {
    QString name;
    QString modeIdentifier;
    std::optional<QString> symbolImageName;
    std::optional<QString> tintColorName;
    bool operator==(const FocusModeConfiguration&) const = default;
};

class FocusMetadataReader {
public:
    static QString fileName() { return QStringLiteral("ModeConfigurations.json"); }

    explicit FocusMetadataReader(std::optional<QString> path) : path_(std::move(path)) { }

    std::optional<FocusModeConfiguration> modeConfiguration(
        const QString& name, const std::optional<QString>& identifier);

    // The modes of a configurations document in file order; absent when it does not decode.
    static std::optional<QList<FocusModeConfiguration>> decode(const QByteArray& contents);

    // How often the file was read and decoded; for the cache's tests.
    int decodeCount() const { return decodeCount_; }

private:
    const QList<FocusModeConfiguration>* loadModes();

    std::optional<QString> path_;
    std::optional<QList<FocusModeConfiguration>> cachedModes_;
    std::optional<QDateTime> cachedModificationDate_;
    int decodeCount_ = 0;
};

} // namespace larkspire
