#pragma once

// The folder an empty save setting of the Screenshot Hub page saves into (the
// system screenshot folder, read when asked), shown in full.

#include <QObject>
#include <QQmlEngine>

namespace larkspire {

class ScreenshotFolders;

class ScreenshotHubPageModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the Screenshot Hub page is handed its model")
    Q_PROPERTY(QString defaultFolder READ defaultFolder CONSTANT)
public:
    explicit ScreenshotHubPageModel(const ScreenshotFolders& folders, QObject* parent = nullptr);

    QString defaultFolder() const;

private:
    const ScreenshotFolders& folders_;
};

} // namespace larkspire
