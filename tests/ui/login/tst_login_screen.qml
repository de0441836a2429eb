import QtQuick
import QtTest
import Lumora

Item {
    id: root
    width: 1280
    height: 820

    readonly property string userJson: '{"id":7,"name":"Sari","email":"sari@lumora.test","role":"%1"}'

    function loginAnswer(role) {
        return '{"success":true,"data":{"token":"t-1","refresh_token":"r-1","expires_in":3600,"user":'
                + userJson.arg(role) + '}}';
    }

    Component {
        id: loginScreen
        WindowsLogin {
            anchors.fill: parent
        }
    }

    Component {
        id: shellView
        WindowsShell {
            anchors.fill: parent
        }
    }

    TestCase {
        id: test
        name: "LoginScreen"
        when: windowShown

        property var screen
        property var gate

        function init() {
            gate = harness.newGate();
            tryCompare(gate, "view", SessionGate.Login);
            screen = createTemporaryObject(loginScreen, root, {gate: gate});
            verify(screen);
        }

        function part(name) {
            const item = findChild(screen, name);
            verify(item, name);
            return item;
        }

        function type(fieldName, text) {
            const field = part(fieldName);
            mouseClick(field);
            verify(field.activeFocus);
            for (const c of text)
                keyClick(c);
        }

        function test_typingFillsTheController() {
            type("emailField", "sari@lumora.test");
            type("passwordField", "abc");
            compare(screen.controller.email, "sari@lumora.test");
            compare(screen.controller.password, "abc");
            const password = part("passwordField");
            compare(password.displayText, "•••");
            // The characters show only while the reveal button is held.
            const reveal = findChild(password, "revealButton");
            mousePress(reveal);
            compare(password.displayText, "abc");
            mouseRelease(reveal);
            compare(password.displayText, "•••");
        }

        function test_enterSubmits_data() {
            return [{tag: "in the e-mail box", field: "emailField"},
                    {tag: "in the password box", field: "passwordField"}];
        }
        function test_enterSubmits(data) {
            harness.answerWith(401, '{"message":"Email atau password salah."}');
            const before = harness.loginRequests;
            type("emailField", " sari@lumora.test ");
            type("passwordField", "rahasia");
            mouseClick(part(data.field));
            keyClick(Qt.Key_Return);
            tryCompare(harness, "loginRequests", before + 1);
            compare(JSON.parse(harness.lastLoginBody()).email, "sari@lumora.test");
            const bar = part("errorBar");
            tryCompare(bar, "visible", true);
            compare(findChild(bar, "infoBarMessage").text, "Email atau password salah.");
        }

        function test_busyState() {
            harness.answerWith(200, loginAnswer("peserta"), 400);
            type("emailField", "sari@lumora.test");
            type("passwordField", "rahasia");
            const button = part("loginButton");
            compare(button.text, "Login");
            mouseClick(button);
            tryCompare(button, "busy", true);
            compare(button.text, "Santai dulu...");
            compare(button.enabled, false);
            verify(part("emailField").enabled && part("passwordField").enabled);
            tryCompare(button, "busy", false, 3000);
            compare(button.text, "Login");
            compare(button.enabled, true);
        }

        function test_errorBar() {
            const bar = part("errorBar");
            compare(bar.visible, false);
            mouseClick(part("loginButton"));
            compare(bar.visible, true);
            compare(findChild(bar, "infoBarTitle").text, "Login gagal");
            compare(findChild(bar, "infoBarMessage").text, "Email dan password wajib diisi.");

            harness.answerWith(200, loginAnswer("peserta"), 300);
            type("emailField", "sari@lumora.test");
            type("passwordField", "rahasia");
            keyClick(Qt.Key_Return);
            // The old message goes as soon as the attempt passes validation.
            tryCompare(bar, "visible", false);
            tryCompare(findChild(bar, "infoBarMessage"), "text",
                       "Versi Windows hanya untuk Mentor, Admin, dan Guru / Dosen Pendamping.", 3000);
            compare(bar.visible, true);
            compare(gate.view, SessionGate.Login);

            harness.answerWith(200, '{"success":true}');
            keyClick(Qt.Key_Return);
            tryCompare(findChild(bar, "infoBarMessage"), "text",
                       "Login gagal: FormatException: Respons login tidak valid.", 3000);
        }

        // In a small window the headline stands above the card and the focused field is scrolled into view.
        function test_smallWindowKeepsFocusInView() {
            screen.anchors.fill = undefined;
            screen.width = 500;
            screen.height = 368;
            const card = part("loginCard");
            const headline = part("headline");
            waitForRendering(screen);
            verify(card.mapToItem(screen, 0, 0).y > headline.mapToItem(screen, 0, 0).y + headline.height);
            const button = part("loginButton");
            button.forceActiveFocus();
            const y = button.mapToItem(screen, 0, 0).y;
            verify(y >= 0 && y + button.height <= screen.height, "button at " + y);
        }

        // A signed-in session shows the user in the shell's pane and "Keluar" returns to the login screen.
        function test_signedInShell() {
            harness.answerWith(200, loginAnswer("guru_pendamping"));
            type("emailField", "sari@lumora.test");
            type("passwordField", "rahasia");
            keyClick(Qt.Key_Return);
            tryCompare(gate, "view", SessionGate.Shell, 3000);

            const shell = createTemporaryObject(shellView, root, {gate: gate});
            compare(findChild(shell, "paneUserName").text, "Sari");
            compare(findChild(shell, "paneRoleLabel").text, "Guru / Dosen Pendamping");
            harness.answerWith(200, '{"success":true}');
            mouseClick(findChild(shell, "navigationFooter"));
            tryCompare(gate, "view", SessionGate.Login, 3000);
            compare(findChild(shell, "signOutError").visible, false);
        }
    }
}
