import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Multi-line text box: grows with its text from `minimumLines` to `maximumLines` lines, then scrolls
// and keeps the cursor in view. Enter starts a new line; Tab leaves the box. Corner 4 and the accent
// underline while focused, like the single-line box.
T.Control {
    id: control

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property string accessibleName: placeholderText
    readonly property bool editing: area.activeFocus
    property int minimumLines: 3
    property int maximumLines: 6

    readonly property real lineHeight: metrics.lineSpacing
    readonly property real paddingHeight: area.topPadding + area.bottomPadding

    implicitWidth: 200
    implicitHeight: Math.min(Math.max(area.contentHeight, minimumLines * lineHeight) + paddingHeight,
                             maximumLines * lineHeight + paddingHeight)
    hoverEnabled: true
    activeFocusOnTab: false
    Accessible.ignored: true

    FontMetrics {
        id: metrics
        font: Theme.body.font
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: area.contentHeight + control.paddingHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentHeight > height
        ScrollBar.vertical: ScrollBar {}

        T.TextArea.flickable: T.TextArea {
            id: area
            objectName: "textArea"
            width: scroller.width
            leftPadding: 11
            rightPadding: 16
            topPadding: 5
            bottomPadding: 6
            font: Theme.body.font
            color: enabled ? Theme.textColor : Theme.disabledText
            selectionColor: Theme.accentFill
            selectedTextColor: Theme.onAccent
            placeholderTextColor: Theme.secondaryText
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            selectByMouse: true
            activeFocusOnTab: true
            Accessible.role: Accessible.EditableText
            Accessible.name: control.accessibleName
            Accessible.multiLine: true

            // Tab moves on rather than typing a tab character.
            Keys.onTabPressed: event => {
                event.accepted = true;
                nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
            }
            Keys.onBacktabPressed: event => {
                event.accepted = true;
                nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
            }

            Text {
                x: area.leftPadding
                y: area.topPadding
                width: area.width - area.leftPadding - area.rightPadding
                text: area.placeholderText
                font: area.font
                color: area.placeholderTextColor
                wrapMode: Text.Wrap
                visible: !area.length && !area.preeditText
                textFormat: Text.PlainText
            }

            background: null
        }
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: {
            if (!control.enabled)
                return Theme.controlFillDisabled;
            if (area.activeFocus)
                return Theme.inputFillFocused;
            return control.hovered ? Theme.controlFillHover : Theme.controlFill;
        }
        border.width: 1
        border.color: Theme.controlStroke

        // The underline: thin and grey at rest, 2-px accent while focused; clipped to the rounded corners.
        Item {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: Theme.controlRadius
            clip: true
            Rectangle {
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: parent.height * 2
                radius: Theme.controlRadius
                color: "transparent"
                border.width: area.activeFocus ? 2 : 1
                border.color: area.activeFocus ? Theme.accentFill : Theme.controlStrokeStrong
                opacity: area.activeFocus ? 1 : 0.55
            }
        }
    }
}
