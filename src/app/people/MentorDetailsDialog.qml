import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.people
import Lumora.Controls

// A mentor's details: NIP, field of work, position, e-mail and phone, then the certifications below
// a divider when there are any.
DetailsDialog {
    id: dialog

    // The mentor (MentorListModel.get), kept while the shell reloads.
    required property mentorView mentor
    readonly property var texts: RecordTexts.mentorDetails(mentor)

    objectName: "mentorDetailsDialog"
    title: texts.title

    DetailsFields {
        model: dialog.texts.fields
    }
    DetailsDivider {
        objectName: "certificationsDivider"
        visible: dialog.texts.certifications.length > 0
    }
    Repeater {
        model: dialog.texts.certifications
        delegate: Row {
            id: certification
            required property var modelData
            objectName: "certification"
            width: parent ? parent.width : 0
            spacing: 12
            bottomPadding: 12
            Accessible.role: Accessible.ListItem
            Accessible.name: modelData.issuer.length > 0 ? modelData.name + ", " + modelData.issuer : modelData.name

            FluentIcon {
                y: 2
                width: 20
                height: 20
                size: 20
                name: "certificate"
                color: Theme.secondaryText
            }
            Column {
                width: certification.width - 32
                SelectableText {
                    objectName: "certificationName"
                    width: parent.width
                    text: certification.modelData.name
                }
                SelectableText {
                    objectName: "certificationIssuer"
                    width: parent.width
                    visible: certification.modelData.issuer.length > 0
                    textStyle: Theme.caption
                    color: Theme.secondaryText
                    text: certification.modelData.issuer
                }
            }
        }
    }
}
