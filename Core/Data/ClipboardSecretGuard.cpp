#include "ClipboardSecretGuard.h"

#include "Core/Data/ClipboardNormalization.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <vector>

namespace larkspire {

namespace {

struct Pattern {
    QString identifier;
    QString type;
    QRegularExpression expression;
};

QRegularExpression compiled(const QString& source, QRegularExpression::PatternOptions options = {})
{
    QRegularExpression expression(source, options);
    if (!expression.isValid()) {
        // An entry that cannot compile never matches.
        return QRegularExpression(QStringLiteral("a^"));
    }
    expression.optimize();
    return expression;
}

const std::vector<Pattern>& patterns()
{
    static const QString labels = QStringLiteral(
        "password|passwd|pwd|secret|client[_ -]?secret|consumer[_ -]?secret|api[_ -]?key|api[_ -]?token|"
        "access[_ -]?key|access[_ -]?token|refresh[_ -]?token|auth[_ -]?token|authorization|private[_ -]?key|"
        "signing[_ -]?key|encryption[_ -]?key|credential|connection[_ -]?string|database[_ -]?url|token");
    static const std::vector<Pattern> table {
        {QStringLiteral("pem_private_key"), QStringLiteral("pemPrivateKey"),
            compiled(QStringLiteral("-----BEGIN (?:RSA |EC |DSA |OPENSSH )?PRIVATE KEY-----"))},
        {QStringLiteral("jwt"), QStringLiteral("jwt"),
            compiled(QStringLiteral(R"(\beyJ[A-Za-z0-9_-]{5,}\.[A-Za-z0-9_-]{5,}\.[A-Za-z0-9_-]{5,}\b)"))},
        {QStringLiteral("bearer_token"), QStringLiteral("bearerToken"),
            compiled(
                QStringLiteral(R"(\bbearer\s+[A-Za-z0-9._~+/=-]{20,})"), QRegularExpression::CaseInsensitiveOption)},
        {QStringLiteral("github_token"), QStringLiteral("githubToken"),
            compiled(QStringLiteral(R"(\bgh[pousr]_[A-Za-z0-9_]{20,}\b)"))},
        {QStringLiteral("aws_access_key"), QStringLiteral("awsAccessKey"),
            compiled(QStringLiteral(R"(\b(?:AKIA|ASIA)[A-Z0-9]{16}\b)"))},
        {QStringLiteral("stripe_key"), QStringLiteral("stripeKey"),
            compiled(QStringLiteral(R"(\b(?:sk|rk)_(?:live|test)_[A-Za-z0-9]{16,}\b)"))},
        {QStringLiteral("anthropic_key"), QStringLiteral("anthropicKey"),
            compiled(QStringLiteral(R"(\bsk-ant-[A-Za-z0-9_-]{20,}\b)"))},
        {QStringLiteral("openai_key"), QStringLiteral("openAIKey"),
            compiled(QStringLiteral(R"(\bsk-(?:proj-|live-)?[A-Za-z0-9_-]{20,}\b)"))},
        {QStringLiteral("typesafe_key"), QStringLiteral("typeSafeKey"),
            compiled(QStringLiteral(R"(\b(?:ts|tsf|typesafe)[_-](?:live[_-])?[A-Za-z0-9_-]{16,}\b)"),
                QRegularExpression::CaseInsensitiveOption)},
        {QStringLiteral("aws_secret_key"), QStringLiteral("awsSecretKey"),
            compiled(QStringLiteral(R"((?i)(?:aws[_ -]?)?secret[_ -]?access[_ -]?key\b\s*[:=]\s*['"]?[^\s'"]{12,})"))},
        {QStringLiteral("labeled_credential"), QStringLiteral("labeledCredential"),
            compiled(QStringLiteral(R"((?i)['"]?\b(?:%1)\b['"]?\s*[:=]\s*['"]?[^\s'"]{12,})").arg(labels))},
    };
    return table;
}

const QRegularExpression& highEntropyCandidate()
{
    static const QRegularExpression expression = compiled(QStringLiteral(R"(\b[A-Za-z0-9+/=_-]{32,}\b)"));
    return expression;
}

bool isMark(QChar character)
{
    const char16_t unit = character.unicode();
    return unit == u'+' || unit == u'/' || unit == u'=' || unit == u'_' || unit == u'-';
}

} // namespace

bool ClipboardSecretGuard::isConservativeHighEntropyToken(QStringView token)
{
    constexpr qsizetype minimumLength = 32;
    constexpr qsizetype minimumDistinct = 12;
    if (token.size() < minimumLength) {
        return false;
    }
    QHash<char16_t, int> counts;
    bool letters = false;
    bool digits = false;
    bool marks = false;
    for (const QChar character : token) {
        ++counts[character.unicode()];
        letters = letters || character.isLetter();
        digits = digits || character.isNumber();
        marks = marks || isMark(character);
    }
    if (counts.size() < minimumDistinct || int(letters) + int(digits) + int(marks) < 2) {
        return false;
    }
    double entropy = 0;
    const double length = double(token.size());
    for (const int count : counts) {
        const double p = count / length;
        entropy -= p * std::log2(p);
    }
    return entropy >= 4.0;
}

std::optional<ClipboardSecretFinding> ClipboardSecretGuard::finding(
    const QString& text, const std::optional<QString>& fingerprint) const
{
    const QString normalized = ClipboardNormalization::normalizedText(text);
    if (normalized.isEmpty()) {
        return std::nullopt;
    }
    const auto found = [&](const QString& type, const QString& identifier) {
        return ClipboardSecretFinding {
            type, identifier, fingerprint.value_or(ClipboardNormalization::sha256Hex(normalized))};
    };
    for (const Pattern& pattern : patterns()) {
        if (pattern.expression.match(normalized).hasMatch()) {
            return found(pattern.type, pattern.identifier);
        }
    }
    QRegularExpressionMatchIterator candidates = highEntropyCandidate().globalMatch(normalized);
    while (candidates.hasNext()) {
        const QRegularExpressionMatch match = candidates.next();
        if (isConservativeHighEntropyToken(match.capturedView())) {
            return found(QStringLiteral("highEntropyToken"), QStringLiteral("high_entropy_token"));
        }
    }
    return std::nullopt;
}

} // namespace larkspire
