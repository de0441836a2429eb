import QtQuick
import Lumora
import Lumora.Controls

// An icon and a text of a card: the icon in the tertiary colour, the text at most two lines, "-" when
// empty; 8 of space below, so stacked lines stand 8 apart.
Item {
    id: line

    property string icon
    property string text

    implicitWidth: 16 + 8 + label.implicitWidth
    implicitHeight: Math.max(16, label.height) + 8
    Accessible.role: Accessible.StaticText
    Accessible.name: label.text

    FluentIcon {
        id: glyph
        y: Math.max(0, (label.lineHeight - 16) / 2)
        size: 16
        width: 16
        height: 16
        name: line.icon
        color: Theme.tertiaryText
    }
    TextBlock {
        id: label
        anchors { left: glyph.right; leftMargin: 8; right: parent.right }
        text: line.text.length > 0 ? line.text : "-"
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
