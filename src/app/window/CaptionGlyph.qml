import QtQuick
import QtQuick.Shapes
import QtQuick.Window

// A caption button's glyph drawn at its real size: a 10 x 10 box of 1-px strokes on whole device pixels,
// in one colour. `kind` is "minimize", "maximize", "restore" or "close".
Item {
    id: glyph

    property string kind
    property color color

    // One device pixel, and the box and stroke rounded to whole device pixels.
    readonly property real ratio: Screen.devicePixelRatio > 0 ? Screen.devicePixelRatio : 1
    readonly property real side: Math.round(10 * ratio) / ratio
    readonly property real stroke: Math.max(1, Math.floor(ratio)) / ratio

    implicitWidth: side
    implicitHeight: side
    Accessible.ignored: true

    // Minimise: one line across the middle of the box.
    Rectangle {
        visible: glyph.kind === "minimize"
        y: Math.round(glyph.side / 2 * glyph.ratio) / glyph.ratio
        width: glyph.side
        height: glyph.stroke
        color: glyph.color
    }

    // Maximise: the whole box outlined.
    Rectangle {
        visible: glyph.kind === "maximize"
        width: glyph.side
        height: glyph.side
        color: "transparent"
        border.width: glyph.stroke
        border.color: glyph.color
    }

    // Restore: a smaller box in front and the corner of one behind it.
    Item {
        visible: glyph.kind === "restore"
        anchors.fill: parent
        readonly property real offset: Math.round(2 * glyph.ratio) / glyph.ratio
        Rectangle {
            y: parent.offset
            width: glyph.side - parent.offset
            height: glyph.side - parent.offset
            color: "transparent"
            border.width: glyph.stroke
            border.color: glyph.color
        }
        Rectangle {
            x: parent.offset
            width: glyph.side - parent.offset
            height: glyph.stroke
            color: glyph.color
        }
        Rectangle {
            x: glyph.side - glyph.stroke
            width: glyph.stroke
            height: glyph.side - parent.offset
            color: glyph.color
        }
    }

    // Close: two diagonals corner to corner, drawn through the centres of the edge pixels.
    Shape {
        visible: glyph.kind === "close"
        anchors.fill: parent
        antialiasing: true
        ShapePath {
            strokeColor: glyph.color
            strokeWidth: glyph.stroke
            fillColor: "transparent"
            capStyle: ShapePath.FlatCap
            startX: glyph.stroke / 2
            startY: glyph.stroke / 2
            PathLine { x: glyph.side - glyph.stroke / 2; y: glyph.side - glyph.stroke / 2 }
            PathMove { x: glyph.side - glyph.stroke / 2; y: glyph.stroke / 2 }
            PathLine { x: glyph.stroke / 2; y: glyph.side - glyph.stroke / 2 }
        }
    }
}
