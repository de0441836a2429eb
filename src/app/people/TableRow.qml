import QtQuick
import Lumora.components
import Lumora.people
import Lumora.pictures
import Lumora.Controls

// One record of a table: the avatar and the name, then the other columns' texts, each at its
// column's place (TableRowCells makes and places them). A screen reader reads the row as one line
// and its cells under the table's column headers. The fills of the pointed and the current row and
// the focus ring are the table's, one of each under or over whichever row has them.
//
// Made by the dozen while a table scrolls: plain items at fixed places, no layouts, no loaders, and
// no bindings per cell.
TableRowCells {
    id: row

    required property int index
    required property var record
    property var photo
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
    firstInset: RecordTable.avatarSize + RecordTable.avatarGap
    dark: Theme.dark
    Accessible.role: Accessible.Row
    Accessible.name: texts.line
    Accessible.focusable: true
    Accessible.focused: activeFocus
    Accessible.selected: current

    // The picture alone, with no node of its own for a screen reader: the cells stand under the
    // column headers, and the name is the first of them.
    RoundAvatar {
        x: row.firstCellX
        y: (RecordTable.rowHeight - RecordTable.avatarSize) / 2
        radius: RecordTable.avatarSize / 2
        initials: TextRules.initials(row.name)
        imageUrl: row.photo
        dark: Theme.dark
    }
}
