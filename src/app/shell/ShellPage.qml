import QtQuick
import QtQuick.Templates as T
import Lumora.components
import Lumora.shell
import Lumora.Controls

// The frame of every page: the title, "Diperbarui HH:MM" and the reload button, then the content in a
// scrolling area with 24 of margin left, right and below. The content is a progress ring while
// loading, the error panel after a failed reload (it scrolls, so a long message can be read in a small
// window), else the page. When the title or what is shown (ring, error, page) changes, the old content
// cross-fades into a new one that starts at the top. A silent reload changes neither: the page stays
// as it is, with its scroll position, its focus and what the user typed; only the update time moves.
// A focus scope: a new page takes the focus inside the frame, never from the navigation pane; when the
// keyboard was in the old page, it carries on in the new one.
FocusScope {
    id: frame

    property string title
    property bool busy: false
    property bool loading: false
    property string errorText
    property bool hasError: false
    property date updatedAt
    property bool hasUpdatedAt: false
    property string updatedText
    // The page shown in the frame, made anew with each content.
    property Component page
    // Room kept free left of the title (the narrow window's menu button stands there), and the middle
    // of the title's row, where that button is centred.
    property real leadingInset: 0
    readonly property real titleCentre: header.y + header.height / 2

    signal reloadRequested

    readonly property string mode: loading ? "loading" : hasError ? "error" : "page"
    readonly property string identity: title + "|" + mode
    readonly property Item currentContent: contents.current
    readonly property Item currentPage: contents.current ? contents.current.page : null

    readonly property var inCurve: [0.1, 0.9, 0.2, 1.0, 1, 1]
    readonly property var outCurve: [0.7, 0.0, 1.0, 0.5, 1, 1]
    readonly property int fadeDuration: 250

    // A reload takes the keyboard's control away: the reload button is disabled while it runs, and a
    // reload with the ring makes the page anew. The keyboard comes back to the same control (the one of
    // the same name in the new page), with its ring if it had one, unless it has gone out of the frame
    // meanwhile. A list of records (the cards, the table's rows, the logbooks, the day's attendance)
    // tells its place instead (`keyboardPlaceOf(focused item)`, given back through
    // `returnKeyboardTo(place, reason)`): its entries' controls share their names, and the keyboard
    // comes back to the same record.
    property var keyboardToReturn: null
    function holds(item, within) {
        for (let at = item; at; at = at.parent) {
            if (at === within)
                return true;
        }
        return false;
    }
    function namedControl(item, name) {
        if (!item || !item.visible || !item.enabled)
            return null;
        if (item.objectName === name)
            return item;
        for (let i = 0; i < item.children.length; ++i) {
            const found = namedControl(item.children[i], name);
            if (found)
                return found;
        }
        return null;
    }
    function noteKeyboard() {
        const item = frame.Window.activeFocusItem;
        keyboardToReturn = null;
        if (!item || !holds(item, frame))
            return;
        const reason = (item as T.Control)?.visualFocus === true ? Qt.TabFocusReason : Qt.OtherFocusReason;
        for (let at = item; at && at !== frame; at = at.parent) {
            const place = at.objectName.length > 0 && typeof at.keyboardPlaceOf === "function"
                ? at.keyboardPlaceOf(item) : undefined;
            if (place !== undefined) {
                keyboardToReturn = {name: at.objectName, reason: reason, place: place};
                return;
            }
        }
        if (item.objectName.length > 0)
            keyboardToReturn = {name: item.objectName, reason: reason};
    }
    function returnKeyboard() {
        const keep = keyboardToReturn;
        // Once the new content stands (the old one may still be fading out, the keyboard in it).
        if (!keep || busy || mode === "loading" || !contents.current || contents.current.mode !== mode)
            return;
        keyboardToReturn = null;
        const focused = frame.Window.activeFocusItem;
        // Waiting for a list's entries, the keyboard goes there only while nothing else has taken it.
        if (keep.waitedOn !== undefined && focused !== keep.waitedOn)
            return;
        if (focused && focused.objectName === keep.name && (holds(focused, header) || holds(focused, contents.current)))
            return;
        if (focused && !holds(focused, frame) && focused !== frame.Window.contentItem)
            return;
        const target = namedControl(header, keep.name) || namedControl(contents.current, keep.name);
        if (target && keep.place !== undefined && target.returnKeyboardTo !== undefined) {
            // A list makes its entries a frame or more after the page (longer on a slow machine): the
            // keyboard waits for them, half a second at most.
            if (!target.returnKeyboardTo(keep.place, keep.reason) && (keep.tries ?? 0) < 30) {
                keep.tries = (keep.tries ?? 0) + 1;
                keep.waitedOn = focused;
                keyboardToReturn = keep;
                keyboardWait.start();
            }
        } else if (target) {
            target.forceActiveFocus(keep.reason);
        }
    }
    onBusyChanged: busy ? noteKeyboard() : returnKeyboard()
    Timer {
        id: keyboardWait
        interval: 16
        onTriggered: frame.returnKeyboard()
    }

    // Qt 6.4's linter takes Qt.callLater for a property of unknown kind.

    onIdentityChanged: Qt.callLater(contents.swap) // qmllint disable type
    // A second failure in a row keeps the error panel and shows the new message in it.
    onErrorTextChanged: if (contents.current && mode === "error") contents.current.message = errorText
    Component.onCompleted: contents.swap()

    Item {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top; leftMargin: Math.max(24, frame.leadingInset); rightMargin: 24; topMargin: 16 }
        height: 40

        TextBlock {
            objectName: "pageTitle"
            anchors { left: parent.left; right: tools.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            textStyle: Theme.title
            wrapMode: Text.NoWrap
            elide: Text.ElideRight
            text: frame.title
            Accessible.role: Accessible.Heading
        }
        Row {
            id: tools
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 12
            TextBlock {
                objectName: "updatedAtText"
                anchors.verticalCenter: parent.verticalCenter
                visible: frame.hasUpdatedAt
                wrapMode: Text.NoWrap
                textStyle: Theme.caption
                color: Theme.tertiaryText
                text: "Diperbarui " + frame.updatedText
            }
            IconButton {
                id: reloadButton
                objectName: "reloadButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Muat data terbaru"
                iconName: "arrow_clockwise"
                busy: frame.busy
                enabled: !frame.busy
                onClicked: frame.reloadRequested()
                // The console's own tooltip (the attached one would be the platform style's).
                ToolTip {
                    objectName: "reloadToolTip"
                    parent: reloadButton
                    visible: reloadButton.hovered || reloadButton.visualFocus
                    text: reloadButton.text
                    x: reloadButton.width - width
                    y: reloadButton.height + 4
                }
            }
        }
    }

    Item {
        id: contents
        objectName: "pageContents"
        anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 12; bottom: parent.bottom }
        clip: true

        // The shown content (contentComponent below).
        property var current: null

        function swap() {
            const old = current;
            const slide = old !== null && old.shownTitle !== frame.title;
            current = contentComponent.createObject(contents, {
                mode: frame.mode,
                message: frame.errorText,
                shownTitle: frame.title,
                opacity: old ? 0 : 1,
                y: slide ? contents.height * 0.025 : 0
            });
            if (old) {
                current.fadeIn.start();
                // Another page slides in alone: faded over each other, the two pages' search bars
                // and titles would stand one on the other. Within a page (the ring, the error, the
                // page again) the contents cross-fade.
                if (slide)
                    old.visible = false;
                old.fadeOut.start();
            }
            frame.returnKeyboard();
        }
    }

    Component {
        id: contentComponent

        Item {
            id: content

            property string mode
            property string message
            property string shownTitle
            readonly property var page: pageLoader.item
            readonly property bool pageOwnsScrolling: page !== null && page.ownsScrolling === true

            width: contents.width
            height: contents.height

            readonly property var fadeIn: ParallelAnimation {
                NumberAnimation { target: content; property: "opacity"; to: 1; duration: frame.fadeDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: frame.inCurve }
                NumberAnimation { target: content; property: "y"; to: 0; duration: frame.fadeDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: frame.inCurve }
            }
            readonly property var fadeOut: SequentialAnimation {
                NumberAnimation { target: content; property: "opacity"; to: 0; duration: frame.fadeDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: frame.outCurve }
                ScriptAction { script: content.destroy() }
            }

            ProgressRing {
                objectName: "pageProgressRing"
                anchors.centerIn: parent
                visible: content.mode === "loading"
                running: visible
                strokeWidth: 4.5
            }

            Flickable {
                id: scroller
                objectName: "pageScroller"
                anchors.fill: parent
                visible: content.mode === "error" || (content.mode === "page" && !content.pageOwnsScrolling)
                interactive: visible
                contentWidth: width
                contentHeight: holder.height + 24
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}

                // Tab may move the keyboard to a control below the fold: the page follows it.
                function reveal(item) {
                    if (!visible || !item)
                        return;
                    for (let at = item.parent; at; at = at.parent) {
                        if (at === holder) {
                            const top = item.mapToItem(contentItem, 0, 0).y;
                            contentY = ScrollRules.contentYToReveal(contentY, height, contentHeight, top,
                                                                    item.height, 12);
                            return;
                        }
                    }
                }
                Connections {
                    target: scroller.Window.window
                    function onActiveFocusItemChanged() {
                        scroller.reveal(scroller.Window.activeFocusItem);
                    }
                }

                Item {
                    id: holder
                    x: 24
                    width: scroller.width - 48
                    height: content.mode === "error" ? errorInfo.height
                          : content.pageOwnsScrolling || !content.page ? 0 : content.page.implicitHeight

                    ErrorInfo {
                        id: errorInfo
                        objectName: "pageError"
                        width: parent.width
                        visible: content.mode === "error"
                        message: content.message
                        retryEnabled: !frame.busy
                        onRetryRequested: frame.reloadRequested()
                    }
                }
            }

            Item {
                id: direct
                anchors { fill: parent; leftMargin: 24; rightMargin: 24; bottomMargin: 24 }
                visible: content.pageOwnsScrolling
            }

            Loader {
                id: pageLoader
                active: content.mode === "page"
                asynchronous: false
                Component.onCompleted: {
                    if (active)
                        sourceComponent = frame.page;
                }
                onLoaded: {
                    const target = item.ownsScrolling === true ? direct : holder;
                    item.parent = target;
                    item.x = 0;
                    item.y = 0;
                    item.width = Qt.binding(() => target.width);
                    if (item.ownsScrolling === true)
                        item.height = Qt.binding(() => target.height);
                    item.focus = true;
                }
            }
        }
    }
}
