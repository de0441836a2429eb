import QtQuick
import Lumora.review
import Lumora.saving
import Lumora.Controls

// Saves an evidence file as it is, through the same save dialog as the export, and reports how it
// went: while it downloads, then where it went (with "Buka folder") or why it failed, in Indonesian.
// Nothing that is saved is opened or run.
Column {
    id: saver

    readonly property alias download: download
    readonly property alias saving: saving

    spacing: 0

    // Asks where the file of `url` goes, proposing its `title` as the name, then downloads it there.
    function save(url, title) {
        saver.pendingUrl = url;
        saving.fileName = download.proposedName(title, url);
        saving.suffix = download.suffixOf(saving.fileName);
        saving.filterName = saving.suffix.length > 0 ? "Berkas " + saving.suffix.toUpperCase() : "";
        saving.open();
    }
    property string pendingUrl

    EvidenceDownload {
        id: download
    }

    SaveFileFlow {
        id: saving
        visible: false
        title: "Simpan bukti pekerjaan"
        onChosen: file => download.save(saver.pendingUrl, file)
    }

    InfoBar {
        objectName: "evidenceSaveOutcome"
        width: saver.width
        visible: download.state !== EvidenceDownload.Idle
        severity: download.state === EvidenceDownload.Failed ? InfoBar.Error
                : download.state === EvidenceDownload.Saved ? InfoBar.Success : InfoBar.Informational
        title: download.title
        message: download.message
        longLayout: true
        closable: download.state !== EvidenceDownload.Downloading
        onCloseRequested: download.dismiss()
        // "Buka folder" once saved, "Batalkan" while it downloads; nothing after a failure.
        action: download.state === EvidenceDownload.Saved || download.state === EvidenceDownload.Downloading
                ? outcomeAction : null
        property Item outcomeAction: Button {
            objectName: "evidenceOutcomeAction"
            text: download.state === EvidenceDownload.Saved ? "Buka folder" : "Batalkan"
            iconName: download.state === EvidenceDownload.Saved ? "folder_open" : ""
            onClicked: download.state === EvidenceDownload.Saved ? download.openFolder() : download.cancel()
        }
    }
}
