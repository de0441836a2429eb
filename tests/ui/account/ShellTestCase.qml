import QtQuick
import QtTest
import Lumora
import Lumora.Controls

// A test case that signs a user in through the harness and shows the shell on one of its pages.
TestCase {
    id: testCase

    // The item the shell fills.
    required property Item host
    property var shell: null

    when: windowShown

    Component {
        id: shellView
        WindowsShell {
            anchors.fill: parent
        }
    }

    // The shell for a fresh gate (or `gate`), on the navigation entry titled `title`, once its first
    // reload is over.
    function openShell(title, gate) {
        tryCompare(gate, "view", SessionGate.Shell);
        shell = createTemporaryObject(shellView, host, {gate: gate});
        verify(shell);
        const index = shell.controller.destinations.findIndex(entry => entry.title === title);
        verify(index >= 0, title);
        shell.controller.selectedIndex = index;
        tryVerify(() => !shell.controller.reloading && page() !== null
                  && page().objectName.length > 0, 5000, "the page after the first reload");
        return page();
    }

    function page() {
        return shell.pageFrame.currentPage;
    }

    function part(parent, name) {
        const item = findChild(parent, name);
        verify(item, name);
        return item;
    }

    // A dialog the shell's dialogs have opened, once it is open.
    function openedDialog(name) {
        tryVerify(() => findChild(shell.dialogs, name) !== null, 5000, name);
        const dialog = findChild(shell.dialogs, name);
        tryCompare(dialog, "opened", true);
        return dialog;
    }

    function waitClosed(name) {
        tryVerify(() => findChild(shell.dialogs, name) === null, 5000, name + " closed");
    }

    // Every visible text under `item`, in tree order.
    function textsIn(item) {
        let texts = [];
        if (!item || item.visible === false)
            return texts;
        if (typeof item.text === "string" && item.text.length > 0)
            texts.push(item.text);
        for (let i = 0; i < item.children.length; ++i)
            texts = texts.concat(textsIn(item.children[i]));
        return texts;
    }
}
