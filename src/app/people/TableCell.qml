import QtQuick
import Lumora.people
import Lumora.Controls

// One cell of a table row: its text on one line, cut with an ellipsis, at the place its column has
// in rows of this width (RecordTable.places). `inset` keeps room at the start (the name's avatar).
Text {
    id: cell

    // A ColumnPlace, or undefined for a column the table does not have.
    property var place
    property real inset: 0

    readonly property bool shown: place !== undefined && place.shown
    x: shown ? place.x + RecordTable.cellPadding + inset : 0
    width: shown ? Math.max(0, place.width - 2 * RecordTable.cellPadding - inset) : 0
    height: parent ? parent.height : 0
    visible: shown
    verticalAlignment: Text.AlignVCenter
    font: Theme.body.font
    color: Theme.textColor
    elide: Text.ElideRight
    wrapMode: Text.NoWrap
    maximumLineCount: 1
    textFormat: Text.PlainText
    Accessible.role: Accessible.Cell
    Accessible.name: text
}
