import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// The Fluent scroll indicator: a thin rounded thumb along the edge, shown whenever the content is
// longer than the view; while the pointer is over it (or drags it) it widens into a draggable bar on
// a light track. Attach it to a Flickable or list: `ScrollBar.vertical: ScrollBar {}`.
T.ScrollBar {
    id: control

    readonly property bool needed: size < 1.0
    readonly property bool expanded: hovered || pressed
    // The thumb's thickness at rest and while expanded.
    readonly property real restThickness: 2
    readonly property real expandedThickness: 6

    implicitWidth: vertical ? 12 : Math.max(implicitBackgroundWidth, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: vertical ? Math.max(implicitBackgroundHeight, implicitContentHeight + topPadding + bottomPadding) : 12
    padding: 2
    hoverEnabled: true
    interactive: true
    visible: needed
    minimumSize: 0.05
    policy: T.ScrollBar.AlwaysOn
    Accessible.role: Accessible.ScrollBar

    // The template sizes the content item to the whole thumb area (the bar's width across); the
    // visible thumb inside it keeps to the edge and to its own thickness.
    contentItem: Item {
        implicitWidth: control.expandedThickness
        implicitHeight: control.expandedThickness

        Rectangle {
            objectName: "scrollThumb"
            property real thickness: control.expanded ? control.expandedThickness : control.restThickness
            x: control.vertical ? parent.width - width - 1 : 0
            y: control.vertical ? 0 : parent.height - height - 1
            width: control.vertical ? thickness : parent.width
            height: control.vertical ? parent.height : thickness
            radius: thickness / 2
            color: control.pressed ? Theme.secondaryText : Theme.tertiaryText
            Behavior on thickness { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        }
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: Theme.acrylicBackground
        border.width: 1
        border.color: Theme.stroke
        opacity: control.expanded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }
}
