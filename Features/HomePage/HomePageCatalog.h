#pragma once

// The catalogue of home pages as the views read it (the settings pages, the
// pager, the customise grid): each page's title and subtitle keys, symbol and
// tint by its raw value. A singleton of the views' module.

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class HomePageCatalog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList allPages READ allPages CONSTANT)
public:
    explicit HomePageCatalog(QObject* parent = nullptr);

    QStringList allPages() const;
    Q_INVOKABLE QString title(const QString& page);
    Q_INVOKABLE QString subtitle(const QString& page);
    Q_INVOKABLE QString icon(const QString& page);
    Q_INVOKABLE QString tint(const QString& page);
    // The page's tint as the system's standard colour of that name.
    Q_INVOKABLE QColor tintColor(const QString& page);
    // The first page of `order` that `disabled` does not hold; the media player when there is none.
    Q_INVOKABLE QString firstPage(const QStringList& order, const QStringList& disabled);
};

} // namespace larkspire
