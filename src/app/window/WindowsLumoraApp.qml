import QtQuick
import QtQuick.Window
import Lumora
import Lumora.Controls

// The root: the main window, the theme mode (held by Theme, in memory only) and the session gate inside
// the window frame. The window stays hidden until main() has prepared it.
Window {
    id: root

    // The gate (WindowsSessionGate.qml) receives `themeMode` and asks for a change by calling
    // `changeThemeMode(mode)` on the root, or by emitting a `themeModeChangeRequested(mode)` signal.
    readonly property int themeMode: Theme.mode

    function changeThemeMode(mode) {
        Theme.mode = mode;
    }

    visible: false
    title: "Lumora"
    width: 1280
    height: 820
    minimumWidth: 500
    minimumHeight: 400
    color: Theme.scaffoldBackground

    Loader {
        id: gate
        anchors.fill: parent
        focus: true
        source: Qt.resolvedUrl("../session/WindowsSessionGate.qml")
        onLoaded: {
            if ("themeMode" in item)
                item.themeMode = Qt.binding(() => root.themeMode);
            if ("appRoot" in item)
                item.appRoot = root;
            if (item.themeModeChangeRequested)
                item.themeModeChangeRequested.connect(root.changeThemeMode);
        }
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
