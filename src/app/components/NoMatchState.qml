import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.Controls

// A list whose search or chip hides every record: say so, and offer to show everything again.
EmptyState {
    required property RecordFilterModel finder

    objectName: "noMatchState"
    visible: finder.totalCount > 0 && finder.count === 0
    icon: "search"
    title: "Tidak ada yang cocok"
    message: "Coba kata lain atau pilih filter yang lain."
    actionText: "Hapus pencarian dan filter"
    onActionTriggered: finder.clear()
}
