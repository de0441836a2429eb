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
        name: "Saving"
        when: windowShown

        function openShell(page) {
            const gate = harness.newGate();
            tryCompare(gate, "view", SessionGate.Shell, 3000);
            const shell = createTemporaryObject(shellView, root, {gate: gate});
            verify(shell);
            tryCompare(shell.controller, "reloading", false, 3000);
            const entries = shell.controller.destinations;
            for (let i = 0; i < entries.length; ++i) {
                if (entries[i].title === page)
                    shell.controller.selectedIndex = i;
            }
            compare(shell.controller.currentTitle, page);
            return shell;
        }

        // The console's own save dialog of `flow` once it stands, with the keyboard in its name box.
        function openedDialog(flow) {
            tryVerify(() => flow.dialog !== null && flow.dialog.opened, 3000, "the save dialog opens");
            const box = part(flow.dialog, "fileNameBox");
            tryVerify(() => box.activeFocus, 3000, "the name box has the keyboard");
            return flow.dialog;
        }

        // A control of a dialog's content or footer (a popup's findChild sees neither).
        function part(dialog, name) {
            return findChild(dialog.contentItem, name) || findChild(dialog.footer, name);
        }

        function typeName(text) {
            keyClick(Qt.Key_A, Qt.ControlModifier);
            for (const c of text)
                keyClick(c);
        }

        function exportFromMenu(shell) {
            const bar = shell.menuBar;
            mouseClick(bar.itemAt(0));
            tryCompare(bar.menuAt(0), "opened", true);
            const entry = findChild(bar, "exportMenuItem");
            verify(entry.enabled);
            mouseClick(entry);
        }

        // "File > Ekspor ..." and Ctrl+E open the dialog in the documents folder with the list's name;
        // going into a folder and saving writes the page's list there, read back from the file.
        function test_exportSaved_data() {
            return [
                {tag: "File menu", menu: true, folder: "Arsip", name: "daftar", saved: "daftar.csv"},
                {tag: "Ctrl+E", menu: false, folder: "", name: "", saved: ""}
            ];
        }
        function test_exportSaved(data) {
            const shell = openShell("Peserta");
            shell.listExport.outcomeTimeout = 60000;
            const proposed = shell.listExport.fileName;
            if (data.menu)
                exportFromMenu(shell);
            else
                keyClick(Qt.Key_E, Qt.ControlModifier);
            const dialog = openedDialog(shell.exportSaving);
            compare(dialog.title, "Ekspor daftar");
            compare(dialog.controller.folder.folder, harness.documents);
            compare(part(dialog, "fileNameBox").text, proposed);
            if (data.folder.length > 0) {
                // Into the folder, up and in again by keyboard.
                const list = dialog.folderList;
                list.forceActiveFocus();
                compare(dialog.controller.folder.nameAt(list.currentIndex), data.folder);
                compare(list.currentItem.Accessible.name, data.folder + ", folder");
                keyClick(Qt.Key_Return);
                compare(dialog.controller.folder.folder, harness.documents + "/" + data.folder);
                keyClick(Qt.Key_Backspace);
                compare(dialog.controller.folder.folder, harness.documents);
                keyClick(Qt.Key_Return);
                compare(dialog.controller.folder.folder, harness.documents + "/" + data.folder);
                mouseClick(part(dialog, "fileNameBox"));
                typeName(data.name);
            }
            keyClick(Qt.Key_Return);
            tryCompare(shell.listExport, "outcome", ListExport.Saved);
            tryCompare(shell.exportSaving, "dialog", null);
            const path = harness.documents + "/" + (data.folder ? data.folder + "/" + data.saved : proposed);
            const text = harness.readFile(path);
            verify(text.indexOf("Andi Pratama") > 0, text);
            verify(text.indexOf("Siti Rahmawati") > 0, text);
            harness.removeFile(path);
        }

        // A file that exists is replaced only after "Ganti"; "Batal" goes back to the dialog.
        function test_replaceAsked() {
            const shell = openShell("Peserta");
            const path = harness.documents + "/" + shell.listExport.fileName;
            verify(harness.writeFile(path, "lama"));
            keyClick(Qt.Key_E, Qt.ControlModifier);
            const dialog = openedDialog(shell.exportSaving);
            keyClick(Qt.Key_Return);
            let question = part(dialog, "replaceFileDialog");
            verify(question);
            tryCompare(question, "opened", true);
            compare(question.contentItem.children[0].text, shell.listExport.fileName + " sudah ada. Ganti?");
            mouseClick(part(question, "closeButton"));
            tryVerify(() => !part(dialog, "replaceFileDialog"));
            verify(dialog.opened);
            compare(harness.readFile(path), "lama");
            compare(shell.listExport.outcome, ListExport.None);

            mouseClick(part(dialog, "primaryButton"));
            question = part(dialog, "replaceFileDialog");
            tryCompare(question, "opened", true);
            mouseClick(part(question, "primaryButton"));
            tryCompare(shell.listExport, "outcome", ListExport.Saved);
            verify(harness.readFile(path).indexOf("Andi Pratama") > 0);
            harness.removeFile(path);
        }

        // The outcome goes by itself after a while; "Buka folder" hands the folder, not the file, to
        // the desktop.
        function test_outcomeBar() {
            const shell = openShell("Peserta");
            shell.listExport.outcomeTimeout = 400;
            keyClick(Qt.Key_E, Qt.ControlModifier);
            openedDialog(shell.exportSaving);
            keyClick(Qt.Key_Return);
            const bar = findChild(shell, "exportOutcome");
            tryCompare(bar, "visible", true);
            const open = findChild(shell, "openFolderButton");
            verify(open.visible);
            compare(open.text, "Buka folder");
            mouseMove(open);
            mouseClick(open);
            compare(harness.openedUrls[harness.openedUrls.length - 1], harness.urlFor(harness.documents));
            // Held while the pointer rests on it, gone once it leaves.
            wait(600);
            verify(bar.visible);
            mouseMove(root, 10, 400);
            tryCompare(bar, "visible", false, 2000);
            harness.removeFile(harness.documents + "/" + shell.listExport.fileName);
        }

        function openReview(shell) {
            const dialog = shell.dialogs.reviewLogbook(shell.controller.logbooks.get(0));
            tryCompare(dialog, "opened", true);
            return dialog;
        }

        // An evidence file that is no picture is saved as it is, through the same dialog, and read back.
        function test_evidenceSaved() {
            const shell = openShell("Review Logbook");
            const review = openReview(shell);
            const save = part(review, "evidenceSave0");
            compare(save.Accessible.name, "Simpan Laporan minggu 1");
            mouseClick(save);
            const dialog = openedDialog(review.evidenceSaver.saving);
            compare(dialog.title, "Simpan bukti pekerjaan");
            compare(part(dialog, "fileNameBox").text, "Laporan minggu 1.pdf");
            keyClick(Qt.Key_Return);
            const download = review.evidenceSaver.download;
            tryCompare(download, "state", EvidenceDownload.Saved, 3000);
            const path = harness.documents + "/Laporan minggu 1.pdf";
            compare(harness.readFile(path), harness.pdf);
            verify(!harness.tokenSentToMedia());
            const bar = part(review, "evidenceSaveOutcome");
            verify(bar.visible);
            compare(bar.title, "Bukti pekerjaan disimpan");
            harness.removeFile(path);
        }

        function test_evidenceDownloadFails() {
            const shell = openShell("Review Logbook");
            const review = openReview(shell);
            mouseClick(part(review, "evidenceSave2"));
            openedDialog(review.evidenceSaver.saving);
            keyClick(Qt.Key_Return);
            const download = review.evidenceSaver.download;
            tryCompare(download, "state", EvidenceDownload.Failed, 3000);
            const bar = part(review, "evidenceSaveOutcome");
            verify(bar.visible);
            compare(bar.title, "Bukti pekerjaan gagal disimpan");
            compare(bar.message, "Bukti pekerjaan tidak dapat diunduh: berkasnya tidak ada lagi di layanan.");
            compare(harness.readFile(harness.documents + "/Lampiran.pdf"), "");
        }

        // A document the viewer cannot show: the viewer says so and saves it through the same dialog.
        function test_viewerSavesEvidence() {
            if (Qt.platform.os === "windows")
                skip("under Wine the keyboard does not reach a dialog opened over two others (the same "
                     + "hand-back of the keyboard as after Escape); not yet looked into on Windows itself");
            const shell = openShell("Review Logbook");
            const review = openReview(shell);
            mouseClick(part(review, "evidenceFile0"));
            let viewer = null;
            tryVerify(() => (viewer = findChild(shell.dialogs, "photoViewerDialog")) !== null && viewer.opened, 3000, "the viewer opens");
            tryCompare(viewer.photo, "status", NetworkPhoto.Error, 3000);
            const error = part(viewer, "photoError");
            compare(error.title, "Foto tidak dapat dimuat");
            verify(error.message.length > 0);
            const save = part(viewer, "secondaryButton");
            compare(save.text, "Simpan berkas");
            mouseClick(save);
            const dialog = openedDialog(review.evidenceSaver.saving);
            compare(part(dialog, "fileNameBox").text, "Laporan minggu 1.pdf");
            keyClick(Qt.Key_Return);
            tryCompare(review.evidenceSaver.download, "state", EvidenceDownload.Saved, 3000);
            compare(harness.readFile(harness.documents + "/Laporan minggu 1.pdf"), harness.pdf);
            harness.removeFile(harness.documents + "/Laporan minggu 1.pdf");
        }

        // The wheel zooms the evidence viewer opened over the review dialog, as it does a mentor's photo.
        function test_wheelZoomOverReview_data() {
            return [{tag: "over the review", review: true}, {tag: "alone", review: false}];
        }
        function test_wheelZoomOverReview(data) {
            const shell = openShell("Review Logbook");
            const review = data.review ? openReview(shell) : null;
            if (review) {
                mouseClick(part(review, "evidenceFile1"));
            } else {
                shell.dialogs.showNetworkPhoto(shell.controller.logbooks.get(0).evidenceFiles[1].url);
            }
            let viewer = null;
            tryVerify(() => (viewer = findChild(shell.dialogs, "photoViewerDialog")) !== null && viewer.opened, 3000);
            tryCompare(viewer.photo, "status", NetworkPhoto.Ready, 3000);
            const viewport = viewer.contentItem;
            mouseWheel(viewport, viewport.width / 2, viewport.height / 2, 0, 120);
            tryVerify(() => viewer.view.zoom > 1.1, 1000, "zoom " + viewer.view.zoom);
            // The review beneath is modal again once the viewer has gone.
            if (review) {
                verify(!review.modal);
                viewer.close();
                tryVerify(() => review.modal);
            }
        }
    }
}
