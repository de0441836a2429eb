import QtQuick
import Lumora.components
import Lumora.lists
import Lumora.review
import Lumora.shell
import Lumora.Controls

// The review of one logbook: where the mentor is in the page's queue, the participant's report and
// evidence, the grade, the field rating and the mentor's feedback, then the participant's comment and
// the message of a failed save. The dialog keeps its size from one logbook to the next (the content
// scrolls), so its buttons stay where the mouse left them. "Simpan
// penilaian" closes it with ContentDialog.Primary once the service has accepted the review; "Simpan &
// berikutnya" (Ctrl+Enter) saves the same way and goes on to the next logbook of the page that waits
// for a grade, closing like "Simpan penilaian" when none is left; "Batal"
// and Escape close it with ContentDialog.None at any time, also while a save runs (whose outcome is
// then dropped). The logbook is the snapshot it was opened with, so a reload of the shell meanwhile
// changes nothing here.
ContentDialog {
    id: dialog

    required property ShellController shell
    // The logbook under review (LogbookListModel.get(row)), kept while the shell reloads.
    required property logbookView logbook

    readonly property alias controller: review
    readonly property alias evidenceSaver: evidenceSaver

    // An evidence file was pressed.
    signal photoRequested(string url)
    // The participant's name was pressed: their details.
    signal participantRequested(var participant)

    // The participant of the participants list who wrote the logbook, when the list has them.
    readonly property var participant: shell ? shell.participantOf(logbook) : undefined

    title: review.title
    maxWidth: 720
    maxHeight: 760
    autoClose: false
    closeButtonFirst: true
    closeButtonText: "Batal"
    closeButtonEnabled: !review.busy
    primaryButtonText: review.saveText
    primaryButtonEnabled: !review.busy
    secondaryButtonText: "Simpan & berikutnya"
    secondaryButtonEnabled: !review.busy

    onPrimaryButtonClicked: review.save()
    onSecondaryButtonClicked: review.saveAndNext()
    // Set as soon as the dialog starts to go, so a save that ends during the fade is dropped too.
    onAboutToHide: review.dialogClosed()

    ReviewDialogController {
        id: review
        shell: dialog.shell
        logbook: dialog.logbook
        queue: dialog.shell ? dialog.shell.shownLogbooks : null
        onSaved: dialog.finish(ContentDialog.Primary)
        // The next logbook starts at its top, with the keyboard where a new dialog puts it.
        onAdvanced: {
            scroller.contentY = 0;
            if (dialog.initialFocusItem)
                dialog.initialFocusItem.forceActiveFocus(Qt.OtherFocusReason);
        }
    }

    Shortcut {
        sequences: ["Ctrl+Return", "Ctrl+Enter"]
        enabled: dialog.opened && !review.busy
        onActivated: review.saveAndNext()
    }

    // Saves the evidence file of `url` as it is, named as the list names it.
    function saveEvidence(url) {
        const file = Array.from(review.evidence).find(entry => entry.url === url);
        evidenceSaver.save(url, file ? file.title : "");
    }

    // Keeps the item that has the keyboard focus inside the visible part of the content.
    function ensureVisible(item) {
        scroller.contentY = ScrollRules.contentYToReveal(scroller.contentY, scroller.height, scroller.contentHeight,
                                                         item.mapToItem(body, 0, 0).y, item.height);
    }

    // Brings the error bar into view once the content has been laid out again with it.
    function showError() {
        // Qt 6.4's linter takes Qt.callLater for a property of unknown kind.
        Qt.callLater(() => { // qmllint disable type
            if (!errorBar.visible)
                return;
            body.forceLayout();
            ensureVisible(errorBar);
        });
    }

    contentItem: Flickable {
        id: scroller
        objectName: "reviewContent"
        implicitWidth: 640
        // As tall as the dialog may be, whatever this logbook holds: the footer stays in place.
        implicitHeight: dialog.maxHeight
        contentWidth: width
        contentHeight: body.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // In the dialog's right padding, so it never covers the inputs.
        ScrollBar.vertical: ScrollBar {
            parent: scroller.parent
            anchors { left: scroller.right; leftMargin: 4; top: scroller.top; bottom: scroller.bottom }
        }

        Column {
            id: body
            width: scroller.width
            spacing: 12

            // The participant named as a link to their details, when the participants list has them.
            HyperlinkButton {
                objectName: "participantLink"
                width: Math.min(implicitWidth, body.width)
                visible: dialog.participant !== undefined
                text: review.byline
                Accessible.description: "Buka detail peserta"
                onClicked: dialog.participantRequested(dialog.participant)
            }
            TextBlock {
                objectName: "byline"
                width: body.width
                visible: dialog.participant === undefined
                color: Theme.secondaryText
                text: review.byline
            }

            TextBlock {
                objectName: "queueText"
                width: body.width
                visible: text.length > 0
                color: Theme.secondaryText
                text: review.queueText
            }

            InfoBar {
                objectName: "savedNotice"
                width: body.width
                visible: review.savedNotice.length > 0
                severity: InfoBar.Success
                closable: false
                title: review.savedNotice
            }

            // The participant's comment stands after the feedback box; this line says there is one and
            // takes the mentor there.
            HyperlinkButton {
                id: commentLink
                objectName: "commentLink"
                visible: review.hasComment
                text: "Peserta menulis komentar — lihat komentar"
                onClicked: {
                    dialog.ensureVisible(commentCard);
                    commentText.forceActiveFocus(Qt.OtherFocusReason);
                }
            }

            Column {
                width: body.width
                spacing: 8
                TextBlock {
                    width: parent.width
                    textStyle: Theme.bodyStrong
                    text: "Laporan pekerjaan"
                    Accessible.role: Accessible.Heading
                }
                Rectangle {
                    objectName: "summaryCard"
                    width: parent.width
                    height: summary.implicitHeight + 24
                    radius: Theme.controlRadius
                    color: Theme.layerAlt
                    SelectableText {
                        id: summary
                        objectName: "summaryText"
                        x: 12
                        y: 12
                        width: parent.width - 24
                        color: review.hasSummary ? Theme.textColor : Theme.secondaryText
                        text: review.summaryText
                        onActiveFocusChanged: if (activeFocus) dialog.ensureVisible(summary)
                    }
                }
            }

            WindowsEvidenceList {
                objectName: "evidenceList"
                width: body.width
                visible: review.evidence.length > 0
                header: review.evidenceHeader
                files: review.evidence
                onFileOpened: url => dialog.photoRequested(url)
                onFileSaveRequested: (url, title) => evidenceSaver.save(url, title)
            }
            EvidenceSaver {
                id: evidenceSaver
                objectName: "evidenceSaver"
                width: body.width
                // Takes no room (nor the column's spacing) until there is something to report.
                visible: download.state !== EvidenceDownload.Idle
            }
            InfoBar {
                objectName: "noEvidenceBar"
                width: body.width
                visible: review.evidence.length === 0
                severity: InfoBar.Warning
                title: "Bukti pekerjaan tidak tersedia"
            }

            Column {
                width: body.width
                FieldLabel {
                    text: "Nilai"
                }
                ComboBox {
                    id: gradeBox
                    objectName: "gradeBox"
                    width: Math.min(200, body.width)
                    model: review.grades
                    currentIndex: review.gradeIndex
                    onActivated: index => review.gradeIndex = index
                    // A letter picks its grade, as in a list of letters.
                    Keys.onPressed: event => {
                        const index = review.grades.indexOf(event.text.toUpperCase());
                        if (event.text.length === 1 && index >= 0) {
                            review.gradeIndex = index;
                            event.accepted = true;
                        }
                    }
                    Accessible.name: "Nilai " + displayText
                    onActiveFocusChanged: if (activeFocus) dialog.ensureVisible(gradeBox)
                }
            }

            Column {
                width: body.width
                spacing: 4
                TextBlock {
                    objectName: "ratingText"
                    width: parent.width
                    text: review.ratingText
                }
                Row {
                    spacing: 12
                    Slider {
                        id: ratingSlider
                        objectName: "ratingSlider"
                        width: Math.min(320, body.width - ratingValue.width - 12)
                        from: 1
                        to: 5
                        stepSize: 1
                        value: review.rating
                        onMoved: review.rating = value
                        // A digit picks its rating.
                        Keys.onPressed: event => {
                            if (event.text.length === 1 && event.text >= "1" && event.text <= "5") {
                                review.rating = Number(event.text);
                                event.accepted = true;
                            }
                        }
                        Accessible.name: review.ratingText
                        onActiveFocusChanged: if (activeFocus) dialog.ensureVisible(ratingSlider)
                    }
                    TextBlock {
                        id: ratingValue
                        objectName: "ratingValue"
                        anchors.verticalCenter: ratingSlider.verticalCenter
                        width: 16
                        wrapMode: Text.NoWrap
                        text: String(review.roundedRating)
                    }
                }
            }

            Column {
                width: body.width
                // Required, as a form marks it: the asterisk before the first try, not only after it.
                FieldLabel {
                    objectName: "feedbackLabel"
                    text: "Feedback mentor *"
                }
                MultiLineTextBox {
                    id: feedback
                    objectName: "feedbackBox"
                    width: body.width
                    placeholderText: "Tulis feedback yang spesifik"
                    text: review.note
                    onTextChanged: review.note = text
                    accessibleName: "Feedback mentor"
                    onEditingChanged: if (editing) dialog.ensureVisible(feedback)
                }
            }

            Rectangle {
                id: commentCard
                objectName: "commentCard"
                width: body.width
                height: comment.implicitHeight + 24
                visible: review.hasComment
                radius: Theme.controlRadius
                color: Theme.dark ? "#173B31" : "#E6F4EA"
                Column {
                    id: comment
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 4
                    TextBlock {
                        width: parent.width
                        textStyle: Theme.bodyStrong
                        text: "Komentar peserta"
                        Accessible.role: Accessible.Heading
                    }
                    SelectableText {
                        id: commentText
                        objectName: "commentText"
                        width: parent.width
                        text: review.comment
                        onActiveFocusChanged: if (activeFocus) dialog.ensureVisible(commentText)
                    }
                    TextBlock {
                        objectName: "commentedAt"
                        width: parent.width
                        visible: review.hasCommentedAt
                        color: Theme.secondaryText
                        text: review.commentedAt
                    }
                }
            }

            InfoBar {
                id: errorBar
                objectName: "errorBar"
                width: body.width
                visible: review.hasError
                severity: InfoBar.Error
                longLayout: true
                title: review.errorTitle
                message: review.errorText
                // A new message is brought into view: it stands below everything the mentor typed.
                onMessageChanged: if (visible) dialog.showError()
                onVisibleChanged: if (visible) dialog.showError()
                onHeightChanged: if (visible) dialog.showError()
            }
        }
    }
}
