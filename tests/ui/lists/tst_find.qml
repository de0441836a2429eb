import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1280
    height: 820

    // How many times the participants were read since the shell's gate was made.
    function reads() {
        return harness.requestCount("mobile/mentor/participants/");
    }

    Component {
        id: shellView
        WindowsShell {
            anchors.fill: parent
        }
    }

    TestCase {
        id: test
        name: "Find"
        when: windowShown

        function openShell(pageIndex) {
            const gate = harness.newGate();
            tryCompare(gate, "view", SessionGate.Shell, 3000);
            const shell = createTemporaryObject(shellView, root, {gate: gate});
            verify(shell);
            tryCompare(shell.controller, "reloading", false, 3000);
            shell.controller.selectedIndex = pageIndex;
            tryVerify(() => shell.pageFrame.currentPage !== null && shell.pageFrame.currentPage.finder !== undefined);
            // Past the page's cross-fade and laid out, so that clicks land where the chips are drawn.
            wait(300);
            waitForRendering(shell.pageFrame);
            return shell;
        }
        function page(shell) {
            return shell.pageFrame.currentPage;
        }
        function silentReload(shell) {
            const before = root.reads();
            shell.controller.startReload(true);
            tryVerify(() => root.reads() > before && !shell.controller.reloading, 3000);
        }

        function cleanup() {
            root.width = 1280;
            root.height = 820;
        }

        // At the smallest window a list page still shows whole cards: the find bar scrolls away with
        // the list and comes back with Ctrl+F; the narrow window's pane shows every entry, none under
        // "Keluar".
        function test_smallestWindow_data() {
            return [{tag: "participants", page: 1, list: "participantGrid", bar: "participantFindBar"},
                    {tag: "logbooks", page: 2, list: "logbookList", bar: "logbookFindBar"},
                    {tag: "mentors", page: 3, list: "mentorGrid", bar: "mentorFindBar"}];
        }
        function test_smallestWindow(data) {
            root.width = 500;
            root.height = 400;
            const shell = openShell(data.page);
            const list = findChild(page(shell), data.list);
            const bar = findChild(page(shell), data.bar);
            tryCompare(bar, "y", 0);
            verify(bar.scrollsAway);
            const whole = item => {
                const at = item.mapToItem(list, 0, 0);
                return at.y >= 0 && at.y + item.height <= list.height;
            };
            // The first card, scrolled to the top of the list.
            const first = list.itemAtIndex(0);
            list.contentY = first.y;
            tryVerify(() => bar.y + bar.height <= 0, 1000, "the bar has scrolled away");
            verify(whole(first), "a whole card shows: " + first.height + " in " + list.height);
            keyClick(Qt.Key_F, Qt.ControlModifier);
            tryCompare(bar, "y", 0);
            verify(findChild(bar, "searchBox").activeFocus);

            mouseClick(findChild(shell, "minimalMenuButton"));
            const entries = findChild(shell, "navigationEntries");
            const footer = findChild(shell, "navigationFooter");
            tryVerify(() => findChild(shell, "navigationPane").width >= 260);
            wait(200);
            for (let i = 0; i < entries.count; ++i) {
                const entry = entries.itemAtIndex(i);
                const bottom = entry.mapToItem(footer, 0, entry.height).y;
                verify(entry.mapToItem(entries, 0, 0).y >= 0 && bottom <= 0,
                       entry.text + " shows whole above " + footer.text);
            }
            keyClick(Qt.Key_Escape);
        }

        // A page change never shows two pages' search bars one over the other: the old page goes at once
        // and the new one slides in alone.
        function test_pageChangeShowsOneFindBar() {
            const shell = openShell(1);
            const old = findChild(page(shell), "participantFindBar");
            verify(old.visible);
            shell.controller.selectedIndex = 2;
            tryVerify(() => page(shell) && page(shell).finder === shell.controller.shownLogbooks, 1000);
            const shown = item => {
                for (let at = item; at; at = at.parent) {
                    if (!at.visible || at.opacity === 0)
                        return false;
                }
                return true;
            };
            verify(!shown(old), "the old page's bar is gone while the new one comes in");
            verify(findChild(page(shell), "logbookFindBar").visible);
        }

        // F5 brings the keyboard back where it was once the page is made anew: to the control of the
        // same name in the new page, or to the reload button, with its ring.
        function test_reloadKeepsTheKeyboard_data() {
            return [{tag: "search box", name: "searchBox"}, {tag: "chip", name: "filterChip2"},
                    {tag: "reload button", name: "reloadButton"}];
        }
        function test_reloadKeepsTheKeyboard(data) {
            const shell = openShell(1);
            findChild(shell, data.name).forceActiveFocus(Qt.TabFocusReason);
            const before = root.reads();
            keyClick(Qt.Key_F5);
            tryVerify(() => root.reads() > before && !shell.controller.reloading && !shell.controller.loading, 3000);
            tryVerify(() => shell.Window.activeFocusItem && shell.Window.activeFocusItem.objectName === data.name, 1000,
                      "the keyboard is on " + (shell.Window.activeFocusItem ? shell.Window.activeFocusItem.objectName
                                                                          + " " + shell.Window.activeFocusItem : "nothing"));
            const focused = shell.Window.activeFocusItem;
            // The ring may come with the last step of the page's remaking, a frame after the keyboard.
            tryVerify(() => focused.visible && (focused.visualFocus === undefined || focused.visualFocus
                                                || data.name === "searchBox"), 1000, "the ring on " + focused);
        }

        // On the dashboard the keyboard comes back to the same participant's row of today's attendance.
        function test_reloadKeepsTheAttendanceRow() {
            const gate = harness.newGate();
            tryCompare(gate, "view", SessionGate.Shell, 3000);
            const shell = createTemporaryObject(shellView, root, {gate: gate});
            tryCompare(shell.controller, "reloading", false, 3000);
            shell.controller.selectedIndex = 0;
            tryVerify(() => page(shell) !== null && findChild(page(shell), "attendanceRows") !== null);
            const rows = findChild(page(shell), "attendanceRows");
            tryVerify(() => rows.children.length > 3);
            const row = rows.children[2];
            row.forceActiveFocus(Qt.TabFocusReason);
            const name = row.Accessible.name;
            const before = root.reads();
            keyClick(Qt.Key_F5);
            tryVerify(() => root.reads() > before && !shell.controller.reloading && !shell.controller.loading, 3000);
            tryVerify(() => {
                const focused = shell.Window.activeFocusItem;
                return focused && page(shell) && findChild(page(shell), "attendanceRows") !== rows
                       && focused.parent === findChild(page(shell), "attendanceRows");
            }, 3000, "the keyboard is on " + shell.Window.activeFocusItem);
            compare(shell.Window.activeFocusItem.Accessible.name, name);
            verify(shell.Window.activeFocusItem.visualFocus);
        }

        // On the logbook list the keyboard comes back to the same logbook's button, not the first one's.
        function test_reloadKeepsTheLogbook() {
            const shell = openShell(2);
            const list = findChild(page(shell), "logbookList");
            tryVerify(() => list.count === 4);
            verify(list.focusButtonOf(2, Qt.TabFocusReason));
            const title = shell.Window.activeFocusItem.Accessible.description;
            const before = root.reads();
            keyClick(Qt.Key_F5);
            tryVerify(() => root.reads() > before && !shell.controller.reloading && !shell.controller.loading, 3000);
            tryVerify(() => {
                const focused = shell.Window.activeFocusItem;
                return focused && focused.objectName === "reviewButton" && page(shell)
                       && findChild(page(shell), "logbookList") !== list;
            }, 3000, "the keyboard is on " + shell.Window.activeFocusItem);
            compare(shell.Window.activeFocusItem.Accessible.description, title);
            verify(shell.Window.activeFocusItem.visualFocus);
        }

        // What a search or a chip hides is gone for a screen reader too: walking the window's
        // accessibility tree finds the cards left and none of those filtered out, on both card pages
        // and the logbook list.
        function test_filteredCardsLeaveTheAccessibilityTree_data() {
            // `shown` tells which card names may still be read; `card` which names are cards'.
            const participant = name => /^Peserta \d+$/.test(name) || name === "\u00c9lisa \u00d1u\u00f1ez";
            return [
                {tag: "participants, search", page: 1, search: "elis", chip: -1, card: participant,
                 shown: name => name === "\u00c9lisa \u00d1u\u00f1ez"},
                {tag: "participants, chip", page: 1, search: "", chip: 1, card: participant,
                 shown: name => /^Peserta \d+$/.test(name) && Number(name.split(" ")[1]) % 3 === 0},
                {tag: "logbooks, search", page: 2, search: "logbook 3", chip: -1,
                 card: name => /^Logbook \d$/.test(name), shown: name => name === "Logbook 3"},
                {tag: "mentors, search", page: 3, search: "agus", chip: -1,
                 card: name => name === "Rina" || name === "Agus", shown: name => name === "Agus"}
            ];
        }
        function test_filteredCardsLeaveTheAccessibilityTree(data) {
            const shell = openShell(data.page);
            const before = harness.shownAccessibleNames(shell).filter(data.card);
            verify(before.some(name => !data.shown(name)), "cards to hide are read first: " + before);
            if (data.search.length > 0) {
                const box = findChild(page(shell), "searchBox");
                box.forceActiveFocus();
                for (const c of data.search)
                    keyClick(c);
            } else {
                mouseClick(findChild(page(shell), "filterChip" + data.chip));
            }
            waitForRendering(shell.pageFrame);
            const after = harness.shownAccessibleNames(shell).filter(data.card);
            verify(after.some(data.shown), "the cards left are read: " + after);
            const hidden = after.filter(name => !data.shown(name));
            compare(hidden, [], "filtered out and still read");
        }

        // Typing narrows the grid at once, whatever the case and accents; Escape empties the box and
        // shows everyone again.
        function test_typingFilters() {
            const shell = openShell(1);
            const grid = findChild(page(shell), "participantGrid");
            compare(grid.recordCount, 60);
            const box = findChild(page(shell), "searchBox");
            box.forceActiveFocus();
            keyClick(Qt.Key_E);
            keyClick(Qt.Key_L);
            keyClick(Qt.Key_I);
            keyClick(Qt.Key_S);
            compare(grid.recordCount, 1);
            compare(findChild(page(shell), "resultText").text, "1 dari 60 peserta");
            compare(grid.Accessible.description, "1 dari 60 peserta");
            keyClick(Qt.Key_Escape);
            compare(box.text, "");
            compare(grid.recordCount, 60);
            compare(findChild(page(shell), "resultText").text, "60 peserta");
        }

        // The chips count what the search matches, one is chosen at a time, and screen readers hear
        // toggle buttons with their state.
        function test_chips() {
            const shell = openShell(1);
            const grid = findChild(page(shell), "participantGrid");
            const all = findChild(page(shell), "filterChip0");
            const notArrived = findChild(page(shell), "filterChip1");
            compare(all.text, "Semua (60)");
            compare(notArrived.text, "Belum datang (20)");
            verify(all.checked && all.Accessible.checkable && all.Accessible.checked);
            mouseClick(notArrived);
            compare(grid.recordCount, 20);
            verify(notArrived.checked && !all.checked);
            // Clicking the chosen chip again keeps it chosen.
            mouseClick(notArrived);
            verify(notArrived.checked);
            // Numbers with a 5: 15, 45, 51, 54 and 57 have not arrived.
            findChild(page(shell), "searchBox").text = "peserta 5";
            compare(notArrived.text, "Belum datang (5)");
            compare(grid.recordCount, 5);
        }

        // Nothing matching shows the empty state; its button brings everything back.
        function test_noMatch() {
            const shell = openShell(3);
            const state = findChild(page(shell), "noMatchState");
            verify(!state.visible);
            findChild(page(shell), "searchBox").text = "tidak ada orang ini";
            verify(state.visible);
            verify(!findChild(page(shell), "mentorGrid").visible);
            mouseClick(findChild(state, "emptyStateAction"));
            compare(findChild(page(shell), "searchBox").text, "");
            verify(!state.visible);
            compare(findChild(page(shell), "mentorGrid").recordCount, 2);
        }

        // A silent reload keeps the page itself: the same page item, its scroll position, the focus
        // and what the user typed. A page change keeps the search and the chip too.
        function test_reloadKeepsPlace() {
            const shell = openShell(1);
            const shown = page(shell);
            const grid = findChild(shown, "participantGrid");
            findChild(shown, "filterChip2").clicked();
            compare(grid.recordCount, 20);
            grid.contentY = 400;
            const chip = findChild(shown, "filterChip2");
            chip.forceActiveFocus();
            silentReload(shell);
            wait(400); // past the frame's cross-fade, had there been one
            verify(page(shell) === shown);
            compare(grid.contentY, 400);
            verify(chip.activeFocus);
            compare(grid.recordCount, 20);

            shell.controller.selectedIndex = 3;
            tryVerify(() => page(shell) !== shown && findChild(page(shell), "mentorGrid") !== null);
            shell.controller.selectedIndex = 1;
            tryVerify(() => findChild(page(shell), "participantGrid") !== null);
            verify(findChild(page(shell), "filterChip2").checked);
            compare(findChild(page(shell), "participantGrid").recordCount, 20);
        }

        // The badge changing in a reload keeps the keyboard on the navigation entry that had it.
        function test_badgeChangeKeepsNavigationFocus() {
            const shell = openShell(1);
            const entries = findChild(shell, "navigationEntries");
            const entry = entries.itemAtIndex(3);
            entry.forceActiveFocus();
            compare(entries.itemAtIndex(2).badge, "2");
            harness.setPendingLogbooks(3);
            silentReload(shell);
            compare(entries.itemAtIndex(2).badge, "3");
            verify(entries.itemAtIndex(3) === entry);
            verify(entry.activeFocus);
        }

        // Ctrl+F goes to the page's search box, Ctrl+n opens the n-th entry, F5 reloads visibly.
        function test_shortcuts() {
            const shell = openShell(1);
            keyClick(Qt.Key_F, Qt.ControlModifier);
            verify(findChild(page(shell), "searchBox").activeFocus);
            keyClick(Qt.Key_3, Qt.ControlModifier);
            compare(shell.controller.currentTitle, "Review Logbook");
            tryVerify(() => page(shell) && findChild(page(shell), "logbookList") !== null);
            keyClick(Qt.Key_F, Qt.ControlModifier);
            verify(findChild(page(shell), "searchBox").activeFocus);
            const before = root.reads();
            keyClick(Qt.Key_F5);
            verify(shell.controller.loading);
            tryVerify(() => root.reads() > before && !shell.controller.reloading, 3000);
            compare(findChild(shell.menuBar, "reloadMenuItem").shortcutText, "F5");
        }

        // The logbook page's chips, order and the waiting logbooks one click away.
        function test_logbookChipsAndOrder() {
            const shell = openShell(2);
            const list = findChild(page(shell), "logbookList");
            compare(list.count, 4);
            const waiting = findChild(page(shell), "filterChip0");
            compare(waiting.text, "Menunggu review (2)");
            mouseClick(waiting);
            compare(list.count, 2);
            const finder = shell.controller.shownLogbooks;
            compare(finder.get(0).logbookId, 1);
            finder.order = 1;
            compare(finder.get(0).logbookId, 2);
        }

        // "Ekspor ..." writes what the page lists, search and chip applied, and says where; a file it
        // cannot write is reported in the bar. Pages without a list have nothing to export.
        function test_export() {
            const shell = openShell(1);
            findChild(page(shell), "filterChip1").clicked();
            const path = harness.pathFor("peserta.csv");
            verify(shell.listExport.exportTo(harness.urlFor(path)));
            const text = harness.readFile(path);
            compare(harness.firstBytes(path), "efbbbf");
            const lines = text.split("\r\n").filter(line => line.length > 0);
            compare(lines.length, 21);
            verify(lines[0].indexOf("Nama,Sekolah,Jurusan") >= 0);
            const bar = findChild(shell, "exportOutcome");
            verify(bar.visible);
            compare(bar.title, "Ekspor selesai");
            verify(bar.message.startsWith("20 dari 60 peserta disimpan ke "));
            verify(shell.listExport.fileName.startsWith("peserta-"));

            verify(!shell.listExport.exportTo(harness.urlFor(harness.pathFor("tidak-ada/peserta.csv"))));
            compare(bar.title, "Ekspor gagal");
            verify(bar.message.startsWith("Berkas tidak dapat disimpan: "));
            shell.listExport.dismiss();
            verify(!bar.visible);

            keyClick(Qt.Key_1, Qt.ControlModifier);
            verify(!shell.listExport.available);
            verify(!findChild(shell.menuBar, "exportMenuItem").enabled);
            keyClick(Qt.Key_2, Qt.ControlModifier);
            verify(findChild(shell.menuBar, "exportMenuItem").enabled);
        }
    }
}
