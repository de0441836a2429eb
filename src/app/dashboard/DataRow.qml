import QtQuick
import Lumora.components
import Lumora.dashboard
import Lumora.Controls

// A row that only shows: an icon, a title over its subtitle, and a trailing item. Pressing it does
// nothing.
Item {
    id: row

    property string icon
    property string title
    property string subtitle
    property Item trailing

    implicitWidth: content.implicitWidth + 24
    implicitHeight: Math.max(40, content.implicitHeight + 16)
    Accessible.role: Accessible.ListItem
    Accessible.name: title + ", " + subtitle

    ListRowContent {
        id: content
        anchors { fill: parent; leftMargin: 12; rightMargin: 12 }
        title: row.title
        subtitle: row.subtitle
        trailing: row.trailing
        leading: FluentIcon {
            width: 20
            height: 20
            size: 20
            name: row.icon
            color: Theme.textColor
        }
    }
}
