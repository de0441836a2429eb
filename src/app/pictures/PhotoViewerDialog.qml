import QtQuick
import QtQuick.Templates as T
import Lumora.pictures
import Lumora.Controls

// A picture from the service, fitted into the dialog, to zoom (0.8x to 5x: mouse wheel and pinch about
// the pointer, + and - about the centre, 0 fits again, a double-click toggles between fit and 2x) and
// to move (drag, arrow keys). Nothing shows while it loads; an address that gives no picture shows
// "Foto tidak dapat dimuat" instead. A click outside, "Tutup" or Escape closes it. Given a `saveText`,
// it also offers to save the file as it is (an evidence file that is no picture), through saveRequested.
ContentDialog {
    id: dialog

    required property string url
    // "Simpan berkas" where the file can be saved; empty for none.
    property string saveText

    signal saveRequested
    readonly property alias photo: photo
    readonly property alias view: panZoom

    objectName: "photoViewerDialog"
    maxWidth: 900
    maxHeight: 700
    topPadding: 24
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    primaryButtonText: "Tutup"
    secondaryButtonText: saveText
    onSecondaryButtonClicked: saveRequested()

    onOpened: viewport.forceActiveFocus()

    contentItem: Item {
        id: viewport
        objectName: "photoViewport"
        // As large as the dialog may be; the picture is fitted into what is left of it.
        implicitWidth: dialog.maxWidth - dialog.leftPadding - dialog.rightPadding
        implicitHeight: dialog.maxHeight
        clip: true
        focus: true
        activeFocusOnTab: true
        Accessible.role: Accessible.Graphic
        Accessible.name: "Foto"
        Accessible.description: "Tombol + dan - memperbesar dan memperkecil, 0 menampilkan seluruh foto"

        PanZoom {
            id: panZoom
            viewSize: Qt.size(viewport.width, viewport.height)
            pictureSize: photo.pictureSize
        }

        NetworkPhoto {
            id: photo
            objectName: "photo"
            source: dialog.url
            fitBox: Qt.size(viewport.width, viewport.height)
            maximumZoom: panZoom.maximumZoom
            visible: status === NetworkPhoto.Ready
            x: panZoom.pictureRect.x
            y: panZoom.pictureRect.y
            width: panZoom.pictureRect.width
            height: panZoom.pictureRect.height
        }

        InfoBar {
            objectName: "photoError"
            anchors.centerIn: parent
            // Wide enough for its message to read as lines, not a column of words.
            width: Math.min(dialog.saveText.length > 0 ? 420 : implicitWidth, parent.width - 32)
            // Null: there was no address at all.
            visible: photo.status === NetworkPhoto.Error || photo.status === NetworkPhoto.Null
            severity: InfoBar.Error
            title: "Foto tidak dapat dimuat"
            longLayout: dialog.saveText.length > 0
            message: dialog.saveText.length > 0
                     ? "Berkas ini mungkin bukan foto. Simpan berkasnya untuk membukanya dengan program lain." : ""
        }

        WheelHandler {
            target: null
            onWheel: event => panZoom.zoomBy(Math.pow(1.2, event.angleDelta.y / 120), Qt.point(event.x, event.y))
        }
        PinchHandler {
            target: null
            property real lastScale: 1
            onActiveChanged: lastScale = 1
            onActiveScaleChanged: {
                panZoom.zoomBy(activeScale / lastScale, centroid.position);
                lastScale = activeScale;
            }
        }
        // The mouse (and a finger, as a mouse): drag to move, double-click to toggle fit and 2x.
        MouseArea {
            anchors.fill: parent
            property point last
            cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
            onPressed: mouse => last = Qt.point(mouse.x, mouse.y)
            onPositionChanged: mouse => {
                panZoom.panBy(mouse.x - last.x, mouse.y - last.y);
                last = Qt.point(mouse.x, mouse.y);
            }
            onDoubleClicked: mouse => panZoom.toggleZoom(Qt.point(mouse.x, mouse.y))
        }

        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Plus:
            case Qt.Key_Equal:
                panZoom.zoomIn();
                break;
            case Qt.Key_Minus:
                panZoom.zoomOut();
                break;
            case Qt.Key_0:
                panZoom.fit();
                break;
            case Qt.Key_Left:
                panZoom.panBy(48, 0);
                break;
            case Qt.Key_Right:
                panZoom.panBy(-48, 0);
                break;
            case Qt.Key_Up:
                panZoom.panBy(0, 48);
                break;
            case Qt.Key_Down:
                panZoom.panBy(0, -48);
                break;
            default:
                return;
            }
            event.accepted = true;
        }
    }
}
