import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Lumora.session
import Lumora.Controls

// The login screen: the logo and headline beside the sign-in card, centred on the mica background,
// at most 980 wide with a 32-px margin, scrolling when the window is small. Where the window is too
// narrow for both side by side, the headline stands above the card. The screen is a focus scope that
// opens with the caret in the e-mail box, or in the password box when the e-mail is already there.
FocusScope {
    id: screen
    objectName: "loginScreen"

    required property SessionGate gate
    readonly property LoginController controller: login

    readonly property int cardWidth: 390
    readonly property int gap: 32
    readonly property int rowGap: 24
    readonly property int margin: 32
    readonly property real ratio: Screen.devicePixelRatio
    // The room inside the margins, at most 980 wide.
    readonly property real availableWidth: Math.min(width - 2 * margin, 980)
    // The headline needs room for its words; below that the two parts are stacked.
    readonly property bool stacked: availableWidth < cardWidth + gap + 260

    // The caret goes where typing starts: the e-mail box, or the password box once an e-mail is given.
    function focusFirstField() {
        (emailField.length > 0 ? passwordField : emailField).focus = true;
    }

    // After the service ended the session the screen says why, and typing starts in the e-mail box
    // whatever held the keyboard in the shell that went.
    Component.onCompleted: {
        focusFirstField();
        if (screen.gate.notice.length > 0)
            emailField.forceActiveFocus();
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.micaBackground
    }

    // Keeps the focused control in view when the window is too small for the whole screen.
    function ensureVisible(item) {
        scroller.contentY = ScrollRules.contentYToReveal(scroller.contentY, scroller.height, scroller.contentHeight,
                                                         item.mapToItem(scroller.contentItem, 0, 0).y, item.height, 8);
    }

    // The control that has the keyboard, brought into view now and again once the layout has settled
    // (at start the fields have no place yet when the first of them takes the focus) or the window
    // has changed size.
    property Item focusedControl: null
    property bool settling: false
    function keepInView(item) {
        focusedControl = item;
        settling = true;
        ensureVisible(item);
    }
    Connections {
        target: screen.Window.window
        enabled: screen.settling
        function onAfterAnimating() {
            screen.settling = false;
            if (screen.focusedControl && screen.focusedControl.activeFocus)
                screen.ensureVisible(screen.focusedControl);
        }
    }

    LoginController {
        id: login
        gate: screen.gate
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, content.height + 2 * screen.margin)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onHeightChanged: screen.settling = screen.focusedControl !== null
        ScrollBar.vertical: ScrollBar {
            objectName: "loginScrollBar"
        }

        // The headline and the card, laid out by hand so that both stand on whole device pixels
        // (a centring layout would put them on half pixels at odd sizes and smear the card's border).
        Item {
            id: content
            width: screen.stacked ? Math.min(screen.availableWidth, screen.cardWidth) : screen.availableWidth
            height: screen.stacked ? headline.height + screen.rowGap + card.height
                                   : Math.max(headline.height, card.height)
            x: PixelGrid.centred(scroller.width, width, screen.ratio)
            y: Math.max(screen.margin, PixelGrid.centred(scroller.contentHeight, height, screen.ratio))

            ColumnLayout {
                id: headline
                width: screen.stacked ? content.width : content.width - screen.gap - card.width
                height: PixelGrid.ceil(implicitHeight, screen.ratio)
                y: screen.stacked ? 0 : PixelGrid.centred(content.height, height, screen.ratio)
                spacing: 12

                Image {
                    objectName: "logo"
                    Layout.preferredHeight: 72
                    Layout.preferredWidth: 72 * (implicitWidth > 0 ? implicitWidth / Math.max(1, implicitHeight) : 1)
                    source: "image://lumora/branding/logo-final.png"
                    sourceSize.height: 144
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                    Accessible.role: Accessible.Graphic
                    Accessible.name: "Lumora"
                }
                TextBlock {
                    objectName: "headline"
                    Layout.fillWidth: true
                    textStyle: Theme.largeTitle
                    text: "Lumora:\nThe Internship Workspace"
                    Accessible.role: Accessible.Heading
                }
                TextBlock {
                    Layout.fillWidth: true
                    textStyle: Theme.bodyLarge
                    color: Theme.secondaryText
                    text: "Monitoring peserta magang, review logbook, dan feedback pekerjaan"
                }
            }

            // A card is a focus scope of its own: it has to hold the focus for its fields to get it.
            Card {
                id: card
                objectName: "loginCard"
                focus: true
                width: screen.stacked ? content.width : screen.cardWidth
                x: screen.stacked ? 0 : content.width - width
                y: screen.stacked ? headline.height + screen.rowGap
                                  : PixelGrid.centred(content.height, height, screen.ratio)
                padding: 24

                background: Rectangle {
                    color: Theme.cardColor
                    radius: 8
                    border.width: 1
                    border.color: Theme.stroke
                }

                ColumnLayout {
                    width: parent.width
                    spacing: 16

                    TextBlock {
                        Layout.fillWidth: true
                        textStyle: Theme.title
                        text: "Login"
                        Accessible.role: Accessible.Heading
                    }

                    InfoBar {
                        objectName: "noticeBar"
                        Layout.fillWidth: true
                        visible: screen.gate.notice.length > 0 && !login.hasError
                        severity: InfoBar.Warning
                        longLayout: true
                        closable: false
                        title: screen.gate.notice
                        message: ""
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        FieldLabel {
                            text: "Email"
                        }
                        TextBox {
                            id: emailField
                            objectName: "emailField"
                            onActiveFocusChanged: if (activeFocus) screen.keepInView(emailField)
                            Layout.fillWidth: true
                            iconName: "mail"
                            placeholderText: "nama@instansi.ac.id"
                            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                            KeyNavigation.tab: passwordField
                            Accessible.name: "Email"
                            onTextChanged: login.email = text
                            onAccepted: login.submit()
                        }
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        FieldLabel {
                            text: "Password"
                        }
                        PasswordBox {
                            id: passwordField
                            objectName: "passwordField"
                            onActiveFocusChanged: if (activeFocus) screen.keepInView(passwordField)
                            Layout.fillWidth: true
                            iconName: "lock_closed"
                            placeholderText: "Password"
                            KeyNavigation.tab: loginButton
                            Accessible.name: "Password"
                            onTextChanged: login.password = text
                            onAccepted: login.submit()
                        }
                    }

                    InfoBar {
                        objectName: "errorBar"
                        Layout.fillWidth: true
                        visible: login.hasError
                        severity: InfoBar.Error
                        longLayout: true
                        closable: false
                        title: login.errorTitle
                        message: login.errorText
                    }

                    FilledButton {
                        id: loginButton
                        objectName: "loginButton"
                        onActiveFocusChanged: if (activeFocus) screen.keepInView(loginButton)
                        Layout.fillWidth: true
                        text: login.saveText
                        busy: login.busy
                        enabled: !login.busy
                        KeyNavigation.tab: emailField
                        onClicked: login.submit()
                    }
                }
            }
        }
    }
}
