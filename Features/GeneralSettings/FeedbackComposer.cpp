/*
 * Turns a draft into a subject and a body, then offers them to the mail program or puts them on
 * the clipboard. send() and copy() both begin with compose(), so the mail and the copied text
 * carry the same words. compose() asks the environment and diagnostics functions at that moment,
 * and the static text builders work only on what they are given.
 */
#include "Features/GeneralSettings/FeedbackComposer.h"

#include "Platform/MailClient.h"
#include "Platform/Pasteboard.h"

#include <QMimeData>
#include <QTextBoundaryFinder>

namespace larkspire {

namespace {

// Counts the characters of the summary alone; the prefix comes on top.
constexpr qsizetype subjectLength = 80;

// `text` cut to its first `count` user-perceived characters.
QString graphemes(const QString& text, qsizetype count, qsizetype* total)
{
    // The scan goes on past the cut because the caller needs the full count too. If the text has
    // fewer than `count` characters, `cut` stays at its end and the text comes back whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype cut = text.size();
    while (finder.toNextBoundary() != -1) {
        ++seen;
        if (seen == count) {
            cut = finder.position();
        }
    }
    *total = seen;
    return text.left(cut);
}

// Encodes the UTF-8 bytes, so "é" becomes "%C3%A9". An "&" becomes "%26" and so cannot end a field
// of the link early.
QByteArray encoded(const QString& text)
{
    // Qt leaves exactly the unreserved characters of RFC 3986 as they are.
    return text.toUtf8().toPercentEncoding();
}

} // namespace

FeedbackComposer::FeedbackComposer(Dependencies dependencies) : dependencies_(std::move(dependencies))
{
}

QString FeedbackComposer::subject(const FeedbackDraft& draft)
{
    QString text = draft.summary.trimmed().replace(QLatin1Char('\n'), QLatin1Char(' '));
    qsizetype total = 0;
    // One place is kept for the ellipsis: 80 characters pass uncut, while 81 become the first 79
    // and the ellipsis, which is 80 again.
    const QString first = graphemes(text, subjectLength - 1, &total);
    if (total > subjectLength) {
        text = first + QChar(0x2026);
    }
    const QString prefix = draft.kind == FeedbackKind::bug ? QStringLiteral("Larkspire bug")
                                                           : QStringLiteral("Larkspire feature request");
    return prefix + QStringLiteral(": ") + text;
}

QString FeedbackComposer::body(
    const FeedbackDraft& draft, const FeedbackEnvironment& environment, const QString& diagnostics)
{
    QStringList blocks;
    if (draft.kind == FeedbackKind::bug) {
        blocks << QStringLiteral("What happened:\n") + draft.details.trimmed();
        if (const QString steps = draft.stepsToReproduce.trimmed(); !steps.isEmpty()) {
            blocks << QStringLiteral("Steps to reproduce:\n") + steps;
        }
    } else {
        // The body repeats the summary in full, since the subject may have shortened it.
        blocks << QStringLiteral("Feature request:\n") + draft.summary.trimmed()
               << QStringLiteral("How it would help:\n") + draft.details.trimmed();
    }
    blocks << QStringLiteral("--\nLarkspire ") + environment.appVersion + QStringLiteral(" (") + environment.buildNumber
            + QStringLiteral(")\n") + environment.osVersion;
    // Tested here as well as in compose(), because this static method can be called directly with
    // any diagnostics text.
    if (draft.kind == FeedbackKind::bug && draft.includeDiagnostics && !diagnostics.isEmpty()) {
        blocks << diagnostics;
    }
    return blocks.join(QStringLiteral("\n\n"));
}

std::optional<QUrl> FeedbackComposer::mailtoUrl(const Message& message) const
{
    // The address goes in unencoded, so it must already be valid in a URL. If strict parsing
    // rejects the link, the empty result sends send() to the clipboard.
    const QByteArray text = QByteArrayLiteral("mailto:") + dependencies_.supportAddress.toUtf8()
        + QByteArrayLiteral("?subject=") + encoded(message.subject) + QByteArrayLiteral("&body=")
        + encoded(message.body);
    const QUrl url = QUrl::fromEncoded(text, QUrl::StrictMode);
    if (!url.isValid()) {
        return std::nullopt;
    }
    return url;
}

FeedbackComposer::Message FeedbackComposer::compose(const FeedbackDraft& draft) const
{
    const bool withDiagnostics = draft.kind == FeedbackKind::bug && draft.includeDiagnostics;
    // The source is called only when its text will be used, as it may build a whole report.
    const QString diagnostics = withDiagnostics && dependencies_.diagnostics ? dependencies_.diagnostics() : QString();
    const FeedbackEnvironment environment
        = dependencies_.environment ? dependencies_.environment() : FeedbackEnvironment {};
    return {subject(draft), body(draft, environment, diagnostics)};
}

QString FeedbackComposer::clipboardText(const Message& message) const
{
    return QStringLiteral("To: ") + dependencies_.supportAddress + QStringLiteral("\nSubject: ") + message.subject
        + QStringLiteral("\n\n") + message.body;
}

FeedbackComposer::SendResult FeedbackComposer::send(const FeedbackDraft& draft)
{
    const Message message = compose(draft);
    const std::optional<QUrl> url = mailtoUrl(message);
    // Measures the encoded link, which can be far longer than the text: a line feed alone takes
    // three characters, "%0A". A link of exactly 2000 still goes to the mail program.
    if (url && url->toEncoded().size() > maximumLinkLength) {
        putOnClipboard(message);
        return SendResult::copiedBecauseTooLong;
    }
    if (url && dependencies_.mail.compose(*url)) {
        return SendResult::openedMailApp;
    }
    // Reached both when the link is invalid and when the mail client returns false.
    putOnClipboard(message);
    return SendResult::copiedWithoutMailApp;
}

void FeedbackComposer::copy(const FeedbackDraft& draft)
{
    putOnClipboard(compose(draft));
}

void FeedbackComposer::putOnClipboard(const Message& message)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(clipboardText(message));
    dependencies_.pasteboard.clear();
    dependencies_.pasteboard.write(std::move(data));
}

} // namespace larkspire
