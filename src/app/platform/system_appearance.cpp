/*
 * Holds the current light or dark state and, outside Windows, feeds it from the palette and the
 * portal's color-scheme setting. Every source goes through apply(), which emits darkChanged() only
 * when the value differs.
 */
#include "platform/system_appearance.h"

#include <QCoreApplication>
#include <QGuiApplication>

#ifndef Q_OS_WIN
#include "platform/desktop_portal.h"
#endif

namespace lumora {

SystemAppearance::SystemAppearance(QObject* parent) : QObject(parent) {}

SystemAppearance& SystemAppearance::system() {
    // The platform source is started before the first call returns, so dark() already has an
    // initial answer.
    static SystemAppearance* instance = [] {
        auto* appearance = new SystemAppearance(QCoreApplication::instance());
        startPlatformAppearance(*appearance);
        return appearance;
    }();
    return *instance;
}

void SystemAppearance::apply(bool dark) {
    if (dark == dark_)
        return;
    dark_ = dark;
    emit darkChanged();
}

std::optional<bool> SystemAppearance::darkFromColorScheme(uint colorScheme) {
    if (colorScheme == 1)
        return true;
    if (colorScheme == 2)
        return false;
    return std::nullopt;
}

bool SystemAppearance::isDarkPalette(const QPalette& palette) {
    // Lightness runs from 0 to 1; exactly 0.5 counts as light.
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

#ifndef Q_OS_WIN
// The palette answers until the portal does, and whenever the portal states no preference.
void startPlatformAppearance(SystemAppearance& appearance) {
    appearance.apply(SystemAppearance::isDarkPalette(QGuiApplication::palette()));
    auto* setting = new PortalSetting(QString::fromLatin1(portal::appearanceNamespace),
                                      QStringLiteral("color-scheme"), &appearance);
    // Connected before start(), which emits at once when there is no session bus.
    QObject::connect(
        setting, &PortalSetting::valueChanged, &appearance, [&appearance](const QVariant& value) {
            bool ok = false;
            // An invalid value leaves ok false and, like scheme 0, falls back to the palette as it
            // is at that moment.
            const uint scheme = value.toUInt(&ok);
            const std::optional<bool> dark =
                ok ? SystemAppearance::darkFromColorScheme(scheme) : std::nullopt;
            appearance.apply(dark.value_or(SystemAppearance::isDarkPalette(QGuiApplication::palette())));
        });
    setting->start();
}
#endif

} // namespace lumora
