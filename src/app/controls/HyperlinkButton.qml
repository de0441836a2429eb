import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// A text-only button in the accent text colour, for secondary actions ("Lihat foto").
T.Button {
    id: control

    implicitWidth: label.implicitWidth + leftPadding + rightPadding
    implicitHeight: Theme.controlHeight
    leftPadding: 11
    rightPadding: 11
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Kept here too: the template puts its own role back when accessibility turns on.
    property int accessibleRole: Accessible.Link
    Accessible.role: accessibleRole
    Accessible.name: text

    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    contentItem: Text {
        id: label
        text: control.text
        font: Theme.body.font
        // Pressed, the text moves a step further from the surface (darker in light, lighter in dark),
        // so it never reads less than at rest.
        color: !control.enabled ? Theme.disabledText
             : !control.down ? Theme.accentText
             : Theme.dark ? Qt.lighter(Theme.accentText, 1.15) : Qt.darker(Theme.accentText, 1.2)
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: control.down ? Theme.subtleFillPressed : control.hovered ? Theme.subtleFillHover : "transparent"
        FocusRing {
            control: control
        }
    }
}
