import QtQuick
import QtQuick.Window
import Lumora
import Lumora.Controls

// The root: the main window, the theme mode (held by Theme, in memory only) and the session gate inside
// the window frame. The window stays hidden until main() has prepared it.
Window {
    id: root

    visible: false
    title: "Lumora"
    width: LayoutMetrics.startWindowSize.width
    height: LayoutMetrics.startWindowSize.height
    minimumWidth: LayoutMetrics.minimumWindowSize.width
    minimumHeight: LayoutMetrics.minimumWindowSize.height
    color: Theme.scaffoldBackground

    Loader {
        id: gate
        anchors.fill: parent
        focus: true
        source: Qt.resolvedUrl("../session/WindowsSessionGate.qml")
        // Until the gate is part of the module the frame stands alone, so the window still opens.
        onStatusChanged: {
            if (status === Loader.Error)
                sourceComponent = bareFrame;
        }
    }

    Component {
        id: bareFrame
        WindowFrame {}
    }
}
