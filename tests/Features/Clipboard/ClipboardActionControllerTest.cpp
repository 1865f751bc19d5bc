#include "Features/Clipboard/ClipboardActionController.h"

#include "FakeClipboardPlatform.h"
#include "Support/InMemoryUserDefaults.h"

#include <gtest/gtest.h>

namespace larkspire {
namespace {

ClipboardSecretFinding finding(const QString& fingerprint, const char* pattern = "github_token")
{
    return {QStringLiteral("githubToken"), QString::fromLatin1(pattern), fingerprint};
}

TEST(ClipboardActionController, AKeptSecretPassesOnceUnreported)
{
    testing::FakePasteboard pasteboard;
    testing::InMemoryUserDefaults defaults;
    ClipboardActionController controller(pasteboard, &defaults);
    controller.keepOnce(finding(QStringLiteral("f1")));
    controller.keepOnce(finding(QStringLiteral("f1")));
    EXPECT_EQ(
        defaults.stringListValue(ClipboardActionController::keptFingerprintsKey), QStringList {QStringLiteral("f1")});
    EXPECT_TRUE(controller.shouldSuppress(finding(QStringLiteral("f1"))));
    EXPECT_FALSE(controller.shouldSuppress(finding(QStringLiteral("f1"))));
    EXPECT_FALSE(controller.shouldSuppress(std::nullopt));
    // Without a fingerprint key nothing can be kept.
    controller.keepOnce(finding(QString()));
    EXPECT_TRUE(controller.keptFingerprints().isEmpty());
}

TEST(ClipboardActionController, KeepsTheNewestTwentyAndIgnoresPatternsForGood)
{
    testing::FakePasteboard pasteboard;
    testing::InMemoryUserDefaults defaults;
    QStringList stored;
    for (int index = 0; index < 25; ++index) {
        stored.append(QStringLiteral("f%1").arg(index));
    }
    defaults.setValue(ClipboardActionController::keptFingerprintsKey, stored);
    ClipboardActionController controller(pasteboard, &defaults);
    EXPECT_EQ(controller.keptFingerprints(), stored.mid(5));

    controller.ignorePattern(finding(QStringLiteral("f9"), "jwt"));
    controller.ignorePattern(finding(QStringLiteral("f9"), "aws_access_key"));
    EXPECT_EQ(defaults.stringListValue(ClipboardActionController::ignoredPatternsKey),
        (QStringList {QStringLiteral("aws_access_key"), QStringLiteral("jwt")}));
    EXPECT_TRUE(controller.shouldSuppress(finding(QStringLiteral("f9"), "jwt")));
    EXPECT_TRUE(controller.shouldSuppress(finding(QStringLiteral("f9"), "jwt")));
    EXPECT_TRUE(controller.keptFingerprints().contains(QStringLiteral("f9")));

    controller.reset();
    EXPECT_TRUE(defaults.stringListValue(ClipboardActionController::keptFingerprintsKey).isEmpty());
    EXPECT_TRUE(defaults.stringListValue(ClipboardActionController::ignoredPatternsKey).isEmpty());
}

} // namespace
} // namespace larkspire
