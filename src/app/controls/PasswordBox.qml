import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Password box: characters masked with "•"; the reveal button shows them only while it is held down.
// Nobody can hold a button through a screen reader, nor from the keyboard: there the reveal button's
// press (its accessible action) and Alt+F8 in the box show the characters until they are pressed
// again, the pointer lets go of the button, or the box loses the focus.
TextBox {
    id: control

    property bool revealLatched: false
    readonly property bool revealed: revealButton.pressed || revealLatched

    echoMode: revealed ? TextInput.Normal : TextInput.Password
    passwordCharacter: "•"
    passwordMaskDelay: 0
    rightPadding: revealButton.visible ? revealButton.width + 8 : 11
    inputMethodHints: Qt.ImhHiddenText | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
    Accessible.passwordEdit: !revealed

    onActiveFocusChanged: if (!activeFocus) revealLatched = false
    onEnabledChanged: if (!enabled) revealLatched = false
    onLengthChanged: if (length === 0) revealLatched = false
    Keys.onPressed: event => {
        if (event.key === Qt.Key_F8 && event.modifiers === Qt.AltModifier && length > 0) {
            revealLatched = !revealLatched;
            event.accepted = true;
        }
    }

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
        Accessible.checkable: true
        Accessible.checked: control.revealed
        onReleased: control.revealLatched = false
        onCanceled: control.revealLatched = false

        function accessiblePress() {
            control.revealLatched = !control.revealLatched;
        }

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
