// Windows side of the main window: the caption strip answering the system's caption questions
// (WM_NCCALCSIZE, WM_NCHITTEST with HTMAXBUTTON for snap layouts) with the DWM shadow.
#include "window/window_preparation.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QRectF>
#include <QVariant>
#include <QWindow>
#include <dwmapi.h>
#include <windows.h>
#include <windowsx.h>

namespace lumora {

namespace {

int frameThickness(HWND hwnd) {
    const UINT dpi = GetDpiForWindow(hwnd);
    return GetSystemMetricsForDpi(SM_CXSIZEFRAME, dpi) + GetSystemMetricsForDpi(SM_CXPADDEDBORDER, dpi);
}

QRectF windowRectProperty(const QWindow& window, const char* name) {
    return window.property(name).toRectF();
}

// Answers the caption questions of one window. The caption strip publishes its geometry on the window
// (see WindowControl): the strip's height and the caption buttons' rectangles, in logical pixels.
class CaptionFrameFilter : public QAbstractNativeEventFilter {
public:
    explicit CaptionFrameFilter(QWindow& window) : window_(&window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        // winId() would make the native window anew once it is gone (a closed window has none):
        // a message for another window after the close would bring it back, and the messages of
        // that creation come here again.
        if (eventType != "windows_generic_MSG" || !window_ || !window_->handle())
            return false;
        MSG* msg = static_cast<MSG*>(message);
        const HWND hwnd = reinterpret_cast<HWND>(window_->winId());
        if (msg->hwnd != hwnd)
            return false;
        switch (msg->message) {
        case WM_NCCALCSIZE:
            if (msg->wParam == TRUE) {
                // The client area takes the whole window: no system title bar. A maximised window
                // overhangs the monitor by its frame, which is taken back here.
                if (IsZoomed(hwnd)) {
                    auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(msg->lParam);
                    const int frame = frameThickness(hwnd);
                    params->rgrc[0].left += frame;
                    params->rgrc[0].right -= frame;
                    params->rgrc[0].top += frame;
                    params->rgrc[0].bottom -= frame;
                }
                *result = 0;
                return true;
            }
            return false;
        case WM_NCHITTEST:
            *result = hitTest(hwnd, GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
            return true;
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONDBLCLK:
            if (msg->wParam == HTMAXBUTTON) {
                *result = 0;
                return true; // the button acts on release, like every button
            }
            return false;
        case WM_NCLBUTTONUP:
            if (msg->wParam == HTMAXBUTTON) {
                ShowWindow(hwnd, IsZoomed(hwnd) ? SW_RESTORE : SW_MAXIMIZE);
                *result = 0;
                return true;
            }
            return false;
        case WM_NCMOUSEMOVE:
            setMaximizeHovered(msg->wParam == HTMAXBUTTON);
            if (msg->wParam == HTMAXBUTTON) {
                TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE | TME_NONCLIENT, hwnd, 0};
                TrackMouseEvent(&track);
            }
            return false;
        case WM_NCMOUSELEAVE:
        case WM_MOUSEMOVE:
            setMaximizeHovered(false);
            return false;
        default:
            return false;
        }
    }

private:
    LRESULT hitTest(HWND hwnd, int screenX, int screenY) const {
        POINT point{screenX, screenY};
        ScreenToClient(hwnd, &point);
        RECT client{};
        GetClientRect(hwnd, &client);
        const qreal ratio = window_->devicePixelRatio();
        const QPointF logical(point.x / ratio, point.y / ratio);

        if (!IsZoomed(hwnd) && !(window_->windowStates() & Qt::WindowFullScreen)) {
            const int edge = frameThickness(hwnd);
            const bool left = point.x < edge, right = point.x >= client.right - edge;
            const bool top = point.y < edge, bottom = point.y >= client.bottom - edge;
            if (top && left)
                return HTTOPLEFT;
            if (top && right)
                return HTTOPRIGHT;
            if (bottom && left)
                return HTBOTTOMLEFT;
            if (bottom && right)
                return HTBOTTOMRIGHT;
            if (left)
                return HTLEFT;
            if (right)
                return HTRIGHT;
            if (bottom)
                return HTBOTTOM;
            if (top)
                return HTTOP;
        }
        if (windowRectProperty(*window_, "lumoraMaximizeButtonRect").contains(logical))
            return HTMAXBUTTON; // snap layouts open over this one
        if (windowRectProperty(*window_, "lumoraCaptionButtonsRect").contains(logical))
            return HTCLIENT; // minimise and close are drawn and handled by the strip
        const qreal captionHeight = window_->property("lumoraCaptionHeight").toReal();
        if (logical.y() < captionHeight && !(window_->windowStates() & Qt::WindowFullScreen))
            return HTCAPTION; // drag and double-click are the system's own
        return HTCLIENT;
    }

    void setMaximizeHovered(bool hovered) {
        if (window_ && window_->property("lumoraMaximizeHovered").toBool() != hovered)
            window_->setProperty("lumoraMaximizeHovered", hovered);
    }

    QPointer<QWindow> window_;
};

} // namespace

void installCaptionFrame(QWindow& window) {
    if (window.property("lumoraCaptionFrame").toBool())
        return;
    window.setProperty("lumoraCaptionFrame", true);
    // Qt draws no frame and counts no margins; the thick frame comes back below so that the window keeps
    // its resize edges, snap, the minimise/maximise animations and the DWM shadow.
    window.setFlags(window.flags() | Qt::FramelessWindowHint);
    const HWND hwnd = reinterpret_cast<HWND>(window.winId());
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style | WS_THICKFRAME | WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX);
    const MARGINS shadow{0, 0, 1, 0};
    DwmExtendFrameIntoClientArea(hwnd, &shadow);
    auto* filter = new CaptionFrameFilter(window);
    QCoreApplication::instance()->installNativeEventFilter(filter);
    QObject::connect(&window, &QObject::destroyed, [filter] {
        QCoreApplication::instance()->removeNativeEventFilter(filter);
        delete filter;
    });
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace lumora
