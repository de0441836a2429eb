import QtQuick
import Lumora.components
import Lumora.Controls

// The page's place when the last reload failed: an error bar, at most 560 wide, centred, and under it
// "Coba lagi", which reloads as "Muat ulang data" does.
Item {
    id: info

    property string message
    property bool retryEnabled: true

    signal retryRequested

    implicitWidth: 560
    implicitHeight: retry.y + retry.height + 24

    InfoBar {
        id: bar
        objectName: "errorInfo"
        width: Math.min(560, info.width)
        x: Math.round((info.width - width) / 2)
        y: 24
        severity: InfoBar.Error
        longLayout: true
        title: "Data gagal dimuat"
        message: info.message
    }
    Button {
        id: retry
        objectName: "retryButton"
        x: bar.x
        y: bar.y + bar.height + 12
        iconName: "arrow_clockwise"
        text: "Coba lagi"
        enabled: info.retryEnabled
        onClicked: info.retryRequested()
    }
}
