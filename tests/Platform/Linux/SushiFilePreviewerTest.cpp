/*
 * Checks the two halves of a preview toggle against a mock of GNOME's previewer: the first call
 * shows the file, and a call while the preview is visible closes it. The previewer's requests are
 * asynchronous, so the test waits for the mock's log of calls to reach the expected size.
 */
#include "Platform/Linux/SushiFilePreviewer.h"

#include "Support/NautilusPreviewerMock.h"
#include "Support/PrivateSessionBus.h"

#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace larkspire {
namespace {

using testing::NautilusPreviewerMock;

// GNOME's previewer as a dbusmock object on the test's own session bus.
TEST(SushiFilePreviewerTest, APreviewOpensOverTheWindowAndAToggleWhileShownClosesIt)
{
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    NautilusPreviewerMock sushi(bus.address());
    ASSERT_TRUE(sushi.isRunning()) << "python3-dbusmock did not start";

    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
    {
        // The inner block destroys the previewer before its connection is dropped by name.
        SushiFilePreviewer previewer(connection);
        previewer.togglePreview(QUrl::fromLocalFile(u"/tmp/Quarterly report.pdf"_s), 4242);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sushi.calls(u"ShowFile"_s).size() == 1; }, 5000));
        // The path goes out as a file URI, so its space becomes %20.
        EXPECT_EQ(
            sushi.calls(u"ShowFile"_s).first(), (QVariantList {u"file:///tmp/Quarterly%20report.pdf"_s, 4242, false}));

        ASSERT_TRUE(sushi.setVisible(true));
        previewer.togglePreview(QUrl::fromLocalFile(u"/tmp/Quarterly report.pdf"_s), 4242);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sushi.calls(u"Close"_s).size() == 1; }, 5000));
        // Still one: the second toggle sent Close in place of another ShowFile.
        EXPECT_EQ(sushi.calls(u"ShowFile"_s).size(), 1);
    }
    QDBusConnection::disconnectFromBus(connection.name());
}

} // namespace
} // namespace larkspire
