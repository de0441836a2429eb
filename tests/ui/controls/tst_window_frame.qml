import QtQuick
import QtTest
import Lumora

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
}
