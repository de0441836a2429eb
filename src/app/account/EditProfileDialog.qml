import QtQuick
import Lumora.account
import Lumora.session
import Lumora.Controls

// "Edit profil": the user's texts (for a mentor also NIP, bidang and jabatan), the error bar of a failed
// save, "Batal" and "Simpan". While saving both buttons are disabled and the text boxes stay editable;
// Escape closes the dialog at any time. A save that the service accepts still reaches the session when
// the dialog was closed meanwhile; a failure then is dropped.
ContentDialog {
    id: dialog
    objectName: "editProfileDialog"

    required property UserSession session
    readonly property alias controller: controller

    title: "Edit profil"
    autoClose: false
    primaryButtonText: controller.saveText
    primaryButtonEnabled: !controller.busy
    closeButtonText: "Batal"
    closeButtonEnabled: !controller.busy
    closeButtonFirst: true

    // The error bar stands below the fields: a new message is brought into view, also while the form
    // and the dialog are still growing to take it, until the user scrolls.
    property bool revealError: false

    function showError() {
        if (revealError)
            scroller.contentY = Math.max(0, scroller.contentHeight - scroller.height);
    }

    onPrimaryButtonClicked: controller.save()
    initialFocusItem: nameField.textBox
    onClosed: controller.dialogClosed()

    EditProfileController {
        id: controller
        session: dialog.session
        onSaved: dialog.finish(ContentDialog.Primary)
        onErrorChanged: {
            dialog.revealError = hasError;
            dialog.showError();
        }
    }

    contentItem: Flickable {
        id: scroller
        objectName: "editProfileScroller"
        implicitWidth: 320
        implicitHeight: form.implicitHeight
        contentWidth: width
        contentHeight: form.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}
        onContentHeightChanged: dialog.showError()
        onHeightChanged: dialog.showError()
        onMovementStarted: dialog.revealError = false

        Column {
            id: form
            width: scroller.width

            DialogField {
                id: nameField
                objectName: "nameField"
                width: parent.width
                label: "Nama"
                text: controller.name
                onEdited: text => controller.name = text
            }
            DialogField {
                objectName: "emailField"
                width: parent.width
                label: "Email"
                text: controller.email
                onEdited: text => controller.email = text
            }
            DialogField {
                objectName: "phoneField"
                width: parent.width
                label: "Nomor HP"
                text: controller.phone
                onEdited: text => controller.phone = text
            }
            DialogField {
                objectName: "nipField"
                width: parent.width
                visible: controller.isMentor
                label: "NIP"
                text: controller.nip
                onEdited: text => controller.nip = text
            }
            DialogField {
                objectName: "divisionField"
                width: parent.width
                visible: controller.isMentor
                label: "Bidang"
                text: controller.division
                onEdited: text => controller.division = text
            }
            DialogField {
                objectName: "positionField"
                width: parent.width
                visible: controller.isMentor
                label: "Jabatan"
                text: controller.position
                onEdited: text => controller.position = text
            }
            InfoBar {
                objectName: "editProfileError"
                width: parent.width
                visible: controller.hasError
                severity: InfoBar.Error
                longLayout: true
                title: controller.errorTitle
                message: controller.errorText
            }
        }
    }
}
