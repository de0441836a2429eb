import QtQuick
import Lumora.lists
import Lumora.people
import Lumora.Controls

// A participant's details: school, study programme, phone, attendance and grade, then today's
// attendance below a divider; for a mentor, the participant's logbooks below another.
DetailsDialog {
    id: dialog

    // The participant (ParticipantListModel.get), kept while the shell reloads.
    required property participantView participant
    readonly property var texts: RecordTexts.participantDetails(participant)
    // The participant's logbooks of the mentor's list (ShellController.logbooksOf); shown when the
    // user grades logbooks at all.
    property bool showsLogbooks: false
    property var logbooks: []
    // The first few are listed; "Lihat semua" shows the rest on their page.
    readonly property int listed: 5

    // A listed logbook was pressed, or "Lihat semua".
    signal logbookRequested(var logbook)
    signal allLogbooksRequested()

    objectName: "participantDetailsDialog"
    title: texts.title

    DetailsFields {
        model: dialog.texts.profile
    }
    DetailsDivider {}
    DetailsFields {
        model: dialog.texts.attendance
    }
    DetailsDivider {
        visible: dialog.showsLogbooks
    }
    TextBlock {
        objectName: "logbooksHeader"
        width: parent ? parent.width : 0
        visible: dialog.showsLogbooks
        textStyle: Theme.bodyStrong
        text: "Logbook (" + dialog.logbooks.length + ")"
        Accessible.role: Accessible.Heading
    }
    TextBlock {
        objectName: "noLogbooks"
        width: parent ? parent.width : 0
        visible: dialog.showsLogbooks && dialog.logbooks.length === 0
        color: Theme.secondaryText
        text: "Belum ada logbook dari peserta ini."
    }
    // Each logbook: its title as the link (cut to the width), its date and status below it.
    Repeater {
        model: dialog.showsLogbooks ? dialog.logbooks.slice(0, dialog.listed) : []
        delegate: Column {
            id: entry
            required property var modelData
            required property int index
            width: parent ? parent.width : 0
            HyperlinkButton {
                objectName: "participantLogbook" + entry.index
                width: Math.min(implicitWidth, entry.width)
                text: entry.modelData.title
                Accessible.description: entry.modelData.date + ", " + entry.modelData.status
                onClicked: dialog.logbookRequested(entry.modelData)
            }
            TextBlock {
                x: 11
                width: entry.width - x
                textStyle: Theme.caption
                color: Theme.secondaryText
                text: entry.modelData.date + " \u2022 " + entry.modelData.status
            }
        }
    }
    HyperlinkButton {
        objectName: "allLogbooks"
        visible: dialog.showsLogbooks && dialog.logbooks.length > 0
        text: "Lihat semua"
        onClicked: dialog.allLogbooksRequested()
    }
}
