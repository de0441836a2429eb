import QtQuick
import QtQuick.Templates as T
import Lumora

// Password box: characters masked with "•"; the reveal button shows them only while it is held down.
TextBox {
    id: control

    readonly property bool revealed: revealButton.pressed

    echoMode: revealed ? TextInput.Normal : TextInput.Password
    passwordCharacter: "•"
    passwordMaskDelay: 0
    rightPadding: revealButton.visible ? revealButton.width + 8 : 11
    inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
    Accessible.passwordEdit: !revealed

    T.AbstractButton {
        id: revealButton
        objectName: "revealButton"
        anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
        implicitWidth: 28
        implicitHeight: 24
        visible: control.length > 0 && control.enabled
        // Holding the button must not take focus from the text, so typing carries on afterwards.
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        Accessible.role: Accessible.Button
        Accessible.name: "Tampilkan password"

        background: Rectangle {
            radius: Theme.controlRadius
            color: revealButton.pressed ? Theme.subtleFillPressed : revealButton.hovered ? Theme.subtleFillHover : "transparent"
        }
        contentItem: Item {
            FluentIcon {
                anchors.centerIn: parent
                size: 16
                name: "eye"
                color: Theme.secondaryText
            }
        }
    }
}
