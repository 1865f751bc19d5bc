#include "FocusMetadataDecoder.h"

#include "FocusText.h"

#include <QRegularExpression>

#include <vector>

namespace larkspire {

namespace {

using Patterns = std::vector<QRegularExpression>;

QRegularExpression compiled(const char* pattern)
{
    // The patterns are written for ICU, whose \s and character classes are Unicode-aware.
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::UseUnicodePropertiesOption);
}

Patterns compiledList(std::initializer_list<const char*> patterns)
{
    Patterns result;
    for (const char* pattern : patterns) {
        QRegularExpression expression = compiled(pattern);
        if (expression.isValid()) {
            result.push_back(std::move(expression));
        }
    }
    return result;
}

const QRegularExpression& identifierPattern()
{
    static const QRegularExpression pattern
        = compiled(R"re(com\.apple\.(?:focus|donotdisturb|sleep)[A-Za-z0-9_.-]*)re");
    return pattern;
}

const Patterns& identifierDetailPatterns()
{
    static const Patterns patterns = compiledList({
        R"re(modeIdentifier:\s*'([^'\s]+)')re",
        R"re(activityIdentifier:\s*([A-Za-z0-9._-]+))re",
        R"re(semanticModeIdentifier:\s*([A-Za-z0-9._-]+))re",
    });
    return patterns;
}

const Patterns& namePatterns()
{
    static const Patterns patterns = compiledList({
        R"re((?i)(?:focusModeName|focusMode|displayName|name)\s*=\s*"([^"]+)")re",
        R"re((?i)(?:focusModeName|focusMode|displayName|name)\s*=\s*([^;\n]+))re",
        R"re(activityDisplayName:\s*([^;>\n]+))re",
        R"re(semanticType:\s*([A-Za-z][A-Za-z0-9 _-]+))re",
        R"re(modeIdentifier:\s*'com\.apple\.focus\.([A-Za-z0-9._-]+)')re",
    });
    return patterns;
}

std::optional<QString> firstCapture(const Patterns& patterns, const QString& text)
{
    for (const QRegularExpression& pattern : patterns) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (!match.hasMatch() || match.lastCapturedIndex() < 1) {
            continue;
        }
        const QString value = FocusText::cleaned(match.captured(1));
        if (!value.isEmpty()) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> FocusMetadataDecoder::extractIdentifier(const QString& text)
{
    if (identifierPattern().isValid()) {
        const QRegularExpressionMatch match = identifierPattern().match(text);
        if (match.hasMatch()) {
            const QString value = FocusText::cleaned(match.captured(0));
            if (!value.isEmpty()) {
                return value;
            }
        }
    }
    return firstCapture(identifierDetailPatterns(), text);
}

std::optional<QString> FocusMetadataDecoder::extractName(const QString& text)
{
    return firstCapture(namePatterns(), text);
}

} // namespace larkspire
