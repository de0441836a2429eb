import QtQuick
import QtQuick.Layouts
import Lumora

// What a signed-in session shows for now: the user's name, the role and "Keluar".
Rectangle {
    id: page

    required property SessionGate gate

    color: Theme.micaBackground

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(page.width - 64, 390)
        spacing: 12

        TextBlock {
            objectName: "userName"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            textStyle: Theme.title
            text: page.gate.userName
        }
        TextBlock {
            objectName: "roleLabel"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryText
            text: page.gate.roleLabel
        }
        InfoBar {
            objectName: "signOutError"
            Layout.fillWidth: true
            visible: page.gate.hasError
            severity: InfoBar.Error
            longLayout: true
            message: page.gate.errorText
        }
        Button {
            objectName: "signOutButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 12
            text: "Keluar"
            iconName: "sign_out"
            busy: page.gate.busy
            enabled: !page.gate.busy
            focus: true
            onClicked: page.gate.signOut()
        }
    }
}
