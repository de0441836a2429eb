import QtQuick
import Lumora
import Lumora.Controls

// A participant's details: school, study programme, phone, attendance and grade, then today's
// attendance below a divider.
DetailsDialog {
    id: dialog

    // The participant (ParticipantListModel.get), kept while the shell reloads.
    required property participantView participant
    readonly property var texts: RecordTexts.participantDetails(participant)

    objectName: "participantDetailsDialog"
    title: texts.title

    DetailsFields {
        model: dialog.texts.profile
    }
    DetailsDivider {}
    DetailsFields {
        model: dialog.texts.attendance
    }
}
