#include "FileConverterSurfacesTestSupport.h"

#include "Platform/Linux/FreedesktopWorkspace.h"

#include "Support/DBusMock.h"
#include "Support/PrivateSessionBus.h"
#include "Support/TemporaryFolder.h"

#include <QDBusArgument>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::DBusMock;

const QString fileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString fileManagerInterface = QStringLiteral("org.freedesktop.FileManager1");

// The items of every ShowItems call the mock has seen, in turn.
QList<QStringList> shownItems(DBusMock& fileManager)
{
    QList<QStringList> shown;
    const QDBusMessage calls = fileManager.call(fileManagerPath, QString::fromLatin1(DBusMock::mockInterface),
        QStringLiteral("GetMethodCalls"), {QStringLiteral("ShowItems")});
    if (calls.type() != QDBusMessage::ReplyMessage || calls.arguments().isEmpty()) {
        return shown;
    }
    const QDBusArgument list = calls.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        list.beginStructure();
        quint64 time = 0;
        QVariantList arguments;
        list >> time >> arguments;
        list.endStructure();
        if (!arguments.isEmpty()) {
            shown.append(qdbus_cast<QStringList>(arguments.constFirst()));
        }
    }
    list.endArray();
    return shown;
}

// The written file is shown by the desktop's file manager: python3-dbusmock's
// FileManager1 on a session bus of the test's own.
TEST(FileConverterRevealTest, TheWrittenFileIsShownSelectedInTheFileManager)
{
    testing::PrivateSessionBus bus(testing::PrivateSessionBus::Activation::none);
    ASSERT_TRUE(bus.isRunning());
    DBusMock fileManager(bus.address(), DBusMock::Object {fileManagerInterface, fileManagerPath, fileManagerInterface});
    ASSERT_TRUE(fileManager.isRunning()) << "python3-dbusmock did not start";
    const QDBusMessage added
        = fileManager.call(fileManagerPath, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddMethod"),
            {fileManagerInterface, QStringLiteral("ShowItems"), QStringLiteral("ass"), QString(), QString()});
    ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    const QString connectionName = QUuid::createUuid().toString();
    {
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
                shown = shownItems(fileManager);
                return !shown.isEmpty();
            },
            5000));
        const QString written = folder.file(QStringLiteral("Quarterly chart-converted.jpg"));
        EXPECT_EQ(shown, QList<QStringList> {QStringList {QUrl::fromLocalFile(written).toString(QUrl::FullyEncoded)}});
    }
    QDBusConnection::disconnectFromBus(connectionName);
}

} // namespace
} // namespace larkspire
