import QtQuick
import QtQuick.Templates as T
import Lumora.Controls

// Navigation pane and content. The pane's mode follows the width: minimal (hidden behind a top bar's
// menu button) up to 640, compact (icons only) below 1008, open from 1008. In minimal and compact
// the menu button opens the full pane over the content.
//
// items: [{ title, icon, badge }]; `badge` empty for none. The page goes inside as the view's child.
// The owner keeps `currentIndex` (usually bound to its own state) and moves it on itemInvoked: the view
// never assigns it, so a binding to a controller keeps following the page whatever opened it.
// A focus scope whose first control is the selected entry (arrow keys move, Enter or Space opens), or
// the menu button while the pane is hidden.
FocusScope {
    id: view

    property var items: []
    property int currentIndex: 0
    property Item header: null
    property string footerTitle
    property string footerIcon
    property real openPaneLength: 300
    property real compactPaneLength: 48
    property real paneTopHeight: 40
    property real headerHeight: 82
    property bool paneExpanded: false
    // In the minimal mode the menu button stands over the content's top-left corner, its centre this
    // far down (the middle of the page's title row), rather than in a bar of its own that a short
    // window cannot spare; the content keeps `contentLeadingInset` free beside it.
    property real minimalButtonCentre: paneTopHeight / 2
    readonly property real contentLeadingInset: paneMode === NavigationLayout.Minimal ? minimalMenuButton.x + minimalMenuButton.width + 8 : 0

    default property alias content: contentArea.data

    readonly property int paneMode: NavigationLayout.paneModeFor(width)
    readonly property bool paneWide: paneMode === NavigationLayout.Open || paneExpanded
    readonly property real paneWidth: NavigationLayout.openPaneWidth(openPaneLength)
    readonly property real dockedWidth: paneMode === NavigationLayout.Open ? paneWidth
                                      : paneMode === NavigationLayout.Compact ? compactPaneLength : 0

    signal itemInvoked(int index)
    signal footerTriggered

    // The selected entry, or the menu button while the pane is hidden, takes the focus inside the view.
    function focusFirstControl() {
        (paneMode === NavigationLayout.Minimal ? minimalMenuButton : entries).focus = true;
    }

    // While the pane lies over the content (the narrow and the compact window), it holds the
    // keyboard: it takes the focus on its selected entry, Tab and Backtab go round its own controls,
    // and Escape closes it, the focus going back to the menu button when the pane hides.
    readonly property bool paneOverlaid: paneExpanded && paneMode !== NavigationLayout.Open
    function paneHolds(item) {
        for (let at = item; at; at = at.parent) {
            if (at === pane)
                return true;
        }
        return false;
    }
    onPaneOverlaidChanged: {
        const focused = Window.activeFocusItem;
        if (paneOverlaid) {
            const entry = entries.currentItem as NavigationItem;
            if (entry)
                entry.forceActiveFocus((focused as T.Control)?.visualFocus === true ? Qt.TabFocusReason : Qt.OtherFocusReason);
            lastPaneFocus = entry;
        } else if (paneMode === NavigationLayout.Minimal && (!focused || paneHolds(focused))) {
            minimalMenuButton.forceActiveFocus((focused as T.Control)?.visualFocus === true ? Qt.TabFocusReason : Qt.OtherFocusReason);
        }
    }
    Keys.onEscapePressed: event => {
        event.accepted = paneOverlaid;
        paneExpanded = false;
    }
    // Tab is carried out by the control that has the focus, before any key handler of the pane sees
    // it: when the focus steps out of the pane, it goes round to the pane's other end instead.
    property Item lastPaneFocus: null
    Connections {
        target: view.Window.window
        enabled: view.paneOverlaid
        function onActiveFocusItemChanged() {
            const focused = view.Window.activeFocusItem;
            if (!focused || !view.paneOverlaid)
                return;
            if (view.paneHolds(focused)) {
                view.lastPaneFocus = focused;
                return;
            }
            const from = view.lastPaneFocus;
            if (!from || !view.paneHolds(from))
                return;
            const forward = from.nextItemInFocusChain(true) === focused;
            let end = from;
            for (let steps = 0; steps < 200; ++steps) {
                const next = end.nextItemInFocusChain(!forward);
                if (!next || next === from || !view.paneHolds(next))
                    break;
                end = next;
            }
            // Not while the focus is still moving: a change made from inside it does not hold.
            const reason = forward ? Qt.TabFocusReason : Qt.BacktabFocusReason;
            Qt.callLater(() => {  // qmllint disable type
                if (view.paneOverlaid)
                    end.forceActiveFocus(reason);
            });
        }
    }

    Component.onCompleted: focusFirstControl()
    // The keyboard's place among the entries follows the page, however the page was chosen (a click,
    // Ctrl+n, a link on a page), so the arrows and Enter start from the marked entry.
    onCurrentIndexChanged: {
        entries.currentIndex = currentIndex;
        if (entries.activeFocus && entries.currentItem && !entries.currentItem.activeFocus)
            entries.currentItem.forceActiveFocus(Qt.OtherFocusReason);
    }
    onPaneModeChanged: {
        paneExpanded = false;
        if (entries.focus || minimalMenuButton.focus)
            focusFirstControl();
    }
    onHeaderChanged: {
        if (!header)
            return;
        header.parent = headerArea;
        header.anchors.fill = headerArea;
    }

    // The menu button of the minimal mode, over the content (first in the tab chain all the same).
    Item {
        id: minimalBar
        visible: view.paneMode === NavigationLayout.Minimal
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 0
        z: 1
        IconButton {
            id: minimalMenuButton
            objectName: "minimalMenuButton"
            x: 4
            y: Math.round(view.minimalButtonCentre - height / 2)
            iconName: "navigation"
            iconSize: 20
            text: "Buka navigasi"
            onClicked: view.paneExpanded = true
        }
    }

    Item {
        id: contentArea
        anchors { left: parent.left; leftMargin: view.dockedWidth; right: parent.right; top: minimalBar.bottom; bottom: parent.bottom }
        clip: true
    }

    // Closes the overlaid pane when the content is pressed.
    MouseArea {
        anchors.fill: parent
        visible: view.paneExpanded
        onClicked: view.paneExpanded = false
    }

    Rectangle {
        id: pane
        objectName: "navigationPane"
        anchors { top: parent.top; bottom: parent.bottom }
        visible: width > 0
        width: view.paneWide ? view.paneWidth : view.dockedWidth
        color: Theme.navigationPaneBackground
        clip: true
        Behavior on width { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        Accessible.role: Accessible.Pane
        Accessible.name: "Navigasi"

        Rectangle {
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: 1
            color: Theme.stroke
            visible: view.paneExpanded
        }

        Item {
            id: paneTop
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: view.paneMode === NavigationLayout.Open ? 0 : view.paneTopHeight
            IconButton {
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: parent.height > 0
                iconName: "navigation"
                iconSize: 20
                text: view.paneExpanded ? "Tutup navigasi" : "Buka navigasi"
                onClicked: view.paneExpanded = !view.paneExpanded
            }
        }

        // The header (the user's card) gives way when the pane is too short for it and every entry:
        // the entries must all be seen and reached, none cut under the footer.
        readonly property bool roomForHeader: height >= paneTop.height + view.headerHeight + 4
                                              + view.items.length * 40 + footer.height + 4
        Item {
            id: headerArea
            anchors { left: parent.left; right: parent.right; top: paneTop.bottom }
            height: view.header && view.paneWide && pane.roomForHeader ? view.headerHeight : 0
            visible: height > 0
            clip: true
        }

        ListView {
            id: entries
            objectName: "navigationEntries"
            anchors { left: parent.left; right: parent.right; top: headerArea.bottom; topMargin: 4; bottom: footer.top }
            // By count, so that a new badge changes the entries in place: the entry with the keyboard
            // keeps it when the list of items is made anew.
            model: view.items.length
            // The arrow keys move the focus over the entries, with its ring (the list's own key
            // navigation would move it without one); Enter or Space opens one.
            currentIndex: view.currentIndex
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            keyNavigationEnabled: false
            function moveKeyboard(step) {
                const index = Math.max(0, Math.min(count - 1, currentIndex + step));
                currentIndex = index;
                positionViewAtIndex(index, ListView.Contain);
                // The list has already handed the focus over, for no reason it names.
                const item = currentItem as NavigationItem;
                if (item) {
                    item.forceActiveFocus(Qt.TabFocusReason);
                    item.focusReason = Qt.TabFocusReason;
                }
            }
            Keys.onUpPressed: moveKeyboard(-1)
            Keys.onDownPressed: moveKeyboard(1)
            ScrollBar.vertical: ScrollBar {}
            delegate: NavigationItem {
                required property int index
                readonly property var entry: view.items[index] ?? {}
                width: ListView.view.width
                text: entry.title ?? ""
                iconName: entry.icon ?? ""
                badge: entry.badge ?? ""
                selected: index === view.currentIndex
                compact: !view.paneWide
                onClicked: {
                    view.paneExpanded = false;
                    view.itemInvoked(index);
                }
            }
        }

        // Laid out by hand: a Column that starts hidden keeps its hidden layout in Qt 6.4, which put the
        // footer entry below the window.
        Item {
            id: footer
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 4 }
            height: view.footerTitle.length > 0 ? footerEntry.y + footerEntry.height : 0
            visible: height > 0
            Rectangle {
                x: 12
                width: parent.width - 24
                height: 1
                color: Theme.stroke
            }
            NavigationItem {
                id: footerEntry
                objectName: "navigationFooter"
                y: 5
                width: parent.width
                text: view.footerTitle
                iconName: view.footerIcon
                compact: !view.paneWide
                accessibleRole: Accessible.Button
                onClicked: view.footerTriggered()
            }
        }
    }
}
