#pragma once

// Saves a copied image where the person chooses: the save dialog offers
// "Clipboard Image.png" and PNG files only, and the file is written
// atomically. The dialog opens on the next turn of the main loop, outside the
// work of whoever asked, and runs without blocking; cancelling does nothing, a
// failed write is shown with the system's reason. Main thread only.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace larkspire {

class SaveLocationChooser;

class SmartClipboardImageSaver final : public QObject {
    Q_OBJECT
public:
    SmartClipboardImageSaver(
        SaveLocationChooser& chooser, std::function<void(const QString&)> showFailure, QObject* parent = nullptr);

    void offer(const QByteArray& png);

    // The reason the write failed; none when the file was written.
    static std::optional<QString> write(const QString& path, const QByteArray& png);

private:
    void save(const QByteArray& png);

    SaveLocationChooser& chooser_;
    std::function<void(const QString&)> showFailure_;
};

} // namespace larkspire
