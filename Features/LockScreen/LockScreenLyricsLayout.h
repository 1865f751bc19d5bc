#pragma once

// The lock screen's synced lyrics as rows: the line sung at a moment (the
// last line with a start time no later than 0.18 s ahead, else the first),
// the nine-row window around it (filler rows of one space beyond the song's
// ends, their ids outside the line ids) and how far a row stands from the
// active one styles it.

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace larkspire {

struct LockScreenLyricLine {
    int id = 0;
    std::optional<double> startTime;
    QString text;
    bool operator==(const LockScreenLyricLine&) const = default;
};

class LockScreenLyricsLayout final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static constexpr double lead = 0.18;
    static constexpr int windowReach = 4;

    using QObject::QObject;

    // None for unsynced lyrics or none at all.
    static std::optional<int> activeLineIndex(const QList<LockScreenLyricLine>& lines, bool isSynced, double elapsed);
    static QList<LockScreenLyricLine> visibleSyncedLines(const QList<LockScreenLyricLine>& lines, int activeIndex);

    // The same for the views: lines as {id, startTime (or null), text} objects.
    Q_INVOKABLE static int activeIndexOf(const QVariantList& lines, bool isSynced, double elapsed);
    Q_INVOKABLE static QVariantList visibleRows(const QVariantList& lines, int activeIndex);
    // A row's text opacity and scale at `distance` lines from the active one.
    Q_INVOKABLE static double lineOpacity(int distance);
    Q_INVOKABLE static double lineScale(int distance);

private:
    static QList<LockScreenLyricLine> fromVariants(const QVariantList& lines);
};

} // namespace larkspire
