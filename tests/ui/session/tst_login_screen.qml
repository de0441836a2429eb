import QtQuick
import QtQuick.Window
import QtTest
import Lumora
import Lumora.Controls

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

    Component {
        id: gateViewComponent
        SessionGateView {
            anchors.fill: parent
            focus: true
        }
    }

    // A window of its own that is not shown yet, with the gate's view inside.
    Component {
        id: hiddenWindowComponent
        Window {
            property alias view: gateView
            property alias gate: gateView.gate
            width: 800
            height: 600
            visible: false
            SessionGateView {
                id: gateView
                anchors.fill: parent
                focus: true
                gate: null
            }
        }
    }

    TestCase {
        id: test
        name: "LoginScreen"
        when: windowShown

        property var screen
        property var gate

        function init() {
            gate = harness.signedOutGate();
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
            const before = harness.requestCount("auth/login/");
            type("emailField", " sari@lumora.test ");
            type("passwordField", "rahasia");
            mouseClick(part(data.field));
            keyClick(Qt.Key_Return);
            tryVerify(() => harness.requestCount("auth/login/") === before + 1);
            compare(JSON.parse(harness.lastBody("auth/login/")).email, "sari@lumora.test");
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

        // Whatever the window's size and however many lines the error takes, the card and what it
        // holds stand on whole pixels (a half-pixel position smears their 1-px borders).
        function test_cardOnWholePixels_data() {
            return [{tag: "odd width and height", width: 1281, height: 789},
                    {tag: "even", width: 1280, height: 788},
                    {tag: "narrow and odd", width: 501, height: 369},
                    {tag: "side by side, odd", width: 777, height: 555}];
        }
        function test_cardOnWholePixels(data) {
            screen.anchors.fill = undefined;
            screen.width = data.width;
            screen.height = data.height;
            harness.answerWith(401, '{"message":"Email atau password salah. Periksa kembali alamat email dan password Anda, lalu coba lagi."}');
            // The fields may be below the fold: reach them from the keyboard.
            for (const [name, text] of [["emailField", "sari@lumora.test"], ["passwordField", "rahasia"]]) {
                part(name).forceActiveFocus();
                for (const c of text)
                    keyClick(c);
            }
            keyClick(Qt.Key_Return);
            const bar = part("errorBar");
            tryCompare(bar, "visible", true, 3000);
            const message = findChild(bar, "infoBarMessage");
            verify(message.lineCount >= 2, "the message takes " + message.lineCount + " line(s)");
            waitForRendering(screen);
            for (const name of ["loginCard", "errorBar", "loginButton", "emailField"]) {
                const item = part(name);
                const at = item.mapToItem(null, 0, 0);
                verify(Number.isInteger(at.x) && Number.isInteger(at.y), name + " at " + at.x + ", " + at.y);
                verify(Number.isInteger(item.width) && Number.isInteger(item.height),
                       name + " is " + item.width + " x " + item.height);
            }
        }

        // The window shows a scroll indicator exactly when the screen is taller than the window.
        function test_scrollIndicatorWhenTheScreenDoesNotFit_data() {
            return [{tag: "small window", width: 500, height: 368, shown: true},
                    {tag: "start size", width: 1280, height: 788, shown: false}];
        }
        function test_scrollIndicatorWhenTheScreenDoesNotFit(data) {
            screen.anchors.fill = undefined;
            screen.width = data.width;
            screen.height = data.height;
            const bar = part("loginScrollBar");
            tryCompare(bar, "visible", data.shown);
            if (data.shown)
                verify(bar.size < 1);
        }

        // A screen that opens in a small window shows the field the caret is in.
        function test_aSmallWindowShowsTheFocusedField() {
            const holder = createTemporaryQmlObject("import QtQuick; FocusScope { width: 500; height: 368; focus: true }", root);
            const small = createTemporaryObject(loginScreen, holder, {gate: gate, focus: true});
            const email = findChild(small, "emailField");
            tryCompare(email, "activeFocus", true);
            waitForRendering(small);
            tryVerify(() => {
                const y = email.mapToItem(small, 0, 0).y;
                return y >= 0 && y + email.height <= small.height;
            }, 1000, "the e-mail box is at " + email.mapToItem(small, 0, 0).y);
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

    // The gate's view as the window shows it: the keyboard goes to the screen that is shown, without
    // a click or a Tab first.
    TestCase {
        name: "GateView"
        when: windowShown

        // Typing goes to the test's window, also after a test showed a window of its own.
        function init() {
            root.Window.window.requestActivate();
            tryCompare(root.Window.window, "active", true);
        }

        function typeText(text) {
            for (const c of text)
                keyClick(c);
        }

        function focusedItem() {
            return root.Window.activeFocusItem;
        }

        function test_aFreshLoginScreenTakesTypingAtOnce() {
            const gate = harness.signedOutGate();
            const view = createTemporaryObject(gateViewComponent, root, {gate: gate});
            tryCompare(gate, "view", SessionGate.Login);
            const email = findChild(view, "emailField");
            verify(email);
            tryCompare(email, "activeFocus", true);
            typeText("sari@lumora.test");
            compare(email.text, "sari@lumora.test");
            keyClick(Qt.Key_Tab);
            typeText("rahasia");
            compare(findChild(view, "passwordField").text, "rahasia");
        }

        // With the e-mail already given, typing starts in the password box.
        function test_theFirstFieldIsThePasswordOnceTheEmailIsGiven() {
            const gate = harness.signedOutGate();
            const view = createTemporaryObject(gateViewComponent, root, {gate: gate});
            tryCompare(gate, "view", SessionGate.Login);
            const screen = findChild(view, "loginScreen");
            typeText("sari@lumora.test");
            findChild(view, "loginButton").forceActiveFocus();
            screen.focusFirstField();
            verify(findChild(view, "passwordField").activeFocus);
        }

        // Signing in puts the keyboard on the selected navigation entry; signing out brings back a
        // login screen that takes typing at once.
        function test_focusFollowsSignInAndSignOut() {
            const gate = harness.signedOutGate();
            const view = createTemporaryObject(gateViewComponent, root, {gate: gate});
            tryCompare(gate, "view", SessionGate.Login);
            harness.answerWith(200, root.loginAnswer("mentor"));
            tryVerify(() => findChild(view, "emailField").activeFocus);
            typeText("sari@lumora.test");
            keyClick(Qt.Key_Tab);
            typeText("rahasia");
            keyClick(Qt.Key_Return);
            tryCompare(gate, "view", SessionGate.Shell, 3000);

            tryVerify(() => focusedItem() && focusedItem().selected === true, 3000,
                      "the selected entry has the focus, not " + focusedItem());
            const first = focusedItem();
            keyClick(Qt.Key_Down);
            verify(focusedItem() !== first && focusedItem().text.length > 0, "Down moves to the next entry");
            keyClick(Qt.Key_Return);
            verify(focusedItem().selected, "Enter opens the entry");

            harness.answerWith(200, '{"success":true}');
            mouseClick(findChild(view, "navigationFooter"));
            tryCompare(gate, "view", SessionGate.Login, 3000);
            tryVerify(() => findChild(view, "emailField") && findChild(view, "emailField").activeFocus);
            typeText("lagi@lumora.test");
            compare(findChild(view, "emailField").text, "lagi@lumora.test");
        }

        // The view changes while the window has never been shown; its first frame on screen must show
        // the new view, not the progress ring it was built with.
        function test_aViewChangedBeforeTheFirstExposeIsShown() {
            const gate = harness.signedOutGate();
            const window = createTemporaryObject(hiddenWindowComponent, root, {gate: gate});
            compare(gate.view, SessionGate.Restoring);
            verify(findChild(window.view, "restoringView"));
            tryCompare(gate, "view", SessionGate.Login);
            const card = findChild(window.view, "loginCard");
            verify(card);
            swappedSpy.target = window;
            swappedSpy.clear();
            window.visible = true;
            tryVerify(() => swappedSpy.count > 0, 3000, "no frame was presented");
            const inside = card.mapToItem(null, 8, card.height / 2);
            tryVerify(() => Qt.colorEqual(harness.shownPixel(window, inside.x, inside.y), Theme.cardColor), 3000,
                      "the window shows " + harness.shownPixel(window, inside.x, inside.y) + ", not the login card");
            window.visible = false;
            root.Window.window.requestActivate();
        }

        SignalSpy {
            id: swappedSpy
            signalName: "frameSwapped"
        }
    }
}
