import QtQuick

// One cell's text in a table row (TableRowCells places it and sets its text, font and colour): one
// line, cut with an ellipsis.
Text {
    verticalAlignment: Text.AlignVCenter
    elide: Text.ElideRight
    wrapMode: Text.NoWrap
    maximumLineCount: 1
    textFormat: Text.PlainText
}
