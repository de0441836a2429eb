import QtQuick
import QtQuick.Window
import Lumora.saving

// Asks where a file goes, the way this platform asks (SaveFileRequest): Windows' own dialog, the
// desktop portal's, or the console's own SaveFileDialog. `chosen(file)` reports the answer; "Batal"
// reports nothing.
Item {
    id: flow

    property alias title: request.title
    property alias fileName: request.fileName
    property alias suffix: request.suffix
    property alias filterName: request.filterName
    readonly property alias request: request
    // The console's own dialog while it is open.
    property SaveFileDialog dialog: null

    signal chosen(url file)

    function open() {
        request.start();
    }

    SaveFileRequest {
        id: request
        window: flow.Window.window
        onChosen: file => flow.chosen(file)
        onOwnDialogWanted: {
            const dialog = ownDialog.createObject(flow, {
                title: request.title,
                folder: request.folder,
                fileName: request.fileName,
                suffix: request.suffix,
                filterName: request.filterName
            });
            if (!dialog) {
                console.warn("Lumora: the save dialog could not be made: " + ownDialog.errorString());
                request.finish("");
                return;
            }
            flow.dialog = dialog;
            dialog.closed.connect(() => {
                // Also when the window goes with the dialog open: its controller, or this flow, may
                // be gone first.
                if (!flow || !request)
                    return; // the dialog goes with its parent
                const file = dialog.controller ? dialog.controller.chosenFile : "";
                dialog.destroy();
                flow.dialog = null;
                request.finish(file);
            });
            dialog.open();
        }
        onPlatformDialogWanted: {
            const component = Qt.createComponent("PlatformSaveDialog.qml");
            const dialog = component.createObject(flow, {
                title: request.title,
                suffix: request.suffix,
                filterName: request.filterName,
                currentFolder: request.folderUrl,
                selectedFile: request.folderUrl + "/" + request.fileName
            });
            if (!dialog) {
                console.warn("Lumora: the platform's save dialog could not be made: " + component.errorString());
                request.fallBack();
                return;
            }
            dialog.accepted.connect(() => {
                request.finish(dialog.selectedFile);
                dialog.destroy();
            });
            dialog.rejected.connect(() => {
                request.finish("");
                dialog.destroy();
            });
            dialog.open();
        }
    }

    Component {
        id: ownDialog
        SaveFileDialog {}
    }
}
