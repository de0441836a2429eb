import QtQuick
import Lumora.components
import Lumora.Controls

// A logbook's readable status: green when it reads "dinilai" in any case, amber for anything else. The
// text keeps its own case. A status longer than `maximumWidth` allows is cut with an ellipsis inside the
// pill (its accessible name stays whole), so the pill never grows over what stands beside it.
Rectangle {
    id: badge

    property string status
    property real maximumWidth: Infinity
    readonly property bool graded: TextRules.isGraded(status)

    implicitWidth: Math.min(label.implicitWidth + 16, maximumWidth)
    implicitHeight: 20
    radius: height / 2
    color: graded ? Theme.successBackground : Theme.cautionBackground
    border.width: 1
    border.color: graded ? Theme.success : Theme.caution
    Accessible.role: Accessible.StaticText
    Accessible.name: status

    Text {
        id: label
        objectName: "statusText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, badge.width - 16)
        elide: Text.ElideRight
        text: badge.status
        color: Theme.textColor
        font.family: Theme.caption.font.family
        font.pixelSize: 12
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
    }
}
