import QtQuick
import QtQuick.Layouts
import Lumora
import Lumora.Controls

// Every control of the Fluent layer on one page, for screenshots and for looking at a theme.
// `dialogOpen: true` shows the content dialog as well.
WindowFrame {
    id: gallery

    property bool dialogOpen: false

    Item {
        MenuBar {
            id: menuBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            Menu {
                title: "File"
                MenuItem { text: "Muat ulang data"; iconName: "arrow_clockwise" }
                MenuSeparator {}
                MenuItem { text: "Keluar aplikasi"; iconName: "power" }
            }
            Menu {
                title: "Tampilan"
                MenuItem { text: "Ikuti pengaturan sistem"; iconName: "desktop"; checkable: true; checked: Theme.mode === Theme.System; onTriggered: Theme.mode = Theme.System }
                MenuItem { text: "Terang"; iconName: "weather_sunny"; checkable: true; checked: Theme.mode === Theme.Light; onTriggered: Theme.mode = Theme.Light }
                MenuItem { text: "Gelap"; iconName: "weather_moon"; checkable: true; checked: Theme.mode === Theme.Dark; onTriggered: Theme.mode = Theme.Dark }
            }
        }

        NavigationView {
            id: navigation
            anchors { left: parent.left; right: parent.right; top: menuBar.bottom; bottom: parent.bottom }
            items: [
                { title: "Dashboard", icon: "home" },
                { title: "Peserta", icon: "people" },
                { title: "Review Logbook", icon: "clipboard_task", badge: "12" },
                { title: "Daftar Mentor", icon: "people_team" },
                { title: "Profil", icon: "contact_card" }
            ]
            onItemInvoked: index => currentIndex = index
            footerTitle: "Keluar"
            footerIcon: "sign_out"
            header: Item {
                TextBlock {
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    textStyle: Theme.bodyStrong
                    text: "Nama Pengguna"
                }
            }

            Flickable {
                anchors.fill: parent
                contentHeight: column.implicitHeight + 48
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    x: 24
                    y: 24
                    width: parent.width - 48
                    spacing: 16

                    TextBlock {
                        textStyle: Theme.title
                        text: "Kontrol"
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 12
                        Button { text: "Standar"; iconName: "arrow_clockwise" }
                        FilledButton { text: "Beri nilai"; iconName: "comment_edit" }
                        FilledButton { text: "Santai dulu..."; busy: true; enabled: false }
                        Button { text: "Nonaktif"; enabled: false }
                        HyperlinkButton { text: "Lihat foto" }
                        IconButton { iconName: "arrow_clockwise"; text: "Muat data terbaru" }
                        ProgressRing {}
                        InfoBadge { text: "99+" }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 24
                        ColumnLayout {
                            Layout.maximumWidth: 360
                            Layout.fillWidth: true
                            spacing: 0
                            FieldLabel { text: "Email" }
                            TextBox {
                                Layout.fillWidth: true
                                iconName: "mail"
                                placeholderText: "nama@contoh.id"
                            }
                            Item { implicitHeight: 12 }
                            FieldLabel { text: "Password" }
                            PasswordBox {
                                Layout.fillWidth: true
                                iconName: "lock_closed"
                                placeholderText: "Password"
                                text: "rahasia"
                            }
                        }
                        ColumnLayout {
                            Layout.maximumWidth: 240
                            spacing: 0
                            FieldLabel { text: "Nilai" }
                            ComboBox {
                                Layout.fillWidth: true
                                model: ["A", "B", "C", "D"]
                            }
                            Item { implicitHeight: 12 }
                            FieldLabel { text: "Skor" }
                            Slider {
                                Layout.fillWidth: true
                                from: 0
                                to: 100
                                stepSize: 10
                                value: 70
                            }
                        }
                    }
                    InfoBar {
                        Layout.fillWidth: true
                        severity: InfoBar.Error
                        title: "Login gagal"
                        message: "Email atau password salah."
                    }
                    InfoBar {
                        Layout.fillWidth: true
                        severity: InfoBar.Warning
                        longLayout: true
                        closable: true
                        title: "Data gagal dimuat"
                        message: "Tidak dapat terhubung ke server. Periksa koneksi internet lalu coba lagi."
                    }
                    InfoBar {
                        Layout.fillWidth: true
                        severity: InfoBar.Success
                        title: "Tersimpan"
                        message: "Profil berhasil diperbarui."
                    }
                    InfoBar {
                        Layout.fillWidth: true
                        title: "Versi terbaru"
                        message: "Lumora 1.0.6 sudah versi terbaru."
                    }
                    Card {
                        Layout.fillWidth: true
                        ColumnLayout {
                            anchors.fill: parent
                            TextBlock { textStyle: Theme.subtitle; text: "Kartu" }
                            TextBlock { text: "Isi kartu dengan teks body."; color: Theme.secondaryText }
                        }
                    }
                }
            }
        }

        ContentDialog {
            id: dialog
            visible: gallery.dialogOpen
            title: "Beri nilai"
            primaryButtonText: "Simpan"
            closeButtonText: "Batal"
            contentItem: TextBlock {
                text: "Nilai dan catatan untuk logbook ini akan dikirim ke peserta."
            }
        }
    }
}
