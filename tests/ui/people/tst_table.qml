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
        name: "Table"
        when: windowShown

        function openShell(pageIndex) {
            const gate = harness.newGate();
            tryCompare(gate, "view", SessionGate.Shell, 3000);
            const shell = createTemporaryObject(shellView, root, {gate: gate});
            verify(shell);
            tryCompare(shell.controller, "reloading", false, 3000);
            shell.controller.selectedIndex = pageIndex;
            tryVerify(() => shell.pageFrame.currentPage !== null && shell.pageFrame.currentPage.finder !== undefined);
            settle(shell);
            return shell;
        }
        // Past the page's cross-fade and laid out, so that clicks land where things are drawn: a page
        // just made has not placed its find bar's buttons yet.
        function settle(shell) {
            waitForRendering(shell.pageFrame);
            wait(300);
        }
        function page(shell) {
            return shell.pageFrame.currentPage;
        }
        // Flips the page to its table with the switch, as the user does.
        function openTable(shell) {
            mouseClick(findChild(page(shell), "tableButton"));
            tryVerify(() => page(shell).table !== null);
            const table = page(shell).table;
            waitForRendering(table);
            return table;
        }
        function rowTexts(table) {
            const rows = [];
            for (let i = 0; i < table.list.count; ++i)
                rows.push(table.source.get(i));
            return rows;
        }
        // What the table lists, in its order, by the texts the rows show.
        function cellsOf(table, column) {
            return rowTexts(table).map(record => table.kind === RecordTable.Mentors
                                       ? RecordTexts.mentorRow(record).cells[column]
                                       : RecordTexts.participantRow(record).cells[column]);
        }
        function minutes(time) {
            return time === "--:--" ? -1 : Number(time.split(":")[0]) * 60 + Number(time.split(":")[1]);
        }
        function silentReload(shell) {
            const before = harness.requestCount("mobile/mentor/participants/");
            shell.controller.startReload(true);
            tryVerify(() => harness.requestCount("mobile/mentor/participants/") > before && !shell.controller.reloading, 3000);
        }
        // Whether a row stands whole in the view, below the header.
        function rowShown(table, index) {
            const row = table.rowItem(index);
            if (!row || !row.visible)
                return false;
            const top = row.mapToItem(table, 0, 0).y;
            return top >= table.header.y + table.header.height - 0.5 && top + row.height <= table.height + 0.5;
        }

        function cleanup() {
            harness.setAccessibilityActive(false);
            root.width = 1280;
            root.height = 820;
        }

        // "Tabel" shows the records as rows, "Kartu" as cards; the choice is the page's and stays through
        // a silent reload (the same table, its place), a visible one and a page change, as the search does.
        function test_switchIsKept() {
            const shell = openShell(1);
            const cards = findChild(page(shell), "cardsButton");
            const tableButton = findChild(page(shell), "tableButton");
            verify(cards.checked && !tableButton.checked);
            verify(page(shell).grid !== null);
            const table = openTable(shell);
            verify(tableButton.checked && !cards.checked);
            verify(tableButton.Accessible.checked);
            compare(page(shell).grid, null, "the cards are not made while the table shows");
            compare(table.recordCount, 40);
            mouseClick(findChild(page(shell), "filterChip1"));
            compare(table.recordCount, 10);

            table.list.contentY = 100;
            silentReload(shell);
            wait(400);
            verify(page(shell).table === table);
            compare(table.list.contentY, 100);

            keyClick(Qt.Key_F5);
            tryVerify(() => !shell.controller.reloading && !shell.controller.loading, 3000);
            tryVerify(() => page(shell) && page(shell).table !== null && page(shell).table !== table);
            compare(page(shell).table.recordCount, 10);

            // The mentors keep their own choice: still cards.
            shell.controller.selectedIndex = 3;
            tryVerify(() => page(shell) && page(shell).finder === shell.controller.shownMentors);
            tryVerify(() => page(shell).grid !== null);
            compare(page(shell).table, null);
            shell.controller.selectedIndex = 1;
            tryVerify(() => page(shell) && page(shell).finder === shell.controller.shownParticipants);
            tryVerify(() => page(shell).table !== null);
            verify(findChild(page(shell), "tableButton").checked);
            verify(findChild(page(shell), "filterChip1").checked);
            settle(shell);

            const cb = findChild(page(shell), "cardsButton");
            const content = page(shell).parent.parent;
            console.log("DBG y", content.y, content.opacity, cb.mapToItem(null, 0, 0).y);
            mouseClick(cb);
            console.log("DBG y2", content.y, content.opacity, cb.mapToItem(null, 0, 0).y, shell.controller.shownParticipants.asTable);
            tryVerify(() => page(shell).grid !== null);
            compare(page(shell).table, null);
            compare(page(shell).grid.recordCount, 10);
        }

        // At the start size the table shows at least 15 whole rows; the chips narrow it as the cards.
        function test_denseRows() {
            const shell = openShell(1);
            const table = openTable(shell);
            let whole = 0;
            for (let i = 0; i < table.list.count; ++i)
                whole += rowShown(table, i) ? 1 : 0;
            verify(whole >= 15, whole + " whole rows");
            mouseClick(findChild(page(shell), "filterChip1"));
            compare(table.recordCount, 10);
            verify(cellsOf(table, 3).every(time => time === "--:--"));
        }

        // A row's texts are its cells at their columns' places, in the theme's text colour: they follow
        // a switch of the theme and a narrower window (the columns that no longer fit go).
        function test_rowCellsFollowThemeAndWidth() {
            const shell = openShell(1);
            const table = openTable(shell);
            const row = table.rowItem(0);
            const texts = () => Array.from(row.children).filter(child => child.elide !== undefined);
            compare(texts().map(text => text.text), row.texts.cells);
            const header = index => findChild(table, "columnHeader" + index);
            compare(texts()[1].mapToItem(table, 0, 0).x, header(1).mapToItem(table, 0, 0).x + RecordTable.cellPadding);
            for (const mode of [Theme.Dark, Theme.Light]) {
                Theme.mode = mode;
                verify(texts().every(text => Qt.colorEqual(text.color, Theme.textColor)), "mode " + mode);
            }
            Theme.mode = Theme.System;
            root.width = 500;
            tryVerify(() => !header(2).visible);
            compare(texts().map(text => text.visible), [true, true, false, false, false, false]);
        }

        // A header's click sorts by its column and marks it; the next click the other way; the order
        // drop-down shows the same order, and choosing there marks the header.
        function test_headerSortsBothWays_data() {
            return [{tag: "participants, Datang", page: 1, column: 3, title: "Datang",
                     up: "Jam datang", down: "Jam datang (terakhir dulu)", time: true},
                    {tag: "participants, Sekolah", page: 1, column: 1, title: "Sekolah",
                     up: "Sekolah", down: "Sekolah (Z\u2013A)", time: false},
                    {tag: "mentors, Email", page: 3, column: 3, title: "Email",
                     up: "Email", down: "Email (Z\u2013A)", time: false}];
        }
        function test_headerSortsBothWays(data) {
            const shell = openShell(data.page);
            const table = openTable(shell);
            const header = findChild(table, "columnHeader" + data.column);
            compare(header.title, data.title);
            const arrow = findChild(header, "sortArrow");
            verify(!arrow.visible);
            const orderBox = findChild(page(shell), "orderBox");
            const ordered = descending => {
                const values = cellsOf(table, data.column);
                for (let i = 1; i < values.length; ++i) {
                    const a = values[i - 1], b = values[i];
                    if (data.time) {
                        // No time last, whichever way.
                        if (minutes(a) < 0 && minutes(b) >= 0)
                            return false;
                        if (minutes(a) >= 0 && minutes(b) >= 0 && (descending ? minutes(a) < minutes(b) : minutes(a) > minutes(b)))
                            return false;
                    } else if (descending ? a.toLowerCase() < b.toLowerCase() : a.toLowerCase() > b.toLowerCase()) {
                        return false;
                    }
                }
                return true;
            };
            verify(!ordered(false) || !ordered(true), "the service's order is neither");

            mouseClick(header);
            compare(orderBox.displayText, data.up);
            verify(arrow.visible);
            compare(arrow.name, "chevron_up");
            compare(header.Accessible.description, "Diurutkan naik");
            verify(ordered(false), cellsOf(table, data.column).join(" "));
            // The rows shown are the sorted ones.
            compare(table.rowItem(0).texts.cells[data.column], cellsOf(table, data.column)[0]);

            mouseClick(header);
            compare(orderBox.displayText, data.down);
            compare(arrow.name, "chevron_down");
            verify(ordered(true), cellsOf(table, data.column).join(" "));

            // The drop-down's first choice, the service's order: no column marked.
            orderBox.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Home);
            compare(page(shell).finder.order, 0);
            verify(!arrow.visible);
            // A screen reader's press on the header sorts as a click does.
            verify(harness.pressAccessible(header));
            compare(orderBox.displayText, data.up);
        }

        // The fills and the ring stand on the rows they belong to, in the scrolled content: the
        // current row's fill and ring follow the keyboard, the pointed row's fill the pointer, and the
        // current row under the pointer shows its own fill only.
        function test_rowFills() {
            const shell = openShell(1);
            const table = openTable(shell);
            const list = table.list;
            const hoverFill = findChild(table, "hoverFill");
            const currentFill = findChild(table, "currentFill");
            const ring = findChild(table, "focusRing");
            const top = item => item.mapToItem(table, 0, 0).y;
            list.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            const current = list.currentItem;
            tryVerify(() => currentFill.visible && ring.visible);
            compare(top(currentFill), top(current) + 2);
            compare(top(ring), top(current));
            verify(!hoverFill.visible);
            const pointed = table.rowItem(4);
            mouseMove(pointed, pointed.width / 2, pointed.height / 2);
            tryVerify(() => hoverFill.visible);
            compare(top(hoverFill), top(pointed) + 2);
            mouseMove(current, current.width / 2, current.height / 2);
            tryVerify(() => !hoverFill.visible);
            verify(currentFill.visible);
        }

        // The keyboard walks the rows: arrows, Page Up/Down, Home and End move the current row, which
        // has the focus (and its ring) and stays in view below the header; Enter opens the details.
        // Ctrl+F goes to the search box and Escape there empties it, as on the cards.
        function test_keyboardWalk() {
            const shell = openShell(1);
            const table = openTable(shell);
            const list = table.list;
            list.forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => list.currentItem && list.currentItem.activeFocus);
            compare(list.currentIndex, 0);
            verify(list.currentItem.focusRing);
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Down);
            compare(list.currentIndex, 2);
            verify(list.currentItem.activeFocus && list.currentItem.current);
            keyClick(Qt.Key_Up);
            compare(list.currentIndex, 1);
            const page1 = RecordTable.pageRows(list.height);
            verify(page1 >= 10, page1);
            keyClick(Qt.Key_PageDown);
            compare(list.currentIndex, 1 + page1);
            verify(rowShown(table, list.currentIndex), "the row the keyboard is on shows");
            keyClick(Qt.Key_End);
            compare(list.currentIndex, 39);
            tryVerify(() => rowShown(table, 39));
            keyClick(Qt.Key_PageUp);
            compare(list.currentIndex, 39 - page1);
            tryVerify(() => rowShown(table, 39 - page1), 1000, "under the header after Page Up");
            keyClick(Qt.Key_Home);
            compare(list.currentIndex, 0);
            tryVerify(() => rowShown(table, 0));
            compare(findChild(page(shell), "participantFindBar").y, 0);

            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Return);
            const dialog = findChild(shell.dialogs, "participantDetailsDialog");
            verify(dialog);
            tryCompare(dialog, "opened", true);
            compare(dialog.title, "Peserta 01");
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(shell.dialogs, "participantDetailsDialog") === null);
            // The keyboard comes back to the row it left.
            tryVerify(() => list.currentItem && list.currentItem.activeFocus);
            compare(list.currentIndex, 1);

            // The table is one stop of the tab chain, either way.
            keyClick(Qt.Key_Tab, Qt.ShiftModifier);
            compare(shell.Window.activeFocusItem, findChild(page(shell), "filterChip3"));
            keyClick(Qt.Key_Tab);
            verify(list.currentItem.activeFocus);
            compare(list.currentIndex, 1);
            keyClick(Qt.Key_Tab);
            verify(!list.activeFocus, "Tab leaves the table for " + shell.Window.activeFocusItem);
            keyClick(Qt.Key_Tab, Qt.ShiftModifier);
            verify(list.currentItem.activeFocus);

            keyClick(Qt.Key_F, Qt.ControlModifier);
            const box = findChild(page(shell), "searchBox");
            verify(box.activeFocus);
            keyClick(Qt.Key_0);
            keyClick(Qt.Key_7);
            compare(table.recordCount, 1);
            keyClick(Qt.Key_Escape);
            compare(box.text, "");
            compare(table.recordCount, 40);
        }

        // The cards do the same: the keyboard comes back to the card it was on, not to the first.
        function test_reloadKeepsTheCard() {
            const shell = openShell(1);
            const grid = page(shell).grid;
            grid.focusCard(3, Qt.TabFocusReason);
            tryVerify(() => grid.currentCard === 3 && grid.cardHasFocus);
            keyClick(Qt.Key_F5);
            tryVerify(() => !shell.controller.reloading && !shell.controller.loading, 3000);
            tryVerify(() => page(shell) && page(shell).grid !== null && page(shell).grid !== grid);
            const again = page(shell).grid;
            tryVerify(() => again.cardHasFocus, 3000, "the keyboard is on " + shell.Window.activeFocusItem);
            compare(again.currentCard, 3);
            const focused = shell.Window.activeFocusItem;
            compare(focused.objectName, "detailsButton");
            verify(focused.visualFocus);
            compare(focused.Accessible.description, again.cardAt(3).texts.name);
        }

        // F5 makes the page anew and brings the keyboard back to the row it was on, with its ring; after
        // a click, without.
        function test_reloadKeepsTheRow_data() {
            return [{tag: "keyboard", click: false}, {tag: "click", click: true}];
        }
        function test_reloadKeepsTheRow(data) {
            const shell = openShell(1);
            const table = openTable(shell);
            if (data.click) {
                mouseClick(table.rowItem(3));
                const dialog = findChild(shell.dialogs, "participantDetailsDialog");
                tryCompare(dialog, "opened", true);
                keyClick(Qt.Key_Escape);
                tryVerify(() => findChild(shell.dialogs, "participantDetailsDialog") === null);
            } else {
                table.list.forceActiveFocus(Qt.TabFocusReason);
                for (let i = 0; i < 3; ++i)
                    keyClick(Qt.Key_Down);
            }
            tryVerify(() => table.list.currentIndex === 3 && table.list.currentItem.activeFocus);
            keyClick(Qt.Key_F5);
            tryVerify(() => !shell.controller.reloading && !shell.controller.loading, 3000);
            tryVerify(() => page(shell) && page(shell).table !== null && page(shell).table !== table);
            const list = page(shell).table.list;
            tryVerify(() => list.currentItem && list.currentItem.activeFocus, 3000,
                      "the keyboard is on " + shell.Window.activeFocusItem);
            compare(list.currentIndex, 3);
            compare(list.currentItem.focusRing, !data.click);
            // and it walks on from there
            keyClick(Qt.Key_Down);
            compare(list.currentIndex, 4);
        }

        // A click on a row opens its record, with no focus ring; a click on a mentor's row opens the
        // mentor's details.
        function test_rowClickOpens_data() {
            return [{tag: "participant", page: 1, dialog: "participantDetailsDialog", title: "Peserta 02"},
                    {tag: "mentor", page: 3, dialog: "mentorDetailsDialog", title: "Mentor K"}];
        }
        function test_rowClickOpens(data) {
            const shell = openShell(data.page);
            const table = openTable(shell);
            const row = table.rowItem(2);
            mouseClick(row, row.width / 2, row.height / 2);
            const dialog = findChild(shell.dialogs, data.dialog);
            verify(dialog);
            tryCompare(dialog, "opened", true);
            compare(dialog.title, data.title);
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(shell.dialogs, data.dialog) === null);
            compare(table.list.currentIndex, 2);
            verify(!table.rowItem(2).focusRing);
        }

        // A screen reader gets a table: the column headers first, then one row per record read as one
        // line, its cells under the headers; the row with the keyboard is focused, and pressing a row
        // opens it.
        function test_screenReaderTable() {
            const shell = openShell(1);
            const table = openTable(shell);
            compare(table.Accessible.role, Accessible.Table);
            // The rows made before a screen reader came give their cells once it does.
            harness.setAccessibilityActive(true);
            const tree = harness.accessibleTree(table, 2);
            compare(tree[0], Accessible.Table + "|Daftar peserta");
            const children = tree.filter(line => /^ {2}\d/.test(line)).map(line => line.trim());
            compare(children.slice(0, 6), ["Nama", "Sekolah", "Jurusan", "Datang", "Pulang", "Status"]
                    .map(title => Accessible.ColumnHeader + "|" + title));
            compare(children[6], Accessible.Row + "|Peserta 00, SMK 0, Jurusan 0, Datang --:--, Pulang --:--, Belum datang");
            compare(children[7], Accessible.Row + "|Peserta 01, SMK 1, Jurusan 1, Datang 07:23, Pulang --:--, Belum pulang");
            const firstRow = tree.findIndex(line => line.trim() === children[6]);
            compare(tree.slice(firstRow + 1, firstRow + 7).map(line => line.trim()),
                    ["Peserta 00", "SMK 0", "Jurusan 0", "--:--", "--:--", "Belum datang"].map(text => Accessible.Cell + "|" + text));
            // Rows kept for reuse or scrolled away are not read.
            verify(children.length < 6 + 40, children.length + " nodes");

            table.list.forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => harness.accessibleFocused(table.rowItem(0)));
            verify(harness.pressAccessible(table.rowItem(1)));
            const dialog = findChild(shell.dialogs, "participantDetailsDialog");
            verify(dialog);
            tryCompare(dialog, "opened", true);
            compare(dialog.title, "Peserta 01");
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(shell.dialogs, "participantDetailsDialog") === null);
        }

        // At the smallest window the table keeps the name and one more column; the header stays at the
        // top as the rows scroll under it once the find bar has gone.
        function test_smallestWindow_data() {
            return [{tag: "participants", page: 1, second: "Sekolah"}, {tag: "mentors", page: 3, second: "Bidang"}];
        }
        function test_smallestWindow(data) {
            root.width = 500;
            root.height = 400;
            const shell = openShell(data.page);
            const table = openTable(shell);
            const shown = [];
            for (let i = 0; i < table.columns.length; ++i) {
                if (findChild(table, "columnHeader" + i).visible)
                    shown.push(findChild(table, "columnHeader" + i).title);
            }
            compare(shown, ["Nama", data.second]);
            const bar = findChild(page(shell), data.tag === "participants" ? "participantFindBar" : "mentorFindBar");
            verify(bar.scrollsAway);
            table.list.contentY = table.startY + bar.height + 200;
            tryVerify(() => bar.y + bar.height <= 0);
            compare(table.header.y, 0);
            const row = table.list.itemAt(10, table.list.contentY + table.header.height + 1);
            verify(row && row.texts.cells.length > 1);
            keyClick(Qt.Key_F, Qt.ControlModifier);
            tryCompare(bar, "y", 0);
        }

        // "Ekspor ..." writes what the table shows: its chip and its order.
        function test_exportFollowsTheTable() {
            const shell = openShell(1);
            const table = openTable(shell);
            mouseClick(findChild(page(shell), "filterChip2"));
            const header = findChild(table, "columnHeader3");
            mouseClick(header);
            mouseClick(header);
            const names = cellsOf(table, 0);
            compare(names.length, table.recordCount);
            const path = harness.pathFor("tabel.csv");
            verify(shell.listExport.exportTo(harness.urlFor(path)));
            const lines = harness.readFile(path).split("\r\n").filter(line => line.length > 0);
            compare(lines.length, names.length + 1);
            compare(lines.slice(1).map(line => line.split(",")[0]), names);
        }
    }
}
