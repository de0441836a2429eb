import QtQuick
import Lumora.account
import Lumora.components
import Lumora.shell
import Lumora.Controls

// The administrator's system summary: one tile per figure of the service's summary, in the service's
// order, flowing left to right and wrapping, 16 apart. Values that are not a number or a text have no
// tile; a summary with nothing at all shows the empty state instead of the section.
Item {
    id: page
    objectName: "summaryPage"

    required property ShellController shell
    required property ShellDialogs dialogs

    readonly property bool empty: shell.summary.count === 0
    readonly property int gap: 16

    implicitHeight: empty ? emptyState.implicitHeight : section.implicitHeight

    SummaryTiles {
        id: tiles
        source: page.shell.summary
    }

    EmptyState {
        id: emptyState
        objectName: "summaryEmpty"
        anchors { left: parent.left; right: parent.right }
        visible: page.empty
        icon: "data_pie"
        title: "Ringkasan belum tersedia"
        message: "Tekan refresh untuk mencoba kembali."
    }

    Section {
        id: section
        objectName: "summarySection"
        width: parent.width
        visible: !page.empty
        title: "Data sistem terbaru"

        Flow {
            objectName: "summaryTiles"
            width: parent.width
            spacing: page.gap

            Repeater {
                model: tiles.tiles
                SummaryTile {
                    required property var modelData
                    label: modelData.label
                    value: modelData.value
                }
            }
        }
    }
}
