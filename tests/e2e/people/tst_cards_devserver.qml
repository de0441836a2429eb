import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1400
    height: 900

    Component {
        id: shellComponent
        WindowsShell {
            anchors.fill: parent
            // No silent reload while the test runs: it would rebuild the page under it.
            reloadInterval: 3600000
        }
    }

    TestCase {
        name: "CardsAgainstTheDevelopmentService"
        when: windowShown

        property var shell

        function initTestCase() {
            compare(harness.error, "");
            tryCompare(harness.gate, "view", SessionGate.Shell, 30000);
            // One shell for every test: it loads the 10,000 participants once.
            shell = shellComponent.createObject(root, {gate: harness.gate});
            verify(shell);
            tryCompare(shell.controller, "loading", false, 60000);
            verify(!shell.controller.hasError, shell.controller.errorText);
        }

        function cleanupTestCase() {
            if (shell)
                shell.destroy();
        }

        // Shows the page of a navigation title and gives its grid once the page is made.
        function open(title, gridName) {
            const entries = shell.controller.destinations;
            let index = -1;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].title === title)
                    index = i;
            }
            verify(index >= 0, title);
            shell.controller.selectedIndex = index;
            // The frame swaps its content a moment after the title changes.
            tryVerify(() => shell.pageFrame.currentPage !== null && shell.pageFrame.currentPage.grid !== undefined
                      && shell.pageFrame.currentPage.grid.objectName === gridName, 10000);
            const grid = shell.pageFrame.currentPage.grid;
            tryVerify(() => grid.cardAt(0) !== null);
            return grid;
        }

        function settle(item) {
            if (!item || !item.children)
                return;
            const children = Array.from(item.children);
            waitForItemPolished(item);
            for (const child of children)
                settle(child);
        }

        function cardAt(grid, index) {
            tryVerify(() => grid.cardAt(index) !== null);
            settle(grid);
            return grid.cardAt(index);
        }

        function test_participantsReachEveryRecordInEveryColumnCount() {
            const grid = open("Peserta", "participantGrid");
            const participants = shell.controller.participants;
            verify(participants.count > 1000, participants.count + " participants");
            compare(grid.recordCount, participants.count);
            const seen = [];
            for (const width of [1400, 1000, 600]) {
                root.width = width;
                settle(grid);
                compare(grid.columns, CardGridLayout.columnsFor(grid.width));
                seen.push(grid.columns);
                compare(grid.count, Math.ceil(participants.count / grid.columns));
                grid.positionViewAtEnd();
                const last = cardAt(grid, participants.count - 1);
                compare(last.texts.name, participants.get(participants.count - 1).name);
                grid.positionViewAtBeginning();
            }
            compare(seen, [3, 2, 1]);
            root.width = 1400;
        }

        function test_participantDetailsAndPhotos() {
            const grid = open("Peserta", "participantGrid");
            const card = cardAt(grid, 0);
            // The service's pictures arrive through the engine's guarded network access.
            const avatar = findChild(card, "participantAvatar");
            tryVerify(() => !avatar.showsInitials && avatar.showsPicture, 20000);
            mouseClick(findChild(card, "detailsButton"));
            const dialog = findChild(shell.dialogs, "participantDetailsDialog");
            verify(dialog);
            tryCompare(dialog, "opened", true);
            compare(dialog.title, shell.controller.participants.get(0).name);
            keyClick(Qt.Key_Escape);
            tryVerify(() => dialog.visible !== true);
        }

        function test_mentorsOpenDetailsAndPhotos() {
            const grid = open("Daftar Mentor", "mentorGrid");
            const mentors = shell.controller.mentors;
            verify(mentors.count > 0);
            let withPhoto = -1;
            for (let i = 0; i < mentors.count && withPhoto < 0; ++i) {
                if (mentors.get(i).profilePhoto !== undefined)
                    withPhoto = i;
            }
            verify(withPhoto >= 0, "a mentor with a photo");
            const card = cardAt(grid, withPhoto);
            mouseClick(findChild(card, "photoButton"));
            const viewer = findChild(shell.dialogs, "photoViewerDialog");
            verify(viewer);
            tryCompare(viewer.photo, "status", NetworkPhoto.Ready, 20000);
            verify(viewer.photo.width > 0 && viewer.photo.height > 0);
            keyClick(Qt.Key_Escape);
            tryVerify(() => viewer.visible !== true);

            mouseClick(findChild(card, "detailsButton"));
            const dialog = findChild(shell.dialogs, "mentorDetailsDialog");
            verify(dialog);
            tryCompare(dialog, "opened", true);
            compare(dialog.title, mentors.get(withPhoto).name);
            keyClick(Qt.Key_Escape);
            tryVerify(() => dialog.visible !== true);
        }
    }
}
