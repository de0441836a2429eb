import QtQuick
import QtTest
import Lumora
import Lumora.Controls

TestCase {
    id: testCase
    name: "WindowFrame"
    when: windowShown
    // TestCase items are hidden by default; the controls under test must be visible to get input.
    visible: true
    width: 800
    height: 600

    Component {
        id: frameComponent
        WindowFrame {
            anchors.fill: parent
            Rectangle { objectName: "screen"; color: "red" }
        }
    }

    function init() {
        testCase.Window.window.showNormal();
    }

    function test_captionButtonsAreNamedAndFollowTheWindow() {
        const frame = createTemporaryObject(frameComponent, testCase);
        const minimize = findChild(frame, "minimizeButton");
        const maximize = findChild(frame, "maximizeButton");
        const close = findChild(frame, "closeButton");
        verify(minimize && maximize && close);
        compare(minimize.Accessible.name, "Minimalkan");
        compare(maximize.Accessible.name, "Maksimalkan");
        compare(close.Accessible.name, "Tutup");
        compare(minimize.Accessible.role, Accessible.Button);

        // A state change made elsewhere (keyboard, snap) reaches the button too.
        testCase.Window.window.showMaximized();
        tryCompare(maximize, "text", "Pulihkan");
        mouseClick(maximize);
        tryCompare(maximize, "text", "Maksimalkan");
        verify(!(testCase.Window.window.visibility === Window.Maximized));
    }

    function test_stripIs32HighAndTheScreenFillsTheRest() {
        const frame = createTemporaryObject(frameComponent, testCase);
        const strip = findChild(frame, "captionStrip");
        const screen = findChild(frame, "screen");
        compare(strip.height, 32);
        compare(screen.mapToItem(frame, 0, 0).y, 32);
        compare(screen.height, frame.height - 32);
        compare(screen.width, frame.width);
        // The platform's caption hit-testing gets the strip and the maximise button in window terms.
        const control = frame.windowControl;
        const maximize = findChild(frame, "maximizeButton");
        const origin = maximize.mapToItem(null, 0, 0);
        compare(control.captionHeight, 32);
        compare(control.maximizeButtonRect, Qt.rect(origin.x, origin.y, 46, 32));
        compare(control.captionButtonsRect.width, 3 * 46);
    }

    SignalSpy { id: moveSpy; signalName: "moveRequested" }
    SignalSpy { id: toggleSpy; signalName: "maximizeToggled" }

    function test_moveStartsOnTheFirstMoveAfterAPress() {
        const frame = createTemporaryObject(frameComponent, testCase);
        const area = findChild(frame, "captionDragArea");
        moveSpy.clear();
        moveSpy.target = area;
        mousePress(area, 200, 10);
        compare(moveSpy.count, 0);
        mouseMove(area, 210, 12, -1, Qt.LeftButton);
        compare(moveSpy.count, 1);
        mouseMove(area, 230, 14, -1, Qt.LeftButton);
        compare(moveSpy.count, 1);
        mouseRelease(area, 230, 14);
        // Moving without a press asks for nothing.
        mouseMove(area, 240, 14);
        compare(moveSpy.count, 1);
    }

    function test_doubleClickTogglesMaximised() {
        const frame = createTemporaryObject(frameComponent, testCase);
        const area = findChild(frame, "captionDragArea");
        const maximize = findChild(frame, "maximizeButton");
        toggleSpy.clear();
        toggleSpy.target = area;
        mouseDoubleClickSequence(area, 200, 10);
        compare(toggleSpy.count, 1);
        tryCompare(maximize, "text", "Pulihkan");
        mouseDoubleClickSequence(area, 200, 10);
        compare(toggleSpy.count, 2);
        tryCompare(maximize, "text", "Maksimalkan");
    }

    // The caption glyphs are drawn at their real size (10 x 10, the minimise line 10 x 1) on whole
    // pixels and in the text colour, so they read as crisply as the system's own.
    function test_captionGlyphs_data() {
        const rows = [];
        for (const mode of [Theme.Light, Theme.Dark]) {
            const theme = mode === Theme.Light ? "light" : "dark";
            rows.push({ tag: "minimise, " + theme, mode: mode, button: "minimizeButton", width: 10, height: 1, crisp: true });
            rows.push({ tag: "maximise, " + theme, mode: mode, button: "maximizeButton", width: 10, height: 10, crisp: true });
            rows.push({ tag: "close, " + theme, mode: mode, button: "closeButton", width: 10, height: 10, crisp: false });
        }
        return rows;
    }
    function test_captionGlyphs(data) {
        Theme.mode = data.mode;
        const frame = createTemporaryObject(frameComponent, testCase);
        const button = findChild(frame, data.button);
        waitForRendering(frame);
        const image = grabImage(frame);
        const origin = button.mapToItem(frame, 0, 0);
        const background = Theme.scaffoldBackground;
        let left = 1e9, top = 1e9, right = -1, bottom = -1, partial = 0, strongest = 1;
        for (let y = 0; y < button.height; ++y) {
            for (let x = 0; x < button.width; ++x) {
                const pixel = image.pixel(origin.x + x, origin.y + y);
                if (Qt.colorEqual(pixel, background))
                    continue;
                left = Math.min(left, x);
                right = Math.max(right, x);
                top = Math.min(top, y);
                bottom = Math.max(bottom, y);
                if (!Qt.colorEqual(pixel, Theme.textColor))
                    ++partial;
                strongest = Math.max(strongest, Theme.contrastRatio(pixel, background));
            }
        }
        Theme.mode = Theme.System;
        compare(right - left + 1, data.width, "glyph width");
        compare(bottom - top + 1, data.height, "glyph height");
        // Centred in the 46 x 32 button.
        compare(left, 18);
        compare(top, data.height === 1 ? 16 : 11);
        if (data.crisp)
            compare(partial, 0, "pixels only partly covered (blurred or off the pixel grid)");
        verify(strongest >= 4.5, "the glyph's contrast is " + strongest.toFixed(2));
    }
}
