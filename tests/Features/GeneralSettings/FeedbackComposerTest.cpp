/*
 * Checks how a feedback draft becomes a mail and where that mail ends up. The composer builds
 * subject and body from the draft, the environment and the diagnostics, then hands them to a mail
 * client as a mailto link or, failing that, puts the text on the clipboard. A recording program
 * takes the place of xdg-email, so the tests can inspect the exact link it received.
 */
#include "Features/GeneralSettings/FeedbackComposer.h"

#include "Features/Clipboard/FakeClipboardPlatform.h"
#include "Platform/InactiveMailClient.h"
#include "Platform/Linux/XdgEmailMailClient.h"
#include "Support/RecordingXdgEmail.h"

#include <QFile>
#include <QMimeData>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::RecordingXdgEmail;

const QString address = QStringLiteral("support@example.org");
const FeedbackEnvironment environment {
    QStringLiteral("0.4.0"), QStringLiteral("12"), QStringLiteral("Debian GNU/Linux 12 (bookworm), kernel 6.1.0")};

// The subject and body a mailto link carries, decoded.
std::pair<QString, QString> decodedFields(const QString& link)
{
    // Cutting at the first question mark and then at ampersands works because those characters are
    // percent-encoded inside the values. Decoding therefore has to come after the splitting.
    const QString query = link.section(QLatin1Char('?'), 1);
    QString subject;
    QString body;
    for (const QString& field : query.split(QLatin1Char('&'))) {
        const QString value
            = QString::fromUtf8(QByteArray::fromPercentEncoding(field.section(QLatin1Char('='), 1).toLatin1()));
        (field.startsWith(QStringLiteral("subject=")) ? subject : body) = value;
    }
    return {subject, body};
}

class FeedbackComposerTest : public ::testing::Test {
protected:
    // The diagnostics are fetched through a callback, so a test can change them and the next
    // composed mail carries the new text.
    FeedbackComposer composer(MailClient& mail)
    {
        return FeedbackComposer(
            {address, mail, pasteboard, [] { return environment; }, [this] { return diagnostics; }});
    }
    QString clipboard() const { return pasteboard.contents() ? pasteboard.contents()->text() : QString(); }

    testing::FakePasteboard pasteboard;
    QString diagnostics = QStringLiteral("Larkspire Diagnostics Report\nStyle: redacted");
    // The stray blanks and line breaks are deliberate: the subject must become one trimmed line,
    // and the body must lose the blanks around the details.
    FeedbackDraft bug {FeedbackKind::bug, QStringLiteral("  Music stops\nafter sleep "),
        QStringLiteral("\nIt stops. \n"), QStringLiteral("1. sleep\n2. wake"), true};
};

TEST_F(FeedbackComposerTest, ABugCarriesItsStepsTheFooterAndTheDiagnostics)
{
    InactiveMailClient mail;
    const FeedbackComposer::Message message = composer(mail).compose(bug);
    EXPECT_EQ(message.subject, QStringLiteral("Larkspire bug: Music stops after sleep"));
    EXPECT_EQ(message.body,
        QStringLiteral("What happened:\nIt stops.\n\nSteps to reproduce:\n1. sleep\n2. wake\n\n--\nLarkspire 0.4.0 "
                       "(12)\nDebian GNU/Linux 12 (bookworm), kernel 6.1.0\n\nLarkspire Diagnostics Report\nStyle: "
                       "redacted"));
    // Steps of nothing but white space drop their whole section, heading included.
    bug.stepsToReproduce = QStringLiteral(" \n ");
    bug.includeDiagnostics = false;
    EXPECT_EQ(composer(mail).compose(bug).body,
        QStringLiteral("What happened:\nIt stops.\n\n--\nLarkspire 0.4.0 (12)\nDebian GNU/Linux 12 (bookworm), kernel "
                       "6.1.0"));
    // A feature request leaves out the steps and the diagnostics even though both are set here.
    // Its summary keeps the line break in the body but not in the subject.
    const FeedbackDraft feature {FeedbackKind::feature, QStringLiteral("Next\nmeeting"), QStringLiteral("Saves time"),
        QStringLiteral("ignored"), true};
    const FeedbackComposer::Message request = composer(mail).compose(feature);
    EXPECT_EQ(request.subject, QStringLiteral("Larkspire feature request: Next meeting"));
    EXPECT_EQ(request.body,
        QStringLiteral("Feature request:\nNext\nmeeting\n\nHow it would help:\nSaves time\n\n--\nLarkspire 0.4.0 "
                       "(12)\nDebian GNU/Linux 12 (bookworm), kernel 6.1.0"));
}

TEST_F(FeedbackComposerTest, TheSubjectIsCutToEightyCharacters)
{
    struct Case {
        QString summary;
        QString text;
    };
    // One visible character made of five code points, or eight UTF-16 units. Cutting by units
    // would split it, so the limit has to count whole characters.
    const QString family = QStringLiteral("👨‍👩‍👧");
    // The limit applies to the summary, not to the prefix: 80 characters stay whole, while 81
    // become 79 and an ellipsis, again 80.
    for (const Case& entry : {Case {QString(80, QLatin1Char('a')), QString(80, QLatin1Char('a'))},
             Case {QString(81, QLatin1Char('a')), QString(79, QLatin1Char('a')) + QChar(0x2026)},
             Case {family.repeated(81), family.repeated(79) + QChar(0x2026)}, Case {QStringLiteral("  "), QString()}}) {
        bug.summary = entry.summary;
        EXPECT_EQ(FeedbackComposer::subject(bug), QStringLiteral("Larkspire bug: ") + entry.text);
    }
}

TEST_F(FeedbackComposerTest, OnlyTextBeyondWhiteSpaceCanBeSent)
{
    EXPECT_TRUE(bug.canSend());
    bug.details = QStringLiteral(" \n\t");
    EXPECT_FALSE(bug.canSend());
    bug.details = QStringLiteral("x");
    // Details alone are not enough either, and filled-in steps do not stand in for the missing
    // summary.
    bug.summary = QString();
    bug.stepsToReproduce = QStringLiteral("steps");
    EXPECT_FALSE(bug.canSend());
}

TEST_F(FeedbackComposerTest, XdgEmailGetsEveryFieldEncodedAndDecodesToTheComposedMail)
{
    RecordingXdgEmail xdgEmail(0);
    XdgEmailMailClient mail(xdgEmail.program());
    // Holds characters that would end or split a field of the link if left bare, then four that
    // need no encoding and must stay as they are.
    bug.summary = QStringLiteral("a & b = c? #1 + 100% ~-._");
    // The zero character must arrive as %00 and not cut off the text after it.
    bug.details = QStringLiteral("line one\nline two") + QChar(0) + QStringLiteral(" 🎵 é");
    bug.includeDiagnostics = false;
    FeedbackComposer subject = composer(mail);
    EXPECT_EQ(subject.send(bug), FeedbackComposer::SendResult::openedMailApp);
    const QStringList arguments = xdgEmail.arguments();
    // The link travels as a single argument, whatever the text contains.
    ASSERT_EQ(arguments.size(), 1);
    const QString link = arguments.first();
    EXPECT_TRUE(link.startsWith(QStringLiteral("mailto:support@example.org?subject=Larkspire%20bug%3A%20a%20%26%20b%20%"
                                               "3D%20c%3F%20%231%20%2B%20100%25%20~-._&body=")))
        << link.toStdString();
    EXPECT_TRUE(link.contains(QStringLiteral("line%20one%0Aline%20two%00%20%F0%9F%8E%B5%20%C3%A9")));
    const FeedbackComposer::Message message = subject.compose(bug);
    EXPECT_EQ(decodedFields(link), std::make_pair(message.subject, message.body));
    // A mail that was handed over leaves the clipboard alone.
    EXPECT_EQ(clipboard(), QString());
}

TEST_F(FeedbackComposerTest, WithoutAMailProgramOrWithALongBodyTheTextGoesToTheClipboard)
{
    // The recorder built with 3 declines the mail, the one built with 0 accepts it.
    RecordingXdgEmail refusing(3);
    XdgEmailMailClient noHandler(refusing.program());
    FeedbackComposer subject = composer(noHandler);
    EXPECT_EQ(subject.send(bug), FeedbackComposer::SendResult::copiedWithoutMailApp);
    const FeedbackComposer::Message message = subject.compose(bug);
    EXPECT_EQ(clipboard(),
        QStringLiteral("To: support@example.org\nSubject: ") + message.subject + QStringLiteral("\n\n") + message.body);

    RecordingXdgEmail accepting(0);
    XdgEmailMailClient mail(accepting.program());
    // With 3000 more characters the body is too long for a link, so the text is copied although a
    // mail program is available.
    diagnostics = QString(3000, QLatin1Char('d'));
    pasteboard.clear();
    EXPECT_EQ(composer(mail).send(bug), FeedbackComposer::SendResult::copiedBecauseTooLong);
    // The length is judged before the program is started, so nothing was recorded.
    EXPECT_TRUE(accepting.arguments().isEmpty());
    EXPECT_TRUE(clipboard().endsWith(diagnostics));

    XdgEmailMailClient missing(QStringLiteral("/nonexistent/xdg-email"));
    pasteboard.clear();
    // Length also takes precedence when the program does not exist; only the shorter body below
    // reports the missing program.
    EXPECT_EQ(composer(missing).send(bug), FeedbackComposer::SendResult::copiedBecauseTooLong);
    diagnostics.clear();
    EXPECT_EQ(composer(missing).send(bug), FeedbackComposer::SendResult::copiedWithoutMailApp);
}

} // namespace
} // namespace larkspire
