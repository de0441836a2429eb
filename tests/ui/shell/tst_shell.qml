import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1280
    height: 820

    Component {
        id: shellView
        WindowsShell {
            anchors.fill: parent
        }
    }

    Component {
        id: avatarView
        NetworkAvatar {
            name: "Sari Dewi"
            radius: 18
        }
    }

    TestCase {
        id: test
        name: "Shell"
        when: windowShown

        function openShell(role) {
            const gate = harness.newGate(role);
            tryCompare(gate, "view", SessionGate.Shell, 3000);
            const shell = createTemporaryObject(shellView, root, {gate: gate});
            verify(shell);
            tryCompare(shell.controller, "reloading", false, 3000);
            return shell;
        }

        function entryTitles(shell) {
            const list = findChild(shell, "navigationEntries");
            const titles = [];
            for (let i = 0; i < list.count; ++i)
                titles.push(list.itemAtIndex(i).text);
            return titles;
        }

        function test_entriesByRole_data() {
            return [
                {tag: "mentor", role: "mentor", titles: ["Dashboard", "Peserta", "Review Logbook", "Daftar Mentor", "Profil"]},
                {tag: "guru", role: "guru_pendamping", titles: ["Dashboard", "Peserta", "Daftar Mentor", "Profil"]},
                {tag: "admin", role: "admin", titles: ["Dashboard", "Ringkasan Sistem", "Profil"]}
            ];
        }
        function test_entriesByRole(data) {
            const shell = openShell(data.role);
            compare(entryTitles(shell), data.titles);
            // Choosing an entry shows its page in the frame.
            const list = findChild(shell, "navigationEntries");
            mouseClick(list.itemAtIndex(data.titles.length - 1));
            compare(shell.controller.currentTitle, "Profil");
            tryCompare(findChild(shell, "pageTitle"), "text", "Profil");
        }

        // The pane marks the page in force however it was opened: a click on an entry, then Ctrl+n. The
        // arrows show the keyboard's ring; a click leaves none behind, even on the entry that had it.
        function test_highlightFollowsPageAfterClick() {
            const shell = openShell("mentor");
            const list = findChild(shell, "navigationEntries");
            const entry = index => list.itemAtIndex(index);
            keyClick(Qt.Key_Down);
            tryVerify(() => entry(1).activeFocus && entry(1).visualFocus, 1000, "the arrows move the ring");
            mouseClick(entry(1));
            verify(entry(1).activeFocus && !entry(1).visualFocus, "a click takes the ring away");
            mouseClick(entry(0));
            compare(shell.controller.selectedIndex, 0);
            keyClick(Qt.Key_2, Qt.ControlModifier);
            compare(shell.controller.currentTitle, "Peserta");
            compare(entry(1).selected, true, "the pane marks the new page");
            compare(entry(0).selected, false);
            compare(list.currentIndex, 1);
            verify(entry(1).activeFocus, "the keyboard is on the marked entry");
            for (let i = 0; i < list.count; ++i)
                verify(!entry(i).visualFocus, "no ring on " + entry(i).text);
            keyClick(Qt.Key_Down);
            tryVerify(() => entry(2).activeFocus && entry(2).visualFocus);
        }

        // The reload button's tooltip is the console's own, drawn in the theme, under the pointer and
        // for the keyboard alike.
        function test_reloadToolTip() {
            const shell = openShell("admin");
            const button = findChild(shell, "reloadButton");
            const tip = findChild(shell, "reloadToolTip");
            verify(tip, "the console's tooltip");
            compare(tip.text, "Muat data terbaru");
            mouseMove(button);
            tryCompare(tip, "opened", true, 2000);
            compare(tip.background.color, Theme.menuColor);
            mouseMove(shell, 5, shell.height - 5);
            tryCompare(tip, "visible", false);
            button.forceActiveFocus(Qt.TabFocusReason);
            tryCompare(tip, "opened", true, 2000);
        }

        // A failed reload offers "Coba lagi" under its message, which reloads as "Muat ulang data" does.
        function test_errorPageTriesAgain() {
            const shell = openShell("admin");
            harness.setFailing(true);
            shell.controller.startReload(false);
            tryCompare(shell.controller, "reloading", false, 3000);
            verify(shell.controller.hasError);
            tryVerify(() => {
                const button = findChild(shell.pageFrame.currentContent, "retryButton");
                return button !== null && button.visible;
            }, 3000, "the button under the message");
            const retry = findChild(shell.pageFrame.currentContent, "retryButton");
            compare(retry.text, "Coba lagi");
            const message = findChild(shell.pageFrame.currentContent, "errorInfo");
            verify(retry.mapToItem(message, 0, 0).y >= message.height, "under the message");
            harness.setFailing(false);
            mouseClick(retry);
            tryCompare(shell.controller, "reloading", false, 3000);
            verify(!shell.controller.hasError);
            tryVerify(() => findChild(shell.pageFrame.currentContent, "retryButton") === null
                            || !findChild(shell.pageFrame.currentContent, "retryButton").visible);
        }

        // The badge counts logbooks not graded in any capitalisation.
        function test_reviewBadge() {
            const shell = openShell("mentor");
            const list = findChild(shell, "navigationEntries");
            tryVerify(() => list.itemAtIndex(2) !== null);
            const entry = list.itemAtIndex(2);
            tryCompare(entry, "badge", "2");
            compare(entry.Accessible.name, "Review Logbook (2)");
        }

        function test_reloadEntryDisabledWhileRefreshing() {
            const shell = openShell("admin");
            const reload = findChild(shell.menuBar, "reloadMenuItem");
            verify(reload.enabled);
            harness.setDelay(300);
            shell.controller.startReload(false);
            verify(!reload.enabled);
            const button = findChild(shell, "reloadButton");
            verify(!button.enabled);
            tryCompare(shell.controller, "reloading", false, 3000);
            verify(reload.enabled);
            verify(button.enabled);
            harness.setDelay(0);
        }

        // The theme entries switch the whole window and mark the mode in force.
        function test_themeEntries() {
            const shell = openShell("admin");
            const system = findChild(shell.menuBar, "systemThemeMenuItem");
            const dark = findChild(shell.menuBar, "darkThemeMenuItem");
            const light = findChild(shell.menuBar, "lightThemeMenuItem");
            Theme.mode = Theme.System;
            verify(system.checked);
            dark.triggered();
            compare(Theme.mode, Theme.Dark);
            verify(Theme.dark);
            verify(dark.checked && !system.checked && !light.checked);
            // Choosing the marked entry again keeps it marked.
            dark.toggle();
            dark.triggered();
            verify(dark.checked);
            system.triggered();
            compare(Theme.mode, Theme.System);
            verify(system.checked && !dark.checked);
        }

        // "Notifikasi logbook baru" starts on and switches the shell's announcements of new logbooks.
        function test_logbookNotificationsEntry() {
            const shell = openShell("mentor");
            const entry = findChild(shell.menuBar, "logbookNotificationsMenuItem");
            const notifications = findChild(shell, "logbookNotifications");
            compare(notifications.shell, shell.controller);
            compare(notifications.window, shell.Window.window);
            verify(entry.checkable && entry.checked);
            verify(notifications.enabled);
            entry.toggle();
            entry.triggered();
            verify(!entry.checked);
            verify(!notifications.enabled);
            entry.toggle();
            entry.triggered();
            verify(notifications.enabled);
        }

        // F10, or Alt alone, enters the menu bar; the arrows move between the titles and open a menu;
        // Escape leaves.
        function test_menuBarKeyboard_data() {
            return [{tag: "F10", key: Qt.Key_F10}, {tag: "Alt", key: Qt.Key_Alt}];
        }
        function test_menuBarKeyboard(data) {
            const shell = openShell("admin");
            const bar = shell.menuBar;
            keyClick(data.key);
            tryVerify(() => bar.itemAt(0).activeFocus);
            keyClick(Qt.Key_Right);
            tryVerify(() => bar.itemAt(1).activeFocus);
            keyClick(Qt.Key_Down);
            const menu = bar.menuAt(1);
            tryCompare(menu, "opened", true);
            keyClick(Qt.Key_Escape);
            tryCompare(menu, "opened", false);
            keyClick(Qt.Key_Left);
            keyClick(Qt.Key_Left);
            tryVerify(() => bar.itemAt(2).activeFocus);
            keyClick(Qt.Key_Escape);
            verify(!bar.itemAt(2).activeFocus);
        }

        // In an open menu the arrows move over the entries, past the separators, and Enter triggers one.
        function test_menuEntryChosenByKeyboard() {
            const shell = openShell("admin");
            const bar = shell.menuBar;
            Theme.mode = Theme.System;
            keyClick(Qt.Key_F10);
            keyClick(Qt.Key_Right);
            tryVerify(() => bar.itemAt(1).activeFocus);
            keyClick(Qt.Key_Down);
            const menu = bar.menuAt(1);
            tryCompare(menu, "opened", true);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Up);
            keyClick(Qt.Key_Return);
            tryCompare(menu, "visible", false);
            compare(Theme.mode, Theme.Light);
            Theme.mode = Theme.System;
        }

        function test_avatar_data() {
            return [
                {tag: "no address", url: undefined, requests: 0, initials: true},
                {tag: "empty address", url: "", requests: 0, initials: true},
                {tag: "file address", url: "file:///etc/hostname", requests: 0, initials: true},
                {tag: "data address", url: "data:image/png;base64,iVBORw0KGgo=", requests: 0, initials: true},
                {tag: "not found", url: "missing", requests: 1, initials: true},
                {tag: "not a picture", url: "broken", requests: 1, initials: true},
                {tag: "picture", url: "ok", requests: 1, initials: false}
            ];
        }
        function test_avatar(data) {
            const before = harness.mediaRequests();
            const remote = data.requests > 0;
            const avatar = createTemporaryObject(avatarView, root,
                                                 {imageUrl: remote ? harness.mediaUrl(data.url + ".png") : data.url});
            compare(avatar.width, 36);
            if (remote)
                tryVerify(() => avatar.status === RoundNetworkImage.Ready || avatar.status === RoundNetworkImage.Error, 3000);
            else
                wait(100);
            compare(harness.mediaRequests() - before, data.requests);
            compare(avatar.showsInitials, data.initials);
            compare(avatar.showsPicture, !data.initials);
            compare(avatar.initials, "SD");
        }

        // The initials' circle is drawn in the theme's avatar fill, light and dark, and the corners
        // around it are left to what lies below.
        function test_avatarCircle_data() {
            return [{tag: "light", mode: Theme.Light}, {tag: "dark", mode: Theme.Dark}];
        }
        function test_avatarCircle(data) {
            Theme.mode = data.mode;
            const avatar = createTemporaryObject(avatarView, root, {x: 10, y: 10});
            waitForRendering(avatar);
            const image = grabImage(avatar);
            // Left of the letters, inside the circle; and a corner, outside it.
            verify(Qt.colorEqual(image.pixel(4, 18), Theme.avatarFill), String(image.pixel(4, 18)));
            verify(!Qt.colorEqual(image.pixel(1, 1), Theme.avatarFill));
            // The letters themselves are drawn in the text colour somewhere across the middle.
            let letters = false;
            for (let x = 8; x < 28; ++x)
                letters = letters || Qt.colorEqual(image.pixel(x, 18), Theme.textColor);
            verify(letters, "no pixel of the initials in the text colour");
            Theme.mode = Theme.System;
        }
    }
}
