#pragma once

// The saved recording on show as a card: its file, its thumbnail and its
// length ("00:00" until the movie has been read, off the main thread). A new
// result replaces the one on show at once, and a length read for an earlier
// one is dropped. A dismissal tells the listener at once and clears the card
// 0.35 s later (unless another result came meanwhile), so that the card keeps
// its content while the notch hides it. Main thread only.

#include "Foundation/Scheduler.h"
#include "Foundation/SerialQueue.h"

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace larkspire {

class DesktopWorkspace;
class MovieFiles;

struct ScreenRecordingResultModel {
    QUuid id;
    QString filePath;
    QImage thumbnail;
    QString formattedDuration;

    // The same result: thumbnail and length take no part.
    bool operator==(const ScreenRecordingResultModel& other) const
    {
        return id == other.id && filePath == other.filePath;
    }
};

class ScreenRecordingResultViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the program's one saved-recording view model is handed to the card")
    Q_PROPERTY(bool hasResult READ hasResult NOTIFY activeResultChanged)
    Q_PROPERTY(QString formattedDuration READ formattedDuration NOTIFY activeResultChanged)
    Q_PROPERTY(QString savedLocation READ savedLocation NOTIFY activeResultChanged)
    Q_PROPERTY(QString thumbnailSource READ thumbnailSource NOTIFY activeResultChanged)
public:
    static constexpr double resetDelay = 0.35;

    ScreenRecordingResultViewModel(
        MovieFiles& movies, DesktopWorkspace& workspace, Scheduler& scheduler, QObject* parent = nullptr);
    ~ScreenRecordingResultViewModel() override;

    // The movie's length as the card shows it: the nearest whole second
    // (halves up), "mm:ss"; "00:00" for a movie without a readable length.
    static QString formatDuration(std::optional<double> seconds);

    void setRecordingResult(const QString& filePath, const QImage& thumbnail);
    const std::optional<ScreenRecordingResultModel>& activeResult() const { return activeResult_; }

    // Opens the movie with the desktop's player and dismisses; a movie gone leaves the card.
    Q_INVOKABLE void openVideo();
    // Moves the movie to the trash (a failure is silent) and dismisses, in every case.
    Q_INVOKABLE void deleteVideo();
    Q_INVOKABLE void dismiss();

    bool hasResult() const { return activeResult_.has_value(); }
    QString formattedDuration() const;
    // The display name of the folder holding the movie; without one, of the Desktop.
    QString savedLocation() const;
    // The thumbnail as an image URL; empty without a result.
    QString thumbnailSource() const;

    std::function<void(const ScreenRecordingResultModel&)> onResultReady;
    std::function<void()> onResultDismissed;

    // Blocks until the lengths asked for so far are read. For tests.
    void waitUntilIdle() { queue_.waitUntilIdle(); }

Q_SIGNALS:
    void activeResultChanged();

private:
    void readDuration(const ScreenRecordingResultModel& result);
    void applyDuration(const QUuid& id, const QString& text);

    MovieFiles& movies_;
    DesktopWorkspace& workspace_;
    Scheduler& scheduler_;
    std::optional<ScreenRecordingResultModel> activeResult_;
    QString thumbnailSource_;
    SerialQueue queue_ {QStringLiteral("com.larkspire.screenRecording.result")};
};

} // namespace larkspire
