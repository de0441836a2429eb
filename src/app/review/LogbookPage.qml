import QtQuick
import Lumora
import Lumora.Controls

// "Review Logbook": one card per logbook assigned to the mentor, in the service's order, each with its
// review status and the button that opens the review dialog. The list is virtualised, so thousands of
// logbooks scroll smoothly; the page keeps no state and is rebuilt from the shell's list after a reload.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs

    readonly property bool ownsScrolling: true
    readonly property int gap: 16

    EmptyState {
        objectName: "logbookEmptyState"
        anchors.fill: parent
        visible: page.shell.logbooks.count === 0
        icon: "clipboard_task"
        title: "Tidak ada logbook"
        message: "Assignment peserta yang masuk akan tampil di sini."
    }

    ListView {
        id: list
        objectName: "logbookList"
        anchors.fill: parent
        visible: page.shell.logbooks.count > 0
        model: page.shell.logbooks
        reuseItems: true
        spacing: page.gap
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Accessible.role: Accessible.List
        Accessible.name: "Review Logbook"
        // The cards take the whole width but leave the scroll bar its own strip.
        readonly property real cardWidth: width - 16
        ScrollBar.vertical: ScrollBar {}

        delegate: Section {
            id: card

            required property int index
            // The roles of one row: title, participant, date, summary, status, isGraded.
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
                StatusBadge {
                    id: badge
                    objectName: "statusBadge"
                    anchors { right: reviewButton.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    status: card.model.status
                }
                FilledButton {
                    id: reviewButton
                    objectName: "reviewButton"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconName: "comment_edit"
                    text: card.model.isGraded ? "Nilai ulang" : "Beri nilai"
                    Accessible.description: card.model.title
                    onClicked: page.dialogs.reviewLogbook(page.shell.logbooks.get(card.index))
                    // Tabbing through the list brings each card into view (and the next ones into being).
                    onActiveFocusChanged: if (activeFocus) list.positionViewAtIndex(card.index, ListView.Contain)
                }
            }
        }
    }
}
