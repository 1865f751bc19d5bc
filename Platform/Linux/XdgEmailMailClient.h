#pragma once

// Hands a mailto link, or files to attach (one "--attach" each), to
// `xdg-email` (xdg-utils), which opens a new message in the desktop's mail
// program; every argument goes to it as it stands, never seen by a shell.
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
    // xdg-email is on PATH (or the program given is executable).
    bool canAttach() const override;
    bool composeWithAttachments(const QStringList& files) override;

private:
    bool run(const QStringList& arguments);

    QString program_;
    int waitMilliseconds_;
};

} // namespace larkspire
