import QtQuick
import Lumora.people
import Lumora.pictures
import Lumora.Controls

// One record of a table: the avatar and the name, then the other columns' texts, each at its
// column's place. A screen reader reads the row as one line and its cells under the table's column
// headers. The fills of the pointed and the current row and the focus ring are the table's, one of
// each under or over whichever row has them.
//
// Made by the dozen while a table scrolls: plain items at fixed places, no layouts, no loaders.
Item {
    id: row

    required property int index
    required property var record
    // What the row shows (RecordTexts.participantRow / mentorRow): cells in the columns' order.
    required property var texts
    // The cells as one script array, made once per record rather than once per cell.
    readonly property var cells: texts.cells
    property var photo
    // The columns' places (RecordTable.places), shared by every row and the header.
    property var places: []
    property bool current: false
    property bool focusRing: false

    signal activated

    // A screen reader's press opens the record as Enter and a click do.
    function accessiblePress() {
        activated();
    }

    height: RecordTable.rowHeight
    // A row the table reuses while it scrolls is drawn once into a layer and moved as a picture: its
    // texts are drawn again only when its record, its fill or its columns change, so scrolling costs
    // about half as much a frame (less than a bare list of one text per row). The rows of the first
    // frame are drawn directly, which that frame could not afford for all of them at once.
    property bool layered: false
    layer.enabled: layered
    Accessible.role: Accessible.Row
    Accessible.name: texts.line
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.selected: current

    NetworkAvatar {
        x: (row.places.length > 0 ? row.places[0].x : 0) + RecordTable.cellPadding
        anchors.verticalCenter: parent.verticalCenter
        radius: RecordTable.avatarSize / 2
        name: row.cells[0]
        imageUrl: row.photo
        // The cells alone stand under the column headers.
        Accessible.ignored: true
    }
    TableCell {
        place: row.places[0]
        inset: RecordTable.avatarSize + RecordTable.avatarGap
        text: row.cells[0]
    }
    TableCell {
        place: row.places[1]
        text: row.cells[1] ?? ""
    }
    TableCell {
        place: row.places[2]
        text: row.cells[2] ?? ""
    }
    TableCell {
        place: row.places[3]
        text: row.cells[3] ?? ""
    }
    TableCell {
        place: row.places[4]
        text: row.cells[4] ?? ""
    }
    TableCell {
        place: row.places[5]
        text: row.cells[5] ?? ""
    }
}
