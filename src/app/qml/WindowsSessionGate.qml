import QtQuick
import Lumora

// The home screen: a progress ring while the stored session is restored, then the login screen or the
// signed-in view, always inside the window frame. The gate object owns the session and both services
// for the life of the process; the views it shows come and go with the session.
Item {
    id: root

    // From the root, passed on unchanged to the signed-in view.
    property int themeMode
    signal themeModeChangeRequested(int mode)

    readonly property SessionGate gate: sessionGate

    focus: true

    SessionGate {
        id: sessionGate
    }

    WindowFrame {
        anchors.fill: parent
        focus: true

        Loader {
            id: view
            objectName: "gateView"
            focus: true
            sourceComponent: sessionGate.view === SessionGate.Restoring ? restoringView
                           : sessionGate.view === SessionGate.Login ? loginView : signedInView
        }
    }

    Component {
        id: restoringView
        Rectangle {
            objectName: "restoringView"
            color: Theme.micaBackground
            ProgressRing {
                anchors.centerIn: parent
                strokeWidth: 4.5
            }
        }
    }

    Component {
        id: loginView
        WindowsLogin {
            gate: sessionGate
            focus: true
        }
    }

    // The shell is named by file, not by type, so that a start that ends on the login screen never
    // loads it or the controls only it uses.
    Component {
        id: signedInView
        Loader {
            focus: true
            Component.onCompleted: setSource(Qt.resolvedUrl("shell/WindowsShell.qml"), {gate: sessionGate, focus: true})
            onLoaded: {
                item.themeMode = Qt.binding(() => root.themeMode);
                item.themeModeChangeRequested.connect(root.themeModeChangeRequested);
            }
        }
    }
}
