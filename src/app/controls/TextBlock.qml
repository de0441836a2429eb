import QtQuick
import Lumora.Controls

// Text in one of the theme's styles: `TextBlock { textStyle: Theme.title; text: "..." }`.
Text {
    property var textStyle: Theme.body

    font: textStyle.font
    color: textStyle.color
    lineHeight: textStyle.lineHeight
    lineHeightMode: Text.FixedHeight
    wrapMode: Text.Wrap
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
