import QtQuick
import QtQuick.Window
import Lumora.account
import Lumora.dashboard
import Lumora.lists
import Lumora.notifications
import Lumora.people
import Lumora.review
import Lumora.saving
import Lumora.session
import Lumora.shell
import Lumora.Controls

// What a signed-in user works in: the menu bar across the top, then the navigation pane of the role with
// the selected page in its frame. The controller owns the data; pages receive it and keep nothing.
// The keyboard starts on the selected navigation entry, so Enter and the arrow keys work at once.
FocusScope {
    id: shell

    required property SessionGate gate
    // The silent reload's period; tests shorten it.
    property int reloadInterval: ShellController.DefaultReloadIntervalMs

    readonly property alias controller: controller
    readonly property alias dialogs: shellDialogs
    readonly property alias menuBar: menuBar
    readonly property alias pageFrame: pageFrame
    readonly property alias listExport: listExport
    readonly property alias exportSaving: exportSaving

    focus: true

    ShellController {
        id: controller
        reloadInterval: shell.reloadInterval
        gate: shell.gate
        session: shell.gate.userSession
        window: shell.Window.window
    }

    LogbookNotifications {
        objectName: "logbookNotifications"
        shell: controller
        window: shell.Window.window
        enabled: menuBar.logbookNotifications
    }

    // Alt pressed and released alone enters the menu bar; any key in between makes it a chord.
    property bool altAlone: false
    Keys.onPressed: event => {
        altAlone = event.key === Qt.Key_Alt;
        event.accepted = false;
    }
    Keys.onReleased: event => {
        if (event.key === Qt.Key_Alt && altAlone) {
            menuBar.enter();
            event.accepted = true;
        }
        altAlone = false;
    }
    Shortcut {
        sequence: "F10"
        onActivated: menuBar.enter()
    }
    // F5 reloads as "Muat ulang data" does; Ctrl+F goes to the page's search box; Ctrl+1 ... Ctrl+n
    // open the navigation entries in order.
    Shortcut {
        objectName: "reloadShortcut"
        sequence: "F5"
        enabled: !controller.reloading
        onActivated: controller.startReload(false)
    }
    Shortcut {
        objectName: "findShortcut"
        sequence: StandardKey.Find
        onActivated: {
            const page = pageFrame.currentPage;
            if (page && page.focusSearch)
                page.focusSearch();
        }
    }
    Shortcut {
        objectName: "exportShortcut"
        sequence: "Ctrl+E"
        enabled: listExport.available
        onActivated: shell.exportList()
    }
    Instantiator {
        model: controller.destinations.length
        delegate: Shortcut {
            required property int index
            sequence: "Ctrl+" + (index + 1)
            onActivated: controller.selectedIndex = index
        }
    }

    ShellMenuBar {
        id: menuBar
        objectName: "shellMenuBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        reloading: controller.reloading
        onReloadRequested: controller.startReload(false)
        onQuitRequested: shell.Window.window.close()
        onUpdateCheckRequested: shellDialogs.checkForUpdates()
        onAboutRequested: shellDialogs.showAbout()
        exportAvailable: listExport.available
        onExportRequested: shell.exportList()
    }

    NavigationView {
        id: navigation
        objectName: "navigationView"
        focus: true
        anchors { left: parent.left; right: parent.right; top: menuBar.bottom; bottom: parent.bottom }
        items: Array.from(controller.destinations).map(entry => ({
            title: entry.title,
            icon: entry.icon,
            badge: entry.page === ShellController.Logbooks ? controller.reviewBadge : ""
        }))
        currentIndex: controller.selectedIndex
        minimalButtonCentre: pageFrame.titleCentre
        header: PaneHeader {
            user: controller.user
        }
        footerTitle: "Keluar"
        footerIcon: "sign_out"
        onItemInvoked: index => controller.selectedIndex = index
        onFooterTriggered: controller.signOut()

        ShellPage {
            id: pageFrame
            objectName: "shellPage"
            anchors.fill: parent
            title: controller.currentTitle
            busy: controller.reloading
            loading: controller.loading
            hasError: controller.hasError
            errorText: controller.errorText
            updatedAt: controller.updatedAt
            hasUpdatedAt: controller.updatedText.length > 0
            updatedText: controller.updatedText
            page: shell.pages[controller.currentPage]
            leadingInset: navigation.contentLeadingInset
            onReloadRequested: controller.startReload(false)
        }
    }

    // "Ekspor ...": the platform's save dialog where there is one, else the console's own, proposing the
    // list's name for today in the user's documents; the outcome shows in a bar for a while, with
    // "Buka folder" once saved.
    ListExport {
        id: listExport
        list: controller.shownList
        // Held while pointed at or reached by the keyboard (a click's focus does not hold it).
        outcomeHeld: outcomeHover.hovered || openFolderButton.visualFocus
    }
    function exportList() {
        if (!listExport.available)
            return;
        exportSaving.fileName = listExport.fileName;
        exportSaving.open();
    }
    SaveFileFlow {
        id: exportSaving
        objectName: "exportSaving"
        title: "Ekspor daftar"
        suffix: "csv"
        filterName: "Berkas CSV"
        onChosen: file => listExport.exportTo(file)
    }
    InfoBar {
        id: exportOutcome
        objectName: "exportOutcome"
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        width: Math.min(420, parent.width - 32)
        visible: listExport.outcome !== ListExport.None
        severity: listExport.outcome === ListExport.Failed ? InfoBar.Error : InfoBar.Success
        title: listExport.outcomeTitle
        message: listExport.outcomeText
        longLayout: true
        closable: true
        onCloseRequested: listExport.dismiss()
        // Only once saved: a failure has no folder to show.
        action: listExport.outcome === ListExport.Saved ? openFolderButton : null
        property Item openFolderAction: Button {
            id: openFolderButton
            objectName: "openFolderButton"
            text: "Buka folder"
            iconName: "folder_open"
            onClicked: listExport.openFolder()
        }
        HoverHandler {
            id: outcomeHover
        }
    }

    // A failed sign-out keeps the session; say so above the page.
    InfoBar {
        objectName: "signOutError"
        anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
        width: Math.min(420, parent.width - 32)
        visible: shell.gate.hasError
        severity: InfoBar.Error
        title: "Keluar gagal"
        message: shell.gate.errorText
        longLayout: true
    }

    ShellDialogs {
        id: shellDialogs
        shell: controller
    }

    // The page of each ShellController.Page, in the enum's order.
    readonly property list<Component> pages: [
        Component { DashboardPage { shell: controller; dialogs: shellDialogs } },
        Component { ParticipantPage { shell: controller; dialogs: shellDialogs } },
        Component { LogbookPage { shell: controller; dialogs: shellDialogs } },
        Component { MentorPage { shell: controller; dialogs: shellDialogs } },
        Component { SummaryPage { shell: controller; dialogs: shellDialogs } },
        Component { ProfilePage { shell: controller; dialogs: shellDialogs } }
    ]
}
