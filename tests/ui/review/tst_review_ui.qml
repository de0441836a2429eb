import QtQuick
import QtQuick.Templates as T
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1280
    height: 820

    readonly property Item overlay: T.Overlay.overlay
    readonly property var window: Window.window

    // Three logbooks: one waiting with evidence and a comment, one graded, one waiting without either.
    readonly property var logbooks: [
        {id: 41, participant: "Budi", title: "Instalasi jaringan", date: "2026-03-02",
         summary: "Memasang switch di lantai 2.", review_status: "pending_review",
         participant_comment: "Foto kedua menyusul.", participant_commented_at: "2026-03-02 17:10",
         evidence_files: [{name: "switch.jpg", url: "http://127.0.0.1:9/switch.jpg", mime_type: "image/jpeg",
                           file_size: 1572864},
                          {name: "", url: "http://127.0.0.1:9/laporan.pdf", mime_type: "application/pdf"}]},
        {id: 42, participant: "Ayu", title: "Dokumentasi API", date: "2026-03-01", summary: "",
         review_status: "DINILAI", grade: "c", field_rating: 9, note: "Lengkap."},
        {id: 43, participant: "Citra", title: "Rapat mingguan", date: "2026-03-03", summary: "",
         review_status: ""}
    ]

    Component {
        id: shellView
        WindowsShell {
            anchors.fill: parent
        }
    }

    SignalSpy {
        id: photoSpy
        signalName: "photoRequested"
    }

    TestCase {
        id: test
        name: "LogbookReview"
        when: windowShown

        property var shell
        property var gate

        // The mentor's shell on "Review Logbook", loaded with `list`.
        function openPage(list) {
            harness.setLogbooks(JSON.stringify(list === undefined ? root.logbooks : list));
            gate = harness.newGate();
            tryCompare(gate, "view", SessionGate.Shell, 3000);
            shell = createTemporaryObject(shellView, root, {gate: gate});
            shell.controller.selectedIndex = 2;
            tryCompare(shell.controller, "loading", false, 3000);
            tryVerify(() => page() !== null && page().ownsScrolling === true, 3000);
        }

        function page() {
            return shell.pageFrame.currentPage;
        }

        function card(row) {
            const list = findChild(page(), "logbookList");
            list.positionViewAtIndex(row, ListView.Contain);
            list.forceLayout();
            tryVerify(() => findChild(list, "logbookCard" + row) !== null, 1000, "card " + row);
            return findChild(list, "logbookCard" + row);
        }

        // The open review dialog's content, found in the window's overlay.
        function dialogPart(name) {
            return findChild(root.overlay, name);
        }

        function openReview(row) {
            const dialog = shell.dialogs.reviewLogbook(shell.controller.logbooks.get(row));
            verify(dialog);
            tryCompare(dialog, "opened", true);
            return dialog;
        }

        // A dialog still open goes before its shell does.
        function cleanup() {
            root.width = 1280;
            root.height = 820;
            root.window.width = 1280;
            root.window.height = 820;
            const content = dialogPart("reviewContent");
            if (content) {
                content.forceActiveFocus();
                keyClick(Qt.Key_Escape);
                tryVerify(() => dialogPart("reviewContent") === null);
            }
        }

        function part(dialog, name) {
            const item = findChild(dialog.contentItem, name) || findChild(dialog.footer, name);
            verify(item, name);
            return item;
        }

        function typeFeedback(dialog, text) {
            const box = findChild(part(dialog, "feedbackBox"), "textArea");
            box.forceActiveFocus(Qt.TabFocusReason);
            verify(box.activeFocus);
            keyClick(Qt.Key_End, Qt.ControlModifier);
            for (const c of text)
                keyClick(c);
        }

        function test_buttonLabelFollowsStatus_data() {
            return [{tag: "waiting", row: 0, badge: "Pending Review", label: "Beri nilai"},
                    {tag: "graded, upper case", row: 1, badge: "Dinilai", label: "Nilai ulang"},
                    {tag: "no status", row: 2, badge: "-", label: "Beri nilai"}];
        }
        function test_buttonLabelFollowsStatus(data) {
            openPage();
            const item = card(data.row);
            compare(item.title, root.logbooks[data.row].title);
            compare(findChild(item, "reviewButton").text, data.label);
            compare(findChild(item, "reviewButton").enabled, true);
            const byline = findChild(item, "byline");
            compare(byline.text, root.logbooks[data.row].participant + " \u2022 " + root.logbooks[data.row].date);
            compare(findChild(item, "summary").visible, root.logbooks[data.row].summary.length > 0);
            compare(findChild(item, "statusBadge").status, data.badge);
        }

        // No text of a row lies under another: a summary that fills its lines ends before the pill, for
        // the longest status the service names and for one longer still (cut inside its pill), in a wide
        // window and the narrowest.
        function test_summaryEndsBeforeThePill_data() {
            return [{tag: "1280", width: 1280}, {tag: "500", width: 500}];
        }
        function test_summaryEndsBeforeThePill(data) {
            root.width = data.width;
            root.window.width = data.width;
            const summary = "Mengganti kabel jaringan di ruang server dan memeriksa koneksi setiap komputer "
                          + "di laboratorium, lalu mencatat hasilnya untuk teknisi. Printer sudah";
            openPage([{id: 51, participant: "Budi", title: "Perawatan jaringan", date: "2026-03-04",
                       summary: summary, review_status: "menunggu_review"},
                      {id: 52, participant: "Ayu", title: "Perawatan printer", date: "2026-03-05",
                       summary: summary, review_status: "menunggu tinjauan ulang dari mentor pendamping lapangan"}]);
            const within = (item, onto) => item.mapToItem(onto, 0, 0, item.width, item.height);
            const overlap = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width
                                    && a.y < b.y + b.height && b.y < a.y + a.height;
            for (let row = 0; row < 2; ++row) {
                const item = card(row);
                const text = findChild(item, "summary");
                const pill = findChild(item, "statusBadge");
                const label = findChild(pill, "statusText");
                const button = findChild(item, "reviewButton");
                verify(text.visible && text.lineCount > 1, "the summary fills its lines");
                const pillRect = within(pill, item);
                for (const other of [text, findChild(item, "byline"), button]) {
                    const rect = within(other, item);
                    verify(!overlap(rect, pillRect), other.objectName + " " + JSON.stringify(rect)
                           + " and the pill " + JSON.stringify(pillRect));
                }
                verify(!overlap(within(text, item), within(button, item)), "the summary and the button");
                verify(label.x >= 0 && label.x + label.width <= pill.width, "the status stays inside its pill");
            }
            compare(findChild(card(0), "statusText").text, "Menunggu Review");
            // The Windows run measures with DejaVu Sans alone (Wine has no Segoe UI), wider than the faces
            // the Linux run gets: there the longest status may be cut inside its pill at 500 px.
            if (Qt.platform.os !== "windows" || data.width > 500)
                verify(!findChild(card(0), "statusText").truncated, "the longest status shows whole");
        }

        // In the smallest window Tab through the list shows each button it reaches, even where the
        // card is taller than the list.
        function test_tabShowsTheButtonInTheSmallestWindow() {
            root.width = 500;
            root.height = 400;
            root.window.width = 500;
            root.window.height = 400;
            const summary = "Mengganti kabel jaringan di ruang server dan memeriksa koneksi setiap komputer "
                          + "di laboratorium, lalu mencatat hasilnya untuk teknisi yang bertugas besok pagi. ";
            const list = [];
            for (let i = 0; i < 4; ++i)
                list.push({id: 60 + i, participant: "Budi", title: "Perawatan " + i, date: "2026-03-0" + (i + 1),
                           summary: summary + summary + summary, review_status: "menunggu_review"});
            openPage(list);
            const view = findChild(page(), "logbookList");
            // The short window lets the find bar scroll away; the list takes its new margin and starts
            // from the top once (a call made later): let that happen before the keyboard moves.
            tryVerify(() => findChild(page(), "logbookFindBar").scrollsAway);
            wait(50);
            const button = findChild(card(0), "reviewButton");
            button.forceActiveFocus(Qt.TabFocusReason);
            for (let i = 0; i < 3; ++i) {
                // The next card may be made after Tab has reached the list: the keyboard then moves on
                // to its button.
                tryVerify(() => root.window.activeFocusItem.objectName === "reviewButton", 2000,
                          "on " + root.window.activeFocusItem);
                const focused = root.window.activeFocusItem;
                tryVerify(() => {
                    const at = focused.mapToItem(view, 0, 0);
                    return at.y >= 0 && at.y + focused.height <= view.height;
                }, 2000, "the button shows: at " + focused.mapToItem(view, 0, 0).y + " of " + view.height);
                keyClick(Qt.Key_Tab);
                tryVerify(() => root.window.activeFocusItem !== focused);
            }
        }

        function test_emptyListShowsEmptyState() {
            openPage([]);
            compare(findChild(page(), "logbookEmptyState").visible, true);
            compare(findChild(page(), "logbookList").visible, false);
        }

        // The button opens the dialog from the keyboard as well; the dialog lists every item in order.
        function test_dialogItemsInOrder() {
            openPage();
            const button = findChild(card(0), "reviewButton");
            button.forceActiveFocus();
            keyClick(Qt.Key_Return);
            tryVerify(() => dialogPart("reviewContent") !== null);
            const content = dialogPart("reviewContent");
            const names = ["byline", "summaryCard", "evidenceList", "gradeBox", "ratingText", "ratingSlider",
                           "feedbackBox", "commentCard"];
            let lastY = -1;
            for (const name of names) {
                const item = findChild(content, name);
                verify(item && item.visible, name);
                const y = item.mapToItem(content.contentItem, 0, 0).y;
                verify(y > lastY, name + " below the one before");
                lastY = y;
            }
            compare(findChild(content, "noEvidenceBar").visible, false);
            compare(findChild(content, "errorBar").visible, false);
            compare(findChild(content, "byline").text, "Budi \u2022 2026-03-02");
            compare(findChild(content, "summaryText").text, "Memasang switch di lantai 2.");
            compare(findChild(content, "evidenceHeader").text, "Bukti pekerjaan (2)");
            compare(findChild(content, "gradeBox").displayText, "B");
            compare(findChild(content, "ratingSlider").value, 4);
            compare(findChild(content, "ratingText").text, "Rating lapangan: 4 / 5");
            compare(findChild(content, "ratingValue").text, "4");
            compare(findChild(content, "commentText").text, "Foto kedua menyusul.");
            compare(findChild(content, "commentedAt").text, "2026-03-02 17:10");
            const second = findChild(content, "evidenceFile1");
            compare(second.text, "Bukti pekerjaan");
            compare(findChild(second, "evidenceMetadata").text, "application/pdf");
            compare(findChild(findChild(content, "evidenceFile0"), "evidenceMetadata").text,
                    "image/jpeg \u2022 1.5 MB");
            keyClick(Qt.Key_Escape);
            tryVerify(() => dialogPart("reviewContent") === null);
        }

        function test_startingValuesAndPlainLogbook() {
            openPage();
            const graded = openReview(1);
            compare(graded.title, "Review Dokumentasi API");
            compare(part(graded, "gradeBox").displayText, "C");
            compare(part(graded, "ratingSlider").value, 5);
            compare(part(graded, "feedbackBox").text, "Lengkap.");
            compare(part(graded, "summaryText").text, "Peserta tidak menyertakan uraian pekerjaan.");
            compare(part(graded, "noEvidenceBar").visible, true);
            compare(part(graded, "evidenceList").visible, false);
            compare(part(graded, "commentCard").visible, false);
            graded.close();
            tryVerify(() => dialogPart("reviewContent") === null);
        }

        // Every evidence file opens the photo viewer with its address, whatever its type.
        function test_evidenceOpensThePhotoViewer() {
            openPage();
            const dialog = openReview(0);
            photoSpy.clear();
            photoSpy.target = dialog;
            mouseClick(part(dialog, "evidenceFile1"));
            compare(photoSpy.count, 1);
            compare(photoSpy.signalArguments[0][0], "http://127.0.0.1:9/laporan.pdf");
            part(dialog, "evidenceFile0").forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(photoSpy.count, 2);
            compare(photoSpy.signalArguments[1][0], "http://127.0.0.1:9/switch.jpg");
        }

        function test_enterInFeedbackStartsANewLine() {
            openPage();
            const dialog = openReview(0);
            typeFeedback(dialog, "Rapi");
            keyClick(Qt.Key_Return);
            keyClick("x");
            compare(dialog.controller.note, "Rapi\nx");
            compare(dialog.opened, true);
            compare(harness.requestCount("logbook/nilai/"), 0);
            // The box grows from three lines up to six, then scrolls.
            const box = part(dialog, "feedbackBox");
            const threeLines = box.height;
            for (let i = 0; i < 8; ++i)
                keyClick(Qt.Key_Return);
            verify(box.height > threeLines);
            compare(box.height, 6 * box.lineHeight + box.paddingHeight);
            // Tab leaves the box rather than typing a tab.
            keyClick(Qt.Key_Tab);
            verify(!findChild(box, "textArea").activeFocus);
            verify(dialog.controller.note.indexOf("\t") < 0);
        }

        // The message appears below everything typed, and is scrolled into view.
        function test_blankFeedbackShowsTheErrorBar() {
            root.window.height = 600;
            openPage();
            const dialog = openReview(0);
            typeFeedback(dialog, "   ");
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Return);
            // The box takes its new height when its text is laid out, a frame or more after the keys
            // (on a slow machine several): a mentor sees the box grown before reaching the button.
            const box = part(dialog, "feedbackBox");
            tryCompare(box, "height", 6 * box.lineHeight + box.paddingHeight);
            const content = dialog.contentItem;
            content.contentY = 0;
            mouseClick(part(dialog, "primaryButton"));
            const bar = part(dialog, "errorBar");
            compare(bar.visible, true);
            verify(content.contentHeight > content.height, "the content scrolls");
            // The column places the bar and its text wraps when laid out, a frame or more later, and the
            // dialog brings it into view again each time: wait for where it settles.
            const barTop = () => bar.mapToItem(content, 0, 0).y;
            const settled = () => barTop() >= box.mapToItem(content, 0, box.height).y - 0.5
                && barTop() >= 0 && barTop() + bar.height <= content.height + 0.5;
            waitForRendering(content);
            tryVerify(settled, 5000, "the message is below the box and in view at " + barTop());
            compare(findChild(bar, "infoBarTitle").text, "Penilaian gagal");
            compare(findChild(bar, "infoBarMessage").text, "Feedback mentor wajib diisi.");
            compare(dialog.opened, true);
            compare(harness.requestCount("logbook/nilai/"), 0);
        }

        // A refused save: busy buttons while it runs, then the service's message with nothing lost;
        // "Batal" then closes without a reload.
        function test_refusedSaveKeepsEverything() {
            openPage();
            const dialog = openReview(0);
            harness.answer("logbook/nilai/", 422, '{"message":"Nilai tidak valid."}', 400);
            mouseClick(part(dialog, "gradeBox"));
            keyClick(Qt.Key_Down);
            keyClick(Qt.Key_Return);
            compare(dialog.controller.grade, "C");
            typeFeedback(dialog, "Perlu foto");
            const save = part(dialog, "primaryButton");
            const cancel = part(dialog, "closeButton");
            // "Batal" stands left of "Simpan penilaian".
            verify(cancel.mapToItem(root, 0, 0).x < save.mapToItem(root, 0, 0).x);
            const reloads = harness.requestCount("logbook/assigned/");
            mouseClick(save);
            compare(save.text, "Menyimpan...");
            compare(save.enabled, false);
            compare(cancel.enabled, false);
            // The inputs stay usable while the request runs.
            verify(part(dialog, "gradeBox").enabled && part(dialog, "ratingSlider").enabled
                   && part(dialog, "feedbackBox").enabled);
            typeFeedback(dialog, "!");
            tryCompare(save, "enabled", true, 3000);
            compare(save.text, "Simpan penilaian");
            compare(cancel.enabled, true);
            const bar = part(dialog, "errorBar");
            compare(bar.visible, true);
            compare(findChild(bar, "infoBarMessage").text, "Nilai tidak valid.");
            compare(JSON.parse(harness.lastBody("logbook/nilai/")).catatan, "Perlu foto");
            compare(dialog.controller.grade, "C");
            compare(dialog.controller.note, "Perlu foto!");
            compare(part(dialog, "feedbackBox").text, "Perlu foto!");

            mouseClick(cancel);
            tryVerify(() => dialogPart("reviewContent") === null);
            wait(200);
            compare(harness.requestCount("logbook/assigned/"), reloads);
        }

        // "Simpan & berikutnya", by Ctrl+Enter from the feedback box: saved as "Simpan penilaian" saves,
        // then the next waiting logbook (the graded one skipped) with its own empty feedback; after
        // the last one the dialog closes.
        function test_saveAndNextByKeyboard() {
            openPage();
            const dialog = openReview(0);
            compare(part(dialog, "secondaryButton").text, "Simpan & berikutnya");
            harness.answer("logbook/nilai/", 200, '{"success":true}', 0);
            const before = harness.requestCount("logbook/nilai/");
            typeFeedback(dialog, "Bagus");
            keyClick(Qt.Key_Return, Qt.ControlModifier);
            tryVerify(() => harness.requestCount("logbook/nilai/") === before + 1);
            compare(JSON.parse(harness.lastBody("logbook/nilai/")).logbook_id, 41);
            tryCompare(dialog.controller, "title", "Review Rapat mingguan");
            compare(dialog.controller.note, "");
            compare(part(dialog, "feedbackBox").text, "");
            verify(dialog.opened);
            typeFeedback(dialog, "Cukup");
            mouseClick(part(dialog, "secondaryButton"));
            tryVerify(() => dialogPart("reviewContent") === null, 3000);
            compare(JSON.parse(harness.lastBody("logbook/nilai/")).logbook_id, 43);
        }

        // A queue that flows: the dialog says where the mentor is and what was just saved, keeps its
        // footer where it was for logbooks of very different heights, and picks grades and ratings
        // from the keyboard.
        function test_queueFlows() {
            openPage();
            const dialog = openReview(0);
            compare(part(dialog, "queueText").text, "1 dari 2 menunggu");
            compare(part(dialog, "savedNotice").visible, false);
            compare(part(dialog, "feedbackLabel").text, "Feedback mentor *");
            const primary = part(dialog, "primaryButton");
            const footerY = primary.mapToItem(root, 0, 0).y;

            // The comment line takes the mentor to the comment below the feedback box.
            const link = part(dialog, "commentLink");
            verify(link.visible);
            mouseClick(link);
            tryVerify(() => part(dialog, "commentText").activeFocus);

            const grade = part(dialog, "gradeBox");
            grade.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_D);
            compare(dialog.controller.grade, "D");
            keyClick(Qt.Key_X); // no grade: nothing changes
            compare(dialog.controller.grade, "D");
            const rating = part(dialog, "ratingSlider");
            rating.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_2);
            compare(dialog.controller.roundedRating, 2);
            compare(rating.value, 2);

            harness.answer("logbook/nilai/", 200, '{"success":true}', 0);
            typeFeedback(dialog, "Bagus");
            mouseClick(part(dialog, "secondaryButton"));
            tryCompare(dialog.controller, "title", "Review Rapat mingguan");
            compare(part(dialog, "savedNotice").title, "\u201CInstalasi jaringan\u201D tersimpan.");
            verify(part(dialog, "savedNotice").visible);
            compare(part(dialog, "queueText").text, "1 dari 1 menunggu");
            compare(part(dialog, "commentLink").visible, false);
            compare(part(dialog, "primaryButton").mapToItem(root, 0, 0).y, footerY);
        }

        // People linked to their work: a logbook's participant opens her details, which list her
        // logbooks; one opens for review, "Lihat semua" shows them on the page searched for her.
        function test_peopleLinkedToTheirWork() {
            openPage();
            const review = openReview(1);
            const link = part(review, "participantLink");
            verify(link.visible);
            compare(link.text, "Ayu \u2022 2026-03-01");
            compare(part(review, "byline").visible, false);
            mouseClick(link);
            tryVerify(() => findChild(shell.dialogs, "participantDetailsDialog") !== null);
            let details = findChild(shell.dialogs, "participantDetailsDialog");
            tryCompare(details, "opened", true);
            compare(findChild(details.contentItem, "logbooksHeader").text, "Logbook (1)");
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(shell.dialogs, "participantDetailsDialog") === null);
            review.close();
            tryVerify(() => dialogPart("reviewContent") === null);

            details = shell.dialogs.showParticipantDetails(shell.controller.participants.get(0));
            tryCompare(details, "opened", true);
            const entry = findChild(details.contentItem, "participantLogbook0");
            compare(entry.text, "Dokumentasi API");
            mouseClick(entry);
            tryVerify(() => dialogPart("reviewContent") !== null);
            tryVerify(() => findChild(shell.dialogs, "participantDetailsDialog") === null);
            compare(dialogPart("queueText").text, "2 menunggu");
            keyClick(Qt.Key_Escape); // the keyboard is in the review, not behind it

            tryVerify(() => dialogPart("reviewContent") === null);

            shell.controller.selectedIndex = 0;
            details = shell.dialogs.showParticipantDetails(shell.controller.participants.get(0));
            tryCompare(details, "opened", true);
            mouseClick(findChild(details.contentItem, "allLogbooks"));
            tryCompare(shell.controller, "currentPage", ShellController.Logbooks);
            compare(shell.controller.shownLogbooks.searchText, " ayu ");
            compare(shell.controller.shownLogbooks.rowCount(), 1);
            shell.controller.shownLogbooks.searchText = "";
        }

        // Saving without feedback says it is required; the message goes as soon as the mentor types.
        function test_requiredMessageGoesWhenTyping() {
            openPage();
            const dialog = openReview(2);
            mouseClick(part(dialog, "primaryButton"));
            tryCompare(part(dialog, "errorBar"), "visible", true);
            compare(dialog.controller.errorText, "Feedback mentor wajib diisi.");
            typeFeedback(dialog, "O");
            compare(part(dialog, "errorBar").visible, false);
        }

        // A saved review closes the dialog and one visible reload shows the new status everywhere.
        function test_savedReviewReloadsVisibly() {
            openPage();
            compare(shell.controller.reviewBadge, "2");
            const dialog = openReview(0);
            harness.answer("logbook/nilai/", 200, '{"success":true}', 200);
            harness.setDelay(200);
            typeFeedback(dialog, "Bagus");
            const reloads = harness.requestCount("logbook/assigned/");
            mouseClick(part(dialog, "primaryButton"));
            tryVerify(() => dialogPart("reviewContent") === null, 3000);
            tryCompare(shell.controller, "loading", true);
            tryCompare(shell.controller, "loading", false, 3000);
            compare(harness.requestCount("logbook/assigned/"), reloads + 1);
            compare(JSON.parse(harness.lastBody("logbook/nilai/")),
                    {logbook_id: 41, nilai: "B", rating_lapangan: 4, catatan: "Bagus"});
            compare(shell.controller.reviewBadge, "1");
            tryVerify(() => page() !== null && page().ownsScrolling === true, 3000);
            tryCompare(findChild(card(0), "reviewButton"), "text", "Nilai ulang");
            wait(300);
            compare(harness.requestCount("logbook/assigned/"), reloads + 1);
        }

        // Escape while the save runs: the dialog goes at once; the request still ends, and its outcome
        // is dropped: no reload, no dialog coming back.
        function test_escapeWhileSaving() {
            openPage();
            const dialog = openReview(0);
            harness.answer("logbook/nilai/", 200, '{"success":true}', 400);
            typeFeedback(dialog, "Bagus");
            const reloads = harness.requestCount("logbook/assigned/");
            mouseClick(part(dialog, "primaryButton"));
            compare(dialog.controller.busy, true);
            keyClick(Qt.Key_Escape);
            tryVerify(() => dialogPart("reviewContent") === null, 1000);
            tryVerify(() => harness.requestCount("logbook/nilai/") === 1);
            wait(700);
            compare(harness.requestCount("logbook/assigned/"), reloads);
            compare(shell.controller.reloading, false);
            verify(dialogPart("reviewContent") === null);
        }

        // A silent reload while the dialog is open leaves what the mentor typed alone.
        function test_silentReloadKeepsTheOpenReview() {
            openPage();
            const dialog = openReview(0);
            typeFeedback(dialog, "Setengah");
            dialog.controller.gradeIndex = 0;
            const reloads = harness.requestCount("logbook/assigned/");
            shell.controller.startReload(true);
            tryVerify(() => harness.requestCount("logbook/assigned/") === reloads + 1);
            tryCompare(shell.controller, "reloading", false, 3000);
            compare(dialog.opened, true);
            compare(part(dialog, "feedbackBox").text, "Setengah");
            compare(part(dialog, "gradeBox").displayText, "A");
        }
    }
}
