#pragma once

// Hands a mailto link to `xdg-email` (xdg-utils), which opens it in the
// desktop's mail program; the link is one argument, never seen by a shell.
// xdg-email exits non-zero when no program handles mailto links. One that
// is still running after `waitMilliseconds` has started the mail program and
// counts as taken; it is left to finish on its own.

#include "Platform/MailClient.h"

#include <QString>

namespace larkspire {

class XdgEmailMailClient final : public MailClient {
public:
    explicit XdgEmailMailClient(QString program = QStringLiteral("xdg-email"), int waitMilliseconds = 5000);

    bool compose(const QUrl& mailto) override;

private:
    QString program_;
    int waitMilliseconds_;
};

} // namespace larkspire
