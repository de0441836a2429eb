import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// A Fluent tooltip: shown after a short hover, on the acrylic layer with an 8-px corner.
T.ToolTip {
    id: control

    delay: 700
    timeout: 8000
    margins: 6
    padding: 8
    topPadding: 5
    bottomPadding: 7
    implicitWidth: Math.min(320, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent | T.Popup.CloseOnReleaseOutsideParent

    contentItem: Text {
        text: control.text
        font: Theme.caption.font
        color: Theme.textColor
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    background: Rectangle {
        color: Theme.menuColor
        radius: Theme.overlayRadius
        border.width: 1
        border.color: Theme.stroke
    }
}
