import QtQuick
import Lumora.Controls

// The header above a text box, password box or combo box.
Text {
    font: Theme.body.font
    color: enabled ? Theme.textColor : Theme.disabledText
    lineHeight: 20
    lineHeightMode: Text.FixedHeight
    textFormat: Text.PlainText
    bottomPadding: 8
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
