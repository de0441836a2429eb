import QtQuick

// One cell's text in a table row while accessibility is active: as TableCellText, and read by a
// screen reader as a cell named by its text (under the table's column header).
TableCellText {
    Accessible.role: Accessible.Cell
    Accessible.name: text
}
