import QtQuick
import QtQuick.Layouts
import Lumora

// Every control of the Fluent layer on one page, for screenshots and for looking at a theme.
WindowFrame {
    id: gallery

    Flickable {
        contentHeight: column.implicitHeight + 48
        clip: true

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
                IconButton { iconName: "arrow_clockwise"; text: "Muat data terbaru" }
                ProgressRing {}
            }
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
