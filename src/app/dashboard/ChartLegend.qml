import QtQuick
import Lumora.dashboard
import Lumora.Controls

// One entry of a chart's legend: the series' colour as a short bar, then its name.
Row {
    id: legend

    property color color
    property string label

    spacing: 6
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 3
        radius: 2
        color: legend.color
    }
    TextBlock {
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.NoWrap
        text: legend.label
    }
}
