import Lumora.Controls

// The standard button: neutral fill with a thin stroke.
ButtonBase {
    accentFilled: false
}
