import QtQuick
import Lumora.pictures
import Lumora.Controls

// The signed-in user's avatar: their photo, or their initials.
NetworkAvatar {
    property var user

    name: user ? user.name : ""
    imageUrl: user ? user.profilePhoto : undefined
}
