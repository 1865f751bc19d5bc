#pragma once

// One AirDrop share as the notch shows it: its id (results are matched by
// it), the staged copies it sends, and how it is doing.

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

namespace larkspire {

enum class AirDropEvent { dragStarted, dragEnded, dropped };

struct AirDropTransferStatus {
    enum class Kind { failed, transferring, completed };
    Kind kind = Kind::transferring;
    // The failure's message; empty for the other kinds.
    QString message;

    static AirDropTransferStatus failed(QString message) { return {Kind::failed, std::move(message)}; }
    bool operator==(const AirDropTransferStatus&) const = default;
};

struct AirDropTransferInfo {
    QUuid id;
    QList<QUrl> urls;
    AirDropTransferStatus status;

    // One file's name, else the count ("3 items").
    QString fileName() const
    {
        return urls.size() == 1 ? urls.front().fileName() : QStringLiteral("%1 items").arg(urls.size());
    }
    bool operator==(const AirDropTransferInfo&) const = default;
};

} // namespace larkspire
