import QtQuick
import Lumora
import Lumora.session
import Lumora.Controls

// What the gate shows, inside the window frame: a progress ring while the stored session is restored,
// then the login screen or the signed-in view. The screen shown holds the keyboard focus: this view,
// the view loader and each screen are focus scopes with `focus` set all the way down, so the first
// control a screen chooses gets the active focus as soon as the screen appears (at start, after
// signing in and after signing out), without a Tab first.
FocusScope {
    id: root

    required property SessionGate gate

    // The frame is a plain item: it takes no part in focus, the loader inside it does.
    WindowFrame {
        anchors.fill: parent

        Loader {
            id: view
            objectName: "gateView"
            focus: true
            sourceComponent: root.gate.view === SessionGate.Restoring ? restoringView
                           : root.gate.view === SessionGate.Login ? loginView : signedInView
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
            gate: root.gate
            focus: true
        }
    }

    // The shell is named by file, not by type, so that a start that ends on the login screen never
    // loads it or the controls only it uses.
    Component {
        id: signedInView
        Loader {
            focus: true
            Component.onCompleted: setSource(Qt.resolvedUrl("../shell/WindowsShell.qml"), {gate: root.gate, focus: true})
        }
    }
}
