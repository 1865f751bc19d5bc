import QtQuick
import QtTest
import Larkspire.Features.Notifications
import Larkspire.Features.ExternalDrives
import LarkspireTest

TestCase {
    id: testCase
    name: "NotificationViews"
    when: windowShown
    visible: true
    width: 500
    height: 300

    Component {
        id: listComponent
        NotificationsListView {
            width: 360
            height: 200
        }
    }
    Component {
        id: driveComponent
        ExternalDriveNotificationView {
            width: 320
            height: 92
        }
    }

    function init() {
        NotificationsViewsFixture.reset()
    }

    function findChild(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }
    function rowOf(view, id) {
        const loader = findChild(view, "notificationRow-" + id)
        verify(loader, "row " + id)
        tryVerify(() => loader.item !== null)
        return loader
    }
    // The drawn row around a row's loader: what the list's transitions move.
    function drawnRow(loader) {
        let item = loader
        while (item && item.shift === undefined)
            item = item.parent
        return item
    }
    function showList(items) {
        return createTemporaryObject(listComponent, testCase, { model: NotificationsViewsFixture.list(items) })
    }

    function test_rowsArePinnedToTheirHeightsInAStackOfTwo_data() {
        return [
            { tag: "mail with summary", item: { kind: "mail", subject: "Hi", summary: "Preview" }, height: 52 },
            { tag: "mail alone", item: { kind: "mail", subject: "Hi" }, height: 50 },
            { tag: "banner with both", item: { kind: "system", title: "T", subtitle: "S", body: "B" }, height: 52 },
            { tag: "message with an image", item: { kind: "message", text: "Look",
                attachments: [{ kind: "image", path: "" }] }, height: 64 },
            { tag: "message with text", item: { kind: "message", text: "Hello" }, height: 50 },
        ]
    }
    function test_rowsArePinnedToTheirHeightsInAStackOfTwo(data) {
        const view = showList([data.item, { kind: "system", title: "Other" }])
        compare(rowOf(view, data.item.kind === "mail" ? "mail-1" : data.item.kind === "message" ? "msg-1" : "sys-1").height,
            data.height)
        const alone = showList([data.item])
        const loader = rowOf(alone, data.item.kind === "mail" ? "mail-1" : data.item.kind === "message" ? "msg-1" : "sys-1")
        compare(loader.height, loader.item.implicitHeight)
    }

    function test_aRowThatStaysKeepsItsViewAndItsPlayingAudio() {
        const voice = { kind: "message", text: "", attachments: [{ kind: "audio", path: NotificationsViewsFixture.tonePath }] }
        const view = showList([voice])
        const loader = rowOf(view, "msg-1")
        const strip = findChild(loader.item, "messagesAudioMessageView")
        const player = strip.player
        verify(player, "the sound server runs")
        tryVerify(() => strip.isAvailable, 10000)
        mouseClick(findChild(strip, "messagesAudioPlayButton"))
        tryVerify(() => NotificationsViewsFixture.isSoundPlaying(), 10000)

        tryVerify(() => player.isPlaying, 10000)
        view.model = NotificationsViewsFixture.list([voice, { kind: "system", title: "Later" }])
        tryVerify(() => findChild(view, "notificationRow-sys-2") !== null)
        compare(rowOf(view, "msg-1"), loader)
        compare(findChild(loader.item, "messagesAudioMessageView"), strip)
        compare(strip.player, player)
        verify(strip.isPlaying, "playing at " + player.progress())
        verify(NotificationsViewsFixture.isSoundPlaying())
        compare(loader.height, 64)
    }

    function test_aNewRowRisesAndThePushedOutRowLeavesUpwards() {
        const view = showList([{ kind: "system", title: "First", row: 1, appIcon: NotificationsViewsFixture.redSquarePath },
            { kind: "system", title: "Second", row: 2 }])
        const staying = rowOf(view, "sys-2")
        const leavingLoader = rowOf(view, "sys-1")
        const leaving = drawnRow(leavingLoader)
        tryVerify(() => leaving.shift === 0 && leaving.opacity === 1, 3000, "at rest: " + leaving.shift + " " + leaving.opacity)
        tryVerify(() => findChild(leavingLoader.item, "systemNotificationIcon").hasIcon)
        let highest = 0
        leaving.shiftChanged.connect(() => highest = Math.min(highest, leaving.shift + leaving.mapToItem(view, 0, 0).y))
        const leavingHeight = leaving.height

        view.model = NotificationsViewsFixture.list([{ kind: "system", title: "Second", row: 2 },
            { kind: "system", title: "Third", row: 3 }])
        // The row shows in its first frames of leaving: a group layer switched on as it
        // starts to fade would show nothing there.
        tryVerify(() => leaving.opacity < 0.95, 2000)
        const centre = findChild(leavingLoader.item, "systemNotificationIconMask").mapToItem(testCase, 25, 25)
        const image = grabImage(testCase)
        verify(leaving.opacity > 0.3, "still leaving: " + leaving.opacity)
        verify(redness(image, centre.x, centre.y) > 0.2, "the leaving row shows: " + image.pixel(centre.x, centre.y))
        tryVerify(() => findChild(view, "notificationRow-sys-3") !== null)
        const entering = drawnRow(rowOf(view, "sys-3"))
        let lowest = entering.shift
        entering.shiftChanged.connect(() => lowest = Math.max(lowest, entering.shift))
        tryVerify(() => findChild(view, "notificationRow-sys-1") === null, 5000)
        verify(highest <= -leavingHeight, "left through the top: " + highest)
        tryVerify(() => entering.shift === 0 && entering.opacity === 1, 5000)
        verify(lowest > 0, "came from below")
        compare(rowOf(view, "sys-2"), staying)
        verify(entering.mapToItem(view, 0, 0).y > staying.mapToItem(view, 0, 0).y, "the newest row is the lower")
    }

    function test_theSameIdsAgainStartNoTransition() {
        const items = [{ kind: "system", title: "First" }, { kind: "system", title: "Second" }]
        const view = showList(items)
        const first = drawnRow(rowOf(view, "sys-1"))
        tryVerify(() => first.shift === 0 && first.opacity === 1)
        view.model = NotificationsViewsFixture.list(items)
        waitForRendering(view)
        compare(first.shift, 0)
        compare(first.opacity, 1)
        compare(drawnRow(rowOf(view, "sys-1")), first)
    }

    // How much more red than green a pixel is: 1 for red, 0 for the white window.
    function redness(image, x, y) {
        const p = image.pixel(x, y)
        return p.r - p.g
    }
    function test_aBannersIconHasRoundedCorners() {
        const view = showList([{ kind: "system", title: "Backup", appIcon: NotificationsViewsFixture.redSquarePath }])
        const loader = rowOf(view, "sys-1")
        const drawn = drawnRow(loader)
        tryVerify(() => drawn.shift === 0 && drawn.opacity === 1, 5000)
        const row = loader.item
        const icon = findChild(row, "systemNotificationIcon")
        tryVerify(() => icon.hasIcon)
        verify(!findChild(row, "systemNotificationBell").visible)
        const mask = findChild(row, "systemNotificationIconMask")
        compare(mask.width, 50)
        let image = null
        const at = (x, y) => {
            const point = mask.mapToItem(view, x, y)
            return redness(image, point.x, point.y)
        }
        tryVerify(() => {
            image = grabImage(view)
            return at(25, 25) > 0.95
        }, 3000, "the icon shows")
        verify(at(25, 1) > 0.9, "the edges show")
        verify(at(1, 1) < 0.1, "the top left corner is cut: " + at(1, 1))
        verify(at(48, 48) < 0.1, "the bottom right corner is cut: " + at(48, 48))
    }

    // A path is a file's name, not a URL: "#" and "%" in it stay part of the name.
    function test_aBannersIconFileWithAnOddNameShows() {
        const view = showList([{ kind: "system", title: "Backup", appIcon: NotificationsViewsFixture.redSquareOddNamePath }])
        const row = rowOf(view, "sys-1").item
        tryVerify(() => findChild(row, "systemNotificationIcon").hasIcon)
        verify(!findChild(row, "systemNotificationBell").visible)
    }

    // The row fades in, and the icon is a layer of its own inside it:
    // the icon shows all through the entrance, not only once the row is opaque.
    function test_aBannersIconShowsWhileItsRowFadesIn() {
        const first = { kind: "system", title: "First", row: 1 }
        const view = showList([first])
        view.model = NotificationsViewsFixture.list([first,
            { kind: "system", title: "Backup", row: 2, appIcon: NotificationsViewsFixture.redSquarePath }])
        tryVerify(() => findChild(view, "notificationRow-sys-2") !== null)
        const loader = rowOf(view, "sys-2")
        const drawn = drawnRow(loader)
        const mask = findChild(loader.item, "systemNotificationIconMask")
        tryVerify(() => drawn.opacity > 0.3, 3000)
        verify(drawn.opacity < 0.9, "still coming in: " + drawn.opacity)
        // It rises from below the list: the window shows all of it.
        const centre = mask.mapToItem(testCase, 25, 25)
        const image = grabImage(testCase)
        verify(redness(image, centre.x, centre.y) > 0.2, "the icon shows: " + image.pixel(centre.x, centre.y))
    }

    function test_mailRowsShowTheirTextsAndSender_data() {
        return [
            { tag: "subject and summary", item: { kind: "mail", subject: "Hi", summary: "Preview" },
                first: "Hi", second: "Preview", lone: null },
            { tag: "subject only", item: { kind: "mail", subject: "Hi" }, first: null, second: null, lone: "Hi" },
            { tag: "spaces for a subject", item: { kind: "mail", subject: "   ", summary: "Later" },
                first: null, second: null, lone: "Later" },
            { tag: "nothing", item: { kind: "mail", subject: "" }, first: null, second: null, lone: "No Subject" },
            { tag: "markup stays text", item: { kind: "mail", subject: "<b>x</b>" }, first: null, second: null,
                lone: "<b>x</b>" },
        ]
    }
    function test_mailRowsShowTheirTextsAndSender(data) {
        const row = rowOf(showList([data.item]), "mail-1").item
        const lone = findChild(row, "notificationRowLoneText")
        if (data.lone !== null) {
            verify(lone.visible)
            compare(lone.text, data.lone)
            compare(lone.textFormat, Text.PlainText)
        } else {
            verify(!lone.visible)
            compare(findChild(row, "notificationRowFirstLine").text, data.first)
            compare(findChild(row, "notificationRowSecondLine").text, data.second)
        }
    }

    function test_avatarsFallBackToInitialsOrTheSourceIcon_data() {
        return [
            { tag: "stranger", known: false, avatar: "", icon: true, initials: false, picture: false },
            { tag: "contact without a picture", known: true, avatar: "", icon: false, initials: true, picture: false },
            { tag: "undecodable picture", known: true, avatar: "garbage", icon: false, initials: true, picture: false },
            { tag: "picture", known: true, avatar: "png", icon: false, initials: false, picture: true },
        ]
    }
    function test_avatarsFallBackToInitialsOrTheSourceIcon(data) {
        const row = rowOf(showList([{ kind: "mail", subject: "Hi", name: "Ada Lovelace King", known: data.known,
            avatar: data.avatar }]), "mail-1").item
        const initials = findChild(row, "notificationAvatarInitials")
        tryCompare(findChild(row, "notificationAvatarSourceIcon"), "visible", data.icon)
        tryCompare(initials, "visible", data.initials)
        compare(findChild(row, "notificationAvatarBadge").visible, data.known)
        if (data.initials)
            compare(initials.children[0].text, "AL")
        if (data.picture)
            tryCompare(findChild(row, "notificationAvatarPicture"), "status", Image.Ready)
    }

    function test_aPressedRowOpensItsItem() {
        const view = showList([{ kind: "system", title: "T", body: "<b>x</b>" }, { kind: "mail", subject: "Hi" }])
        const banner = rowOf(view, "sys-1").item
        compare(findChild(banner, "notificationRowLoneText").text, "<b>x</b>")
        mouseClick(banner)
        compare(NotificationsViewsFixture.opened, ["sys-1"])
    }

    function test_thumbnailsOrTheirPlaceholders_data() {
        return [
            { tag: "jpeg", kind: "image", path: NotificationsViewsFixture.jpegPath, made: true },
            { tag: "video", kind: "video", path: NotificationsViewsFixture.videoPath, made: true },
            { tag: "corrupt image", kind: "image", path: NotificationsViewsFixture.corruptImagePath, made: false },
            { tag: "truncated video", kind: "video", path: NotificationsViewsFixture.truncatedVideoPath, made: false },
        ]
    }
    function test_thumbnailsOrTheirPlaceholders(data) {
        const row = rowOf(showList([{ kind: "message", text: "Look",
            attachments: [{ kind: data.kind, path: data.path }] }]), "msg-1").item
        const image = findChild(row, "messagesAttachmentImage")
        tryVerify(() => image.status === Image.Ready || image.status === Image.Error, 10000)
        compare(image.visible, data.made)
        compare(findChild(row, "messagesAttachmentPlaceholder").visible, !data.made)
        compare(findChild(row, "messagesVideoIndicator").visible, data.kind === "video")
    }

    function test_fiveImagesShowThreeAndACounter() {
        const attachments = []
        for (let i = 0; i < 5; ++i)
            attachments.push({ kind: "image", path: "" })
        const row = rowOf(showList([{ kind: "message", text: "", attachments: attachments }]), "msg-1").item
        const counter = findChild(row, "messagesRemainingAttachments")
        verify(counter.visible)
        compare(counter.children[0].text, "+2")
        compare(findChild(row, "messagesAttachmentPreviewText").text, "Photo")
    }

    function test_driveSubtitles_data() {
        return [
            { tag: "connected, no size", drive: { connected: true }, subtitle: "", eject: false },
            { tag: "disk image with a size", drive: { connected: true, diskImage: true, total: 2000000000,
                free: 500000000 }, subtitle: "500.0 MB / 2.0 GB", eject: false },
            { tag: "disk image without a size", drive: { connected: true, diskImage: true }, subtitle: "Disk image",
                eject: false },
            { tag: "ejected", drive: { connected: false, ejectable: true }, subtitle: "Safe to disconnect",
                eject: false },
            { tag: "ejectable", drive: { connected: true, ejectable: true }, subtitle: "", eject: true },
        ]
    }
    function test_driveSubtitles(data) {
        const view = createTemporaryObject(driveComponent, testCase,
            { model: NotificationsViewsFixture.drive(data.drive) })
        const subtitle = findChild(view, "externalDriveSubtitle")
        compare(subtitle.visible, data.subtitle.length > 0)
        if (data.subtitle.length > 0)
            compare(subtitle.text, data.subtitle)
        const eject = findChild(view, "externalDriveEjectButton")
        compare(eject.visible, data.eject)
        if (data.eject) {
            mouseClick(eject)
            compare(NotificationsViewsFixture.opened, ["eject"])
        }
        compare(findChild(view, "externalDriveSymbol").symbolName,
            data.drive.diskImage ? "opticaldiscdrive.fill" : "externaldrive.fill")
    }

    // Connected, then ejected: the connected row blurs and fades out while the
    // ejected one comes in from blurred and transparent, and only it stays.
    function test_theEjectedNoticeReplacesTheConnectedRowWithABlurAndFade() {
        const view = createTemporaryObject(driveComponent, testCase,
            { model: NotificationsViewsFixture.drive({ connected: true, ejectable: true }) })
        const connected = findChild(view, "externalDriveRow-" + view.model.identity)
        verify(connected !== null)
        tryCompare(connected, "opacity", 1)
        tryCompare(connected, "blur", 0)
        // A layer the software renderer turns on only as the row starts leaving shows
        // nothing in its first frame, and the row would blink.
        verify(connected.layer.enabled, "drawn through its layer at rest")
        const connectedModel = view.model
        view.model = NotificationsViewsFixture.drive({ connected: false, ejectable: true })
        NotificationsViewsFixture.release(connectedModel)
        const ejected = findChild(view, "externalDriveRow-" + view.model.identity)
        verify(ejected !== null && ejected !== connected, "a new row for the new event")
        compare(ejected.opacity, 0, "the new row comes in from transparent")
        compare(ejected.blur, 20, "and blurred")
        verify(findChild(view, "externalDriveRow-" + "/media/stick-connected") === connected, "the old row leaves")
        // With its event's model gone, the leaving row still shows what it showed.
        tryVerify(() => connected.notice === null)
        verify(connected.opacity > 0, "still leaving")
        compare(findChild(connected, "externalDriveName").text, "Stick")
        verify(findChild(connected, "externalDriveEjectButton").visible)
        tryVerify(() => findChild(view, "externalDriveRow-" + "/media/stick-connected") === null, 5000,
            "the old row goes")
        tryVerify(() => ejected.opacity === 1 && ejected.blur === 0, 5000)
        compare(findChild(ejected, "externalDriveSubtitle").text, "Safe to disconnect")
    }
}
