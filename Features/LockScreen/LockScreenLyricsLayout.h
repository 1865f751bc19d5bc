#pragma once

// The lock screen's synced lyrics as rows: the nine-row window around the
// line being sung (TrackLyrics::activeLineIndex), with filler rows of one
// space beyond the song's ends whose ids stay outside the line ids, and how
// a row's distance from the active line styles it.

#include "Features/NowPlaying/TrackLyrics.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace larkspire {

class LockScreenLyricsLayout final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr int windowReach = 4;

    using QObject::QObject;

    static QList<LyricLine> visibleSyncedLines(const QList<LyricLine>& lines, qsizetype activeIndex);

    // For the views, lines as {id, startTime (or null), text} objects: the active line and the window.
    Q_INVOKABLE static int activeIndexOf(const QVariantList& lines, bool isSynced, double elapsed);
    Q_INVOKABLE static QVariantList visibleRows(const QVariantList& lines, int activeIndex);
    // A row's text opacity and scale at `distance` lines from the active one.
    Q_INVOKABLE static double lineOpacity(int distance);
    Q_INVOKABLE static double lineScale(int distance);

private:
    static QList<LyricLine> fromVariants(const QVariantList& lines);
};

} // namespace larkspire
