import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1200
    height: 800

    readonly property string rina: '{"name":"Rina Putri","phone":"0812 3456","school":"SMKN 1 Bandung",'
        + '"major":"Rekayasa Perangkat Lunak","attendance_percent":87,"grade":"A",'
        + '"attendance_today":{"date":"2024-05-02","check_in_time":"07:55","check_out_time":"16:02"}}'
    readonly property string budi: '{"name":"Budi"}'

    ShellController {
        id: shellController
    }
    ShellDialogs {
        id: shellDialogs
        shell: shellController
    }

    Component {
        id: participantPage
        ParticipantPage {
            shell: shellController
            dialogs: shellDialogs
        }
    }
    Component {
        id: mentorPage
        MentorPage {
            shell: shellController
            dialogs: shellDialogs
        }
    }

    // Shared helpers of the test cases.
    QtObject {
        id: helpers

        function part(test, parent, name) {
            const item = test.findChild(parent, name);
            test.verify(item, name);
            return item;
        }
        // Waits until the positioners under `item` have placed their children (they do so when the
        // window is polished, before the next frame).
        function settle(test, item) {
            if (!item || !item.children)
                return;
            const children = Array.from(item.children);
            test.waitForItemPolished(item);
            for (const child of children)
                settle(test, child);
        }
        // The card showing a record, once its row is made and laid out.
        function card(test, grid, index) {
            test.tryVerify(() => grid.cardAt(index) !== null);
            settle(test, grid);
            return grid.cardAt(index);
        }
        // Closed, and so destroyed.
        function closed(test, dialog) {
            test.tryVerify(() => dialog.visible !== true);
        }
        function infoText(test, card, name) {
            return part(test, card, name).Accessible.name;
        }
        function fieldValues(test, dialog) {
            const values = [];
            const column = dialog.contentItem.contentItem.children[0];
            for (let i = 0; i < column.children.length; ++i) {
                const row = column.children[i];
                if (row.label !== undefined && row.value !== undefined)
                    values.push(row.label + "=" + row.value);
            }
            return values;
        }
    }

    TestCase {
        id: participants
        name: "ParticipantsPage"
        when: windowShown

        function cleanup() {
            harness.setParticipants(shellController, "[]");
        }

        function page(width) {
            const made = createTemporaryObject(participantPage, root, {width: width, height: 700});
            verify(made);
            return made;
        }

        function test_columnsFollowTheWidth_data() {
            return [{tag: "1008", width: 1008, columns: 3, cardWidth: 976 / 3, rows: 4},
                    {tag: "1007", width: 1007, columns: 2, cardWidth: 495.5, rows: 5},
                    {tag: "641", width: 641, columns: 2, cardWidth: 312.5, rows: 5},
                    {tag: "640", width: 640, columns: 1, cardWidth: 640, rows: 10}];
        }
        function test_columnsFollowTheWidth(data) {
            harness.setManyParticipants(shellController, 10);
            const shown = page(data.width);
            const grid = shown.grid;
            compare(grid.columns, data.columns);
            compare(grid.count, data.rows);
            const first = helpers.card(this, grid, 0);
            fuzzyCompare(first.width, data.cardWidth, 0.01);
            // Cards stand in list order, 16 apart.
            if (data.columns > 1) {
                const second = helpers.card(this, grid, 1);
                fuzzyCompare(second.mapToItem(grid, 0, 0).x - first.mapToItem(grid, 0, 0).x,
                             data.cardWidth + 16, 0.01);
                compare(second.texts.name, "Peserta 1");
            }
            // The last row holds what is left.
            grid.positionViewAtEnd();
            const last = helpers.card(this, grid, 9);
            compare(last.texts.name, "Peserta 9");
            fuzzyCompare(last.mapToItem(grid, 0, 0).x, (9 % data.columns) * (data.cardWidth + 16), 0.01);
        }

        function test_widthChangesTheColumns() {
            harness.setManyParticipants(shellController, 30);
            const shown = page(1100);
            compare(shown.grid.columns, 3);
            shown.width = 800;
            compare(shown.grid.columns, 2);
            compare(shown.grid.count, 15);
            shown.width = 500;
            compare(shown.grid.columns, 1);
            compare(shown.grid.count, 30);
            fuzzyCompare(helpers.card(this, shown.grid, 0).width, 500, 0.01);
        }

        function test_firstCardInViewStaysThroughAColumnChange() {
            harness.setManyParticipants(shellController, 60);
            const shown = page(1100);
            const grid = shown.grid;
            grid.positionViewAtIndex(6, ListView.Beginning); // cards 18 to 20 on top
            helpers.settle(this, grid);
            compare(grid.anchorCard, 18);
            shown.width = 800;
            helpers.settle(this, grid);
            compare(grid.indexAt(0, grid.contentY + 1), 9); // cards 18 and 19
            shown.width = 500;
            helpers.settle(this, grid);
            compare(grid.indexAt(0, grid.contentY + 1), 18);
        }

        function test_cardTexts_data() {
            return [{tag: "every field", entry: root.rina,
                     texts: ["Rina Putri", "SMKN 1 Bandung", "Rekayasa Perangkat Lunak", "Datang 07:55", "Pulang 16:02"]},
                    {tag: "missing every optional field", entry: root.budi,
                     texts: ["Budi", "-", "-", "Datang --:--", "Pulang --:--"]}];
        }
        function test_cardTexts(data) {
            harness.setParticipants(shellController, "[" + data.entry + "]");
            const card = helpers.card(this, page(1100).grid, 0);
            compare([helpers.part(this, card, "participantName").text,
                     helpers.part(this, card, "participantSchool").text,
                     helpers.infoText(this, card, "participantMajor"),
                     helpers.infoText(this, card, "participantCheckIn"),
                     helpers.infoText(this, card, "participantCheckOut")], data.texts);
            // No photo: the initials.
            const avatar = helpers.part(this, card, "participantAvatar");
            verify(avatar.showsInitials);
            compare(avatar.initials, TextRules.initials(data.texts[0]));
        }

        function test_emptyListShowsTheEmptyState() {
            const shown = page(1100);
            verify(helpers.part(this, shown, "participantsEmpty").visible);
            verify(!shown.grid.visible);
            harness.setParticipants(shellController, "[" + root.budi + "]");
            verify(shown.grid.visible);
            verify(!helpers.part(this, shown, "participantsEmpty").visible);
        }

        function openDetails(shown, index) {
            const card = helpers.card(this, shown.grid, index);
            mouseClick(helpers.part(this, card, "detailsButton"));
            const dialog = helpers.part(this, shellDialogs, "participantDetailsDialog");
            tryCompare(dialog, "opened", true);
            return dialog;
        }

        // A click anywhere on a card opens its details, as its button does: on its texts, its avatar
        // or a blank spot; a screen reader's press on the card does the same.
        function test_cardClickOpensDetails_data() {
            return [{tag: "name", part: "participantName"}, {tag: "departure", part: "participantCheckOut"},
                     {tag: "avatar", part: "participantAvatar"}, {tag: "blank spot", part: ""},
                     {tag: "screen reader", part: "", press: true}];
        }
        function test_cardClickOpensDetails(data) {
            harness.setParticipants(shellController, "[" + root.rina + "," + root.budi + "]");
            const card = helpers.card(this, page(1100).grid, 1);
            if (data.press)
                verify(harness.pressAccessible(card));
            else if (data.part.length > 0)
                mouseClick(helpers.part(this, card, data.part));
            else
                mouseClick(card, card.width - 8, card.height - 8);
            const dialog = helpers.part(this, shellDialogs, "participantDetailsDialog");
            tryCompare(dialog, "opened", true);
            compare(dialog.title, "Budi");
            keyClick(Qt.Key_Escape);
            helpers.closed(this, dialog);
            tryVerify(() => findChild(shellDialogs, "participantDetailsDialog") === null);
        }

        function test_detailsDialog_data() {
            return [{tag: "every field", entry: root.rina, title: "Rina Putri",
                     values: ["Sekolah / Kampus=SMKN 1 Bandung", "Jurusan=Rekayasa Perangkat Lunak",
                              "Nomor HP=0812 3456", "Presensi=87%", "Nilai=A",
                              "Tanggal=2024-05-02", "Datang=07:55", "Pulang=16:02"]},
                    {tag: "missing every optional field", entry: root.budi, title: "Budi",
                     values: ["Sekolah / Kampus=-", "Jurusan=-", "Nomor HP=-", "Presensi=0%", "Nilai=-",
                              "Tanggal=-", "Datang=--:--", "Pulang=--:--"]}];
        }
        function test_detailsDialog(data) {
            harness.setParticipants(shellController, "[" + data.entry + "]");
            const dialog = openDetails(page(1100), 0);
            compare(dialog.title, data.title);
            compare(helpers.fieldValues(this, dialog), data.values);
            keyClick(Qt.Key_Escape);
            helpers.closed(this, dialog);
        }

        function test_detailsDialogCloses_data() {
            return [{tag: "Escape", escape: true}, {tag: "Tutup", escape: false}];
        }
        function test_detailsDialogCloses(data) {
            harness.setParticipants(shellController, "[" + root.rina + "," + root.budi + "]");
            const dialog = openDetails(page(1100), 1);
            compare(dialog.title, "Budi");
            verify(dialog.modal);
            // A click outside leaves it open.
            mouseClick(root, 4, 4);
            wait(50);
            verify(dialog.opened);
            if (data.escape) {
                keyClick(Qt.Key_Escape);
            } else {
                const close = helpers.part(this, dialog.footer, "primaryButton");
                compare(close.text, "Tutup");
                mouseClick(close);
            }
            helpers.closed(this, dialog);
            // Closed dialogs are destroyed.
            tryVerify(() => findChild(shellDialogs, "participantDetailsDialog") === null);
        }

        function test_dialogKeepsItsRecordThroughAReload() {
            harness.setParticipants(shellController, "[" + root.rina + "]");
            const dialog = openDetails(page(1100), 0);
            harness.setParticipants(shellController, '[{"name":"Someone Else","school":"X"}]');
            compare(dialog.title, "Rina Putri");
            compare(helpers.fieldValues(this, dialog)[0], "Sekolah / Kampus=SMKN 1 Bandung");
            keyClick(Qt.Key_Escape);
            helpers.closed(this, dialog);
        }

        function test_valuesCanBeSelectedAndCopied() {
            harness.setParticipants(shellController, "[" + root.rina + "]");
            const dialog = openDetails(page(1100), 0);
            const column = dialog.contentItem.contentItem.children[0];
            const phone = findChild(column.children[2], "profileFieldValue");
            verify(phone.selectByMouse && phone.readOnly);
            phone.selectAll();
            compare(phone.selectedText, "0812 3456");
            keyClick(Qt.Key_Escape);
            helpers.closed(this, dialog);
        }

        function test_keyboardMovesBetweenCards() {
            harness.setManyParticipants(shellController, 10);
            const shown = page(1100);
            const grid = shown.grid;
            grid.forceActiveFocus();
            // The list hands the focus on to the current card's button.
            tryVerify(() => helpers.part(this, helpers.card(this, grid, 0), "detailsButton").activeFocus);
            keyClick(Qt.Key_Right);
            verify(helpers.part(this, helpers.card(this, grid, 1), "detailsButton").activeFocus);
            keyClick(Qt.Key_Down);
            compare(grid.currentCard, 4);
            verify(helpers.part(this, helpers.card(this, grid, 4), "detailsButton").activeFocus);
            keyClick(Qt.Key_End);
            compare(grid.currentCard, 9);
            verify(helpers.part(this, helpers.card(this, grid, 9), "detailsButton").activeFocus);
            // Only the current card is in the tab chain.
            verify(!helpers.part(this, helpers.card(this, grid, 8), "detailsButton").activeFocusOnTab);
            keyClick(Qt.Key_Return);
            const dialog = helpers.part(this, shellDialogs, "participantDetailsDialog");
            tryCompare(dialog, "opened", true);
            compare(dialog.title, "Peserta 9");
            keyClick(Qt.Key_Escape);
            helpers.closed(this, dialog);
        }

        function test_manyParticipantsMakeOnlyTheCardsInView() {
            harness.setManyParticipants(shellController, 10000);
            const shown = page(1100);
            const grid = shown.grid;
            compare(grid.count, 3334);
            grid.positionViewAtEnd();
            compare(helpers.card(this, grid, 9999).texts.name, "Peserta 9999");
            // Rows are made for the view and a small margin, not for the list.
            let made = 0;
            for (let i = 0; i < grid.contentItem.children.length; ++i)
                made += grid.contentItem.children[i].visible ? 1 : 0;
            verify(made < 20, made + " rows made");
        }
    }

    TestCase {
        id: mentors
        name: "MentorsPage"
        when: windowShown

        readonly property string dewi: '{"name":"Dewi Lestari","email":"dewi@lumora.test","phone":"0813",'
            + '"nip":"198701","bidang":"Teknologi Informasi","posisi_jabatan":"Kepala Seksi",'
            + '"certifications":[{"name":"CCNA","issuer":"Cisco"},{"name":"Ahli K3"}]}'

        function cleanup() {
            harness.setMentors(shellController, "[]");
        }

        function page() {
            const made = createTemporaryObject(mentorPage, root, {width: 1100, height: 700});
            verify(made);
            return made;
        }

        function test_emptyListShowsTheEmptyState() {
            const shown = page();
            verify(helpers.part(this, shown, "mentorsEmpty").visible);
            verify(!shown.grid.visible);
        }

        function test_cardTexts_data() {
            return [{tag: "every field", entry: dewi,
                     texts: ["Dewi Lestari", "Kepala Seksi", "Teknologi Informasi", "dewi@lumora.test", "0813"]},
                    {tag: "missing every optional field", entry: '{"name":"Dewi"}',
                     texts: ["Dewi", "Mentor", "-", "-", "-"]}];
        }
        function test_cardTexts(data) {
            harness.setMentors(shellController, "[" + data.entry + "]");
            const card = helpers.card(this, page().grid, 0);
            compare([helpers.part(this, card, "mentorName").text,
                     helpers.part(this, card, "mentorPosition").text,
                     helpers.infoText(this, card, "mentorDivision"),
                     helpers.infoText(this, card, "mentorEmail"),
                     helpers.infoText(this, card, "mentorPhone")], data.texts);
        }

        function test_photoOnlyWithAnAddress() {
            harness.setMentors(shellController, "[" + dewi + ',{"name":"Ayu","profile_photo":"'
                               + harness.mediaUrl("photo.png") + '"}]');
            const grid = page().grid;
            const without = helpers.card(this, grid, 0);
            verify(!helpers.part(this, without, "photoButton").visible);
            verify(!helpers.part(this, without, "mentorAvatarArea").enabled);
            verify(helpers.part(this, without, "mentorAvatar").showsInitials);

            const withPhoto = helpers.card(this, grid, 1);
            const link = helpers.part(this, withPhoto, "photoButton");
            verify(link.visible);
            compare(link.text, "Lihat foto");
            mouseClick(helpers.part(this, withPhoto, "mentorAvatar"));
            let viewer = helpers.part(this, shellDialogs, "photoViewerDialog");
            compare(viewer.url, harness.mediaUrl("photo.png"));
            keyClick(Qt.Key_Escape);
            helpers.closed(this, viewer);
            tryVerify(() => findChild(shellDialogs, "photoViewerDialog") === null);
            mouseClick(link);
            viewer = helpers.part(this, shellDialogs, "photoViewerDialog");
            compare(viewer.url, harness.mediaUrl("photo.png"));
            keyClick(Qt.Key_Escape);
            helpers.closed(this, viewer);
        }

        // A click on a mentor's card opens the details; the avatar with a photo keeps its own click,
        // the photo.
        function test_cardClickOpensDetails() {
            harness.setMentors(shellController, '[{"name":"Ayu","profile_photo":"' + harness.mediaUrl("photo.png") + '"}]');
            const card = helpers.card(this, page().grid, 0);
            mouseClick(helpers.part(this, card, "mentorDivision"));
            const dialog = helpers.part(this, shellDialogs, "mentorDetailsDialog");
            tryCompare(dialog, "opened", true);
            compare(dialog.title, "Ayu");
            keyClick(Qt.Key_Escape);
            helpers.closed(this, dialog);
            tryVerify(() => findChild(shellDialogs, "mentorDetailsDialog") === null);
            mouseClick(helpers.part(this, card, "mentorAvatar"));
            const viewer = helpers.part(this, shellDialogs, "photoViewerDialog");
            compare(findChild(shellDialogs, "mentorDetailsDialog"), null);
            keyClick(Qt.Key_Escape);
            helpers.closed(this, viewer);
        }

        // A picture shown once is neither downloaded again nor blanked: not by a reload that leaves the
        // mentor as they were, nor on a page made anew.
        function test_avatarKeptThroughReloadsAndVisits() {
            const address = harness.mediaUrl("photo.png") + "?kept";
            const mentorsJson = "[" + dewi + ',{"name":"Ayu","profile_photo":"' + address + '"}]';
            harness.setMentors(shellController, mentorsJson);
            let shown = page();
            let picture = helpers.part(this, helpers.card(this, shown.grid, 1), "mentorAvatar");
            tryCompare(picture, "status", RoundNetworkImage.Ready);
            const requests = harness.mediaRequests();

            harness.setMentors(shellController, mentorsJson);
            compare(picture.status, RoundNetworkImage.Ready);

            // A page made anew beside it: new cards, new picture items.
            shown = page();
            picture = helpers.part(this, helpers.card(this, shown.grid, 1), "mentorAvatar");
            compare(picture.status, RoundNetworkImage.Ready);
            wait(100);
            compare(harness.mediaRequests(), requests);
        }

        function test_detailsDialog_data() {
            return [{tag: "every field", entry: dewi, title: "Dewi Lestari",
                     values: ["NIP=198701", "Bidang=Teknologi Informasi", "Jabatan=Kepala Seksi",
                              "Email=dewi@lumora.test", "Nomor HP=0813"],
                     certifications: ["CCNA|Cisco", "Ahli K3|"]},
                    {tag: "missing every optional field", entry: '{"name":"Dewi"}', title: "Dewi",
                     values: ["NIP=-", "Bidang=-", "Jabatan=-", "Email=-", "Nomor HP=-"], certifications: []}];
        }
        function test_detailsDialog(data) {
            harness.setMentors(shellController, "[" + data.entry + "]");
            const card = helpers.card(this, page().grid, 0);
            mouseClick(helpers.part(this, card, "detailsButton"));
            const dialog = helpers.part(this, shellDialogs, "mentorDetailsDialog");
            tryCompare(dialog, "opened", true);
            compare(dialog.title, data.title);
            compare(helpers.fieldValues(this, dialog), data.values);
            const column = dialog.contentItem.contentItem.children[0];
            const shown = [];
            let divider = null;
            for (let i = 0; i < column.children.length; ++i) {
                const child = column.children[i];
                if (child.objectName === "certification") {
                    const issuer = findChild(child, "certificationIssuer");
                    shown.push(findChild(child, "certificationName").text + "|" + (issuer.visible ? issuer.text : ""));
                } else if (child.objectName === "certificationsDivider") {
                    divider = child;
                }
            }
            compare(shown, data.certifications);
            compare(divider.visible, data.certifications.length > 0);
            // Modal: a click outside leaves it open; Tutup closes it.
            mouseClick(root, 4, 4);
            wait(50);
            verify(dialog.opened);
            mouseClick(helpers.part(this, dialog.footer, "primaryButton"));
            helpers.closed(this, dialog);
        }
    }

    TestCase {
        id: viewer
        name: "PhotoViewer"
        when: windowShown

        function show(name) {
            const dialog = shellDialogs.showNetworkPhoto(name.length === 0 || name.indexOf(":") > 0
                                                         ? name : harness.mediaUrl(name));
            verify(dialog);
            tryCompare(dialog, "opened", true);
            return dialog;
        }

        function close(dialog) {
            keyClick(Qt.Key_Escape);
            helpers.closed(this, dialog);
        }

        function test_pictureShowsFitted() {
            const dialog = show("photo.png");
            const photo = dialog.photo;
            tryCompare(photo, "status", NetworkPhoto.Ready);
            verify(photo.visible);
            compare(photo.pictureSize, Qt.size(400, 200));
            verify(!helpers.part(this, dialog.contentItem, "photoError").visible);
            // Fitted into the viewer with its proportions, centred.
            const view = dialog.contentItem;
            fuzzyCompare(photo.width / photo.height, 2, 0.001);
            verify(photo.width === view.width || photo.height === view.height);
            fuzzyCompare(photo.x + photo.width / 2, view.width / 2, 0.5);
            fuzzyCompare(photo.y + photo.height / 2, view.height / 2, 0.5);
            verify(dialog.width <= 900 && dialog.height <= 700);
            compare(dialog.title, "");
            verify(!harness.tokenSentToMedia());
            close(dialog);
        }

        function test_noPicture_data() {
            return [{tag: "a PDF", name: "report.pdf", requested: true},
                    {tag: "a 404", name: "missing.png", requested: true},
                    {tag: "an SVG named .png", name: "drawing.png", requested: true},
                    {tag: "a file address", name: "file:///etc/hostname", requested: false},
                    {tag: "a data address", name: "data:image/png;base64,iVBORw0KGgo=", requested: false},
                    {tag: "no address", name: "", requested: false}];
        }
        function test_noPicture(data) {
            const before = harness.mediaRequests();
            const dialog = show(data.name);
            const error = helpers.part(this, dialog.contentItem, "photoError");
            tryVerify(() => error.visible);
            compare(error.title, "Foto tidak dapat dimuat");
            verify(!dialog.photo.visible);
            compare(harness.mediaRequests() > before, data.requested);
            verify(!harness.tokenSentToMedia());
            close(dialog);
        }

        function test_zoomKeysStayWithinTheirBounds() {
            const dialog = show("photo.png");
            tryCompare(dialog.photo, "status", NetworkPhoto.Ready);
            const view = dialog.view;
            const fitted = dialog.photo.width;
            keyClick(Qt.Key_Plus);
            fuzzyCompare(view.zoom, 1.25, 0.001);
            fuzzyCompare(dialog.photo.width, fitted * 1.25, 0.5);
            for (let i = 0; i < 20; ++i)
                keyClick(Qt.Key_Plus);
            compare(view.zoom, 5);
            for (let i = 0; i < 30; ++i)
                keyClick(Qt.Key_Minus);
            compare(view.zoom, 0.8);
            keyClick(Qt.Key_0);
            compare(view.zoom, 1);
            fuzzyCompare(dialog.photo.width, fitted, 0.5);
            close(dialog);
        }

        function test_pointerZoomAndPan() {
            const dialog = show("photo.png");
            tryCompare(dialog.photo, "status", NetworkPhoto.Ready);
            const view = dialog.view;
            const area = dialog.contentItem;
            mouseDoubleClickSequence(area, area.width / 2, area.height / 2);
            tryCompare(view, "zoom", 2);
            mouseDoubleClickSequence(area, area.width / 2, area.height / 2);
            tryCompare(view, "zoom", 1);
            mouseWheel(area, area.width / 4, area.height / 2, 0, 120 * 20);
            tryCompare(view, "zoom", 5);
            const before = dialog.photo.x;
            mouseDrag(area, area.width / 2, area.height / 2, 60, 0);
            verify(dialog.photo.x > before, dialog.photo.x + " > " + before);
            mouseWheel(area, area.width / 4, area.height / 2, 0, -120 * 40);
            tryCompare(view, "zoom", 0.8);
            close(dialog);
        }

        function test_closes_data() {
            return [{tag: "Tutup", how: "button"}, {tag: "click outside", how: "outside"}];
        }
        function test_closes(data) {
            const dialog = show("photo.png");
            if (data.how === "button") {
                const button = helpers.part(this, dialog.footer, "primaryButton");
                compare(button.text, "Tutup");
                mouseClick(button);
            } else {
                mouseClick(root, 4, 4);
            }
            helpers.closed(this, dialog);
        }
    }
}
