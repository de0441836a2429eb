import QtQuick
import QtQuick.Window
import Lumora
import Lumora.Controls

// The frame around every screen: the 32-px caption strip (logo, name, drag area, caption buttons), then
// the screen filling the rest. The screen is the frame's child: `WindowFrame { WindowsLogin {} }`.
Rectangle {
    id: frame

    default property Item child
    readonly property alias windowControl: control

    color: Theme.scaffoldBackground

    onChildChanged: {
        if (!child)
            return;
        child.parent = body;
        child.anchors.fill = body;
    }

    WindowControl {
        id: control
        window: frame.Window.window
        captionHeight: strip.height
        maximizeButtonRect: frame.rectOf(maximizeButton, buttons.x, buttons.width)
        captionButtonsRect: frame.rectOf(buttons, buttons.x, buttons.width)
    }

    // The caption geometry in window coordinates; the arguments only tie the binding to the layout.
    function rectOf(item, x, width) {
        const origin = item.mapToItem(null, 0, 0);
        return Qt.rect(origin.x, origin.y, item.width, item.height);
    }

    Item {
        id: strip
        objectName: "captionStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: LayoutMetrics.captionHeight

        CaptionDragArea {
            id: dragArea
            objectName: "captionDragArea"
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: buttons.left }
        }

        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 8
            Image {
                anchors.verticalCenter: parent.verticalCenter
                source: "image://lumora/branding/logo-final.png"
                height: 18
                width: 18
                sourceSize.width: 36
                sourceSize.height: 36
                fillMode: Image.PreserveAspectFit
                smooth: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "Lumora"
                color: Theme.caption.color
                font.family: "Space Grotesk"
                font.pixelSize: Theme.caption.font.pixelSize
                font.weight: Font.Bold
            }
        }

        Row {
            id: buttons
            anchors { right: parent.right; top: parent.top }
            CaptionButton {
                objectName: "minimizeButton"
                text: "Minimalkan"
                glyph: "minimize"
                onClicked: control.minimize()
            }
            CaptionButton {
                id: maximizeButton
                objectName: "maximizeButton"
                systemHovered: control.maximizeHovered
                text: control.maximized ? "Pulihkan" : "Maksimalkan"
                glyph: control.maximized ? "restore" : "maximize"
                onClicked: control.toggleMaximized()
            }
            CaptionButton {
                objectName: "closeButton"
                text: "Tutup"
                glyph: "close"
                closeButton: true
                onClicked: control.close()
            }
        }
    }

    Item {
        id: body
        anchors { left: parent.left; right: parent.right; top: strip.bottom; bottom: parent.bottom }
    }
}
