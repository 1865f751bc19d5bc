#pragma once

// Images of the desktop's icon theme for the views: "image://themeIcon/<name>"
// is the theme's icon of that name at the requested size (64 points when none
// is asked for); a name the theme lacks gives an empty image.

#include <QMimeType>
#include <QQuickImageProvider>

namespace larkspire {

class ThemeIconImageProvider final : public QQuickImageProvider {
public:
    static QString providerID() { return QStringLiteral("themeIcon"); }

    ThemeIconImageProvider() : QQuickImageProvider(QQuickImageProvider::Pixmap) { }

    // The image source of a desktop entry's icon: a file URL for an absolute
    // path, "image://themeIcon/<name>" for a theme icon name; empty for none.
    static QString imageSource(const QString& iconName);
    // The image source of a file type's icon (the type's own, else its generic
    // one); empty when the theme has neither, and the views draw the document symbol.
    static QString fileTypeSource(const QMimeType& type);

    QPixmap requestPixmap(const QString& id, QSize* size, const QSize& requestedSize) override;
};

} // namespace larkspire
