import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.people
import Lumora.pictures
import Lumora.Controls

// One mentor in the grid: avatar, name and position, field of work, e-mail and phone, "Lihat detail"
// and, with a photo, "Lihat foto" (a click on the avatar opens the photo too).
Card {
    id: card

    // The mentor (the list's `record` role).
    property mentorView record
    property int recordIndex: -1
    // The keyboard's card of the grid: only its buttons are in the tab chain.
    property bool current: false
    readonly property var texts: RecordTexts.mentorCard(record)
    readonly property bool hasPhoto: texts.photo.length > 0

    signal detailsRequested
    signal photoRequested(string url)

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
            bottomPadding: 16

            NetworkAvatar {
                id: avatar
                objectName: "mentorAvatar"
                anchors.verticalCenter: parent.verticalCenter
                radius: 30
                name: card.texts.name
                imageUrl: card.record.profilePhoto

                MouseArea {
                    objectName: "mentorAvatarArea"
                    anchors.fill: parent
                    enabled: card.hasPhoto
                    cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                    onClicked: card.photoRequested(card.texts.photo)
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - avatar.width - parent.spacing
                TextBlock {
                    objectName: "mentorName"
                    width: parent.width
                    textStyle: Theme.subtitle
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: card.texts.name
                }
                TextBlock {
                    objectName: "mentorPosition"
                    width: parent.width
                    color: Theme.secondaryText
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: card.texts.position
                }
            }
        }
        InfoLine {
            objectName: "mentorDivision"
            width: parent.width
            icon: "briefcase"
            value: card.texts.division
        }
        InfoLine {
            objectName: "mentorEmail"
            width: parent.width
            icon: "mail"
            value: card.texts.email
        }
        InfoLine {
            objectName: "mentorPhone"
            width: parent.width
            icon: "phone"
            value: card.texts.phone
        }
        Item { width: 1; height: 8 }
        Row {
            spacing: 8
            Button {
                id: detailsButton
                objectName: "detailsButton"
                iconName: "open"
                text: "Lihat detail"
                focusPolicy: card.current ? Qt.StrongFocus : Qt.ClickFocus
                Accessible.description: card.texts.name
                onClicked: card.detailsRequested()
            }
            HyperlinkButton {
                objectName: "photoButton"
                visible: card.hasPhoto
                text: "Lihat foto"
                focusPolicy: card.current ? Qt.StrongFocus : Qt.ClickFocus
                Accessible.description: card.texts.name
                onClicked: card.photoRequested(card.texts.photo)
            }
        }
    }
}
