import QtQuick
import Lumora.session
import Lumora.Controls

// The home screen: the gate object, which owns the session and both services for the life of the
// process, and its view (SessionGateView.qml), whose screens come and go with the session.
FocusScope {
    id: root

    readonly property SessionGate gate: sessionGate

    // The root's loader is a focus scope: the loaded gate has to take the focus inside it.
    focus: true

    SessionGate {
        id: sessionGate
    }

    SessionGateView {
        anchors.fill: parent
        focus: true
        gate: sessionGate
    }
}
