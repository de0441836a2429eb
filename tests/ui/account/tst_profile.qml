import QtQuick
import QtTest
import Lumora
import Lumora.Controls

Item {
    id: root
    width: 1280
    height: 820

    readonly property string mentorJson: '{"id":7,"name":"Sari","email":"sari@lumora.test","role":"mentor",'
        + '"phone_number":"","mentor_division":"Jaringan"}'

    ShellTestCase {
        id: test
        name: "Profile"
        host: root

        function cleanup() {
            root.width = 1280;
            root.height = 820;
        }

        function openProfile(userJson) {
            return openShell("Profil", harness.signIn(userJson));
        }

        function rowValue(name) {
            return part(page(), name).value;
        }

        function editDialog() {
            mouseClick(part(page(), "editProfileButton"));
            return openedDialog("editProfileDialog");
        }

        function field(dialog, name) {
            return part(part(dialog.contentItem, name), "textBox");
        }

        function retype(box, text) {
            box.forceActiveFocus();
            box.selectAll();
            keyClick(Qt.Key_Delete);
            for (const c of text)
                keyClick(c);
        }

        function test_rows_data() {
            return [
                {tag: "mentor", user: mentorJson,
                 rows: {nameRow: "Sari", emailRow: "sari@lumora.test", roleRow: "Mentor",
                        phoneRow: "", nipRow: "-", divisionRow: "Jaringan", positionRow: "-"}},
                {tag: "admin", user: '{"id":1,"name":"Adi","email":"adi@lumora.test","role":"admin"}',
                 rows: {nameRow: "Adi", roleRow: "Admin", phoneRow: "-"}},
                {tag: "companion", user: '{"id":2,"name":"Bu Rina","role":"guru_pendamping","phone":"0813",'
                                         + '"nip":"99"}',
                 rows: {emailRow: "-", roleRow: "Guru / Dosen Pendamping", phoneRow: "0813"}}
            ];
        }
        function test_rows(data) {
            openProfile(data.user);
            for (const name in data.rows)
                compare(rowValue(name), data.rows[name], name);
            const mentor = data.tag === "mentor";
            for (const name of ["nipRow", "divisionRow", "positionRow"])
                compare(part(page(), name).visible, mentor, name);
            const avatar = part(page(), "profileAvatar");
            compare(avatar.width, 96);
            compare(avatar.height, 96);
            compare(part(page(), "profileSection").title, "Profil akun");
        }

        // A NIP too long for the column beside its label goes under it whole, never broken between its
        // digits, in the narrowest window as in a wide one; a short one stays beside its label.
        function test_longNipStaysWhole_data() {
            return [{tag: "500, long", width: 500, nip: "19870315 201001 1 002 3344556677889900", stacked: true},
                    {tag: "500, one long number", width: 500, nip: "1987031520100110023344", stacked: true},
                    {tag: "1280, long", width: 1280, nip: "1987031520100110023344", stacked: false}];
        }
        function test_longNipStaysWhole(data) {
            root.width = data.width;
            openProfile('{"id":7,"name":"Sari","email":"sari@lumora.test","role":"mentor","nip":"' + data.nip + '"}');
            const row = part(page(), "nipRow");
            const value = part(row, "profileFieldValue");
            compare(value.text, data.nip);
            compare(row.stacked, data.stacked);
            // Every word on one line: the value breaks between words only.
            const words = data.nip.split(" ").length;
            verify(value.lineCount <= words, value.lineCount + " lines for " + words + " words");
            if (words === 1)
                compare(value.lineCount, 1);
        }

        // Saved: the dialog closes, and the page, the pane header and the store show the new values;
        // the next start shows them too.
        function test_saveShowsEverywhere() {
            openProfile(mentorJson);
            harness.answer("profile/", 200, '{"success":true,"data":{"id":7,"name":"Sari Dewi",'
                           + '"email":"sari@lumora.test","role":"mentor","phone":"0812","posisi_jabatan":"Koordinator"}}');
            const dialog = editDialog();
            compare(dialog.title, "Edit profil");
            compare(field(dialog, "nameField").text, "Sari");
            compare(field(dialog, "phoneField").text, "");
            compare(field(dialog, "nipField").text, "");
            compare(field(dialog, "divisionField").text, "Jaringan");
            verify(field(dialog, "nameField").activeFocus);

            retype(field(dialog, "nameField"), "Sari Dewi");
            retype(field(dialog, "positionField"), "Koordinator");
            compare(dialog.controller.name, "Sari Dewi");
            // Enter in a text box does not save.
            keyClick(Qt.Key_Return);
            wait(100);
            compare(harness.requestCount("profile/"), 0);
            verify(dialog.opened);

            mouseClick(part(dialog.footer, "primaryButton"));
            waitClosed("editProfileDialog");
            compare(harness.requestCount("profile/"), 1);
            tryCompare(part(page(), "nameRow"), "value", "Sari Dewi");
            compare(rowValue("phoneRow"), "0812");
            compare(rowValue("positionRow"), "Koordinator");
            compare(part(shell, "paneUserName").text, "Sari Dewi");
            verify(harness.storedUser().indexOf('"Sari Dewi"') >= 0);

            // The next start: the shell goes with its gate, a new gate reads the same store.
            shell.destroy();
            wait(0);
            openShell("Profil", harness.restart());
            compare(rowValue("nameRow"), "Sari Dewi");
            compare(rowValue("positionRow"), "Koordinator");
            compare(part(shell, "paneUserName").text, "Sari Dewi");
        }

        function test_fieldsAndButtons_data() {
            return [{tag: "mentor", user: mentorJson, staff: true},
                    {tag: "admin", user: '{"id":1,"name":"Adi","email":"adi@lumora.test","role":"admin"}',
                     staff: false}];
        }
        function test_fieldsAndButtons(data) {
            openProfile(data.user);
            const dialog = editDialog();
            for (const name of ["nameField", "emailField", "phoneField"])
                verify(part(dialog.contentItem, name).visible, name);
            for (const name of ["nipField", "divisionField", "positionField"])
                compare(part(dialog.contentItem, name).visible, data.staff, name);
            const cancel = part(dialog.footer, "closeButton");
            const save = part(dialog.footer, "primaryButton");
            compare(cancel.text, "Batal");
            compare(save.text, "Simpan");
            verify(cancel.x < save.x, "Batal stands left of Simpan");
            verify(dialog.width <= 368);
            // From the last text box, Tab reaches "Batal" before "Simpan".
            const last = field(dialog, data.staff ? "positionField" : "phoneField");
            last.forceActiveFocus();
            keyClick(Qt.Key_Tab);
            verify(cancel.activeFocus);
            keyClick(Qt.Key_Tab);
            verify(save.activeFocus);
            keyClick(Qt.Key_Space);  // a keyboard save works too (nothing changed, still sent)
            waitClosed("editProfileDialog");
            compare(harness.requestCount("profile/"), 1);
        }

        function test_cancelSendsNothing() {
            openProfile(mentorJson);
            const dialog = editDialog();
            retype(field(dialog, "nameField"), "Lain");
            mouseClick(part(dialog.footer, "closeButton"));
            waitClosed("editProfileDialog");
            compare(harness.requestCount("profile/"), 0);
            compare(rowValue("nameRow"), "Sari");
        }

        function test_failureKeepsDialog_data() {
            return [{tag: "blank e-mail", email: "  ", status: 200, body: '{}',
                     message: "Nama dan email wajib diisi.", requests: 0},
                    {tag: "refused", email: "dipakai@lumora.test", status: 422,
                     body: '{"success":false,"message":"Email sudah digunakan oleh akun lain."}',
                     message: "Email sudah digunakan oleh akun lain.", requests: 1}];
        }
        function test_failureKeepsDialog(data) {
            root.height = 600;
            openProfile(mentorJson);
            harness.answer("profile/", data.status, data.body);
            const dialog = editDialog();
            const error = part(dialog.contentItem, "editProfileError");
            verify(!error.visible);
            retype(field(dialog, "emailField"), data.email);
            mouseClick(part(dialog.footer, "primaryButton"));
            tryCompare(error, "visible", true);
            compare(error.title, "Profil gagal disimpan");
            compare(error.message, data.message);
            compare(harness.requestCount("profile/"), data.requests);
            verify(dialog.opened);
            // In view, also when the fields fill a short window.
            const scroller = dialog.contentItem;
            tryVerify(() => scroller.contentY + scroller.height >= error.y + error.height - 1);
            compare(field(dialog, "emailField").text, data.email);
            verify(part(dialog.footer, "primaryButton").enabled);
            verify(part(dialog.footer, "closeButton").enabled);
            compare(rowValue("emailRow"), "sari@lumora.test");
        }

        // While saving: "Menyimpan...", both buttons off, the text boxes still editable. Escape closes
        // the dialog and the accepted change still shows.
        function test_escapeWhileSaving() {
            openProfile(mentorJson);
            harness.answer("profile/", 200, '{"success":true}', 600);
            const dialog = editDialog();
            retype(field(dialog, "phoneField"), "0899");
            mouseClick(part(dialog.footer, "primaryButton"));
            const save = part(dialog.footer, "primaryButton");
            tryCompare(save, "text", "Menyimpan...");
            verify(!save.enabled);
            verify(!part(dialog.footer, "closeButton").enabled);
            const phone = field(dialog, "phoneField");
            verify(phone.enabled && !phone.readOnly);
            phone.forceActiveFocus();
            keyClick(Qt.Key_Escape);
            waitClosed("editProfileDialog");
            compare(rowValue("phoneRow"), "");
            tryCompare(part(page(), "phoneRow"), "value", "0899", 5000);
        }
    }
}
