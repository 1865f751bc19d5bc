/*
 * Shortens a candidate event to a few words: collapsedLabel() names the kind of thing, while
 * make() previews its content. Both test for the secret guard first and answer with a fixed word,
 * so neither the title nor the detail of such an event gets into the result. For other events a
 * detail that looks like a path is handled before anything else, and shortKind() supplies a word
 * from the title where nothing better is found.
 */
#include "SmartCandidatePreview.h"

#include "Foundation/PerceivedCharacters.h"

#include <QDir>
#include <QUrl>

#include <array>
#include <utility>

namespace larkspire {
namespace {

QString trimmedDetail(const CandidateEvent& event)
{
    return event.detail ? event.detail->trimmed() : QString();
}

bool looksLikePath(const QString& text)
{
    // Judged by the first characters alone; the disk is not consulted, so "/help" counts as a path
    // too.
    return text.startsWith(u'/') || text.startsWith(u'~') || text.startsWith(QLatin1StringView("file:"));
}

QString lastPathComponent(QString path)
{
    // Trailing slashes would leave an empty name: "/a/b/" becomes "/a/b" and gives "b". One
    // character is always kept, so the root stays "/".
    while (path.size() > 1 && path.endsWith(u'/')) {
        path.chop(1);
    }
    if (path == QLatin1StringView("/")) {
        return path;
    }
    // Without a slash lastIndexOf() gives -1, and mid(0) returns the whole text.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The extension of a path's last component; a leading dot alone (".bashrc") starts no extension.
QString pathExtension(const QString& path)
{
    const QString name = lastPathComponent(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.mid(dot + 1) : QString();
}

// True for an empty text, so the caller checks for that separately.
bool isLettersAndDigits(const QString& text)
{
    for (const QChar character : text) {
        if (!character.isLetterOrNumber()) {
            return false;
        }
    }
    return true;
}

} // namespace

QString SmartCandidatePreview::expandedPath(const QString& text)
{
    if (text.startsWith(QLatin1StringView("file:"))) {
        const QUrl url(text);
        return url.isValid() ? url.path() : text;
    }
    if (text.startsWith(u'~')) {
        return QDir::homePath() + text.mid(1);
    }
    return text;
}

QString SmartCandidatePreview::shortKind(const QString& text)
{
    static const std::array<std::pair<QLatin1StringView, QLatin1StringView>, 14> kinds {{
        {QLatin1StringView("secret"), QLatin1StringView("Secret")},
        {QLatin1StringView("link"), QLatin1StringView("Link")},
        {QLatin1StringView("url"), QLatin1StringView("Link")},
        {QLatin1StringView("email"), QLatin1StringView("Email")},
        {QLatin1StringView("json"), QLatin1StringView("JSON")},
        {QLatin1StringView("color"), QLatin1StringView("Color")},
        {QLatin1StringView("command"), QLatin1StringView("Command")},
        {QLatin1StringView("address"), QLatin1StringView("Address")},
        {QLatin1StringView("image"), QLatin1StringView("Image")},
        {QLatin1StringView("uuid"), QLatin1StringView("UUID")},
        {QLatin1StringView("timer"), QLatin1StringView("Timer")},
        {QLatin1StringView("battery"), QLatin1StringView("Battery")},
        {QLatin1StringView("tray"), QLatin1StringView("Tray")},
        {QLatin1StringView("file"), QLatin1StringView("File")},
    }};
    const QString lower = text.toLower();
    // The first match wins and may sit anywhere in the text, so the order of the table matters:
    // "Image file" gives "Image" because that entry precedes "file".
    for (const auto& [needle, kind] : kinds) {
        if (lower.contains(needle)) {
            return kind;
        }
    }
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // With no known kind the first word stands in; a text of spaces only is returned unchanged.
    return words.isEmpty() ? text : words.first();
}

QString SmartCandidatePreview::collapsedLabel(const CandidateEvent& event)
{
    if (event.module == ModuleID::secretGuard) {
        return QStringLiteral("Secret");
    }
    const QString detail = trimmedDetail(event);
    if (looksLikePath(detail)) {
        const QString extension = pathExtension(expandedPath(detail)).toUpper();
        // "/a/photo.jpeg" gives "JPEG copied", while "/a/notes.markdown" is too long and gives
        // "File copied".
        if (!extension.isEmpty() && PerceivedCharacters::count(extension) <= 4 && isLettersAndDigits(extension)) {
            return extension + QStringLiteral(" copied");
        }
        return QStringLiteral("File copied");
    }
    const QString& title = event.title;
    if (event.module != ModuleID::clipboard) {
        // Other modules keep a title of up to 20 characters whole; a longer one is cut to its
        // short kind.
        return PerceivedCharacters::count(title) <= 20 ? title : shortKind(title);
    }
    const QString kind = shortKind(title);
    if (kind == QLatin1StringView("Secret")) {
        return kind;
    }
    static const QStringList copiedKinds {QStringLiteral("Link"), QStringLiteral("Email"), QStringLiteral("JSON"),
        QStringLiteral("Color"), QStringLiteral("Command"), QStringLiteral("Address"), QStringLiteral("Image"),
        QStringLiteral("UUID"), QStringLiteral("File"), QStringLiteral("Tray")};
    if (copiedKinds.contains(kind)) {
        return kind + QStringLiteral(" copied");
    }
    // A title such as "Number copied" already reads as a label. "A long phrase copied" has 20
    // characters and becomes "Text copied".
    if (title.endsWith(QLatin1StringView("copied")) && PerceivedCharacters::count(title) <= 16) {
        return title;
    }
    return QStringLiteral("Text copied");
}

SmartCandidatePreview SmartCandidatePreview::make(const CandidateEvent& event)
{
    if (event.module == ModuleID::secretGuard) {
        return {QStringLiteral("Secret")};
    }
    return {preview(trimmedDetail(event), shortKind(event.title))};
}

QString SmartCandidatePreview::preview(const QString& text, const QString& fallback)
{
    if (text.isEmpty()) {
        return fallback;
    }
    if (looksLikePath(text)) {
        const QString name = lastPathComponent(expandedPath(text));
        return name.isEmpty() ? fallback : name;
    }
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.host().isEmpty()) {
        return url.host();
    }
    if (text.contains(u'@') && !text.contains(u' ')) {
        return text;
    }
    QString joined = text;
    joined.replace(u'\n', u' ');
    // Up to 22 characters stay whole. From 23 on, 20 are kept plus the ellipsis, so a cut always
    // shortens the text by at least two.
    if (PerceivedCharacters::count(joined) < 23) {
        return joined;
    }
    return PerceivedCharacters::prefix(joined, 20) + QChar(0x2026);
}

} // namespace larkspire
