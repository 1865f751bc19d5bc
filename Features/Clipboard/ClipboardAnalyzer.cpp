/*
 * Reduces a capture's payload to one text and runs it through a fixed chain of tests in which the
 * first match decides the classification, the hint and the actions. The secret test comes first,
 * so that a secret is not handed on as a link or a command, and the loosest tests, shell command
 * and address, come last. The small helpers build the results; filePath serves both the secret
 * test and the classification. Reordering the tests in analyze changes the results, because many
 * texts satisfy more than one.
 */
#include "ClipboardAnalyzer.h"

#include "ClipboardNormalizer.h"

#include "Core/Data/ClipboardNormalization.h"
#include "Foundation/JsonText.h"

#include <QRegularExpression>

#include <array>

namespace larkspire {

namespace {

using Kind = ClipboardClassificationKind;

// Both strings are read as Latin-1, so ids and titles written here have to stay within that
// character set.
ClipboardAction action(const char* id, const char* title, bool confirm = false, bool destructive = false)
{
    return {QString::fromLatin1(id), QString::fromLatin1(title), confirm, destructive};
}

ClipboardAction copyClean()
{
    return action("copy_clean", "Copy Clean");
}

// Builds a result with exactly one hint and no secret finding; secretOutcome adds the finding
// afterwards.
ClipboardAnalysis outcome(
    Kind kind, ClipboardHint hint, QList<ClipboardAction> actions, std::optional<QString> normalizedText)
{
    return {kind, {hint}, std::nullopt, std::move(actions), std::move(normalizedText)};
}

ClipboardAnalysis secretOutcome(const ClipboardSecretFinding& finding)
{
    // No normalized text is passed, so the analysis carries the finding but not the secret's text.
    // Clearing and ignoring ask for confirmation; keeping once does not.
    ClipboardAnalysis analysis = outcome(Kind::plainText, ClipboardHint::secret,
        {action("clear_clipboard", "Clear Clipboard", true, true), action("keep_once", "Keep Once"),
            action("ignore_pattern", "Ignore This Pattern", true)},
        std::nullopt);
    analysis.secretFinding = finding;
    return analysis;
}

ClipboardAnalysis fileOutcome(const ClipboardItem& item, const QString& text)
{
    // A non-empty text is used as it stands. An empty one is rebuilt from the payload, and a
    // payload that is neither text, link nor file leaves no normalized text at all.
    std::optional<QString> normalized = text;
    if (text.isEmpty()) {
        if (const auto* payload = std::get_if<ClipboardText>(&item.payload)) {
            normalized = ClipboardNormalization::normalizedText(payload->text);
        } else if (const auto* link = std::get_if<ClipboardLink>(&item.payload)) {
            normalized = link->url.toString(QUrl::FullyEncoded);
        } else if (const auto* file = std::get_if<ClipboardFile>(&item.payload)) {
            normalized = ClipboardNormalization::standardizedPath(file->fileURL);
        } else {
            normalized.reset();
        }
    }
    return outcome(Kind::filePath, ClipboardHint::filePath, {action("reveal_in_finder", "Show in Files"), copyClean()},
        normalized);
}

bool matchesWhole(const QString& text, const QRegularExpression& expression)
{
    // hasMatch accepts a match anywhere in the text, so the expression itself has to be anchored
    // with \A and \z. Unlike $, \z also refuses a trailing line break.
    return expression.match(text).hasMatch();
}

bool isEmail(const QString& text)
{
    static const QRegularExpression expression(QStringLiteral(R"(\A[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\.[A-Za-z]{2,}\z)"),
        QRegularExpression::CaseInsensitiveOption);
    return matchesWhole(text, expression);
}

bool isUuid(const QString& text)
{
    static const QRegularExpression expression(
        QStringLiteral(R"(\A[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\z)"));
    return matchesWhole(text, expression);
}

bool isColor(const QString& text)
{
    // Three or four digits are the short forms, six or eight the long ones, the longer of each
    // pair having room for alpha. "#12345" has five digits and fails.
    static const QRegularExpression hex(QStringLiteral(R"(\A#(?:[0-9A-Fa-f]{3,4}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})\z)"));
    // Matches by shape: three numbers of one to three digits and an optional alpha of 0, 1 or a
    // fraction. "rgba(1, 2, 3, .5)" matches, "rgb(1, 2)" does not. The numeric ranges are not
    // tested here.
    static const QRegularExpression functional(
        QStringLiteral(
            R"(\Argba?\(\s*[0-9]{1,3}\s*,\s*[0-9]{1,3}\s*,\s*[0-9]{1,3}\s*(?:,\s*(?:0|1|0?\.[0-9]+)\s*)?\)\z)"),
        QRegularExpression::CaseInsensitiveOption);
    return matchesWhole(text, hex) || matchesWhole(text, functional);
}

} // namespace

std::optional<QString> ClipboardAnalyzer::filePath(const QString& text)
{
    // Such a text is returned unchanged: "~" is not expanded and the disk is not consulted, so a
    // result does not mean that the file exists.
    if (text.startsWith(QLatin1String("~/")) || text.startsWith(QLatin1Char('/'))) {
        return text;
    }
    // Strict parsing keeps QUrl from repairing malformed input, and isLocalFile lets through only
    // the file scheme, so a web link gives no path.
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && url.isLocalFile()) {
        return ClipboardNormalization::standardizedPath(url);
    }
    return std::nullopt;
}

bool ClipboardAnalyzer::isShellCommand(const QString& input)
{
    // Each prefix ends in a space, so "git status" matches while "github" and a bare "git" do not.
    // They are compared with lower-cased text and must be lower case themselves.
    static const std::array<QLatin1String, 23> prefixes {QLatin1String("sudo "), QLatin1String("brew "),
        QLatin1String("git "), QLatin1String("curl "), QLatin1String("wget "), QLatin1String("npm "),
        QLatin1String("yarn "), QLatin1String("pnpm "), QLatin1String("swift "), QLatin1String("xcodebuild "),
        QLatin1String("open "), QLatin1String("rm "), QLatin1String("mv "), QLatin1String("cp "),
        QLatin1String("chmod "), QLatin1String("chown "), QLatin1String("launchctl "), QLatin1String("xattr "),
        QLatin1String("defaults "), QLatin1String("osascript "), QLatin1String("python "), QLatin1String("python3 "),
        QLatin1String("node ")};
    const QString text = input.trimmed();
    if (text.isEmpty()) {
        return false;
    }
    // Trimming has already turned a lone prompt "$ " into "$", which the "$ " prefix would miss,
    // hence the separate comparison.
    if (text == QLatin1String("$") || text.startsWith(QLatin1String("$ ")) || text.startsWith(QLatin1String("> "))) {
        return true;
    }
    const QString lower = text.toLower();
    if (std::any_of(
            prefixes.begin(), prefixes.end(), [&lower](QLatin1String prefix) { return lower.startsWith(prefix); })) {
        return true;
    }
    // The pipe needs a space on both sides, so "a|b" is no command, while "&&" and "||" count
    // anywhere in the text.
    return text.contains(QLatin1String("&&")) || text.contains(QLatin1String("||"))
        || text.contains(QLatin1String(" | "));
}

bool ClipboardAnalyzer::isLikelyAddress(const QString& text)
{
    static const QSet<QString> streetWords {QStringLiteral("street"), QStringLiteral("st"), QStringLiteral("avenue"),
        QStringLiteral("ave"), QStringLiteral("road"), QStringLiteral("rd"), QStringLiteral("boulevard"),
        QStringLiteral("blvd"), QStringLiteral("drive"), QStringLiteral("dr"), QStringLiteral("lane"),
        QStringLiteral("ln"), QStringLiteral("way"), QStringLiteral("parkway"), QStringLiteral("pkwy"),
        QStringLiteral("place"), QStringLiteral("pl")};
    if (text.contains(QLatin1Char('\n'))) {
        return false;
    }
    // Words are counted by spaces alone here, though the tokens below are also split at commas:
    // "12 Main St" has three words and goes on, "12,Main,St" is one word and is refused.
    if (text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() < 3) {
        return false;
    }
    static const QRegularExpression separators(QStringLiteral("[ ,]"));
    // Empty parts have to be skipped: all_of is true for an empty token, so ", " would otherwise
    // count as a number.
    const QStringList tokens = text.toLower().split(separators, Qt::SkipEmptyParts);
    const bool hasStreetWord
        = std::any_of(tokens.begin(), tokens.end(), [](const QString& token) { return streetWords.contains(token); });
    const bool hasNumber = std::any_of(tokens.begin(), tokens.end(), [](const QString& token) {
        return std::all_of(token.cbegin(), token.cend(), [](QChar c) { return c.isNumber(); });
    });
    // Both tokens are required, in any order. "12 Main St" gives "12", "main" and "st" and passes;
    // "12b Main St" fails, because "12b" is not made of digits alone.
    return hasStreetWord && hasNumber;
}

std::optional<ClipboardSecretFinding> ClipboardAnalyzer::secretFinding(
    const ClipboardItem& item, const QString& text) const
{
    // The entropy test takes letters, digits and slashes as one token, so a
    // whole path deep enough reads as a random key and the copied file would
    // be kept out of the history: a path is asked about name by name.
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    // A copied file is a path whatever its name holds. Text that merely starts like a path must
    // also be free of white space; otherwise it is tested whole, so a sentence or command
    // beginning with "/" is not cut into pieces.
    const bool isPath = std::holds_alternative<ClipboardFile>(item.payload)
        || (filePath(text).has_value() && !text.contains(whiteSpace));
    if (!isPath) {
        return secretGuard_.finding(text, item.fingerprint);
    }
    // "/srv/data/a.txt" is asked about as "srv", "data" and "a.txt", and the first name with a
    // finding ends the search. Each call passes the fingerprint of the whole item, not one of the
    // single name.
    for (const QString& name : text.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (auto finding = secretGuard_.finding(name, item.fingerprint)) {
            return finding;
        }
    }
    return std::nullopt;
}

ClipboardAnalysis ClipboardAnalyzer::analyze(const ClipboardItem& item) const
{
    // An image matches none of the branches below and leaves the text empty, which is how it
    // reaches the image case.
    QString text;
    if (const auto* payload = std::get_if<ClipboardText>(&item.payload)) {
        text = ClipboardNormalization::normalizedText(payload->text);
    } else if (const auto* link = std::get_if<ClipboardLink>(&item.payload)) {
        text = link->url.toString(QUrl::FullyEncoded);
    } else if (const auto* file = std::get_if<ClipboardFile>(&item.payload)) {
        text = ClipboardNormalization::standardizedPath(file->fileURL);
    }
    if (text.isEmpty()) {
        if (std::holds_alternative<ClipboardImageReference>(item.payload)) {
            return outcome(Kind::image, ClipboardHint::image,
                {action("copy_clean", "Copy image"), action("save_image", "Save image")}, std::nullopt);
        }
        if (const auto* file = std::get_if<ClipboardFile>(&item.payload)) {
            return fileOutcome(item, ClipboardNormalization::standardizedPath(file->fileURL));
        }
        return outcome(Kind::plainText, ClipboardHint::plainText, {}, std::nullopt);
    }
    // Has to stay ahead of the other tests: their results carry the text in normalizedText, which
    // a secret's result leaves out.
    if (const auto finding = secretFinding(item, text)) {
        return secretOutcome(*finding);
    }
    if (const auto url = ClipboardNormalizer::validatedURL(text)) {
        const QString absolute = url->toString(QUrl::FullyEncoded);
        // The encoded form of the validated link is preferred, with the captured text as the
        // fallback when that form is empty.
        return outcome(Kind::url, ClipboardHint::url, {action("open_url", "Open Link"), copyClean()},
            absolute.isEmpty() ? text : absolute);
    }
    if (isEmail(text)) {
        return outcome(
            Kind::email, ClipboardHint::email, {action("compose_email", "Compose Email"), copyClean()}, text);
    }
    if (JsonText::parse(text.toUtf8()).value) {
        return outcome(Kind::json, ClipboardHint::json, {action("format_json", "Format JSON"), copyClean()}, text);
    }
    if (isUuid(text)) {
        return outcome(Kind::uuid, ClipboardHint::uuid, {copyClean()}, text);
    }
    if (isColor(text)) {
        return outcome(Kind::color, ClipboardHint::color,
            {action("preview_color", "Preview Color"), action("convert_color", "Convert Color"), copyClean()}, text);
    }
    // Comes before the shell test, so a text such as "/usr/bin/env a && b" that gets this far is a
    // file path, although it contains "&&".
    if (const auto path = filePath(text)) {
        return fileOutcome(item, *path);
    }
    // Comes before the address test: "open 12 Main St" would pass both and is taken as a command.
    if (isShellCommand(text)) {
        return outcome(Kind::shell, ClipboardHint::shell,
            {action("open_terminal", "Open in Terminal", true, true), action("copy_command", "Copy Command")}, text);
    }
    if (isLikelyAddress(text)) {
        return outcome(Kind::address, ClipboardHint::plainText,
            {action("open_maps", "Open in Maps"), action("search_address", "Search Address"), copyClean()}, text);
    }
    return outcome(Kind::plainText, ClipboardHint::plainText, {copyClean()}, text);
}

} // namespace larkspire
