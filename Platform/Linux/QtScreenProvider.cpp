/*
 * Describes Qt's screens as ScreenDescription values and emits screensChanged() when a screen is
 * added, removed, made primary or given another geometry. Output name, maker, model and serial
 * number go through displayUUID() to a repeatable UUID, and the numeric ID comes from that. The
 * primary and focused screens are described in the same way, so their IDs can be matched against
 * those in screens().
 */
#include "Platform/Linux/QtScreenProvider.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QUuid>
#include <QWindow>

namespace larkspire {

namespace {

// Namespace of the name-based display UUIDs.
const QUuid displayNamespace(QStringLiteral("{6f1d3c1e-5b0a-4d57-9a43-2b8f0c9e7a11}"));

QString baseUUID(const QScreen& screen)
{
    return QtScreenProvider::displayUUID(screen.name(), screen.manufacturer(), screen.model(), screen.serialNumber());
}

// How many screens before `screen`, in Qt's order, share its identity.
int occurrenceOf(const QScreen& screen)
{
    const QString identity = baseUUID(screen);
    int earlier = 0;
    for (const auto* other : QGuiApplication::screens()) {
        if (other == &screen) {
            break;
        }
        // Of three screens with the same identity, the first gets 0, the second 1 and the third 2,
        // so the result depends on Qt's screen order.
        earlier += baseUUID(*other) == identity ? 1 : 0;
    }
    return earlier;
}

} // namespace

QtScreenProvider::QtScreenProvider(QObject* parent) : ScreenProvider(parent)
{
    const auto* app = qGuiApp;
    if (!app) {
        return;
    }
    for (auto* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        // A screen added later has to be watched as well, or its geometry changes would go
        // unnoticed.
        watch(screen);
        Q_EMIT screensChanged();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &ScreenProvider::screensChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &ScreenProvider::screensChanged);
}

void QtScreenProvider::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &ScreenProvider::screensChanged);
}

QString QtScreenProvider::displayUUID(const QString& outputName, const QString& manufacturer, const QString& model,
    const QString& serialNumber, int occurrence)
{
    // Without a serial number, output "DP-1", maker "A" and model "B" give "output:DP-1|A|B"; with
    // serial "7" they give "edid:A|B|7". The prefixes keep the two kinds apart.
    QString identity = serialNumber.isEmpty() ? QStringLiteral("output:%1|%2|%3").arg(outputName, manufacturer, model)
                                              : QStringLiteral("edid:%1|%2|%3").arg(manufacturer, model, serialNumber);
    if (occurrence > 0) {
        identity += QStringLiteral("#%1").arg(occurrence + 1);
    }
    // A version 5 UUID is a hash of the namespace and this text, so changing either gives every
    // display a new identity.
    return QUuid::createUuidV5(displayNamespace, identity).toString(QUuid::WithoutBraces).toUpper();
}

bool QtScreenProvider::isBuiltInOutput(const QString& outputName)
{
    for (const auto* prefix : {"eDP", "LVDS", "DSI"}) {
        // The name has to begin with the prefix: "eDP-1" matches, "DP-1" does not.
        if (outputName.startsWith(QLatin1StringView(prefix), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

ScreenDescription QtScreenProvider::describe(const QScreen& screen)
{
    ScreenDescription description;
    const QString uuid = displayUUID(screen.name(), screen.manufacturer(), screen.model(), screen.serialNumber(),
        qGuiApp ? occurrenceOf(screen) : 0);
    description.displayUUID = uuid;
    // A UUID starting with 12ABCDEF gives 0x12ABCDEF.
    description.displayID = QUuid::fromString(uuid).data1;
    description.name = screen.model().isEmpty() ? screen.name() : screen.model();
    description.isBuiltIn = isBuiltInOutput(screen.name());
    description.frame = screen.geometry();
    description.visibleFrame = screen.availableGeometry();
    return description;
}

QList<ScreenDescription> QtScreenProvider::screens() const
{
    QList<ScreenDescription> result;
    if (!qGuiApp) {
        return result;
    }
    for (const auto* screen : QGuiApplication::screens()) {
        result.append(describe(*screen));
    }
    return result;
}

std::optional<quint32> QtScreenProvider::primaryDisplayID() const
{
    const auto* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen) {
        return std::nullopt;
    }
    return describe(*screen).displayID;
}

std::optional<quint32> QtScreenProvider::focusedWindowDisplayID() const
{
    // focusWindow() knows only this program's windows, so there is none while another program has
    // the focus.
    const auto* window = qGuiApp ? QGuiApplication::focusWindow() : nullptr;
    if (!window || !window->screen()) {
        return std::nullopt;
    }
    return describe(*window->screen()).displayID;
}

std::optional<QPointF> QtScreenProvider::pointerLocation() const
{
    if (!qGuiApp) {
        return std::nullopt;
    }
    return QPointF(QCursor::pos());
}

} // namespace larkspire
