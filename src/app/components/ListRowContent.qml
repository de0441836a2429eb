import QtQuick
import Lumora.components
import Lumora.Controls

// The inside of a list row: a leading item, the title over its subtitle (each one line, cut with an
// ellipsis), then a trailing item; all centred vertically, 12 apart.
Item {
    id: content

    property Item leading
    property Item trailing
    property string title
    property string subtitle

    implicitWidth: leadingSlot.width + texts.implicitWidth + trailingSlot.width + 24
    implicitHeight: Math.max(leadingSlot.height, texts.implicitHeight, trailingSlot.height)

    Item {
        id: leadingSlot
        anchors.verticalCenter: parent.verticalCenter
        width: content.leading ? content.leading.width : 0
        height: content.leading ? content.leading.height : 0
        children: content.leading ? [content.leading] : []
    }

    Column {
        id: texts
        anchors { left: leadingSlot.right; leftMargin: 12; right: trailingSlot.left; rightMargin: 12; verticalCenter: parent.verticalCenter }

        TextBlock {
            objectName: "rowTitle"
            width: parent.width
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: content.title
        }
        TextBlock {
            objectName: "rowSubtitle"
            width: parent.width
            textStyle: Theme.caption
            color: Theme.secondaryText
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: content.subtitle
        }
    }

    Item {
        id: trailingSlot
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: content.trailing ? content.trailing.width : 0
        height: content.trailing ? content.trailing.height : 0
        children: content.trailing ? [content.trailing] : []
    }
}
