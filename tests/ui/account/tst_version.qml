import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1280
    height: 820

    ShellTestCase {
        name: "Version"
        host: root

        function init() {
            openShell("Profil", harness.signIn('{"id":1,"name":"Adi","email":"adi@lumora.test","role":"admin"}'));
        }

        function answerVersion(data) {
            harness.answer("app/windows/version/", 200, '{"success":true,"data":' + JSON.stringify(data) + '}');
        }

        function test_about() {
            shell.dialogs.showAbout();
            const dialog = openedDialog("aboutDialog");
            compare(dialog.title, "Tentang Lumora");
            const texts = textsIn(dialog.contentItem);
            for (const text of ["Lumora: The Internship Workspace", "Versi", "1.0.6 (build 11)", "Platform",
                                "Windows x64", "Pengguna", "Mentor, Admin, dan Pembimbing", "Tech stack",
                                "Win32/DWM", "REST API", "Windows CredMan"])
                verify(texts.indexOf(text) >= 0, text);
            compare(part(dialog.contentItem, "techStack").children.length, 6); // five lines and their Repeater
            verify(dialog.width <= 368 && dialog.height <= 756);
            compare(part(dialog.footer, "primaryButton").text, "Tutup");
            keyClick(Qt.Key_Escape);
            waitClosed("aboutDialog");
            compare(harness.requestCount("app/windows/version/"), 0);
        }

        function test_newerRelease() {
            answerVersion({latest_version: " 1.0.7 ", release_notes: "Perbaikan grafik.",
                           published_at: "2025-02-01", download_url: "https://unduh.test/lumora-1.0.7.msi"});
            shell.dialogs.checkForUpdates();
            const dialog = openedDialog("versionResultDialog");
            compare(dialog.title, "Versi baru tersedia");
            const texts = textsIn(dialog.contentItem);
            for (const text of ["Versi terpasang", "1.0.6 (build 11)", "Versi terbaru", "1.0.7", "Tanggal rilis",
                                "2025-02-01", "Catatan rilis", "Perbaikan grafik.", "Unduhan",
                                "https://unduh.test/lumora-1.0.7.msi"])
                verify(texts.indexOf(text) >= 0, text);
            // The address is text to copy: selectable, and no link.
            const address = part(dialog.contentItem, "downloadUrl");
            verify(address.readOnly && address.selectByMouse);
            mouseClick(part(dialog.footer, "primaryButton"));
            waitClosed("versionResultDialog");
        }

        function test_emptyPartsLeftOut() {
            answerVersion({latest_version: "1.0.6+12", release_notes: "", published_at: "  "});
            shell.dialogs.checkForUpdates();
            const dialog = openedDialog("versionResultDialog");
            compare(dialog.title, "Lumora sudah terbaru");
            for (const name of ["publishedAtRow", "releaseNotesBlock", "downloadBlock"])
                verify(!part(dialog.contentItem, name).visible, name);
        }

        function test_noVersionGiven() {
            harness.answer("app/windows/version/", 200, '{"success":true,"data":[]}');
            shell.dialogs.checkForUpdates();
            const dialog = openedDialog("versionResultDialog");
            compare(dialog.title, "Lumora sudah terbaru");
            verify(textsIn(dialog.contentItem).indexOf("Tidak tersedia") >= 0);
        }

        // Notes taller than the dialog scroll inside it; the dialog keeps its size limits.
        function test_longNotesScroll() {
            answerVersion({latest_version: "1.0.7", release_notes: Array(120).fill("Baris catatan rilis.").join("\n")});
            shell.dialogs.checkForUpdates();
            const dialog = openedDialog("versionResultDialog");
            const scroller = dialog.contentItem;
            compare(scroller.objectName, "versionScroller");
            verify(dialog.height <= root.height - 32);
            verify(scroller.contentHeight > scroller.height);
            scroller.contentY = scroller.contentHeight - scroller.height;
            verify(scroller.contentY > 0);
        }

        function test_failure() {
            harness.answer("app/windows/version/", 503, '{"success":false,"message":"Sedang perawatan."}');
            shell.dialogs.checkForUpdates();
            const dialog = openedDialog("versionFailedDialog");
            compare(dialog.title, "Pemeriksaan versi gagal");
            compare(part(dialog.contentItem, "failureMessage").text, "Sedang perawatan.");
            compare(part(dialog.footer, "primaryButton").text, "Tutup");
            keyClick(Qt.Key_Escape);
            waitClosed("versionFailedDialog");
        }

        // Two checks in a row each show their own dialog.
        function test_twoChecksTwoDialogs() {
            answerVersion({latest_version: "1.0.7"});
            shell.dialogs.checkForUpdates();
            shell.dialogs.checkForUpdates();
            tryVerify(() => harness.countNamed(shell.dialogs, "versionResultDialog") === 2, 5000);
            compare(harness.requestCount("app/windows/version/"), 2);
        }
    }
}
