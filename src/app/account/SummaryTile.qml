import QtQuick
import Lumora.account
import Lumora.Controls

// One figure of the system summary: its label over its value on the alternate layer, 240 wide, as tall
// as its content.
Rectangle {
    id: tile

    property string label
    property string value

    readonly property int padding: 16

    width: 240
    implicitHeight: column.implicitHeight + 2 * padding
    radius: 8
    color: Theme.layerAlt
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value

    Column {
        id: column
        x: tile.padding
        y: tile.padding
        width: tile.width - 2 * tile.padding
        spacing: 4

        TextBlock {
            objectName: "tileLabel"
            width: parent.width
            color: Theme.secondaryText
            text: tile.label
        }
        TextBlock {
            objectName: "tileValue"
            width: parent.width
            textStyle: Theme.title
            wrapMode: Text.WrapAnywhere
            text: tile.value
        }
    }
}
