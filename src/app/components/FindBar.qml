import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.Controls

// Above a page's list: the search box, the order (where the list has more than one), the switch
// between cards and table (where the page offers both), the number of results, and the filter chips
// with their counts (where the list has them). Everything it shows and sets belongs to `finder`, so
// it outlasts the page.
Column {
    id: bar

    required property RecordFilterModel finder
    property string placeholder
    // Whether the page shows its records as a table too ("Kartu" / "Tabel", `finder.asTable`).
    property bool offersTable: false
    // The list under the bar. Where the page is too short for the bar and a whole card below it
    // (`scrollsAway`), the list keeps the bar's place free at its start (`reserved`, its topMargin)
    // and the bar moves up with the cards and out of sight; it comes back at the top, and when the
    // keyboard enters it.
    property Flickable list: null
    property bool scrollsAway: false
    readonly property real reserved: scrollsAway ? height + 16 : 0

    // The list from its very start, the margin kept for the bar included (which the list's own
    // positionViewAtBeginning leaves out).
    function showFromStart() {
        if (!list)
            return;
        (list as ListView)?.positionViewAtBeginning();
        list.contentY = list.originY - list.topMargin;
    }
    function reveal() {
        if (scrollsAway && y < 0)
            showFromStart();
    }

    z: 1
    y: scrollsAway && list ? -Math.min(Math.max(list.contentY - list.originY + reserved, 0), reserved) : 0
    // Once the list has taken its new margin.
    onReservedChanged: Qt.callLater(showFromStart) // qmllint disable type

    // Ctrl+F lands here.
    function focusSearch() {
        search.forceActiveFocus(Qt.ShortcutFocusReason);
        search.selectAll();
    }

    spacing: 12

    Flow {
        width: parent.width
        spacing: 12

        SearchBox {
            id: search
            objectName: "searchBox"
            width: Math.min(360, bar.width)
            placeholderText: bar.placeholder
            text: bar.finder.searchText
            onTextChanged: bar.finder.searchText = text
            // The texts to look in are made while the user is about to type, not on the first key.
            onActiveFocusChanged: {
                if (!activeFocus)
                    return;
                bar.finder.prepareSearch();
                bar.reveal();
            }
            // The finder's text may be emptied elsewhere (the empty state's button); the box follows
            // even after a script has set its text.
            Connections {
                target: bar.finder
                function onSearchTextChanged() {
                    if (search.text !== bar.finder.searchText)
                        search.text = bar.finder.searchText;
                }
            }
        }
        ComboBox {
            objectName: "orderBox"
            visible: bar.finder.orderNames.length > 1
            width: Math.max(implicitWidth, 160)
            model: bar.finder.orderNames
            currentIndex: bar.finder.order
            onActivated: index => bar.finder.order = index
            onActiveFocusChanged: if (activeFocus) bar.reveal()
            Accessible.name: "Urutkan: " + displayText
        }
        Row {
            objectName: "viewSwitch"
            visible: bar.offersTable
            spacing: 4
            ToggleButton {
                objectName: "cardsButton"
                text: "Kartu"
                checked: !bar.finder.asTable
                Accessible.description: "Tampilkan sebagai kartu"
                onClicked: bar.finder.asTable = false
                onActiveFocusChanged: if (activeFocus) bar.reveal()
            }
            ToggleButton {
                objectName: "tableButton"
                text: "Tabel"
                checked: bar.finder.asTable
                Accessible.description: "Tampilkan sebagai tabel"
                onClicked: bar.finder.asTable = true
                onActiveFocusChanged: if (activeFocus) bar.reveal()
            }
        }
        TextBlock {
            objectName: "resultText"
            height: Theme.controlHeight
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            color: Theme.secondaryText
            text: bar.finder.resultText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Flow {
        objectName: "filterChips"
        width: parent.width
        spacing: 8
        visible: bar.finder.filterNames.length > 0

        Repeater {
            model: bar.finder.filterNames
            delegate: ToggleButton {
                required property int index
                required property string modelData
                readonly property int count: bar.finder.filterCounts[index] ?? 0
                objectName: "filterChip" + index
                text: modelData + " (" + count + ")"
                checked: bar.finder.filter === index
                Accessible.name: modelData + ", " + count
                onClicked: bar.finder.filter = index
                onActiveFocusChanged: if (activeFocus) bar.reveal()
            }
        }
    }
}
