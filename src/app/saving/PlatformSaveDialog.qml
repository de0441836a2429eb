import QtQuick
import QtQuick.Dialogs

// The platform's own save dialog (Windows'), which asks itself before it replaces a file. Made only
// where SaveFileRequest.platformDialogs() holds: elsewhere the toolkit would fall back to a dialog of
// its own in English, and the console shows its own instead.
FileDialog {
    property string suffix
    property string filterName

    fileMode: FileDialog.SaveFile
    nameFilters: suffix.length > 0 ? [filterName + " (*." + suffix + ")"] : []
    defaultSuffix: suffix
}
