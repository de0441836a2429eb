// Windows side of the system colours: the accent palette and the light/dark setting from the registry,
// followed on WM_SETTINGCHANGE.
#include "platform/accent_color.h"
#include "platform/system_appearance.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QSettings>
#include <dwmapi.h>
#include <windows.h>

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

} // namespace

void startPlatformAccent(AccentColor& accent) {
    accent.apply(completeAccentShades(readAccentPalette()));
    SystemColourWatcher::instance().accent = &accent;
}

void startPlatformAppearance(SystemAppearance& appearance) {
    appearance.apply(readAppsUseDarkTheme());
    SystemColourWatcher::instance().appearance = &appearance;
}

} // namespace lumora
