import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.people
import Lumora.shell
import Lumora.Controls

// "Daftar Mentor": the programme's active mentors as a grid of cards or a table under the search; the empty
// state when there are none, and another when nothing matches.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs
    readonly property bool ownsScrolling: true
    // The cards, or the table (`finder.asTable`): only the one shown is made.
    readonly property CardGrid grid: cardsLoader.item as CardGrid
    readonly property RecordTableView table: tableLoader.item as RecordTableView
    readonly property Flickable list: finder.asTable ? (table ? table.list : null) : grid
    readonly property RecordFilterModel finder: shell.shownMentors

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
        objectName: "mentorFindBar"
        anchors { left: parent.left; right: parent.right }
        visible: page.finder.totalCount > 0
        finder: page.finder
        list: page.list
        offersTable: true
        scrollsAway: page.height < implicitHeight + 256
        placeholder: "Cari mentor"
    }

    EmptyState {
        objectName: "mentorsEmpty"
        anchors.fill: parent
        visible: page.finder.totalCount === 0
        icon: "people_team"
        title: "Belum ada mentor"
        message: "Profil mentor aktif akan muncul di sini."
    }

    NoMatchState {
        anchors { left: parent.left; right: parent.right; top: findBar.bottom; bottom: parent.bottom }
        finder: page.finder
    }

    Loader {
        id: cardsLoader
        anchors { left: parent.left; right: parent.right; top: findBar.scrollsAway ? parent.top : findBar.bottom; topMargin: findBar.scrollsAway ? 0 : 16; bottom: parent.bottom }
        active: !page.finder.asTable
        visible: page.finder.count > 0
        sourceComponent: CardGrid {
            objectName: "mentorGrid"
            topMargin: findBar.reserved
            source: page.finder
            Accessible.name: "Daftar mentor"
            Accessible.description: page.finder.resultText
            card: MentorCard {
                onDetailsRequested: page.dialogs.showMentorDetails(record)
                onPhotoRequested: url => page.dialogs.showNetworkPhoto(url)
            }
        }
    }

    Loader {
        id: tableLoader
        anchors { left: parent.left; right: parent.right; top: findBar.scrollsAway ? parent.top : findBar.bottom; topMargin: findBar.scrollsAway ? 0 : 16; bottom: parent.bottom }
        active: page.finder.asTable
        visible: page.finder.count > 0
        sourceComponent: RecordTableView {
            objectName: "mentorTable"
            source: page.finder
            kind: RecordTable.Mentors
            reserved: findBar.reserved
            Accessible.name: "Daftar mentor"
            Accessible.description: page.finder.resultText
            onActivated: record => page.dialogs.showMentorDetails(record)
        }
    }
}
