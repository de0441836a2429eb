import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1100
    height: 800

    Component {
        id: pageComponent
        DashboardPage {}
    }

    // The real dialogs' functions are someone else's; this one only records what it was asked to show.
    Component {
        id: dialogsComponent
        ShellDialogs {
            property var shownParticipants: []
            function showParticipantDetails(participant) {
                shownParticipants = shownParticipants.concat([participant]);
            }
        }
    }

    TestCase {
        id: test
        name: "DashboardPage"
        when: windowShown

        property var shell
        property var dialogs
        property var page

        function show(role, width) {
            shell = harness.shellFor(role);
            dialogs = createTemporaryObject(dialogsComponent, root, {shell: shell});
            page = createTemporaryObject(pageComponent, root, {shell: shell, dialogs: dialogs, width: width});
            verify(page);
            waitForRendering(page);
            return page;
        }

        function cleanup() {
            Theme.mode = Theme.Light;
        }

        function part(name) {
            return findChild(page, name);
        }

        // The items of a section's column whose type is told by a property only they have.
        function rowsOf(sectionName, marker) {
            const loader = part(sectionName);
            if (!loader.item)
                return [];
            const rows = [];
            const collect = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child[marker] !== undefined)
                        rows.push(child);
                    else
                        collect(child);
                }
            };
            collect(loader.item);
            return rows;
        }

        function cardsOf() {
            const cards = [];
            const grid = part("metricGrid");
            for (let i = 0; i < grid.children.length; ++i) {
                if (grid.children[i].metric !== undefined)
                    cards.push(grid.children[i]);
            }
            return cards;
        }

        function test_sections_data() {
            return [
                {tag: "mentor", role: "mentor", greeting: "Selamat datang, Budi", attendance: 8, desktop: false,
                 logbooks: 5, first: "Peserta 12", trend: true},
                {tag: "companion", role: "companion", greeting: "Selamat datang, Sari", attendance: 3,
                 desktop: false, logbooks: 0, first: "Peserta 3", trend: true},
                {tag: "administrator", role: "admin", greeting: "Selamat datang, Sari", attendance: 0,
                 desktop: true, logbooks: 0, first: "Data ringkasan 6", trend: false}
            ];
        }

        function test_sections(data) {
            show(data.role, 1008);
            compare(part("greeting").text, data.greeting);
            const cards = cardsOf();
            compare(cards.length, 4);
            compare(cards[0].metric.label + " " + cards[0].metric.value, data.first);

            compare(part("attendanceSection").item !== null, data.attendance > 0);
            compare(rowsOf("attendanceSection", "texts").length, data.attendance);
            compare(part("desktopInfoSection").item !== null, data.desktop);
            compare(part("logbookSection").item !== null, data.logbooks > 0);
            compare(rowsOf("logbookSection", "trailing").length, data.logbooks);

            compare(part("trendContent").item !== null, data.trend);
            compare(part("trendEmptyNote").item !== null, !data.trend);
            if (!data.trend) {
                compare(part("trendEmptyNote").height, 190);
                compare(part("trendEmptyText").lineCount, 1);
            }
        }

        function test_rowsInTheOrderReceived() {
            show("mentor", 1008);
            const rows = rowsOf("attendanceSection", "texts");
            compare(rows.map(row => row.texts.name),
                    ["Peserta 1", "Peserta 2", "Peserta 3", "Peserta 4", "Peserta 5", "Peserta 6", "Peserta 7", "Peserta 8"]);
            // The second one has not come yet and has no school.
            compare(findChild(rows[1], "checkInTag").time, "--:--");
            compare(findChild(rows[0], "checkInTag").time, "07:30");
            compare(rows[1].texts.subtitle, "-");
            const logbooks = rowsOf("logbookSection", "trailing");
            compare(logbooks.map(row => row.title), ["Logbook 1", "Logbook 2", "Logbook 3", "Logbook 4", "Logbook 5"]);
            compare(logbooks[0].subtitle, "Ani \u2022 2024-05-03");
            compare(logbooks[0].trailing.status, "Dinilai");
            verify(logbooks[0].trailing.graded);
            verify(!logbooks[1].trailing.graded);
        }

        function test_cardGrid_data() {
            return [
                {tag: "1008", width: 1008, firstRow: 4, cardWidth: 240},
                {tag: "1007", width: 1007, firstRow: 2, cardWidth: 495.5},
                {tag: "641", width: 641, firstRow: 2, cardWidth: 312.5},
                {tag: "640", width: 640, firstRow: 1, cardWidth: 640}
            ];
        }

        function test_cardGrid(data) {
            for (const role of ["mentor", "companion", "admin"]) {
                show(role, data.width);
                // The layout places the cards before the next frame, not at once.
                tryVerify(() => cardsOf().filter(card => card.y === 0).length === data.firstRow, 5000,
                          role + ": " + cardsOf().filter(card => card.y === 0).length + " in the first row");
                const cards = cardsOf();
                for (const card of cards) {
                    compare(card.width, data.cardWidth, role);
                    verify(card.x + card.width <= data.width, role);
                }
            }
        }

        function test_pressingARowOpensTheParticipant() {
            show("mentor", 1008);
            const rows = rowsOf("attendanceSection", "texts");
            mouseClick(rows[2]);
            compare(dialogs.shownParticipants.length, 1);
            compare(dialogs.shownParticipants[0].name, "Peserta 3");
            compare(dialogs.shownParticipants[0].attendancePercent, 82);

            rows[4].forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Space);
            compare(dialogs.shownParticipants.length, 3);
            compare(dialogs.shownParticipants[2].name, "Peserta 5");
            compare(rows[4].Accessible.role, Accessible.Button);
            compare(rows[4].Accessible.name, "Peserta 5, SMK 1, Datang 07:30, Pulang --:--");
        }

        function test_chartTexts() {
            show("companion", 1008);
            const chart = part("attendanceChart");
            compare(chart.height, 280);
            compare(chart.Accessible.role, Accessible.Chart);
            compare(chart.Accessible.name,
                    "1 Mei, datang 07:30, pulang 16:00; 2 Mei, datang 07:40, pulang tidak ada data; "
                    + "3 Mei, datang 07:35, pulang 16:30");
            compare(part("trendSample").text, "Sampel 3 Mei: 3 datang \u2022 2 pulang");
        }

        // The dots of the first check-in and the last check-out in the series' colours of both themes;
        // nothing drawn in the top right corner.
        function test_chartPixels_data() {
            return [
                {tag: "light", mode: Theme.Light, checkIn: "#1b5fee", checkOut: "#6b3fa0"},
                {tag: "dark", mode: Theme.Dark, checkIn: "#8fb2ff", checkOut: "#c7a7f5"}
            ];
        }

        function test_chartPixels(data) {
            Theme.mode = data.mode;
            show("mentor", 1008);
            const chart = part("attendanceChart");
            compare(chart.checkInColor, data.checkIn);
            waitForRendering(chart);
            // The whole window, read at the chart's points (a grab of the item alone is not cut at its
            // place by the software renderer).
            const image = grabImage(root);
            const pixel = (x, y) => {
                const at = chart.mapToItem(root, x, y);
                return image.pixel(Math.round(at.x), Math.round(at.y));
            };
            // Range 06:00 to 18:00 over a plot 232 high: 07:00 at 12 + 232 * 11 / 12, 17:00 at 12 + 232 / 12.
            const firstCheckIn = pixel(54, 12 + 232 * 11 / 12);
            const lastCheckOut = pixel(chart.width - 16, 12 + 232 / 12);
            verify(Qt.colorEqual(firstCheckIn, data.checkIn), firstCheckIn);
            verify(Qt.colorEqual(lastCheckOut, data.checkOut), lastCheckOut);
            // Nothing in the top right corner: the section's card shows through.
            verify(Qt.colorEqual(pixel(chart.width - 4, 4), Theme.cardColor), pixel(chart.width - 4, 4));
        }
    }
}
