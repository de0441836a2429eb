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

    TestCase {
        id: test
        name: "Find"
        when: windowShown

        function openShell(pageIndex) {
            const gate = harness.newGate();
            tryCompare(gate, "view", SessionGate.Shell, 3000);
            const shell = createTemporaryObject(shellView, root, {gate: gate});
            verify(shell);
            tryCompare(shell.controller, "refreshing", false, 3000);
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
            const before = harness.reads;
            shell.controller.refresh(true);
            tryVerify(() => harness.reads > before && !shell.controller.refreshing, 3000);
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
            const before = harness.reads;
            keyClick(Qt.Key_F5);
            verify(shell.controller.loading);
            tryVerify(() => harness.reads > before && !shell.controller.refreshing, 3000);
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
