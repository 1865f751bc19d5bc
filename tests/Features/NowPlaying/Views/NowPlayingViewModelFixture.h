#pragma once

// The program's now-playing view model for the player views' Qt Quick tests,
// fed by a test: snapshots through a fake source on a test clock, lyrics from
// a fake provider, sound outputs from a fake routing. The commands the view
// model sends are recorded as text ("pause", "seek 150", "nextTrack").
// reset() starts a fresh view model; the earlier ones live on with the
// fixture, so views a test leaves behind never see theirs go.
//
//   NowPlayingViewModelFixture { id: fixture }
//   function init() { fixture.reset() }
//   fixture.play({title: "Golden Hour", artist: "Nova", duration: 200, elapsed: 65, rate: 1})
//   createTemporaryObject(view, testCase, {viewModel: fixture.viewModel})

#include "Features/NowPlaying/FakeSnapshotSource.h"
#include "Features/NowPlaying/NowPlayingViewModel.h"

#include "Foundation/ManualScheduler.h"
#include "Support/InMemoryUserDefaults.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <vector>

namespace larkspire::testing {

class NowPlayingViewModelFixture : public QObject {
    Q_OBJECT
    Q_PROPERTY(larkspire::NowPlayingViewModel* viewModel READ viewModel NOTIFY viewModelChanged)
    // Read by the tests' functions, never bound.
    Q_PROPERTY(QStringList commands READ commands)
    // The titles lyrics were looked up for.
    Q_PROPERTY(QStringList lyricsLookups READ lyricsLookups)
    Q_PROPERTY(bool detailPolling READ detailPolling)
    // How often the playing application was asked to the front.
    Q_PROPERTY(int openings READ openings)
    // The outputs made current, by id.
    Q_PROPERTY(QVariantList routeSelections READ routeSelections)
public:
    explicit NowPlayingViewModelFixture(QObject* parent = nullptr);
    ~NowPlayingViewModelFixture() override;

    NowPlayingViewModel* viewModel() const;
    QStringList commands() const;
    QStringList lyricsLookups() const;
    bool detailPolling() const;
    int openings() const;
    QVariantList routeSelections() const;

    Q_INVOKABLE void reset();
    // Reports a track: title, artist, album, duration, elapsed, rate, supportsFavorite; what is missing is empty.
    Q_INVOKABLE void play(const QVariantMap& track);
    // Reports that nothing plays, and lets the session end.
    Q_INVOKABLE void stop();
    Q_INVOKABLE void advance(double seconds);
    // The lyrics the next lookups find: lines of {time, text}; synced when every line has a time.
    Q_INVOKABLE void setLyrics(const QVariantList& lines);
    // The outputs listed from now on: {id, name, transportType, isCurrent}.
    Q_INVOKABLE void setRoutes(const QVariantList& routes);

Q_SIGNALS:
    void viewModelChanged();

private:
    struct Session;

    Session& session() const { return *sessions_.back(); }

    std::vector<std::unique_ptr<Session>> sessions_;
};

} // namespace larkspire::testing
