import QtQuick
import Lumora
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
            list.positionViewAtBeginning();
        }
    }

    FindBar {
        id: findBar
        objectName: "logbookFindBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: page.finder.totalCount > 0
        finder: page.finder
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
        anchors { left: parent.left; right: parent.right; top: findBar.bottom; topMargin: 16; bottom: parent.bottom }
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
            width: list.cardWidth
            title: model.title

            Item {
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
                // The pills stand in one column whatever their text and the button's.
                Item {
                    id: badge
                    anchors { right: reviewButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 120
                    height: pill.height
                    StatusBadge {
                        id: pill
                        objectName: "statusBadge"
                        anchors.right: parent.right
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
                    // Tabbing through the list brings each card into view (and the next ones into being).
                    onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(card.index, ListView.Contain)
                }
            }
        }
    }
}
