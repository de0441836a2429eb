import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.review
import Lumora.shell
import Lumora.Controls

// "Review Logbook": one card per logbook assigned to the mentor, under the search, the chips and the
// order, each with its review status and the button that opens the review dialog. The list is
// virtualised, so thousands of logbooks scroll smoothly; what it lists and how lives in the shell,
// and a reload changes the cards in place.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs

    readonly property bool ownsScrolling: true
    readonly property int gap: 16
    readonly property RecordFilterModel finder: shell.shownLogbooks

    function focusSearch() {
        findBar.focusSearch();
    }

    // A new search, chip or order shows its results from the top.
    Connections {
        target: page.finder
        function onLaidOut() {
            findBar.showFromStart();
        }
    }

    FindBar {
        id: findBar
        objectName: "logbookFindBar"
        anchors { left: parent.left; right: parent.right }
        visible: page.finder.totalCount > 0
        finder: page.finder
        list: list
        scrollsAway: page.height < implicitHeight + 256
        placeholder: "Cari logbook"
    }

    EmptyState {
        objectName: "logbookEmptyState"
        anchors.fill: parent
        visible: page.finder.totalCount === 0
        icon: "clipboard_task"
        title: "Tidak ada logbook"
        message: "Assignment peserta yang masuk akan tampil di sini."
    }

    NoMatchState {
        anchors { left: parent.left; right: parent.right; top: findBar.bottom; bottom: parent.bottom }
        finder: page.finder
    }

    ListView {
        id: list
        objectName: "logbookList"
        anchors { left: parent.left; right: parent.right; top: findBar.scrollsAway ? parent.top : findBar.bottom; topMargin: findBar.scrollsAway ? 0 : 16; bottom: parent.bottom }
        topMargin: findBar.reserved
        visible: page.finder.count > 0
        model: page.finder
        reuseItems: true
        spacing: page.gap
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Accessible.role: Accessible.List
        Accessible.name: "Review Logbook"
        Accessible.description: page.finder.resultText
        // The cards take the whole width; the bar stands in the page's right margin like every page's.
        readonly property real cardWidth: width

        function focusButtonOf(index, reason) {
            if (index < 0 || index >= count)
                return false;
            positionViewAtIndex(index, ListView.Contain);
            const next = itemAtIndex(index) as Section;
            const button = next ? next.button as FilledButton : null;
            if (!button)
                return false;
            button.forceActiveFocus(reason);
            return true;
        }

        // Where the keyboard is, for a reload that makes the page anew to bring it back to the same
        // logbook: the card whose button has it.
        function keyboardPlaceOf(item) {
            for (let at = item; at && at !== list; at = at.parent) {
                if (at.parent === list.contentItem && at.index !== undefined)
                    return {card: at.index};
            }
            return undefined;
        }
        // True once the keyboard is there; false while the card is not made yet.
        function returnKeyboardTo(place, reason) {
            return focusButtonOf(Math.min(place.card, count - 1), reason);
        }

        // Whether `item` stands in this list.
        function holds(item) {
            for (let parentItem = item; parentItem; parentItem = parentItem.parent) {
                if (parentItem === list)
                    return true;
            }
            return false;
        }

        // The keyboard goes from `from` to the first control outside the list, forward or back.
        function leave(from, forward) {
            let next = from.nextItemInFocusChain(forward);
            for (let guard = 0; next && holds(next) && guard < 1000; ++guard)
                next = next.nextItemInFocusChain(forward);
            if (!next || holds(next))
                return false;
            next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason);
            return true;
        }

        // Scrolls the least that shows `item` whole, in the list's own terms: its content starts at
        // originY less the room kept above the cards.
        function reveal(item) {
            const start = originY - topMargin;
            const top = item.mapToItem(contentItem, 0, 0).y - start;
            contentY = start + ScrollRules.contentYToReveal(contentY - start, height,
                                                            contentHeight + topMargin + bottomMargin, top,
                                                            item.height, 12);
        }
        ScrollBar.vertical: ScrollBar {
            parent: list.parent
            x: list.x + list.width + LayoutMetrics.pageMargin - width
            y: list.y
            height: list.height
        }

        delegate: Section {
            id: card

            required property int index
            // The roles of one row: title, summary, status and the record.
            required property var model

            objectName: "logbookCard" + index
            readonly property alias button: reviewButton
            // The card's height and place settle after its texts are laid out, a frame or more after the
            // keyboard reached its button on a slow machine: the button is brought into view again.
            onHeightChanged: if (reviewButton.activeFocus) list.reveal(reviewButton)
            onYChanged: if (reviewButton.activeFocus) list.reveal(reviewButton)
            width: list.cardWidth
            title: model.title
            // A card kept for reuse is only culled from drawing: hidden, so that a screen reader does not
            // read a logbook a search or a chip has taken away.
            ListView.onPooled: visible = false
            ListView.onReused: visible = true

            Item {
                id: row
                width: parent.width
                height: Math.max(texts.height, badge.height, reviewButton.height)

                Column {
                    id: texts
                    anchors { left: parent.left; right: badge.left; rightMargin: 12 }
                    spacing: 4
                    TextBlock {
                        objectName: "byline"
                        width: parent.width
                        color: Theme.secondaryText
                        text: card.model.record.byline
                    }
                    TextBlock {
                        objectName: "summary"
                        width: parent.width
                        visible: card.model.summary.length > 0
                        text: card.model.summary
                    }
                }
                // The pills stand in one column for the usual statuses; a longer one widens its own slot
                // (up to a third of the row, then it is cut), so the summary always ends before it.
                Item {
                    id: badge
                    anchors { right: reviewButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: Math.max(120, pill.width)
                    height: pill.height
                    StatusBadge {
                        id: pill
                        objectName: "statusBadge"
                        anchors.right: parent.right
                        maximumWidth: row.width / 3
                        status: card.model.status
                    }
                }
                FilledButton {
                    id: reviewButton
                    objectName: "reviewButton"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 128
                    iconName: "comment_edit"
                    text: card.model.record.isGraded ? "Nilai ulang" : "Beri nilai"
                    Accessible.description: card.model.title
                    onClicked: page.dialogs.reviewLogbook(page.finder.get(card.index))
                    // Tabbing through the list brings each card into view (and the next ones into being),
                    // and the button itself when the card is taller than the list.
                    onActiveFocusChanged: {
                        if (!activeFocus)
                            return;
                        list.positionViewAtIndex(card.index, ListView.Contain);
                        list.reveal(reviewButton);
                    }
                    // Tab and Backtab go from card to card in the list's order themselves: a card below a
                    // tall one may not be made yet, and the focus chain follows the delegates' places in
                    // the item tree, which reuse shuffles (on Windows it also stops on the list). Past the
                    // list's ends the keyboard leaves the list.
                    Keys.onTabPressed: event => event.accepted = list.focusButtonOf(card.index + 1, Qt.TabFocusReason)
                                                                 || list.leave(reviewButton, true)
                    Keys.onBacktabPressed: event => event.accepted = list.focusButtonOf(card.index - 1,
                                                                                        Qt.BacktabFocusReason)
                                                                     || list.leave(reviewButton, false)
                }
            }
        }
    }
}
