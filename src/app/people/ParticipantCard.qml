import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.people
import Lumora.pictures
import Lumora.Controls

// One participant in the grid: avatar, name and school, study programme, today's arrival and
// departure, and "Lihat detail".
Card {
    id: card

    // The participant (the list's `record` role).
    property participantView record
    property int recordIndex: -1
    // The keyboard's card of the grid: only its button is in the tab chain.
    property bool current: false
    readonly property var texts: RecordTexts.participantCard(record)

    signal detailsRequested

    function focusFirst(reason) {
        detailsButton.forceActiveFocus(reason);
    }

    // A screen reader's press on the card opens the details, as a click on it does.
    function accessiblePress() {
        detailsRequested();
    }

    cornerRadius: 8
    Accessible.name: texts.name

    // A click anywhere on the card opens its details, as its button does; the controls on it take
    // their own clicks first. Enter does the same on the keyboard's card, whose button has the focus.
    // A handler rather than a MouseArea: the card takes every press that reaches it, so an area
    // beneath its content would never see one. Declared here it would stand in the content, inside
    // the padding: it is the card's own.
    TapHandler {
        parent: card
        onTapped: card.detailsRequested()
    }
    HoverHandler {
        parent: card
        cursorShape: Qt.PointingHandCursor
    }

    Column {
        width: card.availableWidth

        Row {
            width: parent.width
            spacing: 12

            NetworkAvatar {
                id: avatar
                objectName: "participantAvatar"
                anchors.verticalCenter: parent.verticalCenter
                radius: 28
                name: card.texts.name
                imageUrl: card.record.profilePhoto
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - avatar.width - parent.spacing
                TextBlock {
                    objectName: "participantName"
                    width: parent.width
                    textStyle: Theme.bodyStrong
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: card.texts.name
                }
                TextBlock {
                    objectName: "participantSchool"
                    width: parent.width
                    color: Theme.secondaryText
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: card.texts.school
                }
            }
        }
        Item { width: 1; height: 16 }
        InfoLine {
            objectName: "participantMajor"
            width: parent.width
            icon: "hat_graduation"
            value: card.texts.major
        }
        InfoLine {
            objectName: "participantCheckIn"
            width: parent.width
            icon: "clock"
            value: card.texts.checkIn
        }
        InfoLine {
            objectName: "participantCheckOut"
            width: parent.width
            icon: "clock"
            value: card.texts.checkOut
        }
        Item { width: 1; height: 8 }
        Button {
            id: detailsButton
            objectName: "detailsButton"
            iconName: "open"
            text: "Lihat detail"
            focusPolicy: card.current ? Qt.StrongFocus : Qt.ClickFocus
            Accessible.description: card.texts.name
            onClicked: card.detailsRequested()
        }
    }
}
