import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// A drop-down menu in an 8-px-cornered overlay; arrow keys move, Enter triggers, Escape closes.
T.Menu {
    id: menu

    implicitWidth: Math.max(200, contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
    padding: 4
    margins: 0
    overlap: 1
    delegate: MenuItem {}

    contentItem: ListView {
        implicitHeight: contentHeight
        implicitWidth: {
            let widest = 0;
            for (let i = 0; i < count; ++i) {
                const entry = menu.itemAt(i);
                if (entry)
                    widest = Math.max(widest, entry.implicitWidth);
            }
            return widest;
        }
        model: menu.contentModel
        interactive: false
        clip: true
        currentIndex: menu.currentIndex
        Accessible.role: Accessible.PopupMenu
        Accessible.name: menu.title
    }

    background: Rectangle {
        radius: Theme.overlayRadius
        color: Theme.menuColor
        border.width: 1
        border.color: Theme.stroke
    }
}
