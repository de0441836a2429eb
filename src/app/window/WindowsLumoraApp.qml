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
        objectName: "gateLoader"
        anchors.fill: parent
        focus: true
        source: Qt.resolvedUrl("../session/WindowsSessionGate.qml")
        // A broken installation (a QML module missing) says so instead of opening an empty window;
        // main() reports it and the process ends with a failure once the window is closed.
        onStatusChanged: {
            if (status === Loader.Error)
                sourceComponent = loadFailure;
        }
    }

    Component {
        id: loadFailure
        Rectangle {
            color: "white"
            Text {
                objectName: "loadFailure"
                anchors.fill: parent
                anchors.margins: 32
                wrapMode: Text.Wrap
                color: "black"
                font.pixelSize: 16
                text: "Lumora tidak dapat dibuka: sebagian berkas aplikasi hilang atau rusak. Pasang ulang Lumora, "
                      + "lalu coba lagi."
            }
        }
    }
}
