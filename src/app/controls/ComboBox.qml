import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Drop-down list: 32 high, the chosen text and a chevron; the list opens in an 8-px-cornered overlay.
// Arrow keys change the choice while closed, Enter/Space open it, Escape closes it.
T.ComboBox {
    id: control

    implicitWidth: Math.max(120, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Theme.controlHeight
    leftPadding: 11
    rightPadding: 36
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.ComboBox
    Accessible.name: displayText

    delegate: T.ItemDelegate {
        id: row
        required property int index
        required property var modelData
        width: ListView.view ? ListView.view.width : implicitWidth
        implicitHeight: 36
        leftPadding: 12
        rightPadding: 12
        hoverEnabled: true
        highlighted: control.highlightedIndex === index
        text: control.textRole ? (Array.isArray(control.model) ? modelData[control.textRole] : model[control.textRole]) : modelData
        Accessible.role: Accessible.ListItem
        Accessible.name: text

        contentItem: Text {
            text: row.text
            font: Theme.body.font
            color: Theme.textColor
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        background: Rectangle {
            anchors.fill: parent
            anchors.leftMargin: 4
            anchors.rightMargin: 4
            radius: Theme.controlRadius
            color: row.down ? Theme.subtleFillPressed
                 : row.highlighted || row.hovered ? Theme.subtleFillHover : "transparent"
            Rectangle {
                visible: control.currentIndex === row.index
                width: 3
                height: 16
                radius: 1.5
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.accentFill
            }
        }
    }

    indicator: FluentIcon {
        x: control.width - width - 12
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        name: "chevron_down"
        color: control.enabled ? Theme.secondaryText : Theme.disabledText
    }

    contentItem: Text {
        text: control.displayText
        font: Theme.body.font
        color: control.enabled ? Theme.textColor : Theme.disabledText
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        textFormat: Text.PlainText
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: !control.enabled ? Theme.controlFillDisabled
             : control.down ? Theme.controlFillPressed
             : control.hovered ? Theme.controlFillHover : Theme.controlFill
        ElevationBorder {}
        FocusRing {
            control: control
        }
    }

    popup: T.Popup {
        y: control.height + 4
        width: control.width
        implicitHeight: Math.min(contentItem.implicitHeight + 8, 360)
        padding: 4
        leftPadding: 0
        rightPadding: 0

        contentItem: ListView {
            clip: true
            implicitHeight: contentHeight
            model: control.delegateModel
            currentIndex: control.highlightedIndex
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
        }
        background: Rectangle {
            radius: Theme.overlayRadius
            color: Theme.menuColor
            border.width: 1
            border.color: Theme.stroke
        }
    }
}
