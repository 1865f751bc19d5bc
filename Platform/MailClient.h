#pragma once

// The person's mail program, handed a new message as a mailto link.
//
// Implementations: XdgEmailMailClient (Linux, xdg-email) and InactiveMailClient
// (no mail program: the caller falls back to the clipboard).

#include <QUrl>

namespace larkspire {

class MailClient {
public:
    virtual ~MailClient() = default;
    // True when a mail program took the message.
    virtual bool compose(const QUrl& mailto) = 0;
};

} // namespace larkspire
