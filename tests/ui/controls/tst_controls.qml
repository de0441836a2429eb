import QtQuick
import QtTest
import Lumora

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
}
