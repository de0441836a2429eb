import QtQuick
import Lumora.components
import Lumora.Controls

// A titled card: 16 inside on every side, corners of 8, the card colour; the title in the subtitle
// style, 16 above the content, which may use the whole inner width.
Rectangle {
    id: section

    property string title
    default property alias content: body.data
    readonly property real innerWidth: width - 2 * padding
    readonly property int padding: 16

    implicitWidth: Math.max(heading.implicitWidth, body.childrenRect.width) + 2 * padding
    implicitHeight: heading.height + 16 + body.height + 2 * padding
    radius: 8
    color: Theme.cardColor
    border.width: 1
    border.color: Theme.stroke
    Accessible.role: Accessible.Grouping
    Accessible.name: title

    TextBlock {
        id: heading
        x: section.padding
        y: section.padding
        width: section.innerWidth
        textStyle: Theme.subtitle
        text: section.title
    }

    Item {
        id: body
        x: section.padding
        y: heading.y + heading.height + 16
        width: section.innerWidth
        height: childrenRect.height
    }
}
