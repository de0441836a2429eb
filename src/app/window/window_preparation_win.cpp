// Windows side of the main window and the system colours: the accent palette and the light/dark
// setting from the registry, followed on WM_SETTINGCHANGE, and the caption strip answering the system's
// caption questions (WM_NCCALCSIZE, WM_NCHITTEST with HTMAXBUTTON for snap layouts) with the DWM shadow.
#include "platform/accent_color.h"
#include "platform/system_appearance.h"
#include "window/window_preparation.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QRectF>
#include <QSettings>
#include <QWindow>
#include <dwmapi.h>
#include <windows.h>
#include <windowsx.h>

namespace lumora {

namespace {

constexpr auto kAccentKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Accent";
constexpr auto kPersonalizeKey =
    "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// AccentPalette holds eight RGBA entries: light 3, 2, 1, the accent, dark 1, 2, 3 and one unused.
PartialAccentShades readAccentPalette() {
    PartialAccentShades shades;
    BYTE palette[32] = {};
    DWORD size = sizeof(palette);
    if (RegGetValueW(HKEY_CURRENT_USER, kAccentKey, L"AccentPalette", RRF_RT_REG_BINARY, nullptr, palette,
                     &size) == ERROR_SUCCESS &&
        size >= 28) {
        // Registry order (lightest first) to swatch order (darkest first).
        static constexpr int fromRegistry[7] = {6, 5, 4, 3, 2, 1, 0};
        for (int i = 0; i < 7; ++i) {
            const BYTE* entry = palette + 4 * fromRegistry[i];
            shades[static_cast<std::size_t>(i)] = QColor(entry[0], entry[1], entry[2]);
        }
        return shades;
    }
    // Older systems without the palette: the colourisation colour is the accent, the rest is derived.
    DWORD colorization = 0;
    BOOL opaque = FALSE;
    if (SUCCEEDED(DwmGetColorizationColor(&colorization, &opaque)))
        shades[3] = QColor::fromRgb(colorization & 0x00FFFFFF);
    return shades;
}

bool readAppsUseDarkTheme() {
    const QSettings personalize(QString::fromLatin1(kPersonalizeKey), QSettings::NativeFormat);
    // A missing value means the light default.
    return personalize.value(QStringLiteral("AppsUseLightTheme"), 1).toInt() == 0;
}

// Re-reads the colours when the system announces a change. One per process.
class SystemColourWatcher : public QAbstractNativeEventFilter {
public:
    static SystemColourWatcher& instance() {
        static SystemColourWatcher* watcher = [] {
            auto* created = new SystemColourWatcher;
            QCoreApplication::instance()->installNativeEventFilter(created);
            return created;
        }();
        return *watcher;
    }

    QPointer<AccentColor> accent;
    QPointer<SystemAppearance> appearance;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG* msg = static_cast<const MSG*>(message);
        const bool colourSet = msg->message == WM_SETTINGCHANGE && msg->lParam &&
                               lstrcmpW(reinterpret_cast<LPCWSTR>(msg->lParam), L"ImmersiveColorSet") == 0;
        if (colourSet || msg->message == WM_DWMCOLORIZATIONCOLORCHANGED) {
            if (accent)
                accent->apply(completeAccentShades(readAccentPalette()));
            if (appearance && colourSet)
                appearance->apply(readAppsUseDarkTheme());
        }
        return false; // others may want the message too
    }
};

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

void startPlatformAccent(AccentColor& accent) {
    accent.apply(completeAccentShades(readAccentPalette()));
    SystemColourWatcher::instance().accent = &accent;
}

void startPlatformAppearance(SystemAppearance& appearance) {
    appearance.apply(readAppsUseDarkTheme());
    SystemColourWatcher::instance().appearance = &appearance;
}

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
