// Runs tst_login_screen.qml with the Lumora module and a harness: a gate on the in-memory store
// whose service is a scripted server on 127.0.0.1.
#include "quick_harness.h"
#include "quick_test_setup.h"

#include <QQuickWindow>
#include <QScreen>
#include <QtQuickTest>

using namespace lumora::test;

class LoginHarness : public ConsoleHarness {
    Q_OBJECT

public:
    // The colour the window shows on screen at (x, y): the last frame it presented, not a fresh
    // render of its scene (a grab of the scene would draw the current state whether or not the
    // window ever showed it).
    Q_INVOKABLE QColor shownPixel(QQuickWindow* window, int x, int y) const {
        return window->screen()->grabWindow(window->winId()).toImage().pixelColor(x, y);
    }
};

LUMORA_QUICK_TEST_MAIN(tst_login_screen, "harness", LoginHarness)
#include "tst_login_screen.moc"
