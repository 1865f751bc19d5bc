#pragma once

// The one object behind every converter surface (the notch activity, its
// panel, the home page): the file or folder chosen for conversion, the format
// the next conversion writes and the status of the latest request. It runs
// one conversion at a time through the service, drops a result that arrives
// after the person moved on (a new file, a clear, a newer request), and tells
// `onItemChange` of every change of the chosen file. Main thread only.

#include "Features/FileConverter/Services/FileConverterConversionOptions.h"
#include "Features/FileConverter/Services/FileConverterError.h"
#include "Features/FileConverter/Services/FileConverterItem.h"
#include "Features/FileConverter/Services/FileConverterOutputFormat.h"
#include "Features/FileConverter/Services/FileConverterStatus.h"

#include <QObject>
#include <QQmlEngine>
#include <QUuid>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace larkspire {

class DesktopWorkspace;
class FileConverterService;
class FileConverterTask;
class OpenFileChooser;

class FileConverterViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one converter view model is handed to the converter views")
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY itemChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY itemChanged)
    // The chosen file's type icon from the desktop's icon theme; empty without one.
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY itemChanged)
    // "idle", "converting", "converted" or "failed".
    Q_PROPERTY(QString status READ statusName NOTIFY statusChanged)
    // The raw value of the selected format ("tarGzip") and its title ("TAR.GZ").
    Q_PROPERTY(QString selectedFormat READ selectedFormatName NOTIFY selectedFormatChanged)
    Q_PROPERTY(QString selectedFormatTitle READ selectedFormatTitle NOTIFY selectedFormatChanged)
    // The format menu's entries in order, each {format, title}.
    Q_PROPERTY(QVariantList availableFormats READ availableFormatEntries NOTIFY itemChanged)
public:
    using ItemChange = std::function<void(const std::optional<FileConverterItem>& item)>;

    FileConverterViewModel(FileConverterService& service, OpenFileChooser& openPanel, DesktopWorkspace& workspace,
        QObject* parent = nullptr);
    ~FileConverterViewModel() override;

    const std::optional<FileConverterItem>& item() const { return item_; }
    const FileConverterStatus& status() const { return status_; }
    FileConverterOutputFormat selectedFormat() const { return selectedFormat_; }
    // Every assignment, of the same format too, returns a converted or failed status to idle.
    void setSelectedFormat(FileConverterOutputFormat format);
    // The chosen item's formats; without one, those of an image file.
    QList<FileConverterOutputFormat> availableFormats() const;

    // Called at once with the current item, then after every change of it.
    void setOnItemChange(ItemChange onItemChange);

    // Makes `url` the chosen item. Throws FileConverterError (code 1) when nothing exists there.
    void setFile(const QUrl& url);
    // Converts the chosen item to the selected format; nothing without an item or while converting.
    void convert(const FileConverterConversionOptions& options);
    // Shows the open dialog; a chosen file or folder becomes the item, a refused one fails the status.
    Q_INVOKABLE void chooseFileFromFinder();
    Q_INVOKABLE void clear();
    // Shows the converted file in the file manager; nothing in any other status.
    Q_INVOKABLE void revealConvertedFile();
    // The format of the raw value; an unknown one changes nothing.
    Q_INVOKABLE void selectFormat(const QString& format);

    bool hasItem() const { return item_.has_value(); }
    QString displayName() const;
    QString iconSource() const;
    QString statusName() const;
    QString selectedFormatName() const;
    QString selectedFormatTitle() const;
    QVariantList availableFormatEntries() const;

Q_SIGNALS:
    void itemChanged();
    void statusChanged();
    void selectedFormatChanged();

private:
    void cancelConversion();
    // The outcome of the request `requestID`, applied only while it is the latest.
    void handleConversionResult(const std::variant<QUrl, FileConverterError>& outcome, const QUuid& requestID);
    void setStatus(FileConverterStatus status);
    void setItem(std::optional<FileConverterItem> item);

    FileConverterService& service_;
    OpenFileChooser& openPanel_;
    DesktopWorkspace& workspace_;
    std::optional<FileConverterItem> item_;
    FileConverterOutputFormat selectedFormat_ = FileConverterOutputFormat::png;
    FileConverterStatus status_ = FileConverterStatus::idle();
    std::shared_ptr<FileConverterTask> conversionTask_;
    QUuid conversionID_ = QUuid::createUuid();
    ItemChange onItemChange_;
};

} // namespace larkspire
