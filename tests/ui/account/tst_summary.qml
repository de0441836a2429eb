import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1280
    height: 820

    readonly property string adminJson: '{"id":1,"name":"Adi","email":"adi@lumora.test","role":"admin"}'

    ShellTestCase {
        name: "Summary"
        host: root

        function cleanup() {
            root.width = 1280;
        }

        function openSummary(data) {
            const gate = harness.signIn(adminJson);
            harness.answer("mobile/admin/summary/", 200, '{"success":true,"data":' + data + '}');
            return openShell("Ringkasan Sistem", gate);
        }

        // The tiles as laid out, in order.
        function tiles() {
            const flow = part(page(), "summaryTiles");
            let list = [];
            for (let i = 0; i < flow.children.length; ++i) {
                if (flow.children[i].label !== undefined)
                    list.push(flow.children[i]);
            }
            return list;
        }

        function test_tilesInOrder() {
            openSummary('{"total_participants":42,"average_score":87.5,"gone":null,"active":true,'
                        + '"attendance_trend":[{"date":"2025-01-02"}],"ratio":12.0,"status":" Normal ","meta":{}}');
            compare(part(page(), "summarySection").title, "Data sistem terbaru");
            verify(!part(page(), "summaryEmpty").visible);
            const shown = tiles().map(tile => tile.label + "=" + tile.value);
            compare(shown, ["Total Participants=42", "Average Score=87.5", "Ratio=12.0", "Status= Normal "]);
            for (const tile of tiles())
                compare(tile.width, 240);
            // Wide enough: they flow along one row, 16 apart (once the flow has laid them out).
            tryCompare(tiles()[1], "x", 256);
            compare(tiles()[1].y, tiles()[0].y);
        }

        function test_narrowShowsOneTilePerRow() {
            root.width = 560;
            openSummary('{"a":1,"b":2}');
            tryCompare(tiles()[1], "x", 0);
            compare(tiles()[1].y, tiles()[0].y + tiles()[0].height + 16);
            compare(tiles()[1].width, 240);
        }

        function test_emptySummaryShowsEmptyState() {
            openSummary('{}');
            const empty = part(page(), "summaryEmpty");
            verify(empty.visible);
            compare(empty.title, "Ringkasan belum tersedia");
            compare(empty.message, "Tekan refresh untuk mencoba kembali.");
            verify(!part(page(), "summarySection").visible);
        }

        function test_onlySkippedValuesShowTheTitledSection() {
            openSummary('{"attendance_trend":[],"gone":null}');
            verify(part(page(), "summarySection").visible);
            verify(!part(page(), "summaryEmpty").visible);
            compare(tiles().length, 0);
        }
    }
}
