#include "Platform/Linux/SushiFilePreviewer.h"

#include "Support/DBusMock.h"
#include "Support/PrivateSessionBus.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

namespace larkspire {
namespace {

using testing::DBusMock;

const QString sushiTestPath = QStringLiteral("/org/gnome/NautilusPreviewer");
const QString sushiTestInterface = QStringLiteral("org.gnome.NautilusPreviewer");

// The arguments of every call of `method` the mock has received.
QList<QVariantList> sushiTestCalls(const DBusMock& mock, const QString& method)
{
    QList<QVariantList> calls;
    const QDBusMessage reply
        = mock.call(sushiTestPath, QString::fromLatin1(DBusMock::mockInterface), u"GetMethodCalls"_qs, {method});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return calls;
    }
    const QDBusArgument list = reply.arguments().constFirst().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        list.beginStructure();
        quint64 time = 0;
        QVariantList arguments;
        list >> time >> arguments;
        list.endStructure();
        calls.append(arguments);
    }
    list.endArray();
    return calls;
}

// GNOME's previewer as a dbusmock object on the test's own session bus.
TEST(SushiFilePreviewerTest, APreviewOpensOverTheWindowAndAToggleWhileShownClosesIt)
{
    testing::PrivateSessionBus bus;
    ASSERT_TRUE(bus.isRunning());
    DBusMock sushi(bus.address(), DBusMock::Object {sushiTestInterface, sushiTestPath, sushiTestInterface});
    ASSERT_TRUE(sushi.isRunning()) << "python3-dbusmock did not start";
    const QString mock = QString::fromLatin1(DBusMock::mockInterface);
    for (const auto& [method, signature] :
        {std::pair {u"ShowFile"_qs, u"sib"_qs}, std::pair {u"Close"_qs, QString()}}) {
        const QDBusMessage added = sushi.call(
            sushiTestPath, mock, u"AddMethod"_qs, {sushiTestInterface, method, signature, QString(), QString()});
        ASSERT_EQ(added.type(), QDBusMessage::ReplyMessage) << added.errorMessage().toStdString();
    }
    const QString second = u"org.gnome.NautilusPreviewer2"_qs;
    ASSERT_EQ(sushi
                  .call(sushiTestPath, mock, u"AddProperty"_qs,
                      {second, u"Visible"_qs, QVariant::fromValue(QDBusVariant(false))})
                  .type(),
        QDBusMessage::ReplyMessage);

    QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), QUuid::createUuid().toString());
    {
        SushiFilePreviewer previewer(connection);
        previewer.togglePreview(QUrl::fromLocalFile(u"/tmp/Quarterly report.pdf"_qs), 4242);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sushiTestCalls(sushi, u"ShowFile"_qs).size() == 1; }, 5000));
        EXPECT_EQ(sushiTestCalls(sushi, u"ShowFile"_qs).first(),
            (QVariantList {u"file:///tmp/Quarterly%20report.pdf"_qs, 4242, false}));

        QVariantMap visible {{u"Visible"_qs, true}};
        ASSERT_EQ(sushi.call(sushiTestPath, mock, u"UpdateProperties"_qs, {second, visible}).type(),
            QDBusMessage::ReplyMessage);
        previewer.togglePreview(QUrl::fromLocalFile(u"/tmp/Quarterly report.pdf"_qs), 4242);
        EXPECT_TRUE(QTest::qWaitFor([&] { return sushiTestCalls(sushi, u"Close"_qs).size() == 1; }, 5000));
        EXPECT_EQ(sushiTestCalls(sushi, u"ShowFile"_qs).size(), 1);
    }
    QDBusConnection::disconnectFromBus(connection.name());
}

} // namespace
} // namespace larkspire
