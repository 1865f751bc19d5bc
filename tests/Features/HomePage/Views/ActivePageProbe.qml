import QtQuick

// A home page that only shows whether the pager says it is the current one.
Item {
    property string page: ""
    property bool isActive: true

    objectName: "activePageProbe:" + page
}
