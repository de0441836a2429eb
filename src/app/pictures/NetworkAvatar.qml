import QtQuick
import Lumora.components
import Lumora.pictures
import Lumora.Controls

// A round picture of a person from the service, or their initials on a grey circle (RoundAvatar:
// one item that draws either). Nothing shows while the picture loads; no address, an address that is
// not http or https, or a failed load shows the initials.
RoundAvatar {
    id: avatar

    property string name

    width: implicitWidth
    height: implicitHeight
    initials: TextRules.initials(name)
    dark: Theme.dark
    Accessible.role: Accessible.Graphic
    Accessible.name: name
}
