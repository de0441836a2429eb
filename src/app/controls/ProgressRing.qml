import QtQuick
import QtQuick.Shapes
import Lumora.Controls

// Indeterminate progress: an arc that grows, shrinks and turns, in the accent colour.
Item {
    id: ring

    property real strokeWidth: 4
    property color color: Theme.accentFill
    property bool running: visible

    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.ProgressBar
    Accessible.name: "Memuat"

    property real sweep

    Shape {
        id: shape
        anchors.fill: parent
        antialiasing: true
        layer.enabled: false
        ShapePath {
            strokeColor: ring.color
            strokeWidth: ring.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: (Math.min(ring.width, ring.height) - ring.strokeWidth) / 2
                radiusY: radiusX
                startAngle: -90
                sweepAngle: ring.sweep
            }
        }
        RotationAnimation on rotation {
            from: 0
            to: 360
            duration: 1400
            loops: Animation.Infinite
            running: ring.running
        }
    }
    SequentialAnimation on sweep {
        loops: Animation.Infinite
        running: ring.running
        NumberAnimation { from: 30; to: 270; duration: 700; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 270; to: 30; duration: 700; easing.type: Easing.InOutQuad }
    }
}
