import QtQuick
import Lumora
import Lumora.Controls

// "Daftar Mentor": the programme's active mentors as a grid of cards, or the empty state.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs
    readonly property bool ownsScrolling: true
    readonly property alias grid: grid

    EmptyState {
        objectName: "mentorsEmpty"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: page.shell.mentors.count === 0
        icon: "people_team"
        title: "Belum ada mentor"
        message: "Profil mentor aktif akan muncul di sini."
    }

    CardGrid {
        id: grid
        objectName: "mentorGrid"
        anchors.fill: parent
        visible: page.shell.mentors.count > 0
        source: page.shell.mentors
        Accessible.name: "Daftar mentor"
        card: MentorCard {
            onDetailsRequested: page.dialogs.showMentorDetails(record)
            onPhotoRequested: url => page.dialogs.showNetworkPhoto(url)
        }
    }
}
