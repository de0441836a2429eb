import QtQuick
import Lumora.lists
import Lumora.people
import Lumora.Controls

// The dense view of a page's records: one row per record under a header of the columns, over the same
// filtered list as the cards (the search, the chips and the order apply alike). A click on a header
// sorts by its column; a click on a row, Enter or a screen reader's press opens the record
// (`activated`).
//
// The columns' places are worked out once per width (RecordTable.places) and shared by the header and
// every row. The header stands below the find bar and stays at the top once the bar has scrolled away
// (`reserved`, the bar's room kept at the list's start).
//
// Keyboard: the table is one stop of the tab chain, on its current row. Up and Down, Page Up and Page
// Down, Home and End move it; the view follows.
Item {
    id: table

    required property RecordFilterModel source
    required property int kind
    property real reserved: 0
    readonly property alias list: view
    readonly property alias header: headerRow
    readonly property var columns: RecordTable.columns(kind)
    readonly property var places: RecordTable.places(width, kind)
    readonly property int recordCount: view.count
    // Where the rows start in the view's content, below the header's room.
    readonly property real firstRowY: view.headerItem ? view.headerItem.y + RecordTable.headerHeight : 0
    // The first content y (the find bar's room shown) and the last.
    readonly property real startY: view.originY - view.topMargin
    readonly property real endY: Math.max(startY, view.originY + view.contentHeight + view.bottomMargin - view.height)
    // The focus came to the rows by a click: no ring until a key is pressed.
    property bool pointerFocus: false

    signal activated(var record)

    // A screen reader finds the column headers first, then the rows with their cells: the rows are
    // the table's own children, the view between them being no node of its own.
    Accessible.role: Accessible.Table

    function rowItem(index) {
        return view.itemAtIndex(index);
    }
    function showRow(index) {
        view.contentY = RecordTable.contentYToShow(index, view.contentY, view.height, firstRowY, startY, endY);
    }
    function moveTo(index) {
        if (view.count === 0)
            return;
        view.currentIndex = index;
        showRow(index);
        view.forceActiveFocus(Qt.TabFocusReason);
    }
    function open(index) {
        if (index >= 0 && index < view.count)
            table.activated(table.source.get(index));
    }

    // Below the find bar while it shows, then at the top.
    Item {
        id: headerRow
        objectName: "tableHeader"
        // Over the rows that scroll under it.
        z: 1
        width: parent.width
        height: RecordTable.headerHeight
        y: Math.max(0, table.firstRowY - RecordTable.headerHeight - view.contentY)

        Rectangle {
            anchors.fill: parent
            color: Theme.scaffoldBackground
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Theme.stroke
        }
        Repeater {
            model: table.columns
            delegate: TableHeaderCell {
                required property int index
                required property var modelData
                objectName: "columnHeader" + index
                place: table.places[index]
                title: modelData.title
                inset: index === 0 ? RecordTable.avatarSize + RecordTable.avatarGap : 0
                sorted: table.source.sortColumn === modelData.sortColumn
                descending: table.source.sortDescending
                onClicked: table.source.sortByColumn(modelData.sortColumn)
            }
        }
    }

    ListView {
        id: view
        objectName: "tableRows"
        anchors.fill: parent
        model: table.source
        topMargin: table.reserved
        // The header's room above the first row: a blank item of the view, so that the find bar's
        // scrolling (which counts from the view's origin) reaches the rows after it.
        header: Item {
            width: 1
            height: RecordTable.headerHeight
        }
        reuseItems: true
        // No rows made ahead in the background: Qt 6.4 cancels rows still being made with indexes a
        // narrowing search has taken away (a warning, and a crash under load). Rows are cheap to make
        // as they come into view.
        cacheBuffer: 0
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        activeFocusOnTab: true
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false
        currentIndex: 0

        onCountChanged: if (currentIndex >= count) currentIndex = Math.max(0, count - 1)

        // Where the keyboard is, for a reload that makes the page anew to bring it back to the same row,
        // with the ring if it had one.
        function keyboardPlaceOf(item) {
            return {row: currentIndex, ring: !table.pointerFocus};
        }
        // True once the keyboard is there (the view holds it for its current row, made or not).
        function returnKeyboardTo(place, reason) {
            if (count === 0)
                return false;
            table.pointerFocus = !place.ring;
            table.moveTo(Math.min(place.row, count - 1));
            return true;
        }

        Keys.onPressed: event => {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
                return;
            table.pointerFocus = false;
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                event.accepted = true;
                table.open(view.currentIndex);
                return;
            }
            const moves = {
                [Qt.Key_Up]: RecordTable.Up,
                [Qt.Key_Down]: RecordTable.Down,
                [Qt.Key_PageUp]: RecordTable.PageUp,
                [Qt.Key_PageDown]: RecordTable.PageDown,
                [Qt.Key_Home]: RecordTable.First,
                [Qt.Key_End]: RecordTable.Last
            };
            const move = moves[event.key];
            if (move === undefined)
                return;
            event.accepted = true;
            table.moveTo(RecordTable.moveFrom(view.currentIndex, move, RecordTable.pageRows(view.height), view.count));
        }

        // One handler for every row, rather than one in each.
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        // Declared in the view, the handlers stand in its content: their points are in content
        // coordinates.
        TapHandler {
            onTapped: point => {
                const index = view.indexAt(point.position.x, point.position.y);
                // The header's room is no row.
                if (index < 0 || point.position.y - view.contentY < headerRow.y + headerRow.height)
                    return;
                table.pointerFocus = true;
                view.currentIndex = index;
                view.forceActiveFocus(Qt.MouseFocusReason);
                table.open(index);
            }
        }
        readonly property int hoveredIndex: hover.hovered && hover.point.position.y - contentY >= headerRow.y + headerRow.height
            ? indexAt(hover.point.position.x, hover.point.position.y) : -1

        // The pointed row's fill and the current row's fill, pill and ring, placed on those rows in
        // the view's content: one of each for the table instead of three in every row, which the
        // first frame of a long list pays for.
        Rectangle {
            objectName: "hoverFill"
            readonly property Item row: view.hoveredIndex >= 0 && !(view.activeFocus && view.hoveredIndex === view.currentIndex)
                ? view.itemAtIndex(view.hoveredIndex) : null
            parent: view.contentItem
            z: -1
            visible: row !== null
            x: 0
            y: row ? row.y + 2 : 0
            width: view.width
            height: RecordTable.rowHeight - 4
            radius: Theme.controlRadius
            color: Theme.subtleFillHover
        }
        Rectangle {
            id: currentFill
            objectName: "currentFill"
            readonly property Item row: view.activeFocus ? view.currentItem : null
            parent: view.contentItem
            z: -1
            visible: row !== null
            x: 0
            y: row ? row.y + 2 : 0
            width: view.width
            height: RecordTable.rowHeight - 4
            radius: Theme.controlRadius
            color: Theme.subtleFillPressed

            // The current row's pill, as a list's selection shows it.
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 3
                height: 16
                radius: 1.5
                color: Theme.accentFill
            }
        }
        Rectangle {
            objectName: "focusRing"
            readonly property Item row: currentFill.row && !table.pointerFocus ? currentFill.row : null
            parent: view.contentItem
            z: 2
            visible: row !== null
            x: 0
            y: row ? row.y : 0
            width: view.width
            height: RecordTable.rowHeight
            radius: Theme.controlRadius
            color: "transparent"
            border.width: 2
            border.color: Theme.focusStroke
        }

        delegate: TableRow {
            width: view.width
            texts: table.kind === RecordTable.Mentors ? RecordTexts.mentorRow(record) : RecordTexts.participantRow(record)
            photo: record.profilePhoto
            // One list of places for every row and the header, worked out once per width.
            places: table.places
            current: view.activeFocus && view.currentIndex === index
            focusRing: current && !table.pointerFocus
            onActivated: table.open(index)
            // A row the view keeps for reuse is hidden, so that a screen reader does not read it.
            ListView.onPooled: visible = false
            ListView.onReused: {
                visible = true;
                layered = true;
            }
        }

        // The bar stands in the page's right margin, as the cards' does.
        ScrollBar.vertical: ScrollBar {
            parent: table.parent
            x: table.x + table.width + LayoutMetrics.pageMargin - width
            y: table.y + headerRow.y + headerRow.height
            height: table.height - headerRow.y - headerRow.height
        }
    }

}
