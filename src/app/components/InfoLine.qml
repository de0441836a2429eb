import QtQuick
import Lumora.components
import Lumora.Controls

// An icon and a text of a card: the icon in the tertiary colour, the text at most two lines, "-" when
// empty; 8 of space below, so stacked lines stand 8 apart. One text item with the icon in its left
// padding: a card holds several of these and a grid shows dozens of cards, so each item counts.
Text {
    id: line

    property string icon
    property string value

    leftPadding: 16 + 8
    bottomPadding: 8
    font: Theme.body.font
    color: Theme.body.color
    lineHeight: Theme.body.lineHeight
    lineHeightMode: Text.FixedHeight
    wrapMode: Text.Wrap
    maximumLineCount: 2
    elide: Text.ElideRight
    textFormat: Text.PlainText
    text: value.length > 0 ? value : "-"
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    FluentIcon {
        y: Math.max(0, (line.lineHeight - 16) / 2)
        size: 16
        width: 16
        height: 16
        name: line.icon
        color: Theme.tertiaryText
    }
}
