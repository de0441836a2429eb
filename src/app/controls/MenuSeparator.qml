import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

T.MenuSeparator {
    implicitWidth: 180
    implicitHeight: 9
    topPadding: 4
    bottomPadding: 4
    contentItem: Rectangle {
        implicitHeight: 1
        color: Theme.stroke
    }
}
