import QtQuick
import QtQuick.Layouts
import Lumora

// The login screen: the logo and headline beside the sign-in card, centred on the mica background,
// at most 980 wide with a 32-px margin, scrolling when the window is small. Where the window is too
// narrow for both side by side, the headline stands above the card.
Rectangle {
    id: screen

    required property SessionGate gate
    readonly property LoginController controller: login

    readonly property int cardWidth: 390
    readonly property int gap: 32
    readonly property int margin: 32
    // The headline needs room for its words; below that the two parts are stacked.
    readonly property bool stacked: content.width < cardWidth + gap + 260

    color: Theme.micaBackground

    // Keeps the focused control in view when the window is too small for the whole screen.
    function ensureVisible(item) {
        const top = item.mapToItem(scroller.contentItem, 0, 0).y - 8;
        const bottom = top + item.height + 16;
        if (top < scroller.contentY)
            scroller.contentY = Math.max(0, top);
        else if (bottom > scroller.contentY + scroller.height)
            scroller.contentY = Math.min(scroller.contentHeight - scroller.height, bottom - scroller.height);
    }

    LoginController {
        id: login
        gate: screen.gate
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, layout.implicitHeight + 2 * screen.margin)
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Item {
            id: content
            width: Math.min(scroller.width - 2 * screen.margin, 980)
            height: layout.implicitHeight
            x: (scroller.width - width) / 2
            y: Math.max(screen.margin, (scroller.contentHeight - height) / 2)

            GridLayout {
                id: layout
                width: parent.width
                columns: screen.stacked ? 1 : 2
                columnSpacing: screen.gap
                rowSpacing: 24

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.maximumWidth: screen.stacked ? screen.cardWidth : Number.POSITIVE_INFINITY
                    Layout.alignment: screen.stacked ? Qt.AlignHCenter : Qt.AlignVCenter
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

                Card {
                    objectName: "loginCard"
                    Layout.preferredWidth: screen.cardWidth
                    Layout.maximumWidth: content.width
                    Layout.alignment: Qt.AlignVCenter | Qt.AlignHCenter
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

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 0
                            FieldLabel {
                                text: "Email"
                            }
                            TextBox {
                                id: emailField
                                objectName: "emailField"
                                onActiveFocusChanged: if (activeFocus) screen.ensureVisible(emailField)
                                Layout.fillWidth: true
                                iconName: "mail"
                                placeholderText: "nama@instansi.ac.id"
                                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                                focus: true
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
                                onActiveFocusChanged: if (activeFocus) screen.ensureVisible(passwordField)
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
                            onActiveFocusChanged: if (activeFocus) screen.ensureVisible(loginButton)
                            Layout.fillWidth: true
                            text: login.busy ? "Santai dulu..." : "Login"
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
}
