import QtQuick
import Lumora.Controls

// A line between groups of rows of a details dialog, with the rows' own 12 of space below it.
Item {
    width: parent ? parent.width : 0
    height: 13
    Rectangle {
        width: parent.width
        height: 1
        color: Theme.stroke
    }
}
