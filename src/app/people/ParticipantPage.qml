import QtQuick
import Lumora
import Lumora.Controls

// "Peserta": the participants the user follows as a grid of cards, or the empty state.
Item {
    id: page

    required property ShellController shell
    required property ShellDialogs dialogs
    readonly property bool ownsScrolling: true
    readonly property alias grid: grid

    EmptyState {
        objectName: "participantsEmpty"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        visible: page.shell.participants.count === 0
        icon: "people"
        title: "Belum ada peserta"
        message: "Daftar peserta akan muncul setelah data tersedia."
    }

    CardGrid {
        id: grid
        objectName: "participantGrid"
        anchors.fill: parent
        visible: page.shell.participants.count > 0
        source: page.shell.participants
        Accessible.name: "Daftar peserta"
        card: ParticipantCard {
            onDetailsRequested: page.dialogs.showParticipantDetails(record)
        }
    }
}
