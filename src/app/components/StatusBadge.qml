import QtQuick
import Lumora
import Lumora.Controls

// A logbook's readable status: green when it reads "dinilai" in any case, amber for anything else. The
// text keeps its own case.
Rectangle {
    id: badge

    property string status
    readonly property bool graded: TextRules.isGraded(status)

    implicitWidth: label.implicitWidth + 16
    implicitHeight: 20
    radius: height / 2
    color: graded ? Theme.successBackground : Theme.cautionBackground
    border.width: 1
    border.color: graded ? Theme.success : Theme.caution
    Accessible.role: Accessible.StaticText
    Accessible.name: status

    Text {
        id: label
        anchors.centerIn: parent
        text: badge.status
        color: Theme.textColor
        font.family: Theme.caption.font.family
        font.pixelSize: 12
        font.weight: Font.DemiBold
        textFormat: Text.PlainText
    }
}
