import QtQuick
import Lumora

// The dialogs the shell's pages and menu open, one function each. A dialog is made from its own file
// when it is opened and destroyed when it closes; it shows the record it was opened with even if the
// shell reloads meanwhile.
Item {
    id: dialogs

    required property ShellController shell

    // Makes a dialog from its file (relative to qml/) over the window and opens it.
    function open(file, properties) {
        const component = Qt.createComponent(Qt.resolvedUrl("../" + file));
        if (component.status !== Component.Ready) {
            console.warn("Lumora: dialog " + file + " could not be made: " + component.errorString());
            return null;
        }
        const dialog = component.createObject(dialogs, properties);
        dialog.closed.connect(() => dialog.destroy());
        dialog.open();
        return dialog;
    }

    // A participant of the participants list or of the dashboard's attendance rows
    // (ParticipantListModel.get(row)).
    function showParticipantDetails(participant) {
        return open("dialogs/ParticipantDetailsDialog.qml", {participant: participant});
    }

    // A mentor of the mentors list (MentorListModel.get(row)).
    function showMentorDetails(mentor) {
        return open("dialogs/MentorDetailsDialog.qml", {mentor: mentor});
    }

    // A picture from the service (a mentor's photo, a logbook's evidence).
    function showNetworkPhoto(url) {
        // A missing address shows the viewer's error like any other address that gives no picture.
        return open("dialogs/PhotoViewerDialog.qml", {url: typeof url === "string" ? url : ""});
    }

    // A logbook of the review list (LogbookListModel.get(row)); a saved review reloads the shell
    // visibly, so the list and the navigation badge show the service's new status. A dialog closed
    // any other way (also while its save runs) changes nothing.
    function reviewLogbook(logbook) {
        const dialog = open("dialogs/ReviewDialog.qml", {shell: dialogs.shell, logbook: logbook});
        if (!dialog)
            return null;
        dialog.photoRequested.connect(url => dialogs.showNetworkPhoto(url));
        dialog.finished.connect(result => {
            if (result === ContentDialog.Primary)
                dialogs.shell.refreshAfterChange();
        });
        return dialog;
    }

    // "Edit profil" on the profile page: the signed-in user as it is now.
    function editProfile() {
        return open("dialogs/EditProfileDialog.qml", {gate: shell.gate});
    }

    // "Cek versi terbaru" in the Bantuan menu. Nothing shows meanwhile; each check shows its own dialog
    // when it ends, and none once the shell has gone.
    function checkForUpdates() {
        versionCheck.start();
    }

    // "Tentang Lumora" in the Bantuan menu.
    function showAbout() {
        return open("dialogs/AboutDialog.qml", {});
    }

    VersionCheck {
        id: versionCheck
        gate: dialogs.shell.gate
        onChecked: result => dialogs.open("dialogs/VersionResultDialog.qml", {
            title: result.title,
            installed: result.installed,
            latest: result.latest,
            publishedAt: result.publishedAt,
            releaseNotes: result.releaseNotes,
            downloadUrl: result.downloadUrl
        })
        onFailed: message => dialogs.open("dialogs/VersionCheckFailedDialog.qml", {message: message})
    }
}
