import QtQuick
import QtTest
import Lumora
import Lumora.Controls

TestCase {
    id: testCase
    name: "Controls"
    when: windowShown
    // TestCase items are hidden by default; the controls under test must be visible to get input.
    visible: true
    width: 800
    height: 600

    Component {
        id: passwordComponent
        PasswordBox { width: 300; text: "rahasia" }
    }
    Component {
        id: comboComponent
        ComboBox { model: ["Ikuti pengaturan sistem", "Terang", "Gelap"] }
    }
    Component {
        id: textBoxComponent
        TextBox { width: 300; iconName: "mail"; placeholderText: "nama@contoh.id" }
    }
    Component {
        id: dialogComponent
        ContentDialog {
            title: "Judul"
            primaryButtonText: "Simpan"
            closeButtonText: "Batal"
            contentItem: Text { text: "Isi" }
        }
    }

    Component {
        id: formDialogComponent
        ContentDialog {
            title: "Judul"
            primaryButtonText: "Simpan"
            closeButtonText: "Batal"
            contentItem: Column {
                Text { text: "Catatan" }
                TextBox { objectName: "noteBox"; width: 200 }
            }
        }
    }
    Component {
        id: openerComponent
        Button { text: "Buka" }
    }
    Component {
        id: navigationComponent
        NavigationView {
            anchors.fill: parent
            focus: true
            items: [{ title: "Dashboard", icon: "home" }, { title: "Peserta", icon: "people" }]
            currentIndex: 1
            onItemInvoked: index => currentIndex = index
        }
    }

    Component {
        id: overlaidNavigationComponent
        NavigationView {
            anchors.fill: parent
            focus: true
            items: [{ title: "Dashboard", icon: "home" }, { title: "Peserta", icon: "people" }]
            currentIndex: 1
            footerTitle: "Keluar"
            footerIcon: "sign_out"
            onItemInvoked: index => currentIndex = index
            Button { objectName: "behindPane"; x: 200; y: 100; text: "Di belakang" }
        }
    }

    // A dialog whose content starts with read-only text, opened by a button as pages open theirs.
    Component {
        id: readOnlyDialogComponent
        Item {
            property alias dialog: readOnly
            property alias opener: opener
            width: 600
            height: 400
            Button { id: opener; objectName: "opener"; text: "Lihat detail"; onClicked: readOnly.open() }
            ContentDialog {
                id: readOnly
                title: "Detail peserta"
                primaryButtonText: "Simpan"
                closeButtonText: "Tutup"
                closeButtonFirst: true
                contentItem: Column {
                    TextEdit { objectName: "readOnlyText"; readOnly: true; activeFocusOnTab: true; text: "SMK Negeri 1" }
                }
            }
        }
    }

    // Content of a fractional size, as text often is.
    Component {
        id: fractionalDialogComponent
        ContentDialog {
            title: "Versi terbaru tersedia"
            closeButtonText: "Tutup"
            contentItem: Item {
                implicitWidth: 301.3
                implicitHeight: 60.5
                Text { text: "Lumora 1.0.7 (build 12) siap diunduh." }
            }
        }
    }
    Component {
        id: scrollingComponent
        Flickable {
            width: 200
            height: 200
            contentHeight: 600
            ScrollBar.vertical: ScrollBar { objectName: "bar" }
        }
    }

    SignalSpy { id: acceptedSpy; signalName: "accepted" }
    SignalSpy { id: finishedSpy; signalName: "finished" }

    function test_passwordShowsOnlyWhileRevealIsHeld() {
        const box = createTemporaryObject(passwordComponent, testCase);
        box.forceActiveFocus();
        const reveal = findChild(box, "revealButton");
        verify(reveal.visible);
        compare(box.passwordCharacter, "•");
        compare(box.echoMode, TextInput.Password);
        compare(box.displayText, "•••••••");
        mousePress(reveal);
        compare(box.echoMode, TextInput.Normal);
        compare(box.displayText, "rahasia");
        mouseRelease(reveal);
        compare(box.echoMode, TextInput.Password);
        // Holding the reveal button leaves the focus in the box: typing goes on.
        verify(box.activeFocus);
        keyClick(Qt.Key_X);
        compare(box.text, "rahasiax");
    }

    // From the keyboard, Alt+F8 shows the password until it is pressed again or the focus leaves.
    function test_passwordRevealedByAltF8() {
        const box = createTemporaryObject(passwordComponent, testCase);
        box.forceActiveFocus();
        keyClick(Qt.Key_F8, Qt.AltModifier);
        compare(box.displayText, "rahasia");
        keyClick(Qt.Key_X);
        compare(box.displayText, "rahasiax", "typing keeps it shown");
        keyClick(Qt.Key_F8, Qt.AltModifier);
        compare(box.echoMode, TextInput.Password);
        keyClick(Qt.Key_F8, Qt.AltModifier);
        box.focus = false;
        compare(box.echoMode, TextInput.Password);
    }

    // Closed, the arrows change the choice; Space opens the list, the arrows move in it, Enter takes
    // the highlighted entry and Escape closes without a change. The focus stays on the box.
    function test_comboBoxKeyboard() {
        const combo = createTemporaryObject(comboComponent, testCase);
        combo.forceActiveFocus();
        keyClick(Qt.Key_Down);
        compare(combo.currentIndex, 1);
        keyClick(Qt.Key_Up);
        compare(combo.currentIndex, 0);
        keyClick(Qt.Key_Space);
        tryCompare(combo.popup, "opened", true);
        keyClick(Qt.Key_Down);
        keyClick(Qt.Key_Down);
        compare(combo.highlightedIndex, 2);
        keyClick(Qt.Key_Return);
        tryCompare(combo.popup, "visible", false);
        compare(combo.currentIndex, 2);
        compare(combo.displayText, "Gelap");
        keyClick(Qt.Key_Space);
        tryCompare(combo.popup, "opened", true);
        keyClick(Qt.Key_Up);
        keyClick(Qt.Key_Escape);
        tryCompare(combo.popup, "visible", false);
        compare(combo.currentIndex, 2);
        verify(combo.activeFocus);
    }

    function test_revealIsHiddenWhileEmpty() {
        const box = createTemporaryObject(passwordComponent, testCase, { text: "" });
        verify(!findChild(box, "revealButton").visible);
    }

    function test_typingAndEnter() {
        const box = createTemporaryObject(textBoxComponent, testCase);
        acceptedSpy.clear();
        acceptedSpy.target = box;
        mouseClick(box);
        verify(box.activeFocus);
        for (const ch of "a@b.id")
            keyClick(ch);
        compare(box.text, "a@b.id");
        keyClick(Qt.Key_Return);
        compare(acceptedSpy.count, 1);
        compare(box.Accessible.name, "nama@contoh.id");
    }

    function test_dialogEscapeEndsWithNone() {
        const dialog = createTemporaryObject(dialogComponent, testCase);
        finishedSpy.clear();
        finishedSpy.target = dialog;
        dialog.open();
        tryCompare(dialog, "opened", true);
        keyClick(Qt.Key_Escape);
        tryCompare(dialog, "visible", false);
        compare(finishedSpy.count, 1);
        compare(finishedSpy.signalArguments[0][0], ContentDialog.None);
    }

    function test_dialogPrimaryEndsWithPrimary() {
        const dialog = createTemporaryObject(dialogComponent, testCase);
        finishedSpy.clear();
        finishedSpy.target = dialog;
        dialog.open();
        tryCompare(dialog, "opened", true);
        mouseClick(findChild(dialog.footer, "primaryButton"));
        tryCompare(dialog, "visible", false);
        compare(finishedSpy.signalArguments[0][0], ContentDialog.Primary);
        verify(dialog.width <= 368);
    }

    // A dialog opens with the keyboard on its first control: a field of its content, else its first
    // footer button; closing it gives the keyboard back to where it was.
    function test_dialogFocusesItsFirstControl() {
        const opener = createTemporaryObject(openerComponent, testCase);
        opener.forceActiveFocus();
        const form = createTemporaryObject(formDialogComponent, testCase);
        form.open();
        tryCompare(form, "opened", true);
        const note = findChild(form.contentItem, "noteBox");
        verify(note.activeFocus, "the note box has the focus, not " + testCase.Window.activeFocusItem);
        for (const ch of "ok")
            keyClick(ch);
        compare(note.text, "ok");
        keyClick(Qt.Key_Escape);
        tryCompare(form, "visible", false);
        tryVerify(() => opener.activeFocus, 1000, "the focus went to " + testCase.Window.activeFocusItem);

        const message = createTemporaryObject(dialogComponent, testCase);
        finishedSpy.clear();
        finishedSpy.target = message;
        message.open();
        tryCompare(message, "opened", true);
        verify(findChild(message.footer, "primaryButton").activeFocus);
        keyClick(Qt.Key_Return);
        tryCompare(message, "visible", false);
        compare(finishedSpy.signalArguments[0][0], ContentDialog.Primary);
    }

    // The pane laid over the content holds the keyboard: it starts on the selected entry, Tab and
    // Backtab go round its own controls and never reach the content behind, and Escape closes it.
    function test_overlaidPaneHoldsTheKeyboard_data() {
        return [{ tag: "hidden pane", width: 500 }, { tag: "compact pane", width: 800 }];
    }
    function test_overlaidPaneHoldsTheKeyboard(data) {
        const holder = createTemporaryQmlObject("import QtQuick; Item { width: " + data.width + "; height: 400 }", testCase);
        const view = createTemporaryObject(overlaidNavigationComponent, holder);
        const focused = () => testCase.Window.activeFocusItem;
        const inPane = item => {
            for (let at = item; at; at = at.parent) {
                if (at.objectName === "navigationPane")
                    return true;
            }
            return false;
        };
        if (data.width < 640) {
            tryVerify(() => focused() && focused().objectName === "minimalMenuButton");
            keyClick(Qt.Key_Space);
        } else {
            view.paneExpanded = true;
        }
        tryVerify(() => view.paneExpanded && focused() && focused().text === "Peserta", 1000, "on the selected entry");
        tryVerify(() => findChild(view, "navigationPane").width >= 260, 1000, "the pane stands open");
        const seen = new Set();
        for (let i = 0; i < 6; ++i) {
            keyClick(Qt.Key_Tab);
            verify(inPane(focused()), "Tab stays in the pane, not on " + focused());
            seen.add(focused().text);
        }
        for (let i = 0; i < 6; ++i) {
            keyClick(Qt.Key_Tab, Qt.ShiftModifier);
            verify(inPane(focused()), "Backtab stays in the pane, not on " + focused());
        }
        verify(seen.has("Keluar") && seen.has("Dashboard"), "Tab goes round the pane: " + Array.from(seen));
        keyClick(Qt.Key_Escape);
        verify(!view.paneExpanded, "Escape closes the pane");
        if (data.width < 640)
            compare(focused().objectName, "minimalMenuButton");
    }

    // A dialog starts on its default button, never on read-only text; the ring shows when the keyboard
    // opened it. Escape gives the focus back to the opener with its ring; a click on a button, without.
    function test_dialogFocusFromPointerAndKeyboard_data() {
        return [{ tag: "clicked, Escape", keyboard: false, escape: true },
                { tag: "clicked, closed by a click", keyboard: false, escape: false },
                { tag: "from the keyboard, Escape", keyboard: true, escape: true }];
    }
    function test_dialogFocusFromPointerAndKeyboard(data) {
        if (data.escape && Qt.platform.os === "windows")
            skip("under Wine the window takes the keyboard back after the popup has given it to the opener, "
                 + "without the ring; not yet looked into on Windows itself");
        const holder = createTemporaryObject(readOnlyDialogComponent, testCase);
        const dialog = holder.dialog;
        const opener = holder.opener;
        if (data.keyboard) {
            opener.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Space);
        } else {
            mouseClick(opener);
        }
        tryCompare(dialog, "opened", true);
        const primary = findChild(dialog.footer, "primaryButton");
        tryVerify(() => primary.activeFocus, 1000, "the focus is on " + testCase.Window.activeFocusItem);
        compare(primary.visualFocus, data.keyboard, "the ring shows when the keyboard opened it");
        // Tab round the dialog back to where it started: the ring shows there now.
        for (let i = 0; i < 3; ++i)
            keyClick(Qt.Key_Tab);
        verify(primary.activeFocus && primary.visualFocus, "the ring after going round");
        if (data.escape)
            keyClick(Qt.Key_Escape);
        else
            mouseClick(findChild(dialog.footer, "closeButton"));
        tryCompare(dialog, "visible", false);
        tryVerify(() => opener.activeFocus);
        compare(opener.visualFocus, data.escape, "the opener's ring after the dialog");
    }

    // The navigation view starts on the selected entry, or on the menu button while the pane is hidden.
    function test_navigationFocusesTheSelectedEntry_data() {
        return [{ tag: "open pane", width: 1100, name: "Peserta" },
                { tag: "compact pane", width: 800, name: "Peserta" },
                { tag: "hidden pane", width: 500, name: "Buka navigasi" }];
    }
    function test_navigationFocusesTheSelectedEntry(data) {
        const holder = createTemporaryQmlObject("import QtQuick; Item { width: " + data.width + "; height: 500 }", testCase);
        const view = createTemporaryObject(navigationComponent, holder);
        const focused = () => testCase.Window.activeFocusItem;
        tryVerify(() => focused() && focused().text === data.name, 1000,
                  "the focus is on " + (focused() ? focused().text : "nothing"));
        if (data.width > 640) {
            keyClick(Qt.Key_Up);
            compare(focused().text, "Dashboard");
            compare(view.currentIndex, 1, "moving does not open");
            keyClick(Qt.Key_Space);
            compare(view.currentIndex, 0);
        }
    }

    // A centred dialog stands on whole pixels, whatever the size of its content.
    function test_dialogOnWholePixels() {
        const dialog = createTemporaryObject(fractionalDialogComponent, testCase);
        dialog.open();
        tryCompare(dialog, "opened", true);
        for (const property of ["x", "y", "width", "height"])
            verify(Number.isInteger(dialog[property]), property + " is " + dialog[property]);
        verify(dialog.width <= 368);
    }

    // The scroll indicator: a thin thumb at the edge while the content is longer than the view, wider
    // under the pointer, and dragging it scrolls; no indicator when everything fits.
    function test_scrollIndicator() {
        const flickable = createTemporaryObject(scrollingComponent, testCase);
        const bar = findChild(flickable, "bar");
        const thumb = findChild(bar, "scrollThumb");
        verify(bar.visible);
        compare(thumb.width, 2);
        const edge = thumb.mapToItem(flickable, thumb.width, 0).x;
        verify(edge >= flickable.width - 3 && edge <= flickable.width, "the thumb keeps to the edge: " + edge);
        fuzzyCompare(thumb.height, (bar.height - bar.topPadding - bar.bottomPadding) * bar.size, 0.5, "thumb length");
        mouseMove(bar, bar.width / 2, 20);
        tryCompare(thumb, "width", 6);
        mouseDrag(bar, bar.width / 2, 20, 0, 100);
        verify(flickable.contentY > 0, "dragging the thumb scrolls");
        mouseMove(testCase, 10, 300);
        tryCompare(thumb, "width", 2);
        flickable.contentHeight = 150;
        tryCompare(bar, "visible", false);
    }
}
