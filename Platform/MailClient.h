#pragma once

// The person's mail program, handed a new message as a mailto link, or a
// new message with files attached.
//
// Implementations: XdgEmailMailClient (Linux, xdg-email) and InactiveMailClient
// (no mail program: the caller falls back to the clipboard).

#include <QStringList>
#include <QUrl>

namespace larkspire {

class MailClient {
public:
    virtual ~MailClient() = default;
    // True when a mail program took the message.
    virtual bool compose(const QUrl& mailto) = 0;
    // Whether there is a program to attach files with.
    virtual bool canAttach() const = 0;
    // A new message with these local files attached; true when a mail program took it.
    virtual bool composeWithAttachments(const QStringList& files) = 0;
};

} // namespace larkspire
