#pragma once

// What the Screenshot Hub page shows of folders: a stored save path as text
// ("~" for the home folder), the path a chosen folder is stored as, and the
// full path of the folder the empty setting saves into: the pictures folder's
// "Screenshots" when it is a folder, else the Desktop.

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace larkspire {

class ScreenshotHubPageModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString defaultFolder READ defaultFolder CONSTANT)
public:
    using QObject::QObject;

    QString defaultFolder() const;
    Q_INVOKABLE QString formattedPath(const QString& path) const;
    Q_INVOKABLE QString storedPath(const QUrl& folder) const;
};

} // namespace larkspire
