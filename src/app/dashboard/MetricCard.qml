import QtQuick
import Lumora.dashboard
import Lumora.Controls

// One figure of the dashboard: a tinted card with the icon in its box, the value above its caption.
// The colours of the metric follow the theme's brightness.
Rectangle {
    id: card

    required property metric metric
    readonly property int padding: 16

    implicitWidth: 240
    implicitHeight: Math.max(iconBox.height, texts.height) + 2 * padding
    radius: 8
    color: metric.backgroundFor(Theme.dark)
    border.width: 1
    border.color: metric.borderFor(Theme.dark)
    Accessible.role: Accessible.StaticText
    Accessible.name: metric.label + ": " + metric.value

    Rectangle {
        id: iconBox
        x: card.padding
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 4
        color: card.metric.iconBoxFor(Theme.dark)

        FluentIcon {
            anchors.centerIn: parent
            width: 20
            height: 20
            size: 20
            name: card.metric.icon
            color: card.metric.accentFor(Theme.dark)
        }
    }

    Column {
        id: texts
        anchors { left: iconBox.right; leftMargin: 12; right: parent.right; rightMargin: card.padding; verticalCenter: parent.verticalCenter }

        TextBlock {
            objectName: "metricValue"
            width: parent.width
            textStyle: Theme.subtitle
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: card.metric.value
        }
        TextBlock {
            objectName: "metricLabel"
            width: parent.width
            color: Theme.secondaryText
            maximumLineCount: 2
            elide: Text.ElideRight
            text: card.metric.label
        }
    }
}
