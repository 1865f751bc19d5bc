/*
 * Puts a ShowItems method on a mocked file manager object and reads back the calls made to it. The
 * mock's own call log is the only record, so each reading covers the calls since the start.
 */
#include "Support/FileManagerMock.h"

#include <QDBusMetaType>

namespace larkspire::testing {

namespace {

const QString fileManagerPath = QStringLiteral("/org/freedesktop/FileManager1");
const QString fileManagerInterface = QStringLiteral("org.freedesktop.FileManager1");

} // namespace

FileManagerMock::FileManagerMock(const QString& busAddress)
    : mock_(busAddress, DBusMock::Object {fileManagerInterface, fileManagerPath, fileManagerInterface})
{
    // "ass" takes a list of strings and a string; the empty signature and body make it return
    // nothing.
    isRunning_ = mock_.isRunning()
        && mock_.call(fileManagerPath, QString::fromLatin1(DBusMock::mockInterface), QStringLiteral("AddMethod"),
                    {fileManagerInterface, QStringLiteral("ShowItems"), QStringLiteral("ass"), QString(), QString()})
                .type()
            == QDBusMessage::ReplyMessage;
}

QList<QStringList> FileManagerMock::shownItems() const
{
    QList<QStringList> shown;
    for (const QVariantList& arguments : mock_.methodCalls(fileManagerPath, QStringLiteral("ShowItems"))) {
        // A call without arguments has no list to read and is left out.
        if (!arguments.isEmpty()) {
            shown.append(qdbus_cast<QStringList>(arguments.constFirst()));
        }
    }
    return shown;
}

} // namespace larkspire::testing
