import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.people
import Lumora.shell
import Lumora.Controls

// "Daftar Mentor": the programme's active mentors as a grid of cards under the search; the empty
// state when there are none, and another when nothing matches.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs
    readonly property bool ownsScrolling: true
    readonly property alias grid: grid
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
        list: grid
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

    CardGrid {
        id: grid
        objectName: "mentorGrid"
        anchors { left: parent.left; right: parent.right; top: findBar.scrollsAway ? parent.top : findBar.bottom; topMargin: findBar.scrollsAway ? 0 : 16; bottom: parent.bottom }
        topMargin: findBar.reserved
        visible: page.finder.count > 0
        source: page.finder
        Accessible.name: "Daftar mentor"
        Accessible.description: page.finder.resultText
        card: MentorCard {
            onDetailsRequested: page.dialogs.showMentorDetails(record)
            onPhotoRequested: url => page.dialogs.showNetworkPhoto(url)
        }
    }
}
