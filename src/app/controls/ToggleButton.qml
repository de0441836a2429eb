import QtQuick
import Lumora.Controls

// A button that stays pressed in: the accent fill while checked, the standard look otherwise. Screen
// readers hear a toggle button and its state. A row of them makes filter chips.
ButtonBase {
    checkable: true
    accentFilled: checked
    Accessible.checkable: true
    Accessible.checked: checked
}
