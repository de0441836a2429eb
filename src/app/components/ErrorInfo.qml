import QtQuick
import Lumora
import Lumora.Controls

// The page's place when the last reload failed: an error bar, at most 560 wide, centred.
Item {
    id: info

    property string message

    implicitWidth: 560
    implicitHeight: bar.implicitHeight + 48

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
}
