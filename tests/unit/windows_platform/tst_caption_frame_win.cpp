// The caption strip answers the system's hit tests on a real window: caption drag area, the maximise
// button (where Windows 11 opens the snap layouts), the other caption buttons, the resize edges, and a
// client area that covers the whole window (no system title bar).
#include "window/window_preparation.h"

#include <QRectF>
#include <QTest>
#include <QWindow>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

using namespace lumora;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr qreal kCaptionHeight = 32;
const QRectF kMaximizeButton(708, 0, 46, 32);
const QRectF kCaptionButtons(662, 0, 138, 32);

} // namespace

class TestCaptionFrame : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        window_.resize(kWidth, kHeight);
        // What the caption strip publishes on its window (see WindowControl).
        window_.setProperty("lumoraCaptionHeight", kCaptionHeight);
        window_.setProperty("lumoraMaximizeButtonRect", kMaximizeButton);
        window_.setProperty("lumoraCaptionButtonsRect", kCaptionButtons);
        installCaptionFrame(window_);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void clientAreaIsWholeWindow() {
        const HWND hwnd = reinterpret_cast<HWND>(window_.winId());
        RECT client{};
        RECT frame{};
        QVERIFY(GetClientRect(hwnd, &client));
        QVERIFY(GetWindowRect(hwnd, &frame));
        QCOMPARE(client.right - client.left, frame.right - frame.left);
        QCOMPARE(client.bottom - client.top, frame.bottom - frame.top);
        QVERIFY(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_THICKFRAME);
    }

    void hitTest_data() {
        QTest::addColumn<QPointF>("point"); // logical pixels in the window
        QTest::addColumn<int>("expected");
        QTest::newRow("caption") << QPointF(200, 16) << int(HTCAPTION);
        QTest::newRow("caption next to the buttons") << QPointF(650, 16) << int(HTCAPTION);
        QTest::newRow("maximise button") << QPointF(730, 16) << int(HTMAXBUTTON);
        QTest::newRow("minimise button") << QPointF(680, 16) << int(HTCLIENT);
        QTest::newRow("close button") << QPointF(775, 16) << int(HTCLIENT);
        QTest::newRow("content") << QPointF(400, 300) << int(HTCLIENT);
        QTest::newRow("just below the caption") << QPointF(400, 33) << int(HTCLIENT);
        QTest::newRow("left edge") << QPointF(1, 300) << int(HTLEFT);
        QTest::newRow("right edge") << QPointF(kWidth - 2, 300) << int(HTRIGHT);
        QTest::newRow("bottom edge") << QPointF(400, kHeight - 2) << int(HTBOTTOM);
        QTest::newRow("top edge over the caption") << QPointF(200, 1) << int(HTTOP);
        QTest::newRow("top-left corner") << QPointF(1, 1) << int(HTTOPLEFT);
        QTest::newRow("bottom-right corner") << QPointF(kWidth - 2, kHeight - 2) << int(HTBOTTOMRIGHT);
    }

    void hitTest() {
        QFETCH(QPointF, point);
        QFETCH(int, expected);
        QCOMPARE(hitTestAt(point), expected);
    }

    // A maximised window has no resize edges; its caption still drags (and restores on a double click).
    void maximisedWindowHasNoEdges() {
        window_.showMaximized();
        QTRY_VERIFY(window_.windowStates() & Qt::WindowMaximized);
        if (runsUnderWine() && !IsZoomed(reinterpret_cast<HWND>(window_.winId())))
            QSKIP("Wine without a window manager leaves the window unmaximised (IsZoomed stays false)");
        QCOMPARE(hitTestAt(QPointF(1, 300)), int(HTCLIENT));
        QCOMPARE(hitTestAt(QPointF(200, 1)), int(HTCAPTION));
        window_.showNormal();
        QTRY_VERIFY(!(window_.windowStates() & Qt::WindowMaximized));
    }

private:
    static bool runsUnderWine() {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll && GetProcAddress(ntdll, "wine_get_version");
    }

    // Asks the window what the system would: WM_NCHITTEST with a point in physical screen pixels.
    int hitTestAt(QPointF logical) {
        const HWND hwnd = reinterpret_cast<HWND>(window_.winId());
        const qreal ratio = window_.devicePixelRatio();
        POINT screen{LONG(logical.x() * ratio), LONG(logical.y() * ratio)};
        ClientToScreen(hwnd, &screen);
        return int(SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)));
    }

    QWindow window_;
};

QTEST_MAIN(TestCaptionFrame)
#include "tst_caption_frame_win.moc"
