import QtQuick
import QtTest
import Lumora
import Lumora.Controls

// Every control, disabled, in both themes and with a system accent: its text reads at 4.5:1 and its
// glyphs (icons, rings, marks) at 3:1 against what they are drawn on.
TestCase {
    id: testCase
    name: "DisabledStates"
    when: windowShown
    visible: true
    width: 800
    height: 600

    Rectangle {
        id: surface
        anchors.fill: parent
    }

    Component { id: button; Button { enabled: false; text: "Batal"; iconName: "dismiss" } }
    Component { id: filledButton; FilledButton { enabled: false; text: "Login"; iconName: "person" } }
    Component { id: busyFilledButton; FilledButton { enabled: false; busy: true; text: "Santai dulu..." } }
    Component { id: hyperlinkButton; HyperlinkButton { enabled: false; text: "Lihat foto" } }
    Component { id: iconButton; IconButton { enabled: false; iconName: "arrow_clockwise"; text: "Muat data terbaru" } }
    Component { id: busyIconButton; IconButton { enabled: false; busy: true; iconName: "arrow_clockwise"; text: "Muat data terbaru" } }
    Component { id: textBox; TextBox { enabled: false; width: 240; iconName: "mail"; text: "nama@instansi.ac.id" } }
    Component { id: emptyTextBox; TextBox { enabled: false; width: 240; iconName: "lock_closed"; placeholderText: "Password" } }
    Component { id: passwordBox; PasswordBox { enabled: false; width: 240; iconName: "lock_closed"; text: "rahasia" } }
    Component { id: comboBox; ComboBox { enabled: false; model: ["Ikuti pengaturan sistem", "Terang", "Gelap"] } }
    Component { id: slider; Slider { enabled: false; from: 0; to: 10; stepSize: 1; value: 4 } }
    Component { id: menuItem; MenuItem { enabled: false; width: 220; text: "Muat ulang data"; iconName: "arrow_clockwise"; checkable: true; checked: true } }
    Component { id: menuBarItem; MenuBarItem { enabled: false; text: "File" } }
    Component { id: fieldLabel; FieldLabel { enabled: false; text: "Email" } }
    Component { id: navigationItem; NavigationItem { enabled: false; width: 280; text: "Peserta"; iconName: "people"; badge: "3" } }

    function init() {
        accent.use("#0078D4");
    }
    function cleanup() {
        accent.reset();
        Theme.mode = Theme.System;
    }

    function test_disabledContrast_data() {
        const controls = [
            { name: "button", component: button },
            { name: "filled button", component: filledButton },
            { name: "busy filled button", component: busyFilledButton },
            { name: "hyperlink button", component: hyperlinkButton },
            { name: "icon button", component: iconButton },
            { name: "busy icon button", component: busyIconButton },
            { name: "text box", component: textBox },
            { name: "empty text box", component: emptyTextBox },
            { name: "password box", component: passwordBox },
            { name: "combo box", component: comboBox },
            { name: "slider", component: slider },
            { name: "menu item", component: menuItem, surface: "menuColor" },
            { name: "menu bar item", component: menuBarItem, surface: "scaffoldBackground" },
            { name: "field label", component: fieldLabel },
            { name: "navigation item", component: navigationItem, surface: "navigationPaneBackground" }
        ];
        const rows = [];
        for (const mode of [Theme.Light, Theme.Dark]) {
            for (const control of controls) {
                rows.push({ tag: control.name + ", " + (mode === Theme.Light ? "light" : "dark"), mode: mode,
                            component: control.component, surface: control.surface || "cardColor" });
            }
        }
        return rows;
    }

    function isText(item) {
        return typeof item.text === "string" && item.font !== undefined && item.color !== undefined;
    }
    function isGlyph(item) {
        const icon = typeof item.name === "string" && item.size !== undefined && item.filled !== undefined;
        const ring = item.strokeWidth !== undefined && item.sweep !== undefined;
        return icon || ring;
    }
    function shownText(item) {
        return item.displayText !== undefined ? item.displayText : item.text;
    }
    function descendants(item, into) {
        into.push(item);
        for (let i = 0; i < item.children.length; ++i)
            descendants(item.children[i], into);
        return into;
    }

    // What a part of the control is drawn on: the nearest filled shape around it inside the control
    // (a badge, the text box's field), else the control's own fill, else the surface.
    function backdrop(control, item, ground) {
        for (let p = item === control ? null : item.parent; p && p !== control; p = p.parent) {
            if (!isText(p) && p.color !== undefined && p.color.a > 0)
                return p.color;
        }
        const fill = control.background && control.background.color !== undefined ? control.background.color : null;
        return fill !== null && fill.a > 0 ? fill : ground;
    }

    function test_disabledContrast(data) {
        Theme.mode = data.mode;
        surface.color = Theme[data.surface];
        const control = createTemporaryObject(data.component, surface, { x: 20, y: 20 });
        verify(control);
        waitForRendering(control);
        const ground = surface.color;
        const pairs = [];
        for (const item of descendants(control, [])) {
            if (!item.visible)
                continue;
            if (isText(item) && shownText(item).length > 0)
                pairs.push({ what: "text \"" + shownText(item) + "\"", fg: item.color,
                             bg: backdrop(control, item, ground), minimum: 4.5 });
            else if (isGlyph(item) && (item.name === undefined || item.name.length > 0))
                pairs.push({ what: "glyph " + (item.name || "ring"), fg: item.color,
                             bg: backdrop(control, item, ground), minimum: 3 });
        }
        if (control.handle && control.handle.children.length > 0) {
            // The slider's knob and the filled part of its track.
            pairs.push({ what: "slider knob", fg: control.handle.children[0].color, bg: control.handle.color, minimum: 3 });
            pairs.push({ what: "slider track", fg: control.background.children[1].color, bg: ground, minimum: 3 });
        }
        verify(pairs.length > 0, "nothing was checked");
        const weak = [];
        for (const pair of pairs) {
            const ratio = Theme.contrastRatio(pair.fg, pair.bg, ground);
            if (ratio < pair.minimum)
                weak.push(pair.what + " " + pair.fg + " on " + pair.bg + ": " + ratio.toFixed(2));
        }
        verify(weak.length === 0, weak.join("; "));
    }
}
