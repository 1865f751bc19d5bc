#pragma once

// Focus records of a desktop that keeps none (Linux among them): no files, no
// log, no notifications.

#include "Platform/FocusSystemRecords.h"

namespace larkspire {

class InactiveFocusSystemRecords final : public FocusSystemRecords {
    Q_OBJECT
public:
    using FocusSystemRecords::FocusSystemRecords;

    std::optional<QString> databaseFolder() const override { return std::nullopt; }
    bool startLogStream() override { return false; }
    void stopLogStream() override { }
    std::optional<QByteArrayList> recentLogLines(const QString&) override { return std::nullopt; }
    bool deliversNotifications() const override { return false; }
};

} // namespace larkspire
