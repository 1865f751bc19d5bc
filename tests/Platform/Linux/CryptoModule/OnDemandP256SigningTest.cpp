/*
 * Checks signing through a crypto module that is loaded from a shared library when it is first
 * needed. One test compares the process's memory mappings before and after four threads make keys
 * at once, then signs with a key. The other names a file that does not exist and expects empty or
 * false answers and a log entry.
 */
#include "Platform/Linux/OnDemandP256Signing.h"

#include "Support/LogRecorder.h"
#include "Support/ProcessMappings.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace larkspire {
namespace {

TEST(OnDemandP256SigningTest, TheModuleIsLoadedOnceOnTheFirstCallFromAnyThreadAndSigns)
{
    const QString module = QStringLiteral(LARKSPIRE_CRYPTO_MODULE);
    const OnDemandP256Signing signing(module);
    // Constructing the object must not load anything yet.
    EXPECT_FALSE(testing::isMappedInThisProcess(module));
    std::vector<QByteArray> keys(4);
    std::vector<std::thread> threads;
    for (QByteArray& key : keys) {
        // Each thread writes only its own element and the vector is not resized meanwhile, so no
        // lock is needed; the joins come before any key is read.
        threads.emplace_back([&signing, &key] { key = signing.makeKey(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_TRUE(testing::isMappedInThisProcess(module));
    for (const QByteArray& key : keys) {
        EXPECT_TRUE(signing.isKey(key));
    }
    EXPECT_NE(keys[0], keys[1]);
    const std::optional<P256Signing::Signed> made = signing.sign(keys[0], QByteArrayLiteral("message"));
    ASSERT_TRUE(made);
    // An uncompressed P-256 point is the byte 0x04 and two 32-byte coordinates: 1 + 32 + 32 = 65.
    EXPECT_EQ(made->publicPoint.size(), 65);
    EXPECT_EQ(made->publicPoint.at(0), '\x04');
    // Two 32-byte numbers, r and s, side by side; a DER signature would vary in length.
    EXPECT_EQ(made->signature.size(), 64);
    EXPECT_FALSE(signing.isKey(QByteArrayLiteral("not a key")));
    EXPECT_FALSE(signing.sign(QByteArrayLiteral("not a key"), QByteArrayLiteral("message")));
}

TEST(OnDemandP256SigningTest, AMissingModuleIsReportedAndNothingIsSigned)
{
    const testing::LogRecorder log("larkspire.platform.modules");
    const OnDemandP256Signing signing(QStringLiteral("/nonexistent/larkspire-crypto.so"));
    EXPECT_TRUE(signing.makeKey().isEmpty());
    EXPECT_FALSE(signing.isKey(QByteArrayLiteral("key")));
    EXPECT_FALSE(signing.sign(QByteArrayLiteral("key"), QByteArrayLiteral("message")));
    EXPECT_TRUE(log.contains(QStringLiteral("cannot be loaded")));
}

} // namespace
} // namespace larkspire
