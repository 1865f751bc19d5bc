#pragma once

// Turns Mail's raw sender text ("\"Ann\" <ann@example.com>", a bare address,
// a name) into what a row shows, asking the contacts for the address: a known
// contact's name and picture win over the name in the text.

#include "MailMessage.h"

#include <functional>

namespace larkspire {

struct KnownContact {
    QString displayName;
    std::optional<QByteArray> avatarData;
};

// The contact of an address; none when it is no known contact or contacts
// cannot be read (as on a desktop without a contacts store).
using ContactLookup = std::function<std::optional<KnownContact>(const QString& address)>;

struct MailSenderFormatter {
    static MailSenderInfo format(const QString& rawSender, const ContactLookup& contacts);
};

} // namespace larkspire
