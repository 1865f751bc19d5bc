/*
 * Converts a picture and checks that the desktop's file manager is asked to show the result, over
 * a real D-Bus connection to a private bus. The bus must run before the mock, and the mock before
 * the container whose workspace calls it. The container in turn has to go before the connection is
 * closed.
 */
#include "FileConverterSurfacesTestSupport.h"

#include "Platform/Linux/FreedesktopWorkspace.h"

#include "Support/FileManagerMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

// The written file is shown by the desktop's file manager: python3-dbusmock's
// FileManager1 on a session bus of the test's own.
TEST(FileConverterRevealTest, TheWrittenFileIsShownSelectedInTheFileManager)
{
    testing::PrivateSessionBus bus(testing::PrivateSessionBus::Activation::none);
    ASSERT_TRUE(bus.isRunning());
    testing::FileManagerMock fileManager(bus.address());
    ASSERT_TRUE(fileManager.isRunning()) << "python3-dbusmock did not start";
    // Qt keeps connections by name, so a fresh one avoids getting back a connection made earlier.
    const QString connectionName = QUuid::createUuid().toString();
    {
        // The inner scope destroys the workspace and its copy of the connection before
        // disconnectFromBus() below.
        testing::FileConverterTestContainer setup(
            std::make_unique<FreedesktopWorkspace>(QDBusConnection::connectToBus(bus.address(), connectionName)));
        testing::TemporaryFolder folder;
        const QString source = folder.file(QStringLiteral("Quarterly chart.png"));
        ASSERT_TRUE(testing::writeImage(source));
        FileConverterViewModel& converter = setup.converter();
        converter.setFile(QUrl::fromLocalFile(source));
        // Nothing to show before a conversion succeeded.
        converter.revealConvertedFile();
        converter.convert({});
        ASSERT_TRUE(setup.waitForResult());
        ASSERT_EQ(converter.statusName(), QStringLiteral("converted"));
        converter.revealConvertedFile();

        QList<QStringList> shown;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                shown = fileManager.shownItems();
                return !shown.isEmpty();
            },
            5000));
        const QString written = folder.file(QStringLiteral("Quarterly chart-converted.jpg"));
        // A single entry shows that the early reveal sent nothing. The URL is fully encoded, so
        // the space in the name arrives as %20.
        EXPECT_EQ(shown, QList<QStringList> {QStringList {QUrl::fromLocalFile(written).toString(QUrl::FullyEncoded)}});
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

} // namespace
} // namespace larkspire
