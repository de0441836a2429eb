import QtQuick
import QtQuick.Templates as T
import Lumora

// A card: card colour, 1-px stroke, corner 4 (or `cornerRadius`), padding 16. Children go into its
// content.
T.Pane {
    id: card

    property real cornerRadius: Theme.controlRadius

    padding: 16
    implicitWidth: Math.max(implicitBackgroundWidth, contentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight, contentHeight + topPadding + bottomPadding)
    Accessible.role: Accessible.Grouping

    background: Rectangle {
        color: Theme.cardColor
        radius: card.cornerRadius
        border.width: 1
        border.color: Theme.stroke
    }
}
