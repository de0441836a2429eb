import QtQuick
import Lumora.account
import Lumora.components
import Lumora.Controls

// "Tentang Lumora": what the console is, the installed version (fixed when it was built, whatever the
// service publishes) and what it is made with. "Tutup" or Escape closes it.
ContentDialog {
    id: dialog
    objectName: "aboutDialog"

    readonly property var techStack: ["C++ / Qt Quick", "Fluent Design", "Win32/DWM", "REST API",
                                      "Windows CredMan"]

    title: "Tentang Lumora"
    primaryButtonText: "Tutup"

    contentItem: Column {
        objectName: "aboutContent"
        spacing: 12

        TextBlock {
            width: parent.width
            textStyle: Theme.subtitle
            text: "Lumora: The Internship Workspace"
        }
        TextBlock {
            width: parent.width
            text: "Monitoring aktivitas peserta magang dan penilaian logbook pekerjaan."
        }
        Column {
            width: parent.width
            DetailRow { width: parent.width; label: "Versi"; value: AppVersion.text }
            DetailRow { width: parent.width; label: "Platform"; value: "Windows x64" }
            DetailRow { width: parent.width; label: "Pengguna"; value: "Mentor, Admin, dan Pembimbing" }
        }
        TextBlock {
            width: parent.width
            textStyle: Theme.bodyStrong
            text: "Tech stack"
            Accessible.role: Accessible.Heading
        }
        Column {
            objectName: "techStack"
            width: parent.width
            spacing: 6
            Repeater {
                model: dialog.techStack
                Row {
                    required property string modelData
                    spacing: 8
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData
                    FluentIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        name: "checkmark"
                        color: Theme.success
                    }
                    TextBlock {
                        anchors.verticalCenter: parent.verticalCenter
                        wrapMode: Text.NoWrap
                        text: parent.modelData
                    }
                }
            }
        }
    }
}
