import Lumora.Controls

// The accent-filled button for the main action of a screen or dialog.
ButtonBase {
    accentFilled: true
}
