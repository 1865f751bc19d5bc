/*
 * Drives a real NowPlayingViewModel from QML tests and reads back what it did. Each Session holds
 * one view model together with the fakes and the manual clock it was built on. Apart from reset(),
 * the fixture's methods act on the newest Session, so lyrics, routes and recordings do not carry
 * over a reset. A track report goes to the fake source first and the clock is run afterwards,
 * because work the view model schedules waits for that clock. What the view model does ends up in
 * lists and counters on the fakes, which the getters return.
 */
#include "NowPlayingViewModelFixture.h"

#include "Features/NowPlaying/LyricsLookupKey.h"

namespace larkspire::testing {

namespace {

// Only a seek and a favorite carry their argument into the text. Shuffle and repeat give the bare
// kind, so a test cannot tell from the text which value was sent.
QString commandText(const NowPlayingCommand& command)
{
    using Kind = NowPlayingCommand::Kind;
    switch (command.kind) {
    case Kind::seek:
        return QStringLiteral("seek ") + QString::number(command.seconds);
    case Kind::setShuffle:
        return QStringLiteral("setShuffle");
    case Kind::setRepeatMode:
        return QStringLiteral("setRepeatMode");
    case Kind::setFavorite:
        return command.flag ? QStringLiteral("setFavorite true") : QStringLiteral("setFavorite false");
    case Kind::play:
        return QStringLiteral("play");
    case Kind::pause:
        return QStringLiteral("pause");
    case Kind::togglePlayPause:
        return QStringLiteral("togglePlayPause");
    case Kind::nextTrack:
        return QStringLiteral("nextTrack");
    case Kind::previousTrack:
        return QStringLiteral("previousTrack");
    }
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added later. A value without a case ends here as a null string.
    return {};
}

class FakeOutputs final : public AudioOutputRouting {
public:
    QList<AudioOutputRoute> availableRoutes() override { return routes; }
    // Records the id even when no route has it, then makes the matching route the only current
    // one. With routes 1 and 2, selecting 2 clears 1; selecting 5 leaves none current and still
    // answers true.
    bool setCurrentRoute(quint32 id) override
    {
        selections.append(id);
        for (AudioOutputRoute& route : routes) {
            route.isCurrent = route.id == id;
        }
        return true;
    }

    QList<AudioOutputRoute> routes;
    QVariantList selections;
};

class CountingOpener final : public PlaybackSourceOpening {
public:
    void open(const NowPlayingPlaybackSource&) override { ++openings; }

    int openings = 0;
};

// Answers each lookup at once with the lyrics set.
class FakeLyrics final : public LyricsProviding {
public:
    // Calls done before it returns, so the caller has its answer while still inside the lookup and
    // no clock needs to run for it.
    void lyrics(const NowPlayingSnapshot& snapshot, Completion done) override
    {
        lookups.append(snapshot.title);
        Answer answer {found, false};
        // The key is filled in at each lookup from the track asked about, so setLyrics() need not
        // know which track comes next. A track that yields no key gets an empty one.
        if (answer.lyrics) {
            answer.lyrics->trackKey = LyricsLookupKey::of(snapshot).value_or(QString());
        }
        done(answer);
    }

    std::optional<TrackLyrics> found;
    QStringList lookups;
};

} // namespace

// Member order matters: the view model comes last, so the clock and the fakes exist before it and
// are destroyed after it.
struct NowPlayingViewModelFixture::Session {
    Session()
        : viewModel({
              .service = source,
              .detailPolling = &source,
              .audioOutputRouting = outputs,
              .lyricsProvider = lyrics,
              .favoritesStore = defaults,
              .scheduler = clock,
              .playbackSourceOpener = opener,
          })
    {
        // Runs in the constructor body, when every member exists.
        viewModel.startMonitoring();
    }

    ManualScheduler clock;
    InMemoryUserDefaults defaults;
    FakeSnapshotSource source;
    FakeOutputs outputs;
    FakeLyrics lyrics;
    CountingOpener opener;
    NowPlayingViewModel viewModel;
};

NowPlayingViewModelFixture::NowPlayingViewModelFixture(QObject* parent) : QObject(parent)
{
    // session() takes the back of the vector, so there has to be one Session before QML reads any
    // property, even without a reset().
    sessions_.push_back(std::make_unique<Session>());
}

// Defined here because Session is only declared in the header, and destroying the unique_ptrs
// needs the full type.
NowPlayingViewModelFixture::~NowPlayingViewModelFixture() = default;

NowPlayingViewModel* NowPlayingViewModelFixture::viewModel() const
{
    return &session().viewModel;
}

QStringList NowPlayingViewModelFixture::commands() const
{
    QStringList texts;
    for (const NowPlayingCommand& command : session().source.sent) {
        texts.append(commandText(command));
    }
    return texts;
}

QStringList NowPlayingViewModelFixture::lyricsLookups() const
{
    return session().lyrics.lookups;
}

bool NowPlayingViewModelFixture::detailPolling() const
{
    return session().source.detailPolling;
}

int NowPlayingViewModelFixture::openings() const
{
    return session().opener.openings;
}

QVariantList NowPlayingViewModelFixture::routeSelections() const
{
    return session().outputs.selections;
}

void NowPlayingViewModelFixture::reset()
{
    // The Session is added before the signal, so a binding that reads viewModel again gets the new
    // one. Growing the vector moves only the unique_ptrs, so view model pointers handed out
    // earlier stay valid.
    sessions_.push_back(std::make_unique<Session>());
    Q_EMIT viewModelChanged();
}

void NowPlayingViewModelFixture::play(const QVariantMap& track)
{
    NowPlayingSnapshot snapshot;
    snapshot.title = track.value(QStringLiteral("title")).toString();
    snapshot.artist = track.value(QStringLiteral("artist")).toString();
    snapshot.album = track.value(QStringLiteral("album")).toString();
    snapshot.duration = track.value(QStringLiteral("duration")).toDouble();
    snapshot.elapsedTime = track.value(QStringLiteral("elapsed")).toDouble();
    snapshot.playbackRate = track.value(QStringLiteral("rate")).toDouble();
    snapshot.supportsFavorite = track.value(QStringLiteral("supportsFavorite")).toBool();
    // Fixed for each reported track: the map cannot change the playing application or its process
    // id.
    snapshot.playbackSource
        = NowPlayingPlaybackSource {QStringLiteral("mpv"), std::nullopt, 4242, std::nullopt, std::nullopt};
    // Taken from the test clock, so the snapshot's time and a later advance() lie on the same
    // timeline.
    snapshot.refreshedAt = session().clock.now();
    session().source.report(snapshot);
    session().clock.runUntilIdle();
}

void NowPlayingViewModelFixture::stop()
{
    session().source.report(std::nullopt);
    // Goes 0.01 s past the grace period, so a timer due exactly at its end is already behind the
    // clock.
    session().clock.advance(NowPlayingViewModel::transientSessionGracePeriod + 0.01);
}

void NowPlayingViewModelFixture::advance(double seconds)
{
    session().clock.advance(seconds);
}

void NowPlayingViewModelFixture::setLyrics(const QVariantList& lines)
{
    TrackLyrics lyrics;
    // Starts as synced when there is any line, and a single line without a time clears it for the
    // whole text. Lines {time 0} and {no time} give ids 0 and 1 and unsynced lyrics.
    lyrics.isSynced = !lines.isEmpty();
    qint64 id = 0;
    for (const QVariant& entry : lines) {
        const QVariantMap line = entry.toMap();
        LyricLine lyric {id++, std::nullopt, line.value(QStringLiteral("text")).toString()};
        if (line.contains(QStringLiteral("time"))) {
            lyric.startTime = line.value(QStringLiteral("time")).toDouble();
        } else {
            lyrics.isSynced = false;
        }
        lyrics.lines.append(lyric);
    }
    // An empty list still stores lyrics, only without lines; that differs from a Session where
    // setLyrics() was never called and lookups find nothing.
    session().lyrics.found = lyrics;
}

void NowPlayingViewModelFixture::setRoutes(const QVariantList& routes)
{
    QList<AudioOutputRoute>& listed = session().outputs.routes;
    // The list is replaced as a whole. A key missing from an entry becomes 0, an empty name or
    // false.
    listed.clear();
    for (const QVariant& entry : routes) {
        const QVariantMap route = entry.toMap();
        listed.append({route.value(QStringLiteral("id")).toUInt(), route.value(QStringLiteral("name")).toString(),
            route.value(QStringLiteral("transportType")).toUInt(), route.value(QStringLiteral("isCurrent")).toBool()});
    }
}

} // namespace larkspire::testing
