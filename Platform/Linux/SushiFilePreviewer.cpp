/*
 * Toggles the desktop's file previewer over D-Bus in two asynchronous steps. togglePreview asks
 * whether the preview window is visible, and the handler of that answer sends either Close or
 * ShowFile through callSushi, which only logs a failure. No state is kept between toggles, so the
 * previewer's own answer decides each time.
 */
#include "Platform/Linux/SushiFilePreviewer.h"

#include "Foundation/Logging.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

LARKSPIRE_LOGGER(lcFilePreviewer, "larkspire.platform.preview")

namespace larkspire {

namespace {

const QString sushiService = QStringLiteral("org.gnome.NautilusPreviewer");
const QString sushiPath = QStringLiteral("/org/gnome/NautilusPreviewer");

} // namespace

SushiFilePreviewer::SushiFilePreviewer(QDBusConnection bus) : bus_(std::move(bus))
{
}

void SushiFilePreviewer::togglePreview(const QUrl& fileURL, quint64 windowID)
{
    if (!fileURL.isLocalFile() || !bus_.isConnected()) {
        return;
    }
    QDBusMessage visible = QDBusMessage::createMethodCall(
        sushiService, sushiPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    visible << QStringLiteral("org.gnome.NautilusPreviewer2") << QStringLiteral("Visible");
    // The watcher has no parent and deletes itself in its handler, which captures copies and not
    // `this`; an answer may therefore arrive after the previewer object is gone.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(visible));
    // The encoded form is plain ASCII, so Latin-1 loses nothing: a space in a file name travels as
    // %20.
    const QString uri = QString::fromLatin1(fileURL.toEncoded());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
        [bus = bus_, uri, windowID](QDBusPendingCallWatcher* pending) {
            const QDBusPendingReply<QDBusVariant> reply = *pending;
            pending->deleteLater();
            // A previewer that does not say is taken as closed.
            const bool isVisible = !reply.isError() && reply.value().variant().toBool();
            if (isVisible) {
                callSushi(bus, QStringLiteral("Close"), {});
            } else {
                // The cast sets the D-Bus type as well: an int is sent as "i", where the quint64
                // would go out as "t" and not match an "i" parameter.
                callSushi(bus, QStringLiteral("ShowFile"), {uri, static_cast<int>(windowID), false});
            }
        });
}

void SushiFilePreviewer::callSushi(const QDBusConnection& bus, const QString& method, const QVariantList& arguments)
{
    // The interface of these methods bears the same name as the service, hence sushiService twice.
    QDBusMessage message = QDBusMessage::createMethodCall(sushiService, sushiPath, sushiService, method);
    message.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [method](QDBusPendingCallWatcher* pending) {
        const QDBusPendingReply<> reply = *pending;
        if (reply.isError()) {
            qCWarning(lcFilePreviewer) << "the file previewer did not" << method << "-" << reply.error().message();
        }
        pending->deleteLater();
    });
}

} // namespace larkspire
