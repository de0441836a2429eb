import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Lumora.Controls

// A card: card colour, 1-px stroke, corner 4 (or `cornerRadius`), padding 16. Children go into its
// content. Its size is rounded up to whole device pixels (a text of fractional height inside would
// otherwise put its bottom border between two pixels).
T.Pane {
    id: card

    property real cornerRadius: Theme.controlRadius

    padding: 16
    implicitWidth: PixelGrid.ceil(Math.max(implicitBackgroundWidth, contentWidth + leftPadding + rightPadding),
                                  Screen.devicePixelRatio)
    implicitHeight: PixelGrid.ceil(Math.max(implicitBackgroundHeight, contentHeight + topPadding + bottomPadding),
                                   Screen.devicePixelRatio)
    // Kept here too: the template puts its own role back when accessibility turns on.
    property int accessibleRole: Accessible.Grouping
    Accessible.role: accessibleRole

    background: Rectangle {
        color: Theme.cardColor
        radius: card.cornerRadius
        border.width: 1
        border.color: Theme.stroke
    }
}
