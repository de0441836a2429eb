import QtQuick
import QtTest
import Lumora
import Lumora.Controls

// A dialog over the window frame, as the console shows one: its outline unbroken on all four sides
// (the footer band's edges included), a divider across the whole width above the footer, and the
// whole dialog below the caption strip, in both themes.
TestCase {
    id: testCase
    name: "DialogFrame"
    when: windowShown
    visible: true
    width: 600
    height: 700

    Component {
        id: frameComponent
        WindowFrame {
            anchors.fill: parent
        }
    }
    Component {
        id: shortDialog
        ContentDialog {
            title: "Judul"
            primaryButtonText: "Simpan"
            closeButtonText: "Batal"
            contentItem: Text { text: "Isi" }
        }
    }
    // Content far taller than the window, like the review dialog with a long report at 600 x 700.
    Component {
        id: tallDialog
        ContentDialog {
            title: "Judul"
            maxWidth: 720
            maxHeight: 760
            closeButtonText: "Batal"
            primaryButtonText: "Simpan penilaian"
            contentItem: Item { implicitWidth: 640; implicitHeight: 2000 }
        }
    }

    function cleanup() {
        Theme.mode = Theme.System;
    }

    function openOverFrame(component) {
        const frame = createTemporaryObject(frameComponent, testCase);
        const dialog = createTemporaryObject(component, testCase);
        dialog.open();
        tryCompare(dialog, "opened", true);
        // The opening animation has ended once the dialog stands at its full scale.
        tryCompare(dialog, "scale", 1);
        waitForRendering(frame);
        return { frame: frame, dialog: dialog };
    }

    function test_frame_data() {
        const rows = [];
        for (const mode of [Theme.Light, Theme.Dark]) {
            const theme = mode === Theme.Light ? "light" : "dark";
            rows.push({ tag: "short, " + theme, mode: mode, component: shortDialog });
            rows.push({ tag: "tall, " + theme, mode: mode, component: tallDialog });
        }
        return rows;
    }

    function test_frame(data) {
        Theme.mode = data.mode;
        const shown = openOverFrame(data.component);
        const dialog = shown.dialog;
        const image = grabImage(shown.frame);
        const left = dialog.x, top = dialog.y, right = dialog.x + dialog.width - 1, bottom = dialog.y + dialog.height - 1;
        const footerTop = top + dialog.footer.y;
        const bodyMiddle = Math.round((top + footerTop) / 2);
        const footerMiddle = Math.round((footerTop + bottom) / 2);
        const middle = Math.round((left + right) / 2);

        // An edge pixel stands out from the dialog inside it and from the dimmed window outside it.
        const edges = [
            { what: "top", x: middle, y: top, dx: 0, dy: 1 },
            { what: "bottom, under the footer", x: middle, y: bottom, dx: 0, dy: -1 },
            { what: "left, beside the body", x: left, y: bodyMiddle, dx: 1, dy: 0 },
            { what: "right, beside the body", x: right, y: bodyMiddle, dx: -1, dy: 0 },
            { what: "left, beside the footer", x: left, y: footerMiddle, dx: 1, dy: 0 },
            { what: "right, beside the footer", x: right, y: footerMiddle, dx: -1, dy: 0 }
        ];
        const weak = [];
        for (const edge of edges) {
            const pixel = image.pixel(edge.x, edge.y);
            const inside = image.pixel(edge.x + edge.dx, edge.y + edge.dy);
            const outside = image.pixel(edge.x - edge.dx, edge.y - edge.dy);
            const fromInside = Theme.contrastRatio(pixel, inside);
            const fromOutside = Theme.contrastRatio(pixel, outside);
            if (fromInside < 1.2 || fromOutside < 1.2)
                weak.push(edge.what + ": " + pixel + " between " + inside + " (" + fromInside.toFixed(2) + ":1) and "
                          + outside + " (" + fromOutside.toFixed(2) + ":1)");
        }
        verify(weak.length === 0, weak.join("; "));

        // The divider runs from the outline on the left to the outline on the right, unbroken.
        const gaps = [];
        for (let x = left + 1; x < right; ++x) {
            if (!Qt.colorEqual(image.pixel(x, footerTop), Theme.stroke))
                gaps.push(x + ": " + image.pixel(x, footerTop));
        }
        verify(gaps.length === 0, "the divider at y " + footerTop + " breaks at " + gaps.slice(0, 5).join(", "));
        verify(!Qt.colorEqual(image.pixel(middle, footerTop + 1), Theme.stroke), "a one-pixel divider");
    }

    // However tall its content, a dialog keeps 16 clear of the caption strip and of the window's bottom
    // edge; a short one stands centred in the space below the strip.
    function test_belowTheCaptionStrip_data() {
        return [{ tag: "short", component: shortDialog, tall: false },
                { tag: "tall", component: tallDialog, tall: true }];
    }
    function test_belowTheCaptionStrip(data) {
        const shown = openOverFrame(data.component);
        const dialog = shown.dialog;
        const strip = findChild(shown.frame, "captionStrip");
        const stripBottom = strip.mapToItem(null, 0, strip.height).y;
        const windowHeight = dialog.parent.height;
        verify(dialog.y >= stripBottom + 16, "the dialog's top is at " + dialog.y);
        verify(dialog.y + dialog.height <= windowHeight - 16, "the dialog's bottom is at " + (dialog.y + dialog.height));
        if (data.tall)
            compare(dialog.height, windowHeight - stripBottom - 32);
        else
            verify(Math.abs((dialog.y - stripBottom) - (windowHeight - dialog.y - dialog.height)) <= 1, "centred below the strip");
        // The caption buttons are in sight, not under the dialog.
        const close = findChild(shown.frame, "closeButton");
        verify(close.mapToItem(null, 0, close.height).y <= dialog.y);
    }
}
