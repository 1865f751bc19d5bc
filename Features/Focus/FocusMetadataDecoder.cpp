/*
 * Finds a Focus mode's identifier and name in free text. extractIdentifier first looks for a known
 * system identifier with a plain scan and falls back to labelled fields; extractName uses patterns
 * alone. The pattern lists go through firstCapture, which tries them in order and returns the
 * first cleaned capture that is not empty. mayFindAnything tests raw UTF-8 for the same literals,
 * so a caller can skip text in which neither could find anything.
 */
#include "FocusMetadataDecoder.h"

#include "FocusText.h"

#include <QRegularExpression>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace larkspire {

namespace {

// A pattern with a piece of literal text that every match contains: a text
// without it is passed over before the expression runs.
struct Pattern {
    QRegularExpression expression;
    // Compared with its case, so it must be text the expression demands letter for letter; too
    // strict a literal would hide real matches.
    QLatin1StringView required;
};

using Patterns = std::vector<Pattern>;

QRegularExpression compiled(const char* pattern)
{
    // The patterns are written for ICU, whose \s and character classes are Unicode-aware.
    return QRegularExpression(QString::fromLatin1(pattern), QRegularExpression::UseUnicodePropertiesOption);
}

Patterns compiledList(std::initializer_list<std::pair<const char*, QLatin1StringView>> patterns)
{
    Patterns result;
    for (const auto& [pattern, required] : patterns) {
        QRegularExpression expression = compiled(pattern);
        // An expression that does not compile is left out; the others keep their order, which is
        // the order they are tried in.
        if (expression.isValid()) {
            result.push_back({std::move(expression), required});
        }
    }
    return result;
}

// Every system Focus identifier starts with it.
constexpr QLatin1StringView applePrefix("com.apple.");

bool isIdentifierCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == u'.'
        || c == u'-';
}

// The first "com.apple.focus", "com.apple.donotdisturb" or "com.apple.sleep"
// in `text` with the letters, digits, "_", "." and "-" that follow it.
std::optional<QString> systemIdentifier(const QString& text)
{
    for (qsizetype at = text.indexOf(applePrefix); at >= 0; at = text.indexOf(applePrefix, at + 1)) {
        const QStringView rest = QStringView(text).sliced(at + applePrefix.size());
        for (const QLatin1StringView kind :
            {QLatin1StringView("focus"), QLatin1StringView("donotdisturb"), QLatin1StringView("sleep")}) {
            if (rest.startsWith(kind)) {
                // In "mode com.apple.sleep.night, on" the prefix is at 5, so the end starts at 5 +
                // 10 + 5 = 20 and moves on to the comma, giving "com.apple.sleep.night".
                qsizetype end = at + applePrefix.size() + kind.size();
                while (end < text.size() && isIdentifierCharacter(text.at(end))) {
                    ++end;
                }
                return text.mid(at, end - at);
            }
        }
    }
    return std::nullopt;
}

const Patterns& identifierDetailPatterns()
{
    // Built once, on first use; the language makes initialising a local static thread-safe.
    static const Patterns patterns = compiledList({
        {R"re(modeIdentifier:\s*'([^'\s]+)')re", QLatin1StringView("modeIdentifier:")},
        {R"re(activityIdentifier:\s*([A-Za-z0-9._-]+))re", QLatin1StringView("activityIdentifier:")},
        {R"re(semanticModeIdentifier:\s*([A-Za-z0-9._-]+))re", QLatin1StringView("semanticModeIdentifier:")},
    });
    return patterns;
}

const Patterns& namePatterns()
{
    // Order is priority. The quoted form comes before the bare one, which would take "Work"
    // together with its quotes, and the identifier's tail comes last, giving "work" for
    // 'com.apple.focus.work' when nothing earlier yields a name. The first two ignore case in
    // their keys, so only "=" can be required of them.
    static const Patterns patterns = compiledList({
        {R"re((?i)(?:focusModeName|focusMode|displayName|name)\s*=\s*"([^"]+)")re", QLatin1StringView("=")},
        {R"re((?i)(?:focusModeName|focusMode|displayName|name)\s*=\s*([^;\n]+))re", QLatin1StringView("=")},
        {R"re(activityDisplayName:\s*([^;>\n]+))re", QLatin1StringView("activityDisplayName:")},
        {R"re(semanticType:\s*([A-Za-z][A-Za-z0-9 _-]+))re", QLatin1StringView("semanticType:")},
        {R"re(modeIdentifier:\s*'com\.apple\.focus\.([A-Za-z0-9._-]+)')re", QLatin1StringView("'com.apple.focus.")},
    });
    return patterns;
}

bool containsRequired(const Pattern& pattern, const QString& text)
{
    return text.contains(pattern.required);
}

std::optional<QString> firstCapture(const Patterns& patterns, const QString& text)
{
    for (const Pattern& pattern : patterns) {
        if (!containsRequired(pattern, text)) {
            continue;
        }
        const QRegularExpressionMatch match = pattern.expression.match(text);
        if (!match.hasMatch() || match.lastCapturedIndex() < 1) {
            continue;
        }
        // A capture that cleans down to nothing does not end the search; the next pattern is
        // tried. Only a pattern's first match in the text is looked at.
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
    // A system identifier wins over a labelled field wherever it stands: "activityIdentifier:
    // custom com.apple.focus.work" gives "com.apple.focus.work".
    if (const std::optional<QString> found = systemIdentifier(text)) {
        const QString value = FocusText::cleaned(*found);
        if (!value.isEmpty()) {
            return value;
        }
    }
    return firstCapture(identifierDetailPatterns(), text);
}

std::optional<QString> FocusMetadataDecoder::extractName(const QString& text)
{
    return firstCapture(namePatterns(), text);
}

bool FocusMetadataDecoder::mayFindAnything(QByteArrayView utf8)
{
    // The literals are ASCII, which UTF-8 keeps byte for byte.
    const std::string_view bytes(utf8.data(), std::size_t(utf8.size()));
    const auto found = [&bytes](const Pattern& pattern) {
        return bytes.find(std::string_view(pattern.required.data(), std::size_t(pattern.required.size())))
            != std::string_view::npos;
    };
    // True is only a maybe, since a single "=" is enough; false is certain, because each
    // extraction needs one of these literals.
    return bytes.find(std::string_view(applePrefix.data(), std::size_t(applePrefix.size()))) != std::string_view::npos
        || std::ranges::any_of(identifierDetailPatterns(), found) || std::ranges::any_of(namePatterns(), found);
}

} // namespace larkspire
