import QtQuick
import Lumora.Controls

// A button that stands pressed in while `checked`: the accent fill, the standard look otherwise.
// Its owner sets `checked` (a click only reports itself), so that a row of them can follow one
// choice. Screen readers hear a toggle button and its state: a checkable Templates button would
// call itself a check box.
ButtonBase {
    accentFilled: checked
    Accessible.role: Accessible.Button
    Accessible.checkable: true
    Accessible.checked: checked
}
