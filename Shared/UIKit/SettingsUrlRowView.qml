import QtQuick

// A row that opens a web address: laid out like the navigation row, with an
// arrow up and to the right. A click opens `url` only when it is a well-formed
// absolute address and `requestInternetAccess()` allows it; a malformed
// address does nothing and asks nothing. Every row names who answers the
// request: the page that shows it decides what "offline" does.
SettingsNavigationRowView {
    id: row

    property string url
    // Icon size of a badge drawn from an image.
    property real imageSize: 30
    required property var requestInternetAccess
    property var openUrl: function (address) { Qt.openUrlExternally(address) }

    function parsedUrl(text) {
        if (!/^[A-Za-z][A-Za-z0-9+.-]*:\/\/[^\s/?#]+[^\s]*$/.test(text))
            return null
        try {
            return new URL(text)
        } catch (error) {
            return null
        }
    }

    trailingSymbol: "arrow.up.right"
    iconSize: systemImage.length > 0 ? 14 : imageSize
    onClicked: {
        const address = parsedUrl(url)
        if (address === null)
            return
        const allowed = requestInternetAccess
        if (!allowed())
            return
        const open = openUrl
        open(address.toString())
    }
}
