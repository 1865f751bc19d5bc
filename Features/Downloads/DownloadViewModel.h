#pragma once

// The downloads growing now, newest first, as the notch shows them. It owns
// the monitor, keeps its lists in order (the latest growth first, equal
// times the larger file first) and publishes `started` when the list becomes
// non-empty and `stopped` when it becomes empty; the list is assigned before
// the event. After a stop, lists still on their way are dropped. The views
// show the first download (`primaryDownload`). Its monitoring follows the
// downloads switch (the shell starts and stops it). Main thread only.

#include "DownloadEvent.h"
#include "DownloadMonitoring.h"

#include "Core/FeatureServices/MonitoredFeature.h"
#include "Foundation/Published.h"
#include "Platform/DesktopWorkspace.h"
#include "Platform/FileThumbnails.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>
#include <optional>

namespace larkspire {

class DownloadViewModel final : public QObject, public MonitoredFeature {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one download view model is handed to the download views")
    Q_PROPERTY(bool hasPrimaryDownload READ hasPrimaryDownload NOTIFY downloadsChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY downloadsChanged)
    Q_PROPERTY(QString directoryName READ directoryName NOTIFY downloadsChanged)
    Q_PROPERTY(double progress READ progress NOTIFY downloadsChanged)
    Q_PROPERTY(double compactProgress READ compactProgress NOTIFY downloadsChanged)
    Q_PROPERTY(QString compactPercentText READ compactPercentText NOTIFY downloadsChanged)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY downloadsChanged)
    Q_PROPERTY(QString speedLabel READ speedLabel NOTIFY downloadsChanged)
    Q_PROPERTY(QString iconSource READ iconSource NOTIFY downloadsChanged)
    Q_PROPERTY(QString thumbnailSource READ thumbnailSource NOTIFY thumbnailSourceChanged)
public:
    // The pixel size of the thumbnails asked for: the expanded view's 45 points on a doubled screen.
    static constexpr int thumbnailPixelSize = 128;

    DownloadViewModel(std::unique_ptr<DownloadMonitoring> monitor, DesktopWorkspace& workspace,
        FileThumbnails& thumbnails, QObject* parent = nullptr);
    ~DownloadViewModel() override;

    void startMonitoring() override;
    void stopMonitoring() override;

    std::optional<DownloadModel> primaryDownload() const;
    // Shows the newest download selected in the file manager, or, when its
    // file is gone (renamed at the end, removed), opens the folder it was in.
    Q_INVOKABLE void openPrimaryDownloadFolder();

    bool hasPrimaryDownload() const { return !activeDownloads.value().isEmpty(); }
    QString displayName() const;
    QString directoryName() const;
    // 0.08 without a download.
    double progress() const;
    double compactProgress() const;
    QString compactPercentText() const;
    QString progressLabel() const;
    QString speedLabel() const;
    // The file type's icon from the desktop's icon theme; empty when the theme has none.
    QString iconSource() const;
    // The file's thumbnail image; empty until one is found.
    QString thumbnailSource() const { return thumbnailSource_; }

    Published<DownloadList> activeDownloads {{}, [this] { Q_EMIT downloadsChanged(); }};
    // Only ever set at a transition, so two events in a row differ.
    Published<std::optional<DownloadEvent>> event;

Q_SIGNALS:
    void downloadsChanged();
    void thumbnailSourceChanged();

private:
    void apply(DownloadList snapshot);
    void commit(DownloadList list, bool emitEvent);
    void followThumbnail();

    std::unique_ptr<DownloadMonitoring> monitor_;
    DesktopWorkspace& workspace_;
    FileThumbnails& thumbnails_;
    bool hasStartedMonitoring_ = false;
    bool ignoresMonitorSnapshots_ = false;
    QString thumbnailPath_;
    QString thumbnailSource_;
};

} // namespace larkspire
