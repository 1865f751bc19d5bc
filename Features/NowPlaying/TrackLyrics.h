#pragma once

// Lyrics of one track, the lookup state the view model publishes, and the
// interface of a lyrics source.

#include "NowPlayingSnapshot.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>
#include <optional>

namespace larkspire {

struct LyricLine {
    qint64 id = 0;
    std::optional<double> startTime;
    QString text;

    bool operator==(const LyricLine&) const = default;
};

struct TrackLyrics {
    QString trackKey;
    QList<LyricLine> lines;
    bool isSynced = false;

    // The line sung at `position` (lit 0.18 s early); 0 before the first; none
    // unless synced. Synced lines are ordered by start time.
    std::optional<qsizetype> activeLineIndex(double position) const;

    bool operator==(const TrackLyrics&) const = default;
};

struct NowPlayingLyricsState {
    Q_GADGET
    // "idle", "loading", "loaded", "notFound" or "failed".
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(QString trackKey MEMBER trackKey)
    Q_PROPERTY(bool isSynced READ isSynced)
    // The loaded lines' texts, in order.
    Q_PROPERTY(QStringList lineTexts READ lineTexts)
    // The loaded lines' start times in seconds, in order; null for a line without one.
    Q_PROPERTY(QVariantList lineStartTimes READ lineStartTimes)

public:
    enum class Kind { idle, loading, loaded, notFound, failed };

    Kind kind = Kind::idle;
    // The key the state concerns (the lyrics' own key when loaded).
    QString trackKey;
    std::optional<TrackLyrics> lyrics;

    QString kindName() const;
    bool isSynced() const { return lyrics && lyrics->isSynced; }
    QStringList lineTexts() const;
    QVariantList lineStartTimes() const;

    bool operator==(const NowPlayingLyricsState&) const = default;
};

// A source of lyrics. lyrics() answers once, on the main thread, through
// `done`: lyrics, none (the source has none), or a failure.
class LyricsProviding {
public:
    struct Answer {
        std::optional<TrackLyrics> lyrics;
        bool failed = false;
    };
    using Completion = std::function<void(const Answer&)>;

    virtual ~LyricsProviding() = default;
    virtual void lyrics(const NowPlayingSnapshot& snapshot, Completion done) = 0;

protected:
    LyricsProviding() = default;
    LyricsProviding(const LyricsProviding&) = default;
    LyricsProviding& operator=(const LyricsProviding&) = default;
};

class InactiveLyricsProvider final : public LyricsProviding {
public:
    void lyrics(const NowPlayingSnapshot&, Completion done) override { done({}); }
};

} // namespace larkspire
