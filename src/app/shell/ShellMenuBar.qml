import QtQuick
import QtQuick.Window
import Lumora.shell
import Lumora.Controls

// File / Tampilan / Bantuan. The shell connects the requests; the theme entries show the current mode.
MenuBar {
    id: bar

    property bool reloading: false
    // Whether the page shown lists records that "Ekspor ..." can write.
    property bool exportAvailable: false
    // "Notifikasi logbook baru": on until unchecked, in memory only (like the theme).
    readonly property alias logbookNotifications: logbookNotificationsItem.checked

    signal reloadRequested
    signal exportRequested
    signal quitRequested
    signal updateCheckRequested
    signal aboutRequested

    // A theme entry is marked while its mode is in force (the theme holds the mode, in memory only).
    // A menu entry toggles its own mark when triggered; the binding is put back so the mark always
    // follows the mode.
    component ThemeMenuItem: MenuItem {
        required property int mode
        checkable: true
        checked: Theme.mode === mode
        onTriggered: {
            bar.leave();
            Theme.mode = mode;
            checked = Qt.binding(() => Theme.mode === mode);
        }
    }

    // Where the focus was before the bar was entered; Escape returns it there.
    property Item returnFocusItem: null

    // F10 or Alt alone: the first menu title takes the focus, as in every Windows application.
    function enter() {
        const first = bar.itemAt(0);
        if (!first || first.activeFocus)
            return;
        returnFocusItem = bar.Window.activeFocusItem;
        first.forceActiveFocus(Qt.ShortcutFocusReason);
    }
    // An entry's action runs with the focus back where it was.
    function run(action) {
        leave();
        action();
    }
    function leave() {
        if (returnFocusItem)
            returnFocusItem.forceActiveFocus(Qt.OtherFocusReason);
        returnFocusItem = null;
    }

    Menu {
        title: "File"
        MenuItem {
            objectName: "reloadMenuItem"
            text: "Muat ulang data"
            iconName: "arrow_clockwise"
            shortcutText: "F5"
            enabled: !bar.reloading
            onTriggered: bar.run(bar.reloadRequested)
        }
        MenuItem {
            objectName: "exportMenuItem"
            text: "Ekspor ..."
            iconName: "document"
            shortcutText: "Ctrl+E"
            enabled: bar.exportAvailable
            onTriggered: bar.run(bar.exportRequested)
        }
        MenuSeparator {}
        MenuItem {
            objectName: "quitMenuItem"
            text: "Keluar aplikasi"
            iconName: "power"
            shortcutText: "Alt+F4"
            onTriggered: bar.run(bar.quitRequested)
        }
    }
    Menu {
        title: "Tampilan"
        ThemeMenuItem {
            objectName: "systemThemeMenuItem"
            text: "Ikuti pengaturan sistem"
            iconName: "desktop"
            mode: Theme.System
        }
        ThemeMenuItem {
            objectName: "lightThemeMenuItem"
            text: "Terang"
            iconName: "weather_sunny"
            mode: Theme.Light
        }
        ThemeMenuItem {
            objectName: "darkThemeMenuItem"
            text: "Gelap"
            iconName: "weather_moon"
            mode: Theme.Dark
        }
        MenuSeparator {}
        MenuItem {
            id: logbookNotificationsItem
            objectName: "logbookNotificationsMenuItem"
            text: "Notifikasi logbook baru"
            iconName: "clipboard_task"
            checkable: true
            checked: true
            onTriggered: bar.leave()
        }
    }
    Menu {
        title: "Bantuan"
        MenuItem {
            objectName: "updateCheckMenuItem"
            text: "Cek versi terbaru"
            iconName: "arrow_clockwise"
            onTriggered: bar.run(bar.updateCheckRequested)
        }
        MenuSeparator {}
        MenuItem {
            objectName: "aboutMenuItem"
            text: "Tentang Lumora"
            iconName: "info"
            onTriggered: bar.run(bar.aboutRequested)
        }
    }
}
