import QtQuick
import QtQuick.Templates as T
import QtQuick.Window
import Lumora.Controls

// Inline message bar: severity colour and icon, a bold title and the message beside it, or below it in
// the long layout; an optional close button and action.
T.Control {
    id: bar

    enum Severity { Informational, Success, Warning, Error }

    property int severity: InfoBar.Informational
    property string title
    property string message
    property bool longLayout: false
    property bool closable: false
    property Item action: null

    signal closeRequested

    readonly property color iconColor: severity === InfoBar.Error ? Theme.critical
                                     : severity === InfoBar.Warning ? Theme.caution
                                     : severity === InfoBar.Success ? Theme.success : Theme.accentFill
    readonly property string iconName: severity === InfoBar.Error ? "error_circle"
                                     : severity === InfoBar.Warning ? "warning"
                                     : severity === InfoBar.Success ? "checkmark_circle" : "info"

    implicitWidth: Math.max(200, contentRow.implicitWidth + leftPadding + rightPadding)
    // Whole device pixels high, so that what stands below a message of several lines stays sharp.
    implicitHeight: PixelGrid.ceil(Math.max(48, contentRow.implicitHeight + topPadding + bottomPadding),
                                   Screen.devicePixelRatio)
    leftPadding: 16
    rightPadding: closable ? 8 : 16
    topPadding: 14
    bottomPadding: 14
    // Kept here too: the template puts its own role back when accessibility turns on.
    property int accessibleRole: Accessible.AlertMessage
    Accessible.role: accessibleRole
    Accessible.name: title
    Accessible.description: message

    background: Rectangle {
        radius: Theme.controlRadius
        color: bar.severity === InfoBar.Error ? Theme.criticalBackground
             : bar.severity === InfoBar.Warning ? Theme.cautionBackground
             : bar.severity === InfoBar.Success ? Theme.successBackground : Theme.attentionBackground
        border.width: 1
        border.color: Theme.stroke
    }

    contentItem: Item {
        implicitWidth: contentRow.implicitWidth
        implicitHeight: contentRow.implicitHeight

        Row {
            id: contentRow
            width: parent.width
            spacing: 12

            FluentIcon {
                id: icon
                y: 2
                size: 16
                filled: true
                name: bar.iconName
                color: bar.iconColor
            }

            Flow {
                id: texts
                width: contentRow.width - icon.width - contentRow.spacing
                       - (closeButton.visible ? closeButton.width + contentRow.spacing : 0)
                spacing: bar.longLayout ? 4 : 12
                flow: Flow.LeftToRight

                Text {
                    id: titleText
                    objectName: "infoBarTitle"
                    width: bar.longLayout ? texts.width : Math.min(implicitWidth, texts.width)
                    text: bar.title
                    visible: text.length > 0
                    font: Theme.bodyStrong.font
                    color: Theme.textColor
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                Text {
                    id: messageText
                    objectName: "infoBarMessage"
                    // Beside the title while it fits, else on a line of its own.
                    width: !bar.longLayout && titleText.visible
                           && implicitWidth <= texts.width - titleText.width - texts.spacing
                           ? implicitWidth : texts.width
                    text: bar.message
                    visible: text.length > 0
                    font: Theme.body.font
                    color: Theme.textColor
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                }
                Item {
                    visible: bar.action !== null
                    width: bar.action ? bar.action.implicitWidth : 0
                    height: bar.action ? bar.action.implicitHeight : 0
                    data: bar.action ? [bar.action] : []
                }
            }

            IconButton {
                id: closeButton
                objectName: "infoBarClose"
                visible: bar.closable
                iconName: "dismiss"
                text: "Tutup"
                onClicked: bar.closeRequested()
            }
        }
    }
}
