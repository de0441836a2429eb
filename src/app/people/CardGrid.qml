import QtQuick
import QtQuick.Window
import Lumora.people
import Lumora.Controls

// A responsive grid of cards over one of the shell's record lists, virtualised for thousands of
// records: a ListView whose rows hold `columns` cards, each row as tall as its tallest card. The
// column count, the card width and the records of a row follow CardGridLayout and CardRowModel.
//
// `card` makes one card. The grid sets on it `record` (the row's typed record), `recordIndex`
// and `current` (the keyboard's card), and calls its `focusFirst(reason)` to put the focus on it.
//
// Keyboard: the grid is one stop of the tab chain. Arrow keys, Home and End move between the cards;
// only the current card's controls are in the tab chain, so Tab goes through them and then leaves
// the grid. The view follows the focused card.
ListView {
    id: grid

    property alias source: rows.source
    property Component card
    readonly property int columns: CardGridLayout.columnsFor(width)
    readonly property real cardWidth: CardGridLayout.cardWidth(width, columns)
    readonly property int recordCount: rows.recordCount
    // The card the keyboard is on.
    property int currentCard: 0
    // The first card in view: it stays in view when the column count changes.
    property int anchorCard: 0
    // Whether the focus is in one of the cards.
    property bool cardHasFocus: false

    // The card item showing a record, when its row is made.
    function cardAt(recordIndex) {
        // A row of cards (the delegate below), untyped: the view hands it out as a plain item.
        const row = grid.rowItem(rows.rowOf(recordIndex));
        return row ? row.cardAt(recordIndex - row.first) : null;
    }

    function rowItem(index): var {
        return itemAtIndex(index);
    }

    function focusCard(recordIndex, reason) {
        if (recordIndex < 0 || recordIndex >= rows.recordCount)
            return;
        currentIndex = rows.rowOf(recordIndex);
        positionViewAtIndex(currentIndex, ListView.Contain);
        // The focus moves first: the card it leaves takes its controls out of the tab chain only
        // once they no longer hold the focus.
        const item = cardAt(recordIndex);
        if (item)
            item.focusFirst(reason);
        currentCard = recordIndex;
    }

    // Where the keyboard is, for a reload that makes the page anew to bring it back to the same card.
    function keyboardPlaceOf(item) {
        return cardHasFocus ? {card: currentCard} : undefined;
    }
    // True once the keyboard is there; false while the card is not made yet.
    function returnKeyboardTo(place, reason) {
        const recordIndex = Math.min(place.card, rows.recordCount - 1);
        focusCard(recordIndex, reason);
        return cardAt(recordIndex) !== null && cardHasFocus;
    }

    function rememberAnchor() {
        // Between two rows the point falls into the gap; the row below it is the first in view.
        let row = indexAt(0, contentY);
        if (row < 0)
            row = indexAt(0, contentY + spacing + 1);
        if (row >= 0)
            anchorCard = row * rows.columns;
    }

    model: CardRowModel {
        id: rows
    }
    spacing: CardGridLayout.gap
    reuseItems: true
    // No rows made ahead in the background: a regrouping resets the rows, and Qt 6.4 cancels rows
    // still being made in the background with indexes the reset has voided (a crash under load).
    cacheBuffer: 0
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    // Backtab out of the current card leaves the grid rather than landing on the view again.
    activeFocusOnTab: !cardHasFocus
    keyNavigationEnabled: false
    Accessible.role: Accessible.List

    Component.onCompleted: rows.columns = columns
    onColumnsChanged: {
        const keep = anchorCard;
        rows.columns = columns;
        // The first row goes back to the very start, with what the view keeps above it.
        if (count > 0 && keep === 0) {
            positionViewAtBeginning();
            contentY = originY - topMargin;
        } else if (count > 0)
            positionViewAtIndex(rows.rowOf(keep), ListView.Beginning);
        anchorCard = keep;
    }
    onContentYChanged: rememberAnchor()
    // Tab onto the list goes on to the current card. The view itself hands its focus to its current
    // row, which is no control: that focus, too, goes on to the card.
    onActiveFocusChanged: {
        if (activeFocus)
            // Qt 6.4's linter takes Qt.callLater for a property of unknown kind.
            Qt.callLater(() => { // qmllint disable type
                const focused = grid.Window.activeFocusItem;
                if (focused === grid || (focused && focused.parent === grid.contentItem))
                    grid.focusCard(grid.currentCard, Qt.TabFocusReason);
            });
    }
    onRecordCountChanged: currentCard = Math.min(currentCard, Math.max(0, recordCount - 1))

    Keys.onPressed: event => {
        const moves = {
            [Qt.Key_Left]: CardGridLayout.Left,
            [Qt.Key_Right]: CardGridLayout.Right,
            [Qt.Key_Up]: CardGridLayout.Up,
            [Qt.Key_Down]: CardGridLayout.Down,
            [Qt.Key_Home]: CardGridLayout.First,
            [Qt.Key_End]: CardGridLayout.Last
        };
        const move = moves[event.key];
        if (move === undefined || event.modifiers & (Qt.ControlModifier | Qt.AltModifier))
            return;
        event.accepted = true;
        focusCard(CardGridLayout.moveFrom(currentCard, move, rows.columns, rows.recordCount), Qt.TabFocusReason);
    }

    // The bar stands in the page's right margin, beside the cards rather than over them, flush with
    // the window's edge like every page's.
    ScrollBar.vertical: ScrollBar {
        parent: grid.parent
        x: grid.x + grid.width + LayoutMetrics.pageMargin - width
        y: grid.y
        height: grid.height
    }

    delegate: Row {
        id: row

        required property int index
        required property int first
        required property var records

        function cardAt(position) {
            const slot = slotAt(position);
            return slot ? slot.item : null;
        }

        // A card's slot (the delegate below), untyped: the repeater hands it out as a plain item.
        function slotAt(position): var {
            return slots.itemAt(position);
        }

        spacing: grid.spacing
        // A row the view keeps for reuse stays where it was, only culled from drawing: hidden, so that
        // a screen reader does not read the cards of records a search or a chip has taken away.
        ListView.onPooled: {
            visible = false;
            layered = false;
        }
        ListView.onReused: {
            visible = true;
            layered = true;
        }
        // A row the grid reuses while it scrolls is drawn once into a layer and moved as a picture; the
        // rows of the first frame are drawn directly, which that frame could not afford for all at once,
        // and a row waiting in the pool keeps no picture.
        property bool layered: false
        layer.enabled: layered

        Repeater {
            id: slots
            model: rows.columns

            // A focus scope per card: it tells the grid which card the focus is in. The card is made
            // with its record, width and place already set, so that its texts are laid out once
            // rather than first for a blank record (what a Loader's sourceComponent would do), and
            // is then kept up to date as the row is reused for other records.
            delegate: FocusScope {
                id: slot

                required property int index
                readonly property bool filled: index < row.records.length
                readonly property int recordIndex: row.first + index
                readonly property var record: filled ? row.records[index] : grid.source.blankRecord
                readonly property bool current: recordIndex === grid.currentCard
                property Item item: null

                width: grid.cardWidth
                height: item ? item.height : 0
                visible: filled

                Component.onCompleted: {
                    item = grid.card.createObject(slot, {
                        width: slot.width,
                        record: slot.record,
                        recordIndex: slot.recordIndex,
                        current: slot.current
                    });
                }
                onWidthChanged: if (item) item.width = width
                onRecordChanged: if (item) item.record = record
                onRecordIndexChanged: if (item) item.recordIndex = recordIndex
                onCurrentChanged: if (item) item.current = current
                onActiveFocusChanged: {
                    grid.cardHasFocus = activeFocus;
                    if (!activeFocus || !filled)
                        return;
                    grid.currentCard = recordIndex;
                    grid.currentIndex = row.index;
                    grid.positionViewAtIndex(row.index, ListView.Contain);
                }
            }
        }
    }
}
