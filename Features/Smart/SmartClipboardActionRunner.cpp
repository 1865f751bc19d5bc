/*
 * Maps an action id to its effect on one clipboard capture. The capture is first reduced to a
 * working text, which most actions then copy, open, convert or store; the secret actions use the
 * analysis' finding instead, and links, files and images are taken from the payload where there is
 * one. No result is returned, so a caller cannot tell an action that did nothing from one that
 * worked.
 */
#include "SmartClipboardActionRunner.h"

#include "Core/Data/LocalDataStore.h"
#include "Features/Clipboard/ClipboardActionController.h"
#include "Features/Clipboard/ClipboardNormalizer.h"
#include "Foundation/JsonText.h"
#include "Foundation/Logging.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/Pasteboard.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMimeData>

namespace larkspire {

LARKSPIRE_LOGGER(lcSmartActions, "larkspire.feature.smart")

SmartClipboardActionRunner::SmartClipboardActionRunner(Dependencies dependencies)
    : dependencies_(std::move(dependencies))
{
}

std::optional<QString> SmartClipboardActionRunner::workingText(const ClipboardObservation& observation)
{
    // The analysis' own text wins for every kind of payload; the cases below are fallbacks.
    if (observation.analysis.normalizedText) {
        return observation.analysis.normalizedText;
    }
    const ClipboardPayload& payload = observation.item.payload;
    if (const auto* text = std::get_if<ClipboardText>(&payload)) {
        QString unified = text->text;
        // The pairs must go first: replacing a lone "\r" before them would turn "a\r\nb" into
        // "a\n\nb". Text made of white space alone ends as an empty string, not as none, so
        // callers that need content check for both.
        unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        unified.replace(u'\r', u'\n');
        return unified.trimmed();
    }
    if (const auto* link = std::get_if<ClipboardLink>(&payload)) {
        return QString::fromUtf8(link->url.toEncoded());
    }
    if (const auto* file = std::get_if<ClipboardFile>(&payload)) {
        // Resolves "." and ".." by text alone, so "/a/../b" becomes "/b" without asking the file
        // system.
        return QDir::cleanPath(file->fileURL.toLocalFile());
    }
    return std::nullopt;
}

std::optional<QUrl> SmartClipboardActionRunner::mailtoURL(const ClipboardObservation& observation, const QString& text)
{
    if (observation.analysis.classification != ClipboardClassificationKind::email || text.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url = QUrl::fromEncoded(QByteArray("mailto:" + QUrl::toPercentEncoding(text, "@")), QUrl::StrictMode);
    if (!url.isValid() || url.hasQuery()) {
        return std::nullopt;
    }
    return url;
}

// Builds an https address with the text as its single parameter: the path "/search" and the text
// "a&b" end in "/search?q=a%26b".
QUrl SmartClipboardActionRunner::queryURL(const char* host, const QString& path, const QString& text)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(QString::fromLatin1(host));
    url.setPath(path);
    // Encoded in full, so that "&", "=", "+" and "#" in the text stay part of it.
    url.setQuery(QStringLiteral("q=") + QString::fromLatin1(QUrl::toPercentEncoding(text)), QUrl::StrictMode);
    return url;
}

std::optional<QByteArray> SmartClipboardActionRunner::pngData(const ClipboardObservation& observation)
{
    const auto* image = std::get_if<ClipboardImageReference>(&observation.item.payload);
    if (image == nullptr || !image->originalImageData) {
        return std::nullopt;
    }
    const QByteArray& data = *image->originalImageData;
    // Data that starts like a PNG is passed on unchanged, which spares a decoding and keeps the
    // original bytes; other formats go through QImage.
    if (data.startsWith("\x89PNG")) {
        return data;
    }
    const QImage decoded = QImage::fromData(data);
    if (decoded.isNull()) {
        return std::nullopt;
    }
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into `png`, which therefore has to outlive it.
    buffer.open(QIODevice::WriteOnly);
    if (!decoded.save(&buffer, "PNG")) {
        return std::nullopt;
    }
    return png;
}

void SmartClipboardActionRunner::clearClipboard()
{
    if (dependencies_.actions != nullptr) {
        dependencies_.actions->clearClipboard();
    }
}

// An id that matches no branch does nothing. The text is worked out once for all branches, and
// each of them has to allow for its absence, as an image capture has none unless the analysis
// supplied it.
void SmartClipboardActionRunner::run(const QString& id, const ClipboardObservation& observation)
{
    const std::optional<QString> text = workingText(observation);
    const std::optional<ClipboardSecretFinding>& finding = observation.analysis.secretFinding;
    if (id == u"clear_clipboard") {
        clearClipboard();
    } else if (id == u"keep_once") {
        // The controller is told about the finding itself, so a capture without one has nothing to
        // keep or ignore.
        if (finding && dependencies_.actions != nullptr) {
            dependencies_.actions->keepOnce(*finding);
        }
    } else if (id == u"ignore_pattern") {
        if (finding && dependencies_.actions != nullptr) {
            dependencies_.actions->ignorePattern(*finding);
        }
    } else if (id == u"open_url") {
        openLink(observation, text);
    } else if (id == u"copy_clean" || id == u"copy_command") {
        if (text) {
            copy(*text);
        }
    } else if (id == u"format_json") {
        if (text) {
            // Over the clipboard's 1 MiB, or not JSON after all: nothing is copied.
            const QByteArray utf8 = text->toUtf8();
            // The limit is in bytes, so the UTF-8 form is measured and not the string's length:
            // "é" is one character but two bytes.
            if (utf8.size() <= ClipboardNormalizer::maximumTextBytes) {
                if (const JsonText::Parsed parsed = JsonText::parse(utf8); parsed.value) {
                    copy(JsonText::write(*parsed.value, true));
                }
            }
        }
    } else if (id == u"save" || id == u"save_for_later") {
        saveForLater(observation, text);
    } else if (id == u"compose_email") {
        if (text) {
            if (const std::optional<QUrl> mailto = mailtoURL(observation, *text)) {
                dependencies_.workspace.openURL(*mailto);
            }
        }
    } else if (id == u"open_maps") {
        if (text && !text->isEmpty()) {
            // An empty text is stopped above, as it would open the site with an empty question.
            dependencies_.workspace.openURL(queryURL(mapsHost, QStringLiteral("/"), *text));
        }
    } else if (id == u"search" || id == u"search_address") {
        if (text && !text->isEmpty()) {
            dependencies_.workspace.openURL(queryURL(searchHost, QStringLiteral("/search"), *text));
        }
    } else if (id == u"preview_color") {
        if (text && dependencies_.previewColor) {
            // The text is parsed as a colour again here, and one that does not parse shows no
            // preview.
            if (const std::optional<SrgbColor> color = LocalColorConversion::color(*text)) {
                dependencies_.previewColor(*color);
            }
        }
    } else if (id == u"convert_color") {
        if (text) {
            if (const std::optional<QString> converted = LocalColorConversion::convertedColor(*text)) {
                copy(*converted);
            }
        }
    } else if (id == u"reveal_in_finder") {
        reveal(observation, text);
    } else if (id == u"open_terminal") {
        dependencies_.workspace.openTerminal();
    } else if (id == u"save_image") {
        if (const std::optional<QByteArray> png = pngData(observation); png && dependencies_.saveImage) {
            dependencies_.saveImage(*png);
        }
    }
}

// The new content carries plain text only, so any formatting of the capture is left behind. The
// mime data's ownership passes to write().
void SmartClipboardActionRunner::copy(const QString& text)
{
    dependencies_.pasteboard.clear();
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    dependencies_.pasteboard.write(std::move(data));
}

void SmartClipboardActionRunner::openLink(const ClipboardObservation& observation, const std::optional<QString>& text)
{
    // A link capture opens from its own URL, without a detour through text. For any other payload
    // the text must first pass validatedURL().
    if (const auto* link = std::get_if<ClipboardLink>(&observation.item.payload)) {
        dependencies_.workspace.openURL(link->url);
        return;
    }
    if (text) {
        if (const std::optional<QUrl> url = ClipboardNormalizer::validatedURL(*text)) {
            dependencies_.workspace.openURL(*url);
        }
    }
}

void SmartClipboardActionRunner::reveal(const ClipboardObservation& observation, const std::optional<QString>& text)
{
    if (const auto* file = std::get_if<ClipboardFile>(&observation.item.payload)) {
        dependencies_.workspace.revealFile(file->fileURL);
        return;
    }
    if (!text || text->isEmpty()) {
        return;
    }
    QString path = *text;
    // Only "~" alone or before a slash means the home folder: with the home "/home/user",
    // "~/notes" becomes "/home/user/notes", while "~other/notes" stays as it is.
    if (path == u"~" || path.startsWith(QStringLiteral("~/"))) {
        path.replace(0, 1, QDir::homePath());
    }
    dependencies_.workspace.revealFile(QUrl::fromLocalFile(path));
}

void SmartClipboardActionRunner::saveForLater(
    const ClipboardObservation& observation, const std::optional<QString>& text)
{
    // The store is asked for at each save and not kept, so the answer may change between calls; a
    // missing function and a null store are treated alike.
    LocalDataStore* store = dependencies_.historyStore ? dependencies_.historyStore() : nullptr;
    if (!text || store == nullptr) {
        return;
    }
    try {
        store->saveForLater(*text, observation.item.sourceApplication);
    } catch (const LocalDataStoreError& error) {
        // Only the store's own error type is caught. It ends as a warning in the log, and the
        // user's action simply has no effect.
        qCWarning(lcSmartActions) << "Could not save the text for later:" << error.text();
    }
}

} // namespace larkspire
