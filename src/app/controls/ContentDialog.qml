import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Window
import Lumora.Controls

// Modal dialog over a smoke layer: title, content, and up to three buttons in a footer band.
// Escape (or the close button) ends it with ContentDialog.None; `finished(result)` reports how it
// ended; the primary and secondary buttons end it with their result unless `autoClose` is off. At most
// 368 wide and 756 high unless `maxWidth`/`maxHeight` are set, and never over the window's caption
// strip: the caption buttons and the drag area stay in sight while a dialog is open.
T.Dialog {
    id: dialog

    enum Result { None, Primary, Secondary }

    property string primaryButtonText
    property string secondaryButtonText
    property string closeButtonText
    property bool primaryButtonEnabled: true
    property bool secondaryButtonEnabled: true
    property bool closeButtonEnabled: true
    // The close button first, left of the primary one ("Batal", then "Simpan").
    property bool closeButtonFirst: false
    property real maxWidth: 368
    property real maxHeight: 756
    property int dialogResult: ContentDialog.None
    // Off for dialogs that check their input first; they call finish() themselves.
    property bool autoClose: true

    signal primaryButtonClicked
    signal secondaryButtonClicked
    signal finished(int result)

    function finish(result) {
        dialogResult = result;
        close();
    }

    parent: T.Overlay.overlay
    readonly property real ratio: parent ? parent.Screen.devicePixelRatio : 1
    // The space between the dialog and the window's edges (the caption strip's lower edge at the top).
    readonly property real edgeMargin: 16
    readonly property real areaTop: LayoutMetrics.captionHeight
    readonly property real areaHeight: parent ? parent.height - areaTop : 0
    // Centred below the caption strip on whole device pixels: a half-pixel offset smears the 1-px
    // border and the text.
    x: parent ? PixelGrid.centred(parent.width, width, ratio) : 0
    y: parent ? areaTop + PixelGrid.centred(areaHeight, height, ratio) : 0
    // Not modal while another dialog stands over this one (DialogStack says why); still dimmed.
    modal: DialogStack.dialogs.length >= 0 && !DialogStack.covered(dialog)
    dim: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentWidth + leftPadding + rightPadding, implicitHeaderWidth, implicitFooterWidth)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + topPadding + bottomPadding
                             + (implicitHeaderHeight > 0 ? implicitHeaderHeight + spacing : 0)
                             + (implicitFooterHeight > 0 ? implicitFooterHeight + spacing : 0))
    width: PixelGrid.ceil(Math.min(maxWidth, Math.max(implicitWidth, 320),
                                   parent ? parent.width - 2 * edgeMargin : maxWidth), ratio)
    height: PixelGrid.ceil(Math.min(maxHeight, implicitHeight, parent ? areaHeight - 2 * edgeMargin : maxHeight),
                           ratio)
    padding: 24
    topPadding: 12
    bottomPadding: 24

    // The control the keyboard starts on when the first one of the content is not the right one.
    property Item initialFocusItem: null

    // The keyboard starts on the dialog's first control: `initialFocusItem`, else the first one of its
    // content that takes Tab, else the first footer button. It runs once the dialog stands; a control
    // of the content that has the focus by then (given by the dialog, or clicked by a quick user
    // during the opening) keeps it.
    //
    // Read-only text and the content's buttons are passed over: the keyboard starts on the first
    // control of the content that takes a value, else on the default button (the primary one, else the first of the footer). The
    // ring shows when the keyboard opened the dialog, not after a click.
    function focusFirstControl() {
        const content = dialog.contentItem;
        const focused = content ? content.Window.activeFocusItem : null;
        if (focused && (holds(content, focused) || holds(dialog.footer, focused)))
            return;
        const first = initialFocusItem ? initialFocusItem : firstInputOfContent() || defaultButton();
        if (first)
            first.forceActiveFocus(openedByKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
    }
    function holds(outer, item) {
        for (let at = item; at; at = at.parent) {
            if (at === outer)
                return true;
        }
        return false;
    }
    // A control that takes a value: an editable text, a drop-down list, a slider (not a button, not
    // read-only text).
    function isInput(item) {
        const textInput = item as TextInput;
        const textEdit = item as TextEdit;
        return (textInput !== null && !textInput.readOnly) || (textEdit !== null && !textEdit.readOnly)
            || (item as T.ComboBox) !== null || (item as T.Slider) !== null || (item as T.SpinBox) !== null;
    }
    function firstInputOfContent() {
        const content = dialog.contentItem;
        if (!content)
            return null;
        let item = content.activeFocusOnTab && content.enabled && content.visible ? content
                 : content.nextItemInFocusChain(true);
        for (let steps = 0; item && steps < 200; ++steps) {
            if (!holds(content, item))
                return null;
            if (isInput(item))
                return item;
            item = item.nextItemInFocusChain(true);
        }
        return null;
    }
    function defaultButton() {
        if (primaryButton.visible && primaryButton.enabled)
            return primaryButton;
        const first = (dialog.footer || dialog.background).nextItemInFocusChain(true);
        return first && holds(dialog.footer, first) ? first : null;
    }

    // Where the keyboard was before the dialog; it goes back there when the dialog closes (the popup
    // itself would leave it on the window, out of every control).
    // The ring comes back with it when the keyboard closed the dialog: Escape (which ends it through
    // reject()), or a button that had the keyboard's ring.
    property Item returnFocusTo: null
    property bool openedByKeyboard: false
    property bool closedByKeyboard: false

    onAboutToShow: {
        DialogStack.push(dialog);
        dialogResult = ContentDialog.None;
        returnFocusTo = parent ? parent.Window.activeFocusItem : null;
        openedByKeyboard = (returnFocusTo as T.Control)?.visualFocus === true;
        closedByKeyboard = false;
    }
    onOpened: focusFirstControl()
    onRejected: closedByKeyboard = true
    onAboutToHide: {
        if ((parent?.Window.activeFocusItem as T.Control)?.visualFocus === true)
            closedByKeyboard = true;
    }
    onClosed: {
        // A dialog opened over this one while it closed (a save dialog from a viewer's button) has the
        // keyboard now and keeps it; when that one closes, the keyboard goes where it would have gone
        // from here, not back into this dialog, which is gone by then.
        const dialogs = DialogStack.dialogs;
        const over = DialogStack.covered(dialog) ? dialogs[dialogs.length - 1] : null;
        DialogStack.remove(dialog);
        const previous = returnFocusTo;
        returnFocusTo = null;
        if (over) {
            if (over.returnFocusTo && (holds(dialog.contentItem, over.returnFocusTo) || holds(dialog.footer, over.returnFocusTo)))
                over.returnFocusTo = previous;
        } else if (previous && previous.visible && previous.enabled) {
            previous.forceActiveFocus(closedByKeyboard ? Qt.TabFocusReason : Qt.OtherFocusReason);
        }
        finished(dialogResult);
    }

    // The close button, at one of its two places.
    component DialogCloseButton: Button {
        // The dialog (a ContentDialog; within its own file the linter knows it only as T.Dialog).
        required property var owner
        property bool shown
        objectName: shown ? "closeButton" : ""
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // Equal shares, but never so narrow that a label is cut.
        Layout.minimumWidth: implicitWidth
        visible: shown && owner.closeButtonText.length > 0
        text: owner.closeButtonText
        enabled: owner.closeButtonEnabled
        onClicked: owner.finish(ContentDialog.None)
    }

    T.Overlay.modal: Rectangle {
        color: Theme.smoke
    }

    header: Text {
        text: dialog.title
        visible: text.length > 0
        leftPadding: 24
        rightPadding: 24
        topPadding: 24
        bottomPadding: 0
        font: Theme.subtitle.font
        color: Theme.textColor
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // The buttons only: the band behind them is part of the background, inside the dialog's outline.
    footer: Item {
        implicitHeight: buttons.implicitHeight + 48
        visible: dialog.primaryButtonText || dialog.secondaryButtonText || dialog.closeButtonText
        RowLayout {
            id: buttons
            anchors { fill: parent; margins: 24 }
            spacing: 8
            // "Batal" before "Simpan" where a dialog asks for it: declared first, so it comes first in
            // the row and in the keyboard's Tab order alike.
            DialogCloseButton {
                owner: dialog
                shown: dialog.closeButtonFirst
            }
            FilledButton {
                id: primaryButton
                objectName: "primaryButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: implicitWidth
                visible: dialog.primaryButtonText.length > 0
                text: dialog.primaryButtonText
                enabled: dialog.primaryButtonEnabled
                onClicked: {
                    dialog.primaryButtonClicked();
                    if (dialog.autoClose)
                        dialog.finish(ContentDialog.Primary);
                }
            }
            Button {
                objectName: "secondaryButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.minimumWidth: implicitWidth
                visible: dialog.secondaryButtonText.length > 0
                text: dialog.secondaryButtonText
                enabled: dialog.secondaryButtonEnabled
                onClicked: {
                    dialog.secondaryButtonClicked();
                    if (dialog.autoClose)
                        dialog.finish(ContentDialog.Secondary);
                }
            }
            DialogCloseButton {
                owner: dialog
                shown: !dialog.closeButtonFirst
            }
        }
    }

    // The body in the card colour, the footer band with its divider, the outline over both, and the shadow
    // beneath: drawn as one piece, so the frame runs unbroken round the footer too.
    background: Rectangle {
        id: frame
        Accessible.role: Accessible.Dialog
        Accessible.name: dialog.title
        radius: Theme.overlayRadius
        color: Theme.cardColor

        // Soft steps of shadow widening outward and a little downward, as the system's dialogs cast it.
        Repeater {
            model: 8
            Rectangle {
                required property int index
                z: -1
                anchors { fill: parent; margins: -2 * (index + 1); topMargin: -(index + 1); bottomMargin: -3 * (index + 1) }
                radius: Theme.overlayRadius + 2 * (index + 1)
                color: Qt.rgba(0, 0, 0, Theme.shadow.a / 8)
            }
        }
        Rectangle {
            objectName: "footerBand"
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            visible: dialog.footer !== null && dialog.footer.visible
            height: dialog.footer ? dialog.footer.height : 0
            radius: Theme.overlayRadius
            color: Theme.scaffoldBackground
            // Square off the band's top corners where it meets the body.
            Rectangle {
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: Theme.overlayRadius
                color: parent.color
            }
            Rectangle {
                objectName: "footerDivider"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: 1
                color: Theme.stroke
            }
        }
        Rectangle {
            objectName: "dialogOutline"
            anchors.fill: parent
            radius: Theme.overlayRadius
            color: "transparent"
            border.width: 1
            border.color: Theme.surfaceStroke
        }
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 120 }
        NumberAnimation { property: "scale"; from: 1.05; to: 1; duration: 160; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 80 }
    }
}
