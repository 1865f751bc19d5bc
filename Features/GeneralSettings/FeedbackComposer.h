#pragma once

// Turns a feedback draft into a mail to the support address and hands it to
// the person's mail program as a mailto link, every field percent-encoded
// (only A-Z a-z 0-9 - . _ ~ stay as they are). Where no mail program takes
// it, or the link would be longer than mail programs reliably accept, the
// same text goes to the clipboard instead, and the result says which. A bug
// may carry the redacted diagnostics report. Main thread only.

#include "Features/GeneralSettings/FeedbackDraft.h"

#include <QUrl>

#include <functional>
#include <optional>

namespace larkspire {

class MailClient;
class Pasteboard;

struct FeedbackEnvironment {
    QString appVersion;
    QString buildNumber;
    // The system's name and version.
    QString osVersion;
};

class FeedbackComposer {
public:
    enum class SendResult { openedMailApp, copiedWithoutMailApp, copiedBecauseTooLong };

    struct Message {
        QString subject;
        QString body;
    };

    struct Dependencies {
        QString supportAddress;
        MailClient& mail;
        Pasteboard& pasteboard;
        std::function<FeedbackEnvironment()> environment;
        // The redacted diagnostics report's text.
        std::function<QString()> diagnostics;
    };

    // Links longer than this go to the clipboard: handlers cut or refuse
    // longer ones while the open still reports success.
    static constexpr qsizetype maximumLinkLength = 2000;

    explicit FeedbackComposer(Dependencies dependencies);

    static QString subject(const FeedbackDraft& draft);
    static QString body(const FeedbackDraft& draft, const FeedbackEnvironment& environment, const QString& diagnostics);
    std::optional<QUrl> mailtoUrl(const Message& message) const;
    Message compose(const FeedbackDraft& draft) const;
    // "To:", the subject and the body, as the clipboard gets them.
    QString clipboardText(const Message& message) const;

    SendResult send(const FeedbackDraft& draft);
    void copy(const FeedbackDraft& draft);

    const QString& supportAddress() const { return dependencies_.supportAddress; }

private:
    void putOnClipboard(const Message& message);

    Dependencies dependencies_;
};

} // namespace larkspire
