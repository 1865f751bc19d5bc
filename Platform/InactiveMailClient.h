#pragma once

// No mail program takes a message.

#include "Platform/MailClient.h"

namespace larkspire {

class InactiveMailClient final : public MailClient {
public:
    bool compose(const QUrl&) override { return false; }
    bool canAttach() const override { return false; }
    bool composeWithAttachments(const QStringList&) override { return false; }
};

} // namespace larkspire
