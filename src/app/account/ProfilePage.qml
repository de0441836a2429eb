import QtQuick
import Lumora.account
import Lumora.components
import Lumora.pictures
import Lumora.shell
import Lumora.Controls

// The signed-in user's own account: the avatar (96 across) beside name, e-mail, role and phone, for a
// mentor also NIP, bidang and jabatan; then "Edit profil". "-" stands only for an absent value, an
// empty one shows empty. The page follows the shell's user, so a saved edit shows as soon as the
// store has it.
Item {
    id: page
    objectName: "profilePage"

    required property ShellController shell
    required property ShellDialogs dialogs

    readonly property var user: shell.user
    readonly property int avatarRadius: 48
    readonly property int avatarGap: 24

    // An optional field of the user: undefined when absent.
    function shown(value) {
        return value === undefined || value === null ? "-" : value;
    }

    implicitHeight: section.implicitHeight

    Section {
        id: section
        objectName: "profileSection"
        width: parent.width
        title: "Profil akun"

        Column {
            width: parent.width
            spacing: 8

            Item {
                width: parent.width
                height: Math.max(avatar.height, fields.height)

                UserAvatar {
                    id: avatar
                    objectName: "profileAvatar"
                    radius: page.avatarRadius
                    user: page.user
                }

                Column {
                    id: fields
                    objectName: "profileFields"
                    anchors { left: avatar.right; leftMargin: page.avatarGap; right: parent.right }

                    ProfileField {
                        objectName: "nameRow"
                        width: parent.width
                        label: "Nama"
                        value: page.user.name
                    }
                    ProfileField {
                        objectName: "emailRow"
                        width: parent.width
                        label: "Email"
                        value: page.user.email
                    }
                    ProfileField {
                        objectName: "roleRow"
                        width: parent.width
                        label: "Peran"
                        value: page.user.roleLabel
                    }
                    ProfileField {
                        objectName: "phoneRow"
                        width: parent.width
                        label: "Nomor HP"
                        value: page.shown(page.user.phoneNumber)
                    }
                    ProfileField {
                        objectName: "nipRow"
                        width: parent.width
                        visible: page.user.isMentor
                        label: "NIP"
                        value: page.shown(page.user.mentorNip)
                    }
                    ProfileField {
                        objectName: "divisionRow"
                        width: parent.width
                        visible: page.user.isMentor
                        label: "Bidang"
                        value: page.shown(page.user.mentorDivision)
                    }
                    ProfileField {
                        objectName: "positionRow"
                        width: parent.width
                        visible: page.user.isMentor
                        label: "Jabatan"
                        value: page.shown(page.user.mentorPosition)
                    }
                }
            }

            FilledButton {
                objectName: "editProfileButton"
                text: "Edit profil"
                iconName: "edit"
                onClicked: page.dialogs.editProfile()
            }
        }
    }
}
