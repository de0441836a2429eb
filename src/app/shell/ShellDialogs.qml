import QtQuick
import Lumora.account
import Lumora.people
import Lumora.pictures
import Lumora.review
import Lumora.shell
import Lumora.Controls

// The dialogs the shell's pages and menu open, one function each. A dialog is made from its own file
// when it is opened and destroyed when it closes; it shows the record it was opened with even if the
// shell reloads meanwhile.
Item {
    id: dialogs

    required property ShellController shell

    // Makes a dialog over the window and opens it.
    function open(component, properties) {
        const dialog = component.createObject(dialogs, properties);
        if (!dialog) {
            console.warn("Lumora: a dialog could not be made: " + component.errorString());
            return null;
        }
        dialog.closed.connect(() => dialog.destroy());
        dialog.open();
        return dialog;
    }

    // A participant of the participants list or of the dashboard's attendance rows
    // (ParticipantListModel.get(row)).
    // A mentor sees the participant's logbooks there too: one opens for review, "Lihat semua" shows
    // them on "Review Logbook".
    function showParticipantDetails(participant) {
        const mentor = Array.from(shell.destinations).some(entry => entry.page === ShellController.Logbooks);
        const dialog = open(participantDetailsDialog, {
            participant: participant,
            showsLogbooks: mentor,
            logbooks: mentor ? shell.logbooksOf(participant) : []
        });
        if (!dialog)
            return null;
        // The review opens once the details have gone, so that their closing hands the keyboard back
        // before the review takes it.
        dialog.logbookRequested.connect(logbook => {
            dialog.closed.connect(() => dialogs.reviewLogbook(logbook));
            dialog.close();
        });
        dialog.allLogbooksRequested.connect(() => {
            dialog.close();
            shell.shownLogbooks.searchText = participant.name;
            shell.showPage(ShellController.Logbooks);
        });
        return dialog;
    }

    // A mentor of the mentors list (MentorListModel.get(row)).
    function showMentorDetails(mentor) {
        return open(mentorDetailsDialog, {mentor: mentor});
    }

    // A picture from the service (a mentor's photo, a logbook's evidence).
    function showNetworkPhoto(url) {
        // A missing address shows the viewer's error like any other address that gives no picture.
        return open(photoViewerDialog, {url: typeof url === "string" ? url : ""});
    }

    // A logbook of the review list (LogbookListModel.get(row)). A saved review reloads the shell
    // visibly (the dialog's controller asks the shell), so the list and the navigation badge show the
    // service's new status; a dialog closed any other way (also while its save runs) changes nothing.
    function reviewLogbook(logbook) {
        const dialog = open(reviewDialog, {shell: dialogs.shell, logbook: logbook});
        if (!dialog)
            return null;
        // An evidence file's viewer also saves the file as it is: a report the viewer cannot show.
        dialog.photoRequested.connect(url => {
            const viewer = dialogs.showNetworkPhoto(url);
            if (!viewer)
                return;
            viewer.saveText = "Simpan berkas";
            viewer.saveRequested.connect(() => dialog.saveEvidence(url));
        });
        dialog.participantRequested.connect(participant => dialogs.showParticipantDetails(participant));
        return dialog;
    }

    // "Edit profil" on the profile page: the signed-in user as it is now.
    function editProfile() {
        return open(editProfileDialog, {session: shell.session});
    }

    // "Cek versi terbaru" in the Bantuan menu. Nothing shows meanwhile; each check shows its own dialog
    // when it ends, and none once the shell has gone.
    function checkForUpdates() {
        versionCheck.start();
    }

    // "Tentang Lumora" in the Bantuan menu.
    function showAbout() {
        return open(aboutDialog, {});
    }

    VersionCheck {
        id: versionCheck
        session: dialogs.shell.session
        onChecked: result => dialogs.open(versionResultDialog, {
            title: result.title,
            installed: result.installed,
            latest: result.latest,
            publishedAt: result.publishedAt,
            releaseNotes: result.releaseNotes,
            downloadUrl: result.downloadUrl
        })
        onFailed: message => dialogs.open(versionCheckFailedDialog, {message: message})
    }

    Component { id: participantDetailsDialog; ParticipantDetailsDialog {} }
    Component { id: mentorDetailsDialog; MentorDetailsDialog {} }
    Component { id: photoViewerDialog; PhotoViewerDialog {} }
    Component { id: reviewDialog; ReviewDialog {} }
    Component { id: editProfileDialog; EditProfileDialog {} }
    Component { id: aboutDialog; AboutDialog {} }
    Component { id: versionResultDialog; VersionResultDialog {} }
    Component { id: versionCheckFailedDialog; VersionCheckFailedDialog {} }
}
