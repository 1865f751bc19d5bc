/*
 * Builds the previewer's D-Bus object out of dbusmock calls: the constructor claims the name, then
 * adds two methods and a property to the object. Later calls go through callMock() to the same
 * path, on dbusmock's control interface.
 */
#include "Support/NautilusPreviewerMock.h"

#include <QDBusVariant>

namespace larkspire::testing {

namespace {

const QString nautilusPreviewerPath = QStringLiteral("/org/gnome/NautilusPreviewer");
const QString nautilusPreviewerInterface = QStringLiteral("org.gnome.NautilusPreviewer");
const QString nautilusPreviewerStateInterface = QStringLiteral("org.gnome.NautilusPreviewer2");

} // namespace

NautilusPreviewerMock::NautilusPreviewerMock(const QString& busAddress)
    : mock_(
          busAddress, DBusMock::Object {nautilusPreviewerInterface, nautilusPreviewerPath, nautilusPreviewerInterface})
{
    if (!mock_.isRunning()) {
        return;
    }
    // AddMethod takes interface, name, input signature, output signature and code. "sib" is a
    // string, a 32-bit integer and a boolean; empty output and code make a call that returns
    // nothing.
    const QVariantList showFile {
        nautilusPreviewerInterface, QStringLiteral("ShowFile"), QStringLiteral("sib"), QString(), QString()};
    const QVariantList close {nautilusPreviewerInterface, QStringLiteral("Close"), QString(), QString(), QString()};
    // The value is wrapped in QDBusVariant because AddProperty expects a D-Bus variant, not a bare
    // boolean.
    const QVariantList visible {
        nautilusPreviewerStateInterface, QStringLiteral("Visible"), QVariant::fromValue(QDBusVariant(false))};
    // Stops at the first refused call, so isRunning_ is true only when all three were answered.
    isRunning_ = callMock(QStringLiteral("AddMethod"), showFile).type() == QDBusMessage::ReplyMessage
        && callMock(QStringLiteral("AddMethod"), close).type() == QDBusMessage::ReplyMessage
        && callMock(QStringLiteral("AddProperty"), visible).type() == QDBusMessage::ReplyMessage;
}

QList<QVariantList> NautilusPreviewerMock::calls(const QString& method) const
{
    return mock_.methodCalls(nautilusPreviewerPath, method);
}

bool NautilusPreviewerMock::setVisible(bool visible) const
{
    // No QDBusVariant here: a QVariantMap already travels as a map of variants.
    const QVariantMap properties {{QStringLiteral("Visible"), visible}};
    return callMock(QStringLiteral("UpdateProperties"), {nautilusPreviewerStateInterface, properties}).type()
        == QDBusMessage::ReplyMessage;
}

QDBusMessage NautilusPreviewerMock::callMock(const QString& method, const QVariantList& arguments) const
{
    return mock_.call(nautilusPreviewerPath, QString::fromLatin1(DBusMock::mockInterface), method, arguments);
}

} // namespace larkspire::testing
