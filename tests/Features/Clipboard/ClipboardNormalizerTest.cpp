#include "Features/Clipboard/ClipboardNormalizer.h"

#include "Core/Data/ClipboardNormalization.h"
#include "Support/DeclaredPng.h"
#include "Support/LogRecorder.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

std::optional<ClipboardItem> itemOf(const QMimeData& data)
{
    return ClipboardNormalizer::item(data, std::nullopt, QDateTime::currentDateTimeUtc());
}

QByteArray pngOf(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(ClipboardNormalizer, TriesFileThenLinkThenTextThenImage)
{
    QMimeData file;
    file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/x/../report.pdf"))});
    file.setText(QStringLiteral("report.pdf"));
    EXPECT_EQ(itemOf(file)->payload,
        ClipboardPayload(ClipboardFile {QUrl::fromLocalFile(QStringLiteral("/tmp/report.pdf"))}));

    QMimeData link;
    link.setText(QStringLiteral("  https://example.org/Path?Q=1 \n"));
    EXPECT_EQ(
        itemOf(link)->payload, ClipboardPayload(ClipboardLink {QUrl(QStringLiteral("https://example.org/Path?Q=1"))}));

    QMimeData rich;
    rich.setText(QStringLiteral("  one\r\ntwo\r"));
    rich.setHtml(QStringLiteral("<b>one</b><br>two"));
    const auto richItem = itemOf(rich);
    EXPECT_EQ(richItem->payload, ClipboardPayload(ClipboardText {QStringLiteral("one\ntwo"), true}));
    EXPECT_EQ(richItem->fingerprint, ClipboardNormalization::sha256Hex(QStringLiteral("one\ntwo")));

    QMimeData htmlOnly;
    htmlOnly.setHtml(QStringLiteral("<p>Hello <i>there</i></p>"));
    EXPECT_EQ(itemOf(htmlOnly)->payload, ClipboardPayload(ClipboardText {QStringLiteral("Hello there"), true}));

    QMimeData image;
    image.setText(QStringLiteral("   "));
    image.setData(QStringLiteral("image/png"), pngOf(640, 480));
    const auto imageItem = itemOf(image);
    const auto& reference = std::get<ClipboardImageReference>(imageItem->payload);
    EXPECT_EQ(reference.pixelWidth, 640);
    EXPECT_EQ(QImage::fromData(*reference.thumbnailData).size(), QSize(256, 192));
    EXPECT_TRUE(imageItem->fingerprint.size() == 64);

    QMimeData blank;
    blank.setText(QStringLiteral(" \n "));
    EXPECT_EQ(itemOf(blank), std::nullopt);
}

TEST(ClipboardNormalizer, AnRtfOnlyCopyIsRichTextOfItsCharacters)
{
    struct Case {
        const char* name;
        QByteArray document;
        QString text;
    };
    const Case cases[] = {
        {"wordProcessor",
            "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Helvetica;}}{\\colortbl;\\red255\\green0\\blue0;}"
            "{\\*\\generator Writer;}{\\info{\\title Hidden}}\\pard\\f0\\fs24 Dear {\\b team},\\par\n"
            "Caf\\'e9 at 5\\tab\\'93sharp\\'94\\line Bye\\par}",
            QStringLiteral("Dear team,\nCaf\u00e9 at 5\t\u201csharp\u201d\nBye")},
        {"unicodeWithFallback", "{\\rtf1\\uc1 Gr\\u252?\\u-10179?\\u-8704? ?? \\u8364\\'80!}",
            QStringLiteral("Gr\u00fc\U0001F600 ?? \u20ac!")},
        {"escapesAndHiddenGroups",
            "{\\rtf1 a\\{b\\}c\\\\d{\\*\\unknown drop}{\\pict\\pngblip 89504e47}{\\field{\\*\\fldinst HYPERLINK "
            "\"x\"}{\\fldrslt link}} end}",
            QStringLiteral("a{b}c\\dlink end")},
    };
    for (const Case& entry : cases) {
        QMimeData data;
        data.setData(QStringLiteral("text/rtf"), entry.document);
        const auto item = itemOf(data);
        ASSERT_TRUE(item) << entry.name;
        EXPECT_EQ(item->payload, ClipboardPayload(ClipboardText {entry.text, true})) << entry.name;
        EXPECT_EQ(item->fingerprint, ClipboardNormalization::sha256Hex(entry.text)) << entry.name;
    }

    // Beside plain text the plain text wins; no RTF, or groups nested too deep, give no text.
    QMimeData both;
    both.setText(QStringLiteral("plain"));
    both.setData(QStringLiteral("application/rtf"), "{\\rtf1 rich}");
    EXPECT_EQ(itemOf(both)->payload, ClipboardPayload(ClipboardText {QStringLiteral("plain"), true}));
    for (const QByteArray& broken :
        {QByteArray("not rtf at all"), QByteArray("{\\rtf1 " + QByteArray(300, '{') + "deep")}) {
        QMimeData data;
        data.setData(QStringLiteral("text/rtf"), broken);
        EXPECT_FALSE(itemOf(data)) << broken.left(20).toStdString();
    }
}

TEST(ClipboardNormalizer, OnlyWholeHttpHttpsAndMailtoLinksAreLinks)
{
    for (const char* text : {"ftp://example.org", "example.org", "https://example.org now", "http:///path"}) {
        EXPECT_EQ(ClipboardNormalizer::validatedURL(QString::fromLatin1(text)), std::nullopt) << text;
    }
    EXPECT_TRUE(ClipboardNormalizer::validatedURL(QStringLiteral("mailto:ann@example.org")));
    EXPECT_TRUE(ClipboardNormalizer::validatedURL(QStringLiteral("HTTPS://example.org")));
}

TEST(ClipboardNormalizer, SkipsAndLogsWhatItCannotTakeSafely)
{
    testing::LogRecorder log("larkspire.feature.clipboard");

    QMimeData bomb;
    bomb.setData(QStringLiteral("image/png"), testing::declaredPng(65535, 65535));
    EXPECT_EQ(itemOf(bomb), std::nullopt);

    QMimeData notUtf8;
    notUtf8.setData(QStringLiteral("text/plain;charset=utf-8"), QByteArray("caf\xe9 \xff", 6));
    EXPECT_EQ(itemOf(notUtf8), std::nullopt);

    QMimeData huge;
    huge.setData(QStringLiteral("text/plain"), QByteArray(ClipboardNormalizer::maximumTextBytes + 1, 'a'));
    EXPECT_EQ(itemOf(huge), std::nullopt);

    QMimeData undecodable;
    undecodable.setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\nnot an image", 20));
    EXPECT_EQ(itemOf(undecodable), std::nullopt);

    EXPECT_TRUE(log.contains(QStringLiteral("declares 65535 x 65535 pixels")));
    EXPECT_TRUE(log.contains(QStringLiteral("not valid UTF-8")));
    EXPECT_TRUE(log.contains(QStringLiteral("over the limit of 1048576")));
    EXPECT_FALSE(log.contains(QStringLiteral("aaaa")));
}

TEST(ClipboardNormalizer, AcceptsTextOfExactlyTheCap)
{
    QMimeData data;
    data.setData(QStringLiteral("text/plain"), QByteArray(ClipboardNormalizer::maximumTextBytes, '['));
    EXPECT_TRUE(itemOf(data));
}

} // namespace
} // namespace larkspire
