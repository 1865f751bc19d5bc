#pragma once

// Freedesktop theme icons for views, by name: "image://themeIcon/edit-paste".
// source() gives an empty URL for a name the icon theme lacks, so a view shows
// no icon rather than failing to load one. Main thread only.

#include <QQuickImageProvider>
#include <QUrl>

class QQmlEngine;

namespace larkspire {

class ThemeIconImageProvider : public QQuickImageProvider {
public:
    ThemeIconImageProvider();

    // Adds the provider to `engine` unless it has it already.
    static void installOn(QQmlEngine& engine);
    static QUrl source(const QString& iconName);

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace larkspire
