pragma ComponentBehavior: Bound
import QtQuick
import Larkspire.Motion
import Larkspire.UIKit
import Larkspire.Features.NowPlaying
import Larkspire.Features.LockScreen

// The full-screen media panel above the lock screen. Compact: only the media
// card on its plate, below the middle of the screen, the rest transparent.
// Expanded: a black cover with the blurred artwork (still, turning and
// breathing, or none, by the background style), the clock, the artwork large
// (moved left when lyrics show) and the lyrics beside it, with the card lower
// down. The presentation is remembered in the settings and read when the panel
// comes on screen; lyrics are looked up only while they are on screen. The
// whole panel fades with the animator.
Item {
    id: panel

    // The lock-screen settings store.
    required property var settings
    // The media settings handed to the card.
    required property var mediaSettings
    required property NowPlayingViewModel viewModel
    // Observed only: its changes redraw the panel.
    property LockScreenManager lockScreenManager: null
    required property LockScreenPanelAnimator animator
    // The artwork the window chose; the view model's stands in without one.
    property var artworkImage: undefined
    // The snapshot the window built the panel for; carried, not drawn.
    property var snapshot: undefined
    property bool isArtworkExpanded: false

    readonly property bool isLyricsEnabled: settings.isLockScreenLyricsEnabled
    readonly property bool showsLyrics: isArtworkExpanded && isLyricsEnabled
    readonly property string backgroundStyle: settings.mediaPanelBackgroundStyle
    readonly property real expandedArtworkXOffset: showsLyrics ? -305 : 0
    readonly property real playerPanelYOffset: isArtworkExpanded ? height * 0.5 - 180
        : settings.mediaPanelVerticalOffset + 170
    readonly property string lyricsLookupKey: viewModel.hasActiveSession ? viewModel.snapshot.lyricsLookupKey : ""
    readonly property bool isBackdropMoving: isArtworkExpanded && backgroundStyle === "animatedArtwork"
        && !MotionPreferences.reduceMotion
    property real backgroundRotation: 0
    property real backgroundScale: 1
    // What the panel last told the view model about its lyrics.
    property bool hasActiveLyrics: false
    property bool hasAppeared: false

    readonly property var fadeCurve: AnimationCurves.spring(0.3, 0.825)
    readonly property var layoutCurve: AnimationCurves.spring(0.58, 0.86)
    // A tap on the large artwork folds the cover with a spring of its own.
    readonly property var artworkTapCurve: AnimationCurves.spring(0.65, 0.825)
    property var expansionCurve: layoutCurve
    // 0 folded ... 1 expanded, and 0 ... 1 for the lyrics beside the artwork:
    // the cover's clock, artwork and lyrics enter and leave with these.
    property real expansion: isArtworkExpanded ? 1 : 0
    property real lyricsPresence: showsLyrics ? 1 : 0

    Behavior on expansion {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: panel.expansionCurve.duration; easing: panel.expansionCurve.easing }
    }
    Behavior on lyricsPresence {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: panel.expansionCurve.duration; easing: panel.expansionCurve.easing }
    }

    function setArtworkExpanded(expanded, curve) {
        expansionCurve = curve
        isArtworkExpanded = expanded
    }

    // Read from the sources: a change handler may run before the bindings it would read.
    function syncLyricsPresentationState() {
        hasActiveLyrics = isArtworkExpanded && settings.isLockScreenLyricsEnabled
        viewModel.setLyricsPresentationActive(hasActiveLyrics)
    }

    // Every expansion, and every change of style, starts the backdrop from rest.
    function configureBackdrop() {
        backgroundRotation = 0
        backgroundScale = 1
    }

    opacity: animator.isPresented ? 1 : 0
    Behavior on opacity {
        enabled: !MotionPreferences.reduceMotion
        NumberAnimation { duration: panel.fadeCurve.duration; easing: panel.fadeCurve.easing }
    }

    Component.onCompleted: {
        if (isArtworkExpanded !== settings.isLockScreenArtworkExpanded)
            isArtworkExpanded = settings.isLockScreenArtworkExpanded
        hasAppeared = true
        syncLyricsPresentationState()
    }
    Component.onDestruction: {
        if (hasActiveLyrics && viewModel)
            viewModel.setLyricsPresentationActive(false)
    }
    onIsArtworkExpandedChanged: {
        if (!hasAppeared)
            return
        if (settings.isLockScreenArtworkExpanded !== isArtworkExpanded)
            settings.isLockScreenArtworkExpanded = isArtworkExpanded
        syncLyricsPresentationState()
    }
    onIsLyricsEnabledChanged: syncLyricsPresentationState()
    onLyricsLookupKeyChanged: syncLyricsPresentationState()
    onIsBackdropMovingChanged: configureBackdrop()
    onBackgroundStyleChanged: configureBackdrop()

    NumberAnimation {
        target: panel
        property: "backgroundRotation"
        running: panel.isBackdropMoving
        from: 0
        to: 360
        duration: 10000
        loops: Animation.Infinite
    }
    SequentialAnimation {
        running: panel.isBackdropMoving
        loops: Animation.Infinite
        NumberAnimation { target: panel; property: "backgroundScale"; from: 1; to: 2; duration: 2000; easing.type: Easing.InOutQuad }
        NumberAnimation { target: panel; property: "backgroundScale"; from: 2; to: 1; duration: 2000; easing.type: Easing.InOutQuad }
    }

    // The cover: black, under the blurred artwork unless the style is plain black.
    Item {
        id: cover
        objectName: "lockScreenPanelCover"

        readonly property real diagonal: Math.sqrt(width * width + height * height)

        anchors.fill: parent
        visible: opacity > 0
        opacity: panel.isArtworkExpanded ? 1 : 0
        clip: true
        Behavior on opacity {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: panel.layoutCurve.duration; easing: panel.layoutCurve.easing }
        }

        Rectangle {
            anchors.fill: parent
            color: "black"
        }
        NowPlayingArtworkBackground {
            objectName: "lockScreenPanelBackdrop"
            visible: panel.backgroundStyle !== "black"
            anchors.centerIn: parent
            width: cover.diagonal
            height: cover.diagonal
            artworkImage: panel.artworkImage !== undefined ? panel.artworkImage : panel.viewModel.artworkImage
            blurRadius: 200
            darkeningOpacity: 0.6
            saturation: 1.45
            artworkScale: panel.backgroundStyle === "animatedArtwork" ? panel.backgroundScale : 1
            rotation: panel.backgroundStyle === "animatedArtwork" ? panel.backgroundRotation : 0
        }
    }

    LockScreenClockView {
        id: clock
        objectName: "lockScreenPanelClock"
        // Slides in from above the top edge, fading in.
        visible: panel.expansion > 0
        opacity: panel.expansion
        anchors.horizontalCenter: parent.horizontalCenter
        y: 130 - height / 2 - (1 - panel.expansion) * (130 + height / 2)
        Timer {
            interval: 30000
            repeat: true
            running: clock.visible
            onTriggered: clock.date = new Date()
        }
        onVisibleChanged: date = new Date()
    }

    PlaybackSourceButton {
        objectName: "lockScreenPanelArtwork"
        // Grows in from 0.82 about its centre, fading in.
        visible: panel.expansion > 0
        opacity: panel.expansion
        scale: 0.82 + 0.18 * panel.expansion
        width: 500
        height: 500
        x: (panel.width - width) / 2 + panel.expandedArtworkXOffset
        y: (panel.height - height) / 2 - 42
        Behavior on x {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: panel.layoutCurve.duration; easing: panel.layoutCurve.easing }
        }
        onClicked: panel.setArtworkExpanded(false, panel.artworkTapCurve)
        contentItem: ArtworkView {
            image: panel.viewModel.artworkImage
            cornerRadius: 30
            usesFlipAnimation: true
            flipAngle: panel.viewModel.artworkFlipAngle
            hasSnapshot: panel.viewModel.hasActiveSession
            isPlaying: panel.viewModel.hasActiveSession && panel.viewModel.snapshot.playbackRate > 0.001
        }
    }

    LockScreenLyricsView {
        objectName: "lockScreenPanelLyrics"

        readonly property real shownX: (panel.width - width) / 2 + 295

        // Slides in from beyond the trailing edge, fading in.
        visible: panel.lyricsPresence > 0
        opacity: panel.lyricsPresence
        width: 520
        height: 520
        x: shownX + (1 - panel.lyricsPresence) * (panel.width - shownX)
        y: (panel.height - height) / 2 - 42
        viewModel: panel.viewModel
    }

    // The card on its plate.
    Item {
        id: playerPanel
        objectName: "lockScreenPanelPlayer"

        width: 340
        height: panel.isArtworkExpanded ? 160 : 180
        x: (panel.width - width) / 2
        y: (panel.height - height) / 2 + panel.playerPanelYOffset
        Behavior on y {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: panel.layoutCurve.duration; easing: panel.layoutCurve.easing }
        }
        Behavior on height {
            enabled: !MotionPreferences.reduceMotion
            NumberAnimation { duration: panel.layoutCurve.duration; easing: panel.layoutCurve.easing }
        }

        // Plate and card cut to the plate's rounded corners.
        ScrollFadeMask {
            objectName: "lockScreenPanelCardClip"
            anchors.fill: parent
            cornerRadius: 28
            horizontalFade: 0
            verticalFade: 0

            LockScreenWidgetSurface {
                objectName: "lockScreenPanelPlate"
                anchors.fill: parent
                style: panel.settings.widgetAppearanceStyle
                tintStyle: panel.settings.widgetTintStyle
                brightness: panel.settings.widgetBackgroundBrightness
                cornerRadius: 28
                liquidGlassVariant: panel.settings.liquidGlassVariant
            }
            LockScreenNowPlayingView {
                objectName: "lockScreenPanelCard"
                anchors.fill: parent
                viewModel: panel.viewModel
                mediaSettings: panel.mediaSettings
                isArtworkExpanded: panel.isArtworkExpanded
                onArtworkExpansionRequested: expanded => panel.setArtworkExpanded(expanded, panel.layoutCurve)
            }
        }
    }
}
