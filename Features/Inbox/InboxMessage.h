#pragma once

// The inbox's values: one candidate message, whether the inbox runs (and
// why not), and where its messages come from.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace larkspire {

struct InboxMessage {
    // The Message-ID header, or the decimal Mail row when the header is empty.
    QString id;
    QString sender;
    std::optional<QString> senderAddress;
    QString subject;
    // Already shortened to 160 characters.
    QString snippet;
    QDateTime receivedAt;
    bool isUnread = true;
    bool isFromKnownContact = false;

    bool operator==(const InboxMessage&) const = default;
};

// Connected, or disconnected with the sentence the page shows as it stands.
struct InboxProviderState {
    bool isConnected = false;
    QString reason;

    static InboxProviderState connected() { return {true, {}}; }
    static InboxProviderState disconnected(const QString& reason) { return {false, reason}; }

    bool operator==(const InboxProviderState& other) const
    {
        return isConnected == other.isConnected && (isConnected || reason == other.reason);
    }
};

// Stored under "inbox.provider" as its raw value. Only Apple Mail is offered;
// the sample source counts as Apple Mail wherever it is chosen.
enum class InboxProviderKind { appleMail, mock };

struct InboxProviderKinds {
    static QList<InboxProviderKind> all() { return {InboxProviderKind::appleMail, InboxProviderKind::mock}; }
    static QString rawValue(InboxProviderKind kind)
    {
        return kind == InboxProviderKind::mock ? QStringLiteral("mock") : QStringLiteral("appleMail");
    }
    static std::optional<InboxProviderKind> fromRawValue(const QString& raw)
    {
        for (InboxProviderKind kind : all()) {
            if (rawValue(kind) == raw) {
                return kind;
            }
        }
        return std::nullopt;
    }
};

} // namespace larkspire
