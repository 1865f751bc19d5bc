import QtQuick
import QtTest
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.LockScreen
import LarkspireTest

TestCase {
    id: testCase
    name: "LockScreenViews"
    when: windowShown
    visible: true
    width: 700
    height: 400

    LockScreenManagerFixture {
        id: fixture
    }
    NowPlayingViewModelFixture {
        id: player
    }
    Component {
        id: nowPlayingCard
        LockScreenNowPlayingView {
            width: 340
            height: 180
            viewModel: player.viewModel
            mediaSettings: fixture.mediaSettings
        }
    }
    Component {
        id: mediaPanel
        LockScreenNowPlayingPanelView {
            width: 1440
            height: 900
            settings: fixture.settings
            mediaSettings: fixture.mediaSettings
            viewModel: player.viewModel
            lockScreenManager: fixture.manager
            animator: fixture.animator
        }
    }
    Component {
        id: glyphView
        Item {
            id: host
            property alias view: inner
            property bool pill: false
            property real scale: 1
            width: 245
            height: 38
            NotchEnvironment.isDynamicIsland: pill
            NotchEnvironment.notchScale: scale
            LockScreenNotchView {
                id: inner
                anchors.fill: parent
                model: fixture.manager
            }
        }
    }
    Component {
        id: widgetPreview
        LockScreenWidgetAppearancePickerPreview { }
    }
    Component {
        id: surface
        LockScreenWidgetSurface {
            width: 200
            height: 120
        }
    }

    Component {
        id: lyricsView
        LockScreenLyricsContentView {
            width: 520
            height: 520
        }
    }
    Component {
        id: clockView
        LockScreenClockView { }
    }

    function syncedLines(starts) {
        return starts.map((start, index) => ({id: index, startTime: start, text: "Line " + index}))
    }

    function init() {
        fixture.setFlags(false, false)
        fixture.resetSettings()
        player.reset()
    }
    function findChild(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function test_glyphPaddingsFollowTheFormAndTheScale_data() {
        return [
            {tag: "notch", pill: false, scale: 1, glyph: 16, leading: 14, trailing: 14},
            {tag: "notch at half scale", pill: false, scale: 0.5, glyph: 16, leading: 7, trailing: 7},
            {tag: "pill", pill: true, scale: 1, glyph: 14, leading: 6, trailing: 8},
        ]
    }
    function test_glyphPaddingsFollowTheFormAndTheScale(data) {
        const host = createTemporaryObject(glyphView, testCase, {pill: data.pill, scale: data.scale})
        const glyph = findChild(host, "lockScreenGlyph")
        verify(glyph)
        compare(glyph.pointSize, data.glyph)
        const row = glyph.parent
        compare(row.anchors.leftMargin, data.leading)
        compare(row.anchors.rightMargin, data.trailing)
    }

    function test_theGlyphAndTheWordFollowTheLockFlags_data() {
        return [
            {tag: "locked", locked: true, preparing: false, symbol: "lock.fill", word: "Locked"},
            {tag: "preparing", locked: false, preparing: true, symbol: "lock.fill", word: "Locked"},
            {tag: "unlocked", locked: false, preparing: false, symbol: "lock.open.fill", word: "Unlocked"},
        ]
    }
    function test_theGlyphAndTheWordFollowTheLockFlags(data) {
        const host = createTemporaryObject(glyphView, testCase)
        host.view.style = "enlarged"
        fixture.setFlags(data.locked, data.preparing)
        compare(findChild(host, "lockScreenGlyph").symbolName, data.symbol)
        const word = findChild(host, "lockScreenWord")
        verify(word.visible)
        compare(word.text, data.word)
        // The compact style shows the glyph alone.
        host.view.style = "compact"
        verify(!word.visible)
    }

    function test_thePreviewTakesItsScaledSize() {
        const preview = createTemporaryObject(widgetPreview, testCase)
        fuzzyCompare(preview.width, 129.2, 0.001)
        fuzzyCompare(preview.height, 77.52, 0.001)
        compare(findChild(preview, "previewEqualizer").children.length, 6)
        const progress = findChild(preview, "previewProgress")
        fuzzyCompare(progress.width / progress.parent.width, 81 / 214, 0.001)
    }

    function test_theVeilFollowsTheBrightness_data() {
        return [
            {tag: "neutral", brightness: 1.0, color: "white", opacity: 0},
            {tag: "0.9", brightness: 0.9, color: "black", opacity: 0.055},
            {tag: "0.5 as 0.75", brightness: 0.5, color: "black", opacity: 0.1375},
            {tag: "1.1", brightness: 1.1, color: "white", opacity: 0.042},
            {tag: "2.0 as 1.25", brightness: 2.0, color: "white", opacity: 0.105},
        ]
    }
    function test_theVeilFollowsTheBrightness(data) {
        const plate = createTemporaryObject(surface, testCase, {brightness: data.brightness})
        const veil = findChild(plate, "widgetSurfaceVeil")
        fuzzyCompare(veil.opacity, data.opacity, 0.0001)
        verify(Qt.colorEqual(veil.color, data.color))
    }

    function test_theGlassVariantPicksTheGlassStyle() {
        const plate = createTemporaryObject(surface, testCase, {style: "liquidGlass", liquidGlassVariant: 9})
        const glass = findChild(plate, "widgetSurfaceGlass")
        verify(glass.visible)
        compare(glass.style, "clear")
        plate.liquidGlassVariant = 10
        compare(glass.style, "regular")
        verify(!findChild(plate, "widgetSurfaceTint").visible)
        plate.tintStyle = "accent"
        verify(findChild(plate, "widgetSurfaceTint").visible)
    }

    function test_theActiveLineLeadsTheMusicBy018Seconds_data() {
        return [
            {tag: "just before the second line", starts: [0, 5, 10], elapsed: 4.9, index: 1},
            {tag: "too early for it", starts: [0, 5, 10], elapsed: 4.7, index: 0},
            {tag: "the last line", starts: [0, 5, 10], elapsed: 10, index: 2},
            {tag: "before the first line", starts: [3, 8], elapsed: 2.81, index: 0},
        ]
    }
    function test_theActiveLineLeadsTheMusicBy018Seconds(data) {
        compare(LockScreenLyricsLayout.activeIndexOf(syncedLines(data.starts), true, data.elapsed), data.index)
    }

    function test_theSyncedWindowHasNineRowsWithFillersBeyondTheSong() {
        const view = createTemporaryObject(lyricsView, testCase,
            {lyricsState: "loaded", lines: syncedLines([0, 5, 10]), activeIndex: 0})
        compare(view.rows.length, 9)
        compare(view.rows.map(row => row.id), [-4, -3, -2, -1, 0, 1, 2, 3, 4])
        compare(view.rows[0].text, " ")
        verify(view.rows[0].startTime === null)
        view.activeIndex = 2
        const active = findChild(view, "lyricRow2")
        compare(active.font.pixelSize, 38)
        fuzzyCompare(active.color.a, 0.98, 0.01)
        compare(active.leftPadding, 0)
        const filler = findChild(view, "lyricRow-1")
        compare(filler.distance, -3)
        fuzzyCompare(filler.color.a, 0.24, 0.01)
        fuzzyCompare(LockScreenLyricsLayout.lineScale(-3), 0.865, 0.0001)
        compare(filler.leftPadding, 10)
        verify(!filler.canTap)
        fuzzyCompare(LockScreenLyricsLayout.lineOpacity(7), 0.17, 0.0001)
        fuzzyCompare(LockScreenLyricsLayout.lineScale(7), 0.82, 0.0001)
    }

    function test_advancingALineGlidesTheRowsThatStay() {
        const view = createTemporaryObject(lyricsView, testCase,
            {lyricsState: "loaded", lines: syncedLines([0, 5, 10, 15, 20, 25]), activeIndex: 1})
        const staying = findChild(view, "lyricRow3")
        const leaving = findChild(view, "lyricRow-3")
        tryVerify(() => leaving.opacity === 1)
        const before = staying.mapToItem(view, 0, 0).y
        let between = false
        staying.yChanged.connect(() => between = between || staying.y % 1 !== 0)
        let fading = false
        leaving.opacityChanged.connect(() => fading = fading || (leaving.opacity > 0 && leaving.opacity < 1))

        view.activeIndex = 2
        compare(findChild(view, "lyricRow3"), staying)
        compare(staying.distance, 1)
        tryVerify(() => findChild(view, "lyricRow6") !== null, 5000, "a new bottom row")
        const entering = findChild(view, "lyricRow6")
        tryVerify(() => entering.opacity === 1, 5000)
        tryVerify(() => findChild(view, "lyricRow-3") === null, 5000)
        tryVerify(() => staying.mapToItem(view, 0, 0).y < before - 30, 5000)
        verify(between, "glided through the places between")
        verify(fading, "the top row faded out")
    }

    // Red content over the white window: how much of it shows, 0 to 1.
    function redness(image, x, y) {
        const p = image.pixel(x, y)
        return p.r - p.g
    }
    function test_theTopAndBottomSixthFadeOut() {
        const view = createTemporaryObject(lyricsView, testCase, {lyricsState: "notFound", width: 200, height: 200})
        const content = findChild(view, "lockScreenLyricsMessage").parent
        Qt.createQmlObject('import QtQuick; Rectangle { anchors.fill: parent; color: "red" }', content)
        waitForRendering(view)
        const image = grabImage(view)
        verify(redness(image, 100, 100) > 0.95, "the middle shows fully")
        verify(redness(image, 100, 1) < 0.1, "the top edge fades: " + redness(image, 100, 1))
        verify(redness(image, 100, 198) < 0.1, "the bottom edge fades: " + redness(image, 100, 198))
        fuzzyCompare(redness(image, 100, 16), 0.5, 0.15)
        fuzzyCompare(redness(image, 100, 184), 0.5, 0.15)
        verify(redness(image, 100, 36) > 0.95, "full below the top sixth: " + redness(image, 100, 36))
        verify(redness(image, 100, 164) > 0.95, "full above the bottom sixth: " + redness(image, 100, 164))
    }

    function test_aTapOnASyncedLineSeeksToIt() {
        const view = createTemporaryObject(lyricsView, testCase,
            {lyricsState: "loaded", lines: syncedLines([0, 5, 10]), activeIndex: 1})
        const seeks = createTemporaryObject(signalSpyComponent, testCase, {target: view, signalName: "seek"})
        mouseClick(findChild(view, "lyricRow2"))
        compare(seeks.count, 1)
        compare(seeks.signalArguments[0][0], 10)
    }

    function test_theOtherStatesShowTheirOwnContent_data() {
        return [
            {tag: "not found", lyricsState: "notFound", shown: "lockScreenLyricsMessage", text: "The lyrics were not found"},
            {tag: "failed", lyricsState: "failed", shown: "lockScreenLyricsMessage", text: "The lyrics didn't load"},
            {tag: "loading", lyricsState: "loading", shown: "lockScreenLyricsLoading"},
        ]
    }
    function test_theOtherStatesShowTheirOwnContent(data) {
        const view = createTemporaryObject(lyricsView, testCase, {lyricsState: data.lyricsState})
        const shown = findChild(view, data.shown)
        verify(shown.visible)
        if (data.text)
            compare(shown.text, data.text)
        verify(!findChild(view, "lockScreenSyncedLyrics").visible)
    }

    function test_theClockShowsTheTwentyFourHourTimeAndTheLocalesShortDate_data() {
        return [
            {tag: "midnight", date: new Date(2026, 11, 14, 0, 0), time: "00:00", locale: "en_GB", text: "Mon 14 Dec"},
            {tag: "evening", date: new Date(2026, 11, 14, 21, 5), time: "21:05", locale: "fr_FR", text: "Lun. 14 déc."},
        ]
    }
    function test_theClockShowsTheTwentyFourHourTimeAndTheLocalesShortDate(data) {
        compare(LockScreenClockText.timeText(data.date), data.time)
        compare(LockScreenClockText.dateTextIn(data.date, data.locale), data.text)
        const clock = createTemporaryObject(clockView, testCase, {date: data.date})
        compare(findChild(clock, "lockScreenClockTime").text, data.time)
        compare(findChild(clock, "lockScreenClockDate").text, LockScreenClockText.dateText(data.date))
    }

    // The centre of an item relative to the middle of the panel.
    function offsetFromMiddle(item, panel) {
        const centre = item.mapToItem(panel, item.width / 2, item.height / 2)
        return Qt.point(centre.x - panel.width / 2, centre.y - panel.height / 2)
    }

    function test_theCardShowsAPlaceholderWithNothingPlaying() {
        const card = createTemporaryObject(nowPlayingCard, testCase)
        compare(findChild(card, "lockScreenCardTitle").text, "Nothing Playing")
        compare(findChild(card, "lockScreenCardArtist").text, "Play something to see it here")
        compare(findChild(card, "lockScreenCardPlayPause").systemImage, "play.fill")
        const bar = findChild(card, "lockScreenCardProgress")
        compare(bar.progress, 0)
        verify(!bar.isInteractive)
        findChild(card, "lockScreenCardNext").triggered()
        findChild(card, "lockScreenCardPlayPause").triggered()
        compare(player.commands, ["nextTrack", "togglePlayPause"])
    }

    function test_theCardsPositionFollowsThePlayerAndTheFinger() {
        player.play({title: "Golden Hour", artist: "Nova", duration: 120, elapsed: 30, rate: 1})
        player.advance(10)
        const card = createTemporaryObject(nowPlayingCard, testCase)
        const bar = findChild(card, "lockScreenCardProgress")
        fuzzyCompare(bar.progress, 40 / 120, 0.001)
        fuzzyCompare(bar.displayedElapsedTime, 40, 0.01)
        verify(bar.isInteractive)
        bar.scrubChanged(1.4)
        compare(bar.progress, 1)
        compare(bar.displayedElapsedTime, 120)
        bar.scrubChanged(0.5)
        compare(bar.displayedElapsedTime, 60)
        bar.scrubEnded(0.5)
        compare(player.commands, ["seek 60"])
        compare(card.scrubProgress, -1)
    }

    function test_playingStartsAboveTheThreshold_data() {
        return [
            {tag: "0.001 is paused", rate: 0.001, symbol: "play.fill", interval: 30000},
            {tag: "0.0011 plays", rate: 0.0011, symbol: "pause.fill", interval: 1000},
        ]
    }
    function test_playingStartsAboveTheThreshold(data) {
        player.play({title: "Golden Hour", artist: "Nova", duration: 200, elapsed: 5, rate: data.rate})
        const card = createTemporaryObject(nowPlayingCard, testCase)
        compare(findChild(card, "lockScreenCardPlayPause").systemImage, data.symbol)
        compare(findChild(card, "lockScreenCardEqualizer").isPlaying, data.rate > 0.001)
        compare(card.isPlaying ? 1000 : 30000, data.interval)
    }

    function test_theCardMakesRoomForTheTextsWhileTheArtworkIsLarge_data() {
        return [
            {tag: "compact", expanded: false, scale: 1, artwork: true, width: 180},
            {tag: "expanded", expanded: true, scale: 1, artwork: false, width: 260},
        ]
    }
    function test_theCardMakesRoomForTheTextsWhileTheArtworkIsLarge(data) {
        player.play({title: "Golden Hour", artist: "Nova", duration: 200, elapsed: 5, rate: 1})
        const card = createTemporaryObject(nowPlayingCard, testCase, {isArtworkExpanded: data.expanded})
        const requests = createTemporaryObject(signalSpyComponent, testCase,
            {target: card, signalName: "artworkExpansionRequested"})
        compare(findChild(card, "lockScreenCardArtwork").visible, data.artwork)
        compare(findChild(card, "lockScreenCardTitle").frameWidth, data.width)
        compare(findChild(card, "lockScreenCardArtist").frameWidth, data.width)
        findChild(card, "lockScreenCardTitles").clicked()
        compare(requests.signalArguments[0][0], !data.expanded)
        if (data.artwork) {
            findChild(card, "lockScreenCardArtwork").clicked()
            compare(requests.signalArguments[1][0], true)
        }
    }

    function test_theEndButtonsFollowTheirSettingsAndTheTransportStays() {
        player.play({title: "Golden Hour", artist: "Nova", duration: 200, elapsed: 5, rate: 1})
        const card = createTemporaryObject(nowPlayingCard, testCase)
        const playPause = findChild(card, "lockScreenCardPlayPause")
        const before = playPause.mapToItem(card, 0, 0)
        verify(findChild(card, "lockScreenCardFavorite").visible)
        verify(findChild(card, "lockScreenCardOutput").visible)
        fixture.mediaSettings.isNowPlayingFavoriteButtonVisible = false
        verify(!findChild(card, "lockScreenCardFavorite").visible)
        verify(findChild(card, "lockScreenCardOutput").visible)
        fixture.mediaSettings.isNowPlayingOutputDeviceButtonVisible = false
        verify(!findChild(card, "lockScreenCardOutput").visible)
        compare(playPause.mapToItem(card, 0, 0), before)
        fuzzyCompare(before.x + playPause.width / 2, card.width / 2, 0.5)
    }

    function test_theProgressTintFollowsItsSetting_data() {
        return [
            {tag: "default", style: "default", stops: 0, runsDown: false},
            {tag: "artwork", style: "artwork", stops: 2, runsDown: true},
            {tag: "accent", style: "systemAccent", stops: 2, runsDown: false},
        ]
    }
    function test_theProgressTintFollowsItsSetting(data) {
        fixture.mediaSettings.nowPlayingProgressTintStyle = data.style
        const card = createTemporaryObject(nowPlayingCard, testCase)
        const bar = findChild(card, "lockScreenCardProgress")
        compare(bar.tintColors.length, data.stops)
        compare(bar.tintRunsDown, data.runsDown)
    }

    function test_thePanelsLayersFollowItsPresentation_data() {
        return [
            {tag: "compact", expanded: false, lyrics: true, cover: false, lyricsShown: false, artworkX: 0,
                playerY: 170, playerHeight: 180},
            {tag: "expanded with lyrics", expanded: true, lyrics: true, cover: true, lyricsShown: true, artworkX: -305,
                playerY: 270, playerHeight: 160},
            {tag: "expanded without lyrics", expanded: true, lyrics: false, cover: true, lyricsShown: false,
                artworkX: 0, playerY: 270, playerHeight: 160},
        ]
    }
    function test_thePanelsLayersFollowItsPresentation(data) {
        player.play({title: "Golden Hour", artist: "Nova", album: "Dawn", duration: 200, elapsed: 5, rate: 1})
        fixture.settings.isLockScreenLyricsEnabled = data.lyrics
        fixture.settings.isLockScreenArtworkExpanded = data.expanded
        const panel = createTemporaryObject(mediaPanel, testCase, {isArtworkExpanded: data.expanded})
        compare(panel.isArtworkExpanded, data.expanded)
        compare(findChild(panel, "lockScreenPanelCover").visible, data.cover)
        compare(findChild(panel, "lockScreenPanelClock").visible, data.expanded)
        compare(findChild(panel, "lockScreenPanelLyrics").visible, data.lyricsShown)
        const player_ = findChild(panel, "lockScreenPanelPlayer")
        compare(player_.height, data.playerHeight)
        compare(offsetFromMiddle(player_, panel).y, data.playerY)
        if (data.expanded) {
            const clock = findChild(panel, "lockScreenPanelClock")
            compare(offsetFromMiddle(clock, panel).y, -320)
            const artwork = findChild(panel, "lockScreenPanelArtwork")
            compare(offsetFromMiddle(artwork, panel), Qt.point(data.artworkX, -42))
        }
        compare(player.lyricsLookups.length, data.lyricsShown ? 1 : 0)
        compare(findChild(panel, "lockScreenPanelCard").isArtworkExpanded, data.expanded)
    }

    function test_theCompactCardMovesWithTheVerticalOffset() {
        fixture.settings.mediaPanelVerticalOffset = -170
        const panel = createTemporaryObject(mediaPanel, testCase)
        compare(offsetFromMiddle(findChild(panel, "lockScreenPanelPlayer"), panel), Qt.point(0, 0))
    }

    function test_thePresentationIsRememberedAndDrivesTheLyrics() {
        player.play({title: "Golden Hour", artist: "Nova", album: "Dawn", duration: 200, elapsed: 5, rate: 1})
        const panel = createTemporaryObject(mediaPanel, testCase)
        findChild(panel, "lockScreenCardTitles").clicked()
        verify(panel.isArtworkExpanded)
        verify(fixture.settings.isLockScreenArtworkExpanded)
        tryVerify(() => findChild(panel, "lockScreenPanelLyrics").visible)
        compare(player.lyricsLookups, ["Golden Hour"])
        // The same track again looks nothing up; a new one does.
        player.play({title: "Golden Hour", artist: "Nova", album: "Dawn", duration: 200, elapsed: 9, rate: 1})
        compare(player.lyricsLookups, ["Golden Hour"])
        player.play({title: "Blue Noon", artist: "Nova", album: "Dawn", duration: 180, elapsed: 0, rate: 1})
        // The new track is presented half-way through the artwork's turn.
        player.advance(1)
        compare(player.lyricsLookups, ["Golden Hour", "Blue Noon"])
        // A change made elsewhere does not switch the shown presentation.
        fixture.settings.isLockScreenArtworkExpanded = false
        verify(panel.isArtworkExpanded)
        findChild(panel, "lockScreenPanelArtwork").clicked()
        verify(!panel.isArtworkExpanded)
        verify(!fixture.settings.isLockScreenArtworkExpanded)
        tryVerify(() => !findChild(panel, "lockScreenPanelLyrics").visible)
    }

    // The clock slides in from the top, the lyrics from the trailing edge and
    // the artwork grows from 0.82, each fading in, while the card moves down
    // and grows shorter; a tap on the artwork folds them away again with its
    // own spring.
    function test_theCoversLayersEnterAndLeaveWithTheirTransitions() {
        player.play({title: "Golden Hour", artist: "Nova", album: "Dawn", duration: 200, elapsed: 5, rate: 1})
        fixture.settings.isLockScreenLyricsEnabled = true
        const panel = createTemporaryObject(mediaPanel, testCase)
        const clock = findChild(panel, "lockScreenPanelClock")
        const artwork = findChild(panel, "lockScreenPanelArtwork")
        const lyrics = findChild(panel, "lockScreenPanelLyrics")
        const card = findChild(panel, "lockScreenPanelPlayer")
        findChild(panel, "lockScreenCardTitles").clicked()
        // Where the transitions start: nothing has moved yet.
        verify(clock.y + clock.height <= 0, "the clock starts above the top edge")
        compare(clock.opacity, 0)
        compare(artwork.scale, 0.82)
        compare(artwork.opacity, 0)
        compare(lyrics.x, panel.width, "the lyrics start beyond the trailing edge")
        compare(lyrics.opacity, 0)
        compare(card.height, 180, "the card starts at its compact height")
        compare(offsetFromMiddle(card, panel).y, 170, "the card starts at its compact place")
        tryVerify(() => offsetFromMiddle(clock, panel).y === -320 && clock.opacity === 1 && artwork.scale === 1
            && lyrics.x === lyrics.shownX && card.height === 160 && offsetFromMiddle(card, panel).y === 270, 5000,
            "every layer comes to rest where it shows")

        artwork.clicked()
        compare(panel.expansionCurve.duration, AnimationCurves.spring(0.65, 0.825).duration)
        verify(clock.visible && artwork.visible && lyrics.visible, "they leave with a transition, not at once")
        tryVerify(() => !clock.visible && !artwork.visible && !lyrics.visible, 5000)
    }

    function test_theBackdropFollowsTheBackgroundStyle_data() {
        return [
            {tag: "black", style: "black", reduceMotion: false, backdrop: false, moving: false},
            {tag: "still artwork", style: "staticArtwork", reduceMotion: false, backdrop: true, moving: false},
            {tag: "turning artwork", style: "animatedArtwork", reduceMotion: false, backdrop: true, moving: true},
        ]
    }
    function test_theBackdropFollowsTheBackgroundStyle(data) {
        fixture.settings.mediaPanelBackgroundStyle = data.style
        fixture.settings.isLockScreenArtworkExpanded = true
        const panel = createTemporaryObject(mediaPanel, testCase, {isArtworkExpanded: true})
        const backdrop = findChild(panel, "lockScreenPanelBackdrop")
        compare(backdrop.visible, data.backdrop)
        compare(panel.isBackdropMoving, data.moving)
        if (data.moving) {
            tryVerify(() => backdrop.rotation > 0 && backdrop.artworkScale > 1)
            fixture.settings.mediaPanelBackgroundStyle = "staticArtwork"
            compare(backdrop.rotation, 0)
            compare(backdrop.artworkScale, 1)
        } else {
            // Nothing marks an animation's step: a short look that nothing turns the still backdrop.
            wait(50)
            compare(backdrop.rotation, 0)
            compare(backdrop.artworkScale, 1)
        }
    }

    function test_thePanelFadesWithTheAnimator() {
        const panel = createTemporaryObject(mediaPanel, testCase)
        compare(panel.opacity, 0)
        fixture.setPresented(true)
        tryCompare(panel, "opacity", 1)
        fixture.setPresented(false)
        tryCompare(panel, "opacity", 0)
    }

    function test_thePanelSwitchesItsLyricsOffWhenItGoes() {
        player.play({title: "Golden Hour", artist: "Nova", album: "Dawn", duration: 200, elapsed: 5, rate: 1})
        player.setLyrics([{time: 0, text: "First"}, {time: 4, text: "Second"}, {time: 8, text: "Third"}])
        fixture.settings.isLockScreenArtworkExpanded = true
        const panel = createTemporaryObject(mediaPanel, testCase, {isArtworkExpanded: true})
        const lyrics = findChild(panel, "lockScreenPanelLyrics")
        compare(lyrics.lyricsState, "loaded")
        compare(lyrics.lines.map(line => line.startTime), [0, 4, 8])
        compare(lyrics.activeIndex, 1)
        compare(player.lyricsLookups, ["Golden Hour"])
        panel.destroy()
        wait(0)
        // With the panel gone, a new track gets no lookup.
        player.play({title: "Blue Noon", artist: "Nova", album: "Dawn", duration: 180, elapsed: 0, rate: 1})
        compare(player.lyricsLookups, ["Golden Hour"])
    }

    Component {
        id: signalSpyComponent
        SignalSpy { }
    }
}
