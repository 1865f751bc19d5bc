/*
 * Keeps a tray icon registered with whichever watcher currently owns the watcher name.
 * Construction exports the item and its menu; setVisible(true) then takes the bus name and starts
 * an asynchronous registration in two steps, an owner lookup and a call to that owner. A change of
 * the watcher's owner undoes or restarts this. Both steps carry the generation they began under,
 * so answers overtaken by a later change are dropped, and setShown publishes the outcome.
 */
#include "Platform/Linux/StatusNotifierItem.h"

#include "Foundation/Logging.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QIcon>
#include <QImage>
#include <QtEndian>

namespace larkspire {

LARKSPIRE_LOGGER(lcStatusItem, "larkspire.platform.tray")

namespace {

// The sizes panels draw tray icons at.
constexpr int iconSizes[] = {16, 22, 24, 32, 48};
constexpr const char* watcherInterface = "org.kde.StatusNotifierWatcher";

} // namespace

// The order of the fields is the wire format, (iiay): width, height, then the bytes. The reading
// operator must take them in this same order.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierIconPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierIconPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection connection, QString title, QString iconFile, QObject* parent)
    : StatusItem(parent),
      connection_(std::move(connection)),
      title_(std::move(title)),
      iconFile_(std::move(iconFile)),
      serviceName_(QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(QCoreApplication::applicationPid())),
      watcher_(QString::fromLatin1(watcherService), connection_, QDBusServiceWatcher::WatchForOwnerChange)
{
    // QtDBus can marshal the IconPixmap property only once its types are registered, both the
    // single size and the list of them.
    qDBusRegisterMetaType<StatusNotifierIconPixmap>();
    qDBusRegisterMetaType<StatusNotifierIconPixmaps>();
    connect(&menu_, &DBusMenuExporter::chosen, this, &StatusItem::menuEntryChosen);
    connect(&watcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
        [this](const QString&, const QString&, const QString& newOwner) {
            // Stored before the early return, because the handlers of answers still under way
            // compare it with the owner they called.
            watcherOwner_ = newOwner;
            // True when the signal arrives after this owner has already taken the item, and also
            // when a watcher leaves that never took it (both names empty). Neither changes what is
            // shown.
            if (newOwner == registeredWith_) {
                return;
            }
            registeredWith_.clear();
            setShown(false);
            // With a registration under way nothing is started here: its handlers notice that
            // watcherOwner_ has changed and register again themselves.
            if (!newOwner.isEmpty() && wantsVisible_ && !isRegistering_) {
                registerWithWatcher();
            }
        });
    isExported_ = connection_.isConnected()
        && connection_.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportScriptableContents)
        && connection_.registerObject(
            QString::fromLatin1(DBusMenuExporter::objectPath), &menu_, QDBusConnection::ExportScriptableContents);
    if (!isExported_) {
        qCWarning(lcStatusItem) << "the tray icon cannot be put on the session bus: it is not shown";
    }
}

StatusNotifierItem::~StatusNotifierItem()
{
    // The name goes first, so that it never stands on the bus without the objects that hosts look
    // for under it.
    if (isExported_) {
        connection_.unregisterService(serviceName_);
        connection_.unregisterObject(QString::fromLatin1(DBusMenuExporter::objectPath));
        connection_.unregisterObject(QString::fromLatin1(objectPath));
    }
}

void StatusNotifierItem::setMenuEntries(MenuEntries entries)
{
    menu_.setEntries(std::move(entries));
}

void StatusNotifierItem::menuMayHaveChanged()
{
    menu_.refresh();
}

void StatusNotifierItem::setVisible(bool visible)
{
    // A repeated request must not raise the generation, which would discard the answer of a
    // registration still under way.
    if (visible == wantsVisible_ || !isExported_) {
        return;
    }
    wantsVisible_ = visible;
    // Needed for hiding as well: a registration answered after the icon was hidden would otherwise
    // mark it shown again.
    ++generation_;
    if (!visible) {
        connection_.unregisterService(serviceName_);
        isRegistering_ = false;
        registeredWith_.clear();
        setShown(false);
        return;
    }
    // The name must be held before the watcher is called, since it is all the watcher is told
    // about where to find the item.
    if (!connection_.registerService(serviceName_)) {
        qCWarning(lcStatusItem).noquote() << "could not take the bus name" << serviceName_ << "for the tray icon";
        return;
    }
    registerWithWatcher();
}

void StatusNotifierItem::registerWithWatcher()
{
    // Each attempt gets a number of its own. On the first showing setVisible raises 0 to 1 and
    // this line makes it 2; hiding then makes it 3, so an answer carrying 2 is ignored.
    const quint64 generation = ++generation_;
    isRegistering_ = true;
    // The watcher's owner is looked up first and the item registered with that
    // unique name: an answer does not say which connection sent it (Qt 6.8's
    // replies carry no sender), so only the name called tells which watcher took the item.
    QDBusMessage lookup = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("GetNameOwner"));
    lookup << QString::fromLatin1(watcherService);
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(lookup), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this,
        [this, generation, ownerAtCall = watcherOwner_](QDBusPendingCallWatcher* answer) {
            answer->deleteLater();
            if (generation != generation_) {
                return;
            }
            const QDBusMessage reply = answer->reply();
            if (reply.type() == QDBusMessage::ErrorMessage) {
                // A watcher that started while the lookup was under way gets the item too.
                if (!watcherOwner_.isEmpty() && watcherOwner_ != ownerAtCall) {
                    // This cannot go round endlessly: the new lookup captures the present owner,
                    // so another failure ends here unless the owner changes once more.
                    registerWithWatcher();
                    return;
                }
                isRegistering_ = false;
                qCInfo(lcStatusItem).noquote()
                    << "no status notifier host shows the tray icon:" << reply.errorMessage();
                setShown(false);
                return;
            }
            // The same generation is passed on, which makes lookup and call one attempt that a
            // single later change cancels.
            registerWith(reply.arguments().value(0).toString(), generation);
        });
}

void StatusNotifierItem::registerWith(const QString& owner, quint64 generation)
{
    QDBusMessage call = QDBusMessage::createMethodCall(owner, QString::fromLatin1(watcherPath),
        QString::fromLatin1(watcherInterface), QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    // A watcher gone since the lookup is an error at once, not a start of another.
    call.setAutoStartService(false);
    auto* pending = new QDBusPendingCallWatcher(connection_.asyncCall(call), this);
    connect(
        pending, &QDBusPendingCallWatcher::finished, this, [this, generation, owner](QDBusPendingCallWatcher* answer) {
            answer->deleteLater();
            if (generation != generation_) {
                return;
            }
            isRegistering_ = false;
            // watcherOwner_ is empty until a first owner change is seen, so with a watcher that
            // was running all along the answer itself decides. Otherwise a changed owner is dealt
            // with before the error, as the answer of a replaced watcher no longer matters either
            // way.
            const QDBusMessage reply = answer->reply();
            // A watcher that replaced this one while the call was under way gets the item too.
            if (!watcherOwner_.isEmpty() && watcherOwner_ != owner) {
                registerWithWatcher();
                return;
            }
            if (reply.type() == QDBusMessage::ErrorMessage) {
                qCInfo(lcStatusItem).noquote()
                    << "no status notifier host shows the tray icon:" << reply.errorMessage();
                setShown(false);
                return;
            }
            registeredWith_ = owner;
            setShown(true);
        });
}

void StatusNotifierItem::setShown(bool shown)
{
    // The flag is set before the signal, so a listener that calls isShown() reads the new state.
    if (shown != isShown_) {
        isShown_ = shown;
        Q_EMIT shownChanged();
    }
}

StatusNotifierIconPixmaps StatusNotifierItem::iconPixmap() const
{
    // Drawn once and kept for later reads. If no size could be drawn the list stays empty, and the
    // next read tries again.
    if (pixmaps_.isEmpty()) {
        const QIcon icon(iconFile_);
        for (const int size : iconSizes) {
            // ARGB32 holds each pixel as one 32-bit value with alpha in the top byte, which the
            // copy loop below relies on. A null image stays null through the conversion.
            const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
            if (image.isNull()) {
                continue;
            }
            // The image's own width and height are used, as an icon may return another size than
            // the one asked for. At four bytes a pixel, 16 by 16 takes 1024 bytes.
            StatusNotifierIconPixmap pixmap {image.width(), image.height(), {}};
            pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
            auto* out = reinterpret_cast<uchar*>(pixmap.argb.data());
            for (int y = 0; y < image.height(); ++y) {
                const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x, out += 4) {
                    // Writes alpha, red, green, blue whatever the machine's byte order: 0xFF112233
                    // becomes the bytes FF 11 22 33.
                    qToBigEndian<quint32>(line[x], out);
                }
            }
            pixmaps_.append(pixmap);
        }
    }
    return pixmaps_;
}

} // namespace larkspire
