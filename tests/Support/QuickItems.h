#pragma once

// Finding a view's items by object name, delegates of repeaters and views
// included (they are child items, not QObject children, of what holds them),
// and the texts a view shows that are localisation keys.

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQmlProperty>
#include <QQuickItem>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <optional>

namespace larkspire::testing {

// The items named `name` below `root` (itself included), breadth first.
inline QList<QQuickItem*> findItems(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    QList<QQuickItem*> pending {root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item->objectName() == name) {
            found.append(item);
        }
        pending.append(item->childItems());
    }
    return found;
}

// The first item named `name` below `root`, or null.
inline QQuickItem* findItem(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> found = findItems(root, name);
    return found.isEmpty() ? nullptr : found.first();
}

// Waits until `item` rests on screen: two looks a tenth of a second apart find it
// in the same place at the same size (views slide and grow in, and a loaded
// machine draws their frames late). The limit only ends a test that fails, as
// does the item going while it is watched.
inline bool waitUntilAtRest(const QQuickItem* item)
{
    const QPointer<const QQuickItem> watched(item);
    std::optional<QRectF> last;
    return QTest::qWaitFor(
               [&] {
                   if (!watched) {
                       return true;
                   }
                   const QRectF now(item->mapToGlobal(QPointF(0, 0)), item->size());
                   const bool rests = last == now;
                   last = now;
                   if (!rests) {
                       QTest::qWait(100);
                   }
                   return rests;
               },
               20000)
        && watched;
}

// The items below `root` (itself included) drawn through an item layer
// (`layer.enabled`). Under the software renderer such a layer paints through a
// flip where Qt 6.4's raster engine reads outside the pixmaps of shrunk items
// and crashes, so views drawn there must have none.
inline QList<QQuickItem*> itemsWithLayers(QQuickItem* root)
{
    QList<QQuickItem*> found;
    QList<QQuickItem*> pending {root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (QQmlProperty::read(item, QStringLiteral("layer.enabled")).toBool()) {
            found.append(item);
        }
        pending.append(item->childItems());
    }
    return found;
}

// Calls `visit` with `root` and every item below it that is shown: visible and
// not fully transparent, as are all the items above it.
inline void forEachShownItem(QQuickItem* root, const std::function<void(QQuickItem*)>& visit)
{
    QList<QQuickItem*> pending {root};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item->isVisible() || item->opacity() <= 0) {
            continue;
        }
        visit(item);
        pending.append(item->childItems());
    }
}

// The texts shown below `root` that are localisation keys ("settings.notch.display.title"): a lookup
// that finds no text gives its key. Only what is on screen counts: items that are visible and not
// fully transparent, with their texts and the placeholders of empty fields. Host names and
// reverse-DNS application ids ("api.example.org", "org.gnome.Terminal") are no keys.
inline QStringList shownLocalisationKeys(QQuickItem* root)
{
    static const QRegularExpression key(QStringLiteral("^[a-z][A-Za-z0-9]*(\\.[A-Za-z][A-Za-z0-9]*)+$"));
    static const QRegularExpression domain(QStringLiteral("^(com|org|net|io|app|dev)\\.|\\.(com|org|net|io|app|dev)$"));
    QStringList found;
    forEachShownItem(root, [&](QQuickItem* item) {
        if (item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) {
            QStringList texts {item->property("text").toString()};
            if (texts.first().isEmpty()) {
                texts << item->property("placeholderText").toString();
            }
            for (const QString& text : texts) {
                if (key.match(text).hasMatch() && !domain.match(text).hasMatch() && !found.contains(text)) {
                    found << text;
                }
            }
        }
    });
    return found;
}

// The texts below `root` that are shown cut ("Create a Unique Na…", or lines
// past the last one shown), each with the item's object name where it has one.
// A text cut in the middle is a path or an address shown so on purpose.
inline QStringList shownCutTexts(QQuickItem* root)
{
    QStringList found;
    forEachShownItem(root, [&](QQuickItem* item) {
        // Text.ElideMiddle. A text in a transparent colour is none shown (a field's own
        // placeholder where the field draws one of its own).
        if (item->inherits("QQuickText") && item->property("truncated").toBool() && item->property("elide").toInt() != 2
            && item->property("color").value<QColor>().alpha() > 0) {
            const QString name = item->objectName();
            found << (name.isEmpty() ? QString() : name + QStringLiteral(": ")) + item->property("text").toString()
                    + QStringLiteral(" (%1 of %2 wide)").arg(item->width()).arg(item->implicitWidth());
        }
    });
    return found;
}

} // namespace larkspire::testing
